// The melee villager: the attack choice with its boxes, snap and draws; its state table and deaths; its checkpoint
// record; and its place in the level factory.
#include "game/enemies/CEnemy_VillagerNormal.h"

#include "game/actors/CActorBase.h"
#include "game/common/CRandom.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
//! A target whose hit box the test places.
class CVillagerNormalTarget : public CActorBase
{
public:
    irr::core::aabbox3df* GetBeAttackBox() override { return m_bHasBox ? &m_Box : nullptr; }
    irr::core::aabbox3df m_Box;
    bool m_bHasBox = true;
};

struct SVillagerNormalProbe : CEnemy_VillagerNormal
{
    SVillagerNormalProbe()
    {
        AllocateProperties(9);
        m_fFrameTime = 30.0f;
    }
};
} // namespace

TEST(CEnemyVillagerNormalTest, AttackChoiceByBoxesAndDraws)
{
    CRandom rng; // draws from state 0: 17, then 76 (values of Random(0, 100))
    SVillagerNormalProbe villager;
    CVillagerNormalTarget target;
    villager.m_fHeroDistance = 1000.0f; // no snap
    // Facing 0 looks toward -z; the boxes turn by half a turn: the first swing spans z -364.77 to -253.32 (half size
    // 53.8316 × 1.0352 = 55.73 around -309.048), the second z -309.07 to -222.68 and y 141.19 to 227.58.
    target.m_Box = irr::core::aabbox3df(-10, 100, -300, 10, 200, -290);
    EXPECT_EQ(villager.CheckAttackTo(&target), 0);
    target.m_Box = irr::core::aabbox3df(-10, 150, -240, 10, 160, -230); // the second swing only
    EXPECT_EQ(villager.CheckAttackTo(&target), 0);                    // draw 17: not above 50
    EXPECT_EQ(villager.CheckAttackTo(&target), 1);                    // draw 76
    target.m_Box = irr::core::aabbox3df(-10, 150, -222, 10, 160, -200); // just short of both
    EXPECT_EQ(villager.CheckAttackTo(&target), -1);
    target.m_bHasBox = false;
    EXPECT_EQ(villager.CheckAttackTo(&target), -1);
}

TEST(CEnemyVillagerNormalTest, CloseTargetSnapsTheFacingOnlyWhenAnAttackIsChosen)
{
    SVillagerNormalProbe villager;
    CVillagerNormalTarget target;
    target.m_vPos.set(300, 0, 0); // a quarter turn away
    villager.m_fHeroDistance = 300.0f;
    target.m_Box = irr::core::aabbox3df(280, 100, -10, 300, 200, 10); // where the first swing lands facing +x
    EXPECT_EQ(villager.CheckAttackTo(&target), 0);
    EXPECT_EQ(villager.m_nAngleY, 0x4000);
    villager.m_nAngleY = 0x1000;
    target.m_Box = irr::core::aabbox3df(1000, 100, -10, 1010, 200, 10);
    EXPECT_EQ(villager.CheckAttackTo(&target), -1);
    EXPECT_EQ(villager.m_nAngleY, 0x1000); // put back
}

TEST(CEnemyVillagerNormalTest, StatesStartTheirClipsAndSpeeds)
{
    struct SCase
    {
        int state, param, clip;
        bool loop;
        int speed;
    };
    const SCase cases[] = {
        {1, 0, 0, true, 0},   {3, 0, 1, true, 0},   {4, 0, 2, true, 77},   {5, 0, 3, false, 0},
        {5, 1, 4, false, 0},  {7, 0, 1, true, 0},   {10, 0, 1, false, 0},  {12, 1, 5, false, 77},
        {13, 0, 6, false, -10}, {13, 1, 7, true, -60}, {13, 3, 7, true, -48}, {13, 4, 8, false, 0},
        {13, 2, 8, false, 77}, {13, 5, 11, false, 77}, {26, 0, 1, true, 77},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.param);
        SVillagerNormalProbe villager;
        villager.m_vPos.set(0, 250, 0);
        villager.m_nMoveSpeed = 77;
        villager.m_nWalkPhase = 3;
        villager.SetEnemyState(c.state, c.param);
        EXPECT_EQ(villager.m_eEnemyState, c.state);
        EXPECT_EQ(villager.m_nCurAnim, c.clip);
        EXPECT_EQ(villager.m_bAnimLoop != 0, c.loop);
        EXPECT_EQ(villager.m_nMoveSpeed, c.speed);
        if (c.state == 7)
        {
            EXPECT_EQ(villager.m_nWalkPhase, 0);
        }
        if (c.state == 13 && (c.param == 1 || c.param == 3))
        {
            EXPECT_FLOAT_EQ(villager.m_fRiseSpeed, 300.0f);
            EXPECT_FALSE(villager.m_bClipWhileDying);
        }
        if (c.state == 13 && c.param == 3)
        {
            EXPECT_FLOAT_EQ(villager.m_fBodyHeight, 250.0f);
        }
        if (c.state == 13 && c.param == 0)
        {
            EXPECT_TRUE(villager.m_bCollideWhileDying);
        }
    }
    // The third punch's pre-die goes on into the flung death at once.
    SVillagerNormalProbe flung;
    flung.SetEnemyState(15, 1);
    EXPECT_EQ(flung.m_ePrevEnemyState, 15);
    EXPECT_EQ(flung.m_eEnemyState, 13);
    EXPECT_EQ(flung.m_nCurAnim, 7);
}

TEST(CEnemyVillagerNormalTest, CheckpointRestoresTheSetUpPlaceWithTheHitPoints)
{
    SVillagerNormalProbe villager;
    villager.m_vPos.set(2400, 200, 2400);
    villager.InitEx();
    villager.m_pProperty[0] = 7;
    villager.m_bActive = 1;
    unsigned char block[CEnemy_VillagerNormal::SAVE_SIZE] = {};
    int size = 0;
    villager.Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    villager.Save(block, &size);
    int hp = 0;
    std::memcpy(&hp, block, 4);
    EXPECT_EQ(hp, 7);
    villager.m_vPos.set(0, 0, 0);
    villager.m_pProperty[0] = 1;
    villager.Load(block, &size);
    EXPECT_EQ(villager.m_pProperty[0], 7);
    EXPECT_EQ(villager.m_vPos, irr::core::vector3df(2400, 200, 2400));
    EXPECT_EQ(villager.m_bActive, 1);
    // A block with no hit points left leaves it out of play.
    hp = 0;
    std::memcpy(block, &hp, 4);
    villager.Load(block, &size);
    EXPECT_EQ(villager.m_bActive, 0);
}

TEST(CEnemyVillagerNormalTest, TheFactoryMakesIt)
{
    CActorBase* made = CActorBase::CreateTempActor(26);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CEnemy_VillagerNormal*>(made), nullptr);
    EXPECT_EQ(CActorBase::GetActorPropertyCount(26), 9);
    delete made;
}
