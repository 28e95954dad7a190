// The blocks an enemy's CreateCaster hands a thrown projectile: each spawn id's layout is exactly as long as what its
// set-up reads, and the words of a block of outside data reach the kind as they stand, or marked where a float taken
// as an int lies out of the int range, so that the kind refuses the throw.
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
std::vector<SCasterSetup> g_BlockRecorded;

//! What the factory makes for every spawn id here: an actor that keeps its set-up.
class CBlockRecorderActor : public CActorBase, public ICasterSetup
{
public:
    void InitForCaster(const SCasterSetup& setup) override { g_BlockRecorded.push_back(setup); }
};

CActorBase* BlockRecorderFactory(int)
{
    return new CBlockRecorderActor();
}

//! An enemy at the origin whose actor manager makes recorders, and a target at (0, 0, -1000).
struct SBlockStage
{
    CActorsManager Actors;
    CBackGround Back;
    CActor_Enemy Enemy;
    CActorBase Target;
    SBlockStage()
    {
        g_BlockRecorded.clear();
        CActorBase::SetFactories(nullptr, BlockRecorderFactory);
        Actors.StartLoadActorsFromGameObjectManager();
        Back.m_pActorsManager = &Actors;
        Enemy.m_pBackGround = &Back;
        Enemy.m_AttackBox = irr::core::aabbox3df(-10.0f, 290.0f, -10.0f, 10.0f, 310.0f, 10.0f);
        Target.m_vPos.set(0.0f, 0.0f, -1000.0f);
        Enemy.m_pTarget = &Target;
    }
    ~SBlockStage()
    {
        Enemy.m_pBackGround = nullptr;
        Back.m_pActorsManager = nullptr;
        CActorBase::SetFactories(nullptr, nullptr);
    }
};

void BlockExpectVec(const irr::core::vector3df& got, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(got.X, x);
    EXPECT_FLOAT_EQ(got.Y, y);
    EXPECT_FLOAT_EQ(got.Z, z);
}
} // namespace

TEST(CCasterBlockTest, EachLayoutIsAsLongAsItsSetUpReads)
{
    // Word i of the block holds 100 + i (as a float, or as an int32 in a word that holds one), so each value in the
    // set-up names the word it came from. The block is exactly the layout's length on the heap: a read past it is out
    // of bounds.
    struct SCase
    {
        int id;
        int words;
        irr::core::vector3df from, to, third;
        int first, second;
    };
    const irr::core::vector3df none;
    const irr::core::vector3df w0(100, 101, 102), w3(103, 104, 105), w6(106, 107, 108);
    // The stone takes its start from the attack box's centre and its target's place; the block is its spread.
    const irr::core::vector3df boxCentre(0, 300, 0), target(0, 0, -1000);
    const SCase cases[] = {
        // The lava ball: place, velocity, side velocity, then its lifetime (word 9) and straight time (word 10),
        // int32 words.
        {9979, 11, w0, w3, w6, 110, 109},
        // The whirlwind: its way point (an int) and its speed.
        {9983, 2, none, none, irr::core::vector3df(101, 0, 0), 100, 0},
        {9984, 9, w0, w3, w6, 0, 0},
        {9988, 9, w0, w3, w6, 0, 0},
        // A wave: place, velocity, spin and its variant (an int).
        {9989, 10, w0, w3, w6, 109, 0},
        {9990, 9, w0, w3, w6, 0, 0},
        {9991, 9, w0, w3, w6, 0, 0},
        // The witch light: from and to.
        {9995, 6, w0, w3, none, 0, 0},
        {9999, 3, boxCentre, target, w0, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        const SCasterBlockLayout* layout = CActor_Enemy::GetCasterBlockLayout(c.id);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->nWords, c.words);
        std::vector<float> block(static_cast<size_t>(layout->nWords));
        for (size_t i = 0; i < block.size(); ++i)
        {
            block[i] = 100.0f + static_cast<float>(i);
            if ((layout->nWholeWords >> i) & 1u)
            {
                const int32_t whole = 100 + static_cast<int32_t>(i);
                std::memcpy(&block[i], &whole, sizeof whole);
            }
        }
        SBlockStage stage;
        SCasterSetup setup;
        ASSERT_TRUE(stage.Enemy.GetCasterSetup(c.id, block.data(), setup));
        BlockExpectVec(setup.vFrom, c.from.X, c.from.Y, c.from.Z);
        BlockExpectVec(setup.vTo, c.to.X, c.to.Y, c.to.Z);
        BlockExpectVec(setup.vThird, c.third.X, c.third.Y, c.third.Z);
        EXPECT_EQ(setup.nFirst, c.first);
        EXPECT_EQ(setup.nSecond, c.second);
    }
    // The pumpkin's chips and the dropped rake take a target and no block.
    EXPECT_EQ(CActor_Enemy::GetCasterBlockLayout(9997), nullptr);
    EXPECT_EQ(CActor_Enemy::GetCasterBlockLayout(9998), nullptr);
}

TEST(CCasterBlockTest, BadWordsReachTheKindMarkedOrAsTheyStand)
{
    // The kind refuses what it cannot fly: a float word reaches its set-up as it stands, a float taken as an int
    // outside the int range reads 0 and marks the set-up, and a word holding an int32 is any int.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* what;
        int id;
        int word;
        float value;
        bool intsInRange;
        int first; //!< the set-up's first int
    };
    const SCase cases[] = {
        {"NaN in a parabola's target", 9984, 4, nan, true, 0},
        {"an infinite spread", 9990, 8, inf, true, 0},
        {"a speed of 3e9 (its way point the block's 1)", 9983, 1, 3.0e9f, true, 1},
        {"a way-point id of 3e9", 9983, 0, 3.0e9f, false, 0},
        {"a way-point id of NaN", 9983, 0, nan, false, 0},
        {"a way-point id of -2^31", 9983, 0, -2147483648.0f, false, 0},
        {"a way-point id just below 2^31", 9983, 0, 2147483520.0f, true, 2147483520},
        {"a wave's variant of minus infinity", 9989, 9, -inf, false, 0},
        {"a wave's variant of 2.9", 9989, 9, 2.9f, true, 2},
        // The lava ball's straight time is an int32 word: any bits are a time (here those of a NaN: -1).
        {"a straight time of -1", 9979, 10, nan, true, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SBlockStage stage;
        const SCasterBlockLayout* layout = CActor_Enemy::GetCasterBlockLayout(c.id);
        ASSERT_NE(layout, nullptr);
        std::vector<float> block(static_cast<size_t>(layout->nWords), 1.0f);
        if ((layout->nWholeWords >> c.word) & 1u)
        {
            const int32_t minusOne = -1;
            std::memcpy(&block[static_cast<size_t>(c.word)], &minusOne, sizeof minusOne);
        }
        else
        {
            block[static_cast<size_t>(c.word)] = c.value;
        }
        ASSERT_NE(stage.Enemy.CreateCaster(c.id, block.data()), nullptr);
        ASSERT_EQ(g_BlockRecorded.size(), 1u);
        const SCasterSetup& s = g_BlockRecorded[0];
        EXPECT_EQ(s.bIntsInRange, c.intsInRange);
        EXPECT_EQ(s.nFirst, c.first);
        // A float word of the start, the target or the third vector arrives as it was.
        const float* vectors[] = {&s.vFrom.X, &s.vFrom.Y, &s.vFrom.Z, &s.vTo.X, &s.vTo.Y,
                                  &s.vTo.Z,   &s.vThird.X, &s.vThird.Y, &s.vThird.Z};
        if (c.word < 9 && c.id != 9983)
        {
            const float got = *vectors[c.word];
            EXPECT_TRUE(std::isnan(c.value) ? std::isnan(got) : got == c.value) << got;
        }
    }
}

TEST(CCasterBlockTest, NoBlockOrAnIdWithoutALayoutIsThrownAsBefore)
{
    SBlockStage stage;
    // Without a block a parabola flies from the enemy at its target with the spread (10, 10, 10).
    ASSERT_NE(stage.Enemy.CreateCaster(9984, nullptr), nullptr);
    ASSERT_EQ(g_BlockRecorded.size(), 1u);
    BlockExpectVec(g_BlockRecorded[0].vTo, 0.0f, 0.0f, -1000.0f);
    BlockExpectVec(g_BlockRecorded[0].vThird, 10.0f, 10.0f, 10.0f);
    // The chips read no block: what is passed is not looked at.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float ignored[1] = {nan};
    ASSERT_NE(stage.Enemy.CreateCaster(9997, const_cast<float*>(ignored)), nullptr);
    ASSERT_EQ(g_BlockRecorded.size(), 2u);
    BlockExpectVec(g_BlockRecorded[1].vFrom, 0.0f, 200.0f, 0.0f);
    EXPECT_TRUE(g_BlockRecorded[1].bIntsInRange);
    EXPECT_EQ(stage.Actors.m_nTempCount, 2);
}
