// The witch: her state table and deaths by kind, her melee box frames at two facings, the flying-off ribbon's points,
// the summoned set-up, her checkpoint record and her place in the factory.
#include "game/enemies/CEnemy_Witch.h"

#include "game/enemies/tables/WitchAttack.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A witch built without a level record or a timeline, so state changes, boxes and records can be
// driven directly. Tests that need the hero bind her to an SWitchStage.
struct SWitchProbe : CEnemy_Witch
{
    SWitchProbe()
    {
        // Eight is the count the factory reports for actor 66; the tests write and read slots 0 to
        // 7, so the array must exist before any of them touches it.
        AllocateProperties(8);
        m_fFrameTime = 30.0f;
    }
};

//! A stage of one hero, bound to the witch through a level record.
struct SWitchStage
{
    // Members are destroyed in reverse order: Record, then Hero, then Objects. Keep Objects first
    // so that it outlives the record pointing at it.
    CGameObjectManager Objects;
    CActorBase Hero;
    CGameObject_Actor Record;
    SWitchStage()
    {
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
    }
    // Hero is a plain member that dies before Objects, so the pointer is cleared while both still
    // exist and Objects' own destructor never meets a dead hero.
    ~SWitchStage() { Objects.m_pHero = nullptr; }
};

// The six wanted numbers are the low corner's x, y, z, then the high corner's. The tolerance of
// 0.05 absorbs the rounding of values worked out by hand to three decimals.
void ExpectWitchBox(const irr::core::aabbox3df& box, const float (&want)[6])
{
    EXPECT_NEAR(box.MinEdge.X, want[0], 0.05f);
    EXPECT_NEAR(box.MinEdge.Y, want[1], 0.05f);
    EXPECT_NEAR(box.MinEdge.Z, want[2], 0.05f);
    EXPECT_NEAR(box.MaxEdge.X, want[3], 0.05f);
    EXPECT_NEAR(box.MaxEdge.Y, want[4], 0.05f);
    EXPECT_NEAR(box.MaxEdge.Z, want[5], 0.05f);
}
} // namespace

TEST(CEnemyWitchTest, StatesAndDeathsByKind)
{
    struct SCase
    {
        // The state and its parameter go in; the clip, loop flag and speed are what must come out.
        // For state 13 the parameter picks the kind of death.
        int state, param, clip;
        bool loop;
        int speed;
        bool fellFirst;
    };
    const SCase cases[] = {
        {1, 0, 0, true, 77, false},   {10, 0, 0, true, 77, false},  {5, 0, 1, false, 0, false},
        {12, 0, 2, false, 77, false}, {16, 0, 4, false, 77, false}, {29, 0, 9, false, 77, false},
        {13, 0, 3, true, -10, false}, {13, 1, 3, true, -60, false}, {13, 2, 6, false, 0, false},
        {13, 3, 3, true, -48, false}, {13, 4, 6, false, 0, false},  {13, 5, 3, true, 77, false},
        // After the die fall every death plays the fall clip, once.
        {13, 1, 5, false, -60, true}, {13, 2, 5, false, 0, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.param << (c.fellFirst ? " fell" : ""));
        // Declared before the witch, so the record she points to outlives her in each round.
        SWitchStage stage;
        stage.Hero.m_nAngleY = 0x1000;
        SWitchProbe witch;
        witch.m_pLevelObject = &stage.Record;
        witch.m_vPos.set(0, 250, 0);
        if (c.fellFirst)
        {
            // The fall must come before the death, because it sets the flag that changes the clip.
            // Death 1 normally loops clip 3 at speed -60; after the fall it plays clip 5 once,
            // still at -60.
            witch.SetEnemyState(16, 0);
            EXPECT_TRUE(witch.m_bFell);
        }
        // A marker speed, set just before the call under test: a row expecting 77 says the state
        // leaves the speed alone, while 0 or a negative number says the state wrote it.
        witch.m_nMoveSpeed = 77;
        witch.SetEnemyState(c.state, c.param);
        EXPECT_EQ(witch.m_eEnemyState, c.state);
        EXPECT_EQ(witch.m_nCurAnim, c.clip);
        EXPECT_EQ(witch.m_bAnimLoop != 0, c.loop);
        EXPECT_EQ(witch.m_nMoveSpeed, c.speed);
        if (c.state == 13 && (c.param == 1 || c.param == 3))
        {
            EXPECT_FLOAT_EQ(witch.m_fRiseSpeed, 300.0f);
            EXPECT_FLOAT_EQ(witch.m_fMaxRiseSpeed, 300.0f);
        }
        if (c.state == 13 && c.param == 1)
        {
            EXPECT_FALSE(witch.m_bClipWhileDying);
        }
        if (c.state == 13 && c.param == 3)
        {
            // 0x8000 is half a turn, so 0x1000 + 0x8000 = 0x9000.
            EXPECT_EQ(witch.m_nAngleY, 0x9000); // the hero's facing turned half a turn
            EXPECT_FLOAT_EQ(witch.m_fBodyHeight, 250.0f);
        }
        if (c.state == 13 && c.param == 0)
        {
            EXPECT_TRUE(witch.m_bCollideWhileDying);
        }
    }
}

TEST(CEnemyWitchTest, PreDieFlyDownAndGone)
{
    // State 15 passes straight on to 13 within the one call, so 15 is seen only as the previous
    // state. Clip 3 and speed -60 match death 1 in the table above, and the body height is her own
    // y when flung.
    SWitchProbe flung;
    flung.m_vPos.set(0, 420, 0);
    flung.SetEnemyState(15, 0);
    EXPECT_EQ(flung.m_ePrevEnemyState, 15);
    EXPECT_EQ(flung.m_eEnemyState, 13);
    EXPECT_EQ(flung.m_nCurAnim, 3);
    EXPECT_FLOAT_EQ(flung.m_fBodyHeight, 420.0f);
    EXPECT_EQ(flung.m_nMoveSpeed, -60);

    SWitchProbe summoned; // the spawner sends her down from 3000 above its place
    summoned.m_vPos.set(100, 250.75f, 100);
    // The parameter is the absolute height she starts from, not an offset. Her old y is kept as
    // the landing height, cut to a whole number (250.75 gives 250), before she is lifted to 3250.
    summoned.SetEnemyState(28, 3250);
    EXPECT_EQ(summoned.m_nCurAnim, 8);
    EXPECT_TRUE(summoned.m_bAnimLoop);
    EXPECT_EQ(summoned.m_nDropHeight, 3250);
    EXPECT_EQ(summoned.m_nLandHeight, 250);
    EXPECT_FLOAT_EQ(summoned.m_vPos.Y, 3250.0f);

    // State 14 takes her out of play at once, without an update; she starts active and visible so
    // that both changes show.
    SWitchProbe seized;
    seized.m_bActive = 1;
    seized.SetVisiable(true);
    seized.SetEnemyState(14, 0);
    EXPECT_EQ(seized.m_bActive, 0);
    EXPECT_EQ(seized.m_bVisible, 0);
    EXPECT_FALSE(seized.m_bCollideWhileDying);
}

TEST(CEnemyWitchTest, MeleeBoxOnlyInItsFramesAndWholeAtADiagonal)
{
    SWitchProbe witch;
    // Without a timeline there is no current frame, so the checks below pass the frame number to
    // the table lookup themselves.
    EXPECT_EQ(witch.GetAttackBox(), nullptr); // no timeline
    struct SFrame
    {
        int frame;
        bool box;
    };
    // Both windows include their end frames, 106 to 110 and 120 to 125, so each edge is tried from
    // both sides.
    const SFrame frames[] = {{105, false}, {106, true},  {110, true}, {111, false}, {119, false},
                             {120, true},  {125, true},  {126, false}, {0, false}};
    irr::core::aabbox3df box;
    for (const SFrame& f : frames)
        EXPECT_EQ(witch.GetTableEntryBox(g_WitchAttackTable, f.frame, 0, box), f.box) << f.frame;
    // Centre (-3.39905, 181.345, 333.082), half side 1.5 × 22.0183 × 7.1014 = 234.541; facing 0 turns it half a turn.
    ASSERT_TRUE(witch.GetTableEntryBox(g_WitchAttackTable, 106, 0, box));
    ExpectWitchBox(box, {-231.142f, -53.196f, -567.623f, 237.940f, 415.886f, -98.541f});
    // At 0x2000 the turn is 225 degrees: x' = 0.70711 (z - x), z' = -0.70711 (x + z) over all four corners. Two
    // corners alone would give x' = 237.93 at both ends: a box of no width.
    ASSERT_TRUE(witch.GetTableEntryBox(g_WitchAttackTable, 123, 0x2000, box));
    ExpectWitchBox(box, {-93.763f, -53.196f, -564.812f, 569.619f, 415.886f, 98.570f});
}

TEST(CEnemyWitchTest, FlyingOffRibbonTakesAPointEachUpdateUntilSheDisappears)
{
    // Lives on the stack and is declared before the witch, so it outlives her raw pointer to it.
    CSfxTrailSceneNode trail(nullptr, nullptr, -1);
    STrailStartParam param;
    param.Width = 40;
    param.Length = 60;
    param.Spacing = 40.0f;
    trail.Start(param);
    SWitchProbe witch;
    witch.m_bTempActor = 1;
    witch.SetVisiable(true);
    witch.m_pProperty[0] = 0;
    // The death is entered before the ribbon is attached, as entering it looks for one in the
    // pool; the test then hands over its own and sets the flag by hand.
    witch.SetEnemyState(13, 1); // no effects pool here: no ribbon taken
    EXPECT_FALSE(witch.m_bDieTrailOn);
    witch.m_pDieTrail = &trail;
    witch.m_bDieTrailOn = true;
    // Spacing 40 samples each segment between two points 4 times: one point gives none.
    for (int i = 1; i <= 3; ++i)
    {
        // Each update adds one point, so the sample counts run 0, 4, 8.
        witch.Update();
        EXPECT_EQ(trail.GetSampleCount(), 4 * (i - 1));
    }
    // Disappearing starts the ribbon's fade and lets go of it, so the next update adds no point
    // and the count stays at 8.
    witch.SetEnemyState(19, 0);
    EXPECT_TRUE(trail.m_bFading);
    EXPECT_EQ(witch.m_pDieTrail, nullptr);
    witch.Update();
    EXPECT_EQ(trail.GetSampleCount(), 8);
}

TEST(CEnemyWitchTest, SummonedByTheFinalBoss)
{
    SWitchProbe witch;
    // Set beforehand so that the set-up has something to clear.
    witch.m_bCollideWhileDying = true;
    witch.InitForCreateByPobo(irr::core::vector3df(500, 100, -300));
    EXPECT_EQ(witch.m_vPos, irr::core::vector3df(500, 100, -300));
    EXPECT_EQ(witch.m_pProperty[6], 13000);
    EXPECT_EQ(witch.m_pProperty[7], 100);
    EXPECT_EQ(witch.m_eEnemyState, 1);
    EXPECT_EQ(witch.m_nCurAnim, 0);
    EXPECT_FALSE(witch.m_bCollideWhileDying);
    EXPECT_TRUE(witch.m_bSummoned);
}

TEST(CEnemyWitchTest, CheckpointRecord)
{
    SWitchProbe witch;
    witch.m_vPos.set(2400, 200, 2400);
    witch.m_pProperty[0] = 7;
    unsigned char block[CEnemy_Witch::SAVE_SIZE] = {};
    int size = 0;
    // With no buffer only the size is reported, so a caller can ask for it before providing the
    // block.
    witch.Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    witch.Save(block, &size);
    int words[2] = {};
    float pos[3] = {};
    // The layout is two ints (hit points, then 0) followed by three floats for the place: 8 + 12 =
    // 20 bytes.
    std::memcpy(words, block, 8);
    std::memcpy(pos, block + 8, 12);
    EXPECT_EQ(words[0], 7);
    EXPECT_EQ(words[1], 0);
    EXPECT_FLOAT_EQ(pos[2], 2400.0f);

    // Place, hit points and state are all changed first, so each value checked after the load must
    // come from it. She returns active but still hidden.
    witch.m_vPos.set(0, 0, 0);
    witch.m_pProperty[0] = 1;
    witch.SetEnemyState(13, 2);
    witch.Load(block, &size);
    EXPECT_EQ(witch.m_pProperty[0], 7);
    EXPECT_EQ(witch.m_vPos, irr::core::vector3df(2400, 200, 2400));
    EXPECT_EQ(witch.m_bActive, 1);
    EXPECT_EQ(witch.m_bVisible, 0);
    EXPECT_EQ(witch.m_eEnemyState, 1);
    // Saved with no hit points: hidden and out of play.
    words[0] = 0;
    // Only the first four bytes change. The load just before left her active with 7 hit points, so
    // both results below come from the zero.
    std::memcpy(block, words, 4);
    witch.Load(block, &size);
    EXPECT_EQ(witch.m_pProperty[0], 0);
    EXPECT_EQ(witch.m_bActive, 0);
}

TEST(CEnemyWitchTest, TheFactoryMakesHer)
{
    // The caller owns the new actor, hence the delete at the end.
    CActorBase* made = CActorBase::CreateTempActor(66);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CEnemy_Witch*>(made), nullptr);
    EXPECT_EQ(CActorBase::GetActorPropertyCount(66), 8);
    delete made;
}
