// The villager boss: hits refused while rushing, the damage sum's stagger, never dying by a hit, attackability, the
// club box by frame (39016 vs 39017 ms) and turn, growth by script, its states' clips, the ending's die state counted
// once, and its checkpoint record (a beaten one is not woken again).
#include "game/enemies/CEnemy_StrongBoss.h"

#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class CStrongBossProbe : public CEnemy_StrongBoss
{
public:
    CStrongBossProbe()
    {
        AllocateProperties(9);
        m_fFrameTime = 30.0f;
    }
    void EVENT_ONDESTROYED() override { ++m_nDestroyed; }
    void DefeatDie() override { ++m_nDefeats; }
    int m_nDestroyed = 0;
    int m_nDefeats = 0;
};

class CStrongBossTimeline : public irr::scene::ITimelineController
{
public:
    void setClip(irr::s32) override {}
    irr::s32 setClip(const irr::c8*) override { return -1; }
    irr::s32 getClipIndex(const irr::c8*) const override { return -1; }
    irr::s32 getClipCount() const override { return 19; }
    irr::s32 getClipStart(irr::s32) const override { return 0; }
    irr::s32 getClipEnd(irr::s32) const override { return 40000; }
    irr::s32 getClipLength(irr::s32) const override { return 40000; }
    irr::s32 getCurrentClipStart() const override { return 0; }
    irr::s32 getCurrentClipEnd() const override { return 40000; }
    irr::s32 getCurrentClipLength() const override { return 40000; }
    irr::s32 getCurrentClipIndex() const override { return 0; }
    const irr::c8* getClipName(irr::s32) const override { return ""; }
    void setLoop(bool) override {}
    void setRange(irr::s32, irr::s32) override {}
};
} // namespace

TEST(CEnemyStrongBossTest, HitsByStateAndDamageSum)
{
    struct SCase
    {
        int state, sum, hp, type, damage;
        int result, state2, sum2, hp2;
    };
    const SCase cases[] = {
        {5, 0, 100, 1, 10, 0, 5, 0, 100},     // winding up: refused, nothing counted
        {6, 40, 100, 3, 10, 0, 6, 40, 100},   // rushing
        {20, 0, 100, 0, 10, 0, 20, 0, 100},   // gathering energy
        {21, 0, 100, 1, 10, 0, 21, 0, 100},   // aiming
        {1, 30, 100, 1, 20, 1, 12, 50, 80},   // 50 is not above 50: hurt
        {1, 30, 100, 1, 21, 1, 18, 0, 100},   // 51: stagger, the hit points kept
        {9, 90, 100, 3, 10, 1, 12, 100, 90},  // hip: 100 is not above 100
        {9, 90, 100, 4, 11, 1, 18, 0, 100},   // spin: 101 staggers
        {1, 0, 5, 1, 10, 1, 12, 10, -5},      // the last hit points go below 0 with a hurt
        {1, 0, 0, 1, 10, 0, 1, 10, 1},        // beaten: back to 1, no hit
        {12, 0, -5, 2, 10, 0, 12, 10, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.sum << " " << c.type << " " << c.damage);
        CStrongBossProbe boss;
        boss.m_eEnemyState = c.state;
        boss.m_nDamageSum = c.sum;
        boss.m_pProperty[0] = c.hp;
        ATTACK_PARAM hit;
        hit.Type = c.type;
        hit.Damage = c.damage;
        EXPECT_EQ(boss.BeAttacked(&hit), c.result);
        EXPECT_EQ(boss.m_eEnemyState, c.state2);
        EXPECT_EQ(boss.m_nDamageSum, c.sum2);
        EXPECT_EQ(boss.m_pProperty[0], c.hp2);
        EXPECT_EQ(boss.m_nDestroyed, c.hp <= 0 ? 1 : 0);
    }
}

TEST(CEnemyStrongBossTest, AttackableStates)
{
    struct SCase
    {
        int state, sum;
        float hurt;
        bool able;
    };
    const SCase cases[] = {
        {1, 0, 0, true},     {5, 0, 0, true},     {6, 100, 0, true},  {9, 0, 0, true},   {20, 0, 0, true},
        {21, 0, 0, true},    {1, 101, 0, false},  {12, 0, 300, false}, {12, 0, 301, true}, {12, 101, 400, false},
        {17, 0, 0, false},   {18, 0, 0, false},   {13, 0, 0, false},
    };
    for (const SCase& c : cases)
    {
        CStrongBossProbe boss;
        boss.m_eEnemyState = c.state;
        boss.m_nDamageSum = c.sum;
        boss.m_fHurtTime = c.hurt;
        EXPECT_EQ(boss.IsAttackAble(ATTACKTER_TYPE_MECHANISM), c.able) << c.state << " " << c.sum << " " << c.hurt;
    }
}

TEST(CEnemyStrongBossTest, ClubBoxByFrameAndFacing)
{
    CStrongBossProbe boss;
    EXPECT_EQ(boss.GetAttackBox(), nullptr); // no timeline
    CStrongBossTimeline timeline;
    boss.m_pTimeline = &timeline;
    boss.m_vPos.set(1000, 0, 500);
    // Frame 0: P (0, 312.047, -82.9847), S (0.788818, 0.783322, 0.487657), no rotation; facing 0 turns half a turn.
    timeline.CurrentTime = 0;
    irr::core::aabbox3df* box = boss.GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->MinEdge.X, 958.710f, 0.01f);
    EXPECT_NEAR(box->MaxEdge.X, 1041.682f, 0.01f);
    EXPECT_NEAR(box->MinEdge.Y, 270.850f, 0.01f);
    EXPECT_NEAR(box->MaxEdge.Y, 353.244f, 0.01f);
    EXPECT_NEAR(box->MinEdge.Z, 533.797f, 0.01f);
    EXPECT_NEAR(box->MaxEdge.Z, 585.091f, 0.01f);
    // Frame 100 (3333 ms): the entry's -224.807 degrees turn with the facing, all four corners bounded.
    struct SCase
    {
        int facing;
        float minX, minZ, maxX, maxZ;
    };
    const SCase cases[] = {{0, -77.478f, -59.904f, 266.332f, 285.076f}, {0x4000, -285.076f, -77.478f, 59.904f, 266.332f}};
    boss.m_vPos.set(0, 0, 0);
    timeline.CurrentTime = 3333;
    for (const SCase& c : cases)
    {
        boss.m_nAngleY = c.facing;
        box = boss.GetAttackBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->MinEdge.X, c.minX, 0.01f) << c.facing;
        EXPECT_NEAR(box->MinEdge.Z, c.minZ, 0.01f) << c.facing;
        EXPECT_NEAR(box->MaxEdge.X, c.maxX, 0.01f) << c.facing;
        EXPECT_NEAR(box->MaxEdge.Z, c.maxZ, 0.01f) << c.facing;
        EXPECT_NEAR(box->MinEdge.Y, 252.117f, 0.01f);
        EXPECT_NEAR(box->MaxEdge.Y, 371.977f, 0.01f);
    }
    timeline.CurrentTime = 39016; // frame 1170, the last
    EXPECT_NE(boss.GetAttackBox(), nullptr);
    timeline.CurrentTime = 39017; // frame 1171: none
    EXPECT_EQ(boss.GetAttackBox(), nullptr);
    boss.m_pTimeline = nullptr;
}

TEST(CEnemyStrongBossTest, GrowsByScriptAndRestoresTheScale)
{
    CStrongBossProbe boss;
    boss.m_pSceneNode = new irr::scene::CEmptySceneNode(-1);
    boss.m_pSceneNode->setScale(irr::core::vector3df(2, 2, 2));
    int args[16] = {10};
    boss.ExecuteMethod(8, 1, args); // 0.1 a second
    boss.m_fFrameTime = 100.0f;
    for (int i = 0; i < 10; ++i)
        boss.Update();
    EXPECT_EQ(boss.m_nGrowTime, 1000);
    EXPECT_NEAR(boss.m_pSceneNode->getScale().X, 2.1f, 1e-4f);
    EXPECT_NEAR(boss.m_pSceneNode->getScale().Z, 2.1f, 1e-4f);
    boss.ExecuteMethod(9, 0, args);
    boss.Update();
    EXPECT_NEAR(boss.m_pSceneNode->getScale().Y, 2.1f, 1e-4f); // stopped: kept
    boss.ExecuteMethod(10, 0, args);
    EXPECT_EQ(boss.m_pSceneNode->getScale(), irr::core::vector3df(2, 2, 2));
}

TEST(CEnemyStrongBossTest, StatesStartTheirClips)
{
    struct SCase
    {
        int state, param, clip, speed;
    };
    const SCase cases[] = {
        {1, 0, 0, 0},   {5, 0, 15, 0},  {6, 0, 1, 33},  {9, 0, 2, 33},  {12, 1, 3, 0},  {12, 2, 18, -4},
        {17, 0, 9, 33}, {17, 1, 10, 33}, {18, 0, 8, 0}, {20, 0, 16, 33}, {21, 0, 17, 33}, {3, 0, 77, 33},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.param);
        CStrongBossProbe boss;
        boss.m_nCurAnim = 77;
        boss.m_nMoveSpeed = 33;
        boss.SetEnemyState(c.state, c.param);
        EXPECT_EQ(boss.m_eEnemyState, c.state);
        EXPECT_EQ(boss.m_nCurAnim, c.clip);
        EXPECT_EQ(boss.m_nMoveSpeed, c.speed); // 12 by the third punch: trunc(-10 × 0.45)
    }
    CStrongBossProbe rushing;
    rushing.SetEnemyState(6, 0);
    EXPECT_EQ(rushing.m_nTrailCounter, 0); // the trail is armed
    rushing.SetEnemyState(5, 0);
    EXPECT_EQ(rushing.m_nTrailCounter, -1);
}

TEST(CEnemyStrongBossTest, DieStateCountsOneDefeatAndLeavesItOutOfTheFight)
{
    // The level script's ending puts the beaten boss (1 hit point after its destroyed event) into state 13, maybe more
    // than once; a boss the script puts down at full strength keeps at most 1, so that its record says beaten.
    struct SCase
    {
        int hp, hpAfter;
    };
    for (const SCase& c : {SCase{1, 1}, SCase{150, 1}, SCase{-4, -4}})
    {
        SCOPED_TRACE(c.hp);
        CStrongBossProbe boss;
        boss.m_bActive = 1;
        boss.m_pProperty[0] = c.hp;
        boss.SetEnemyState(1, 0);
        boss.SetCinematicState(13);
        EXPECT_EQ(boss.m_eEnemyState, 13);
        EXPECT_EQ(boss.m_nDefeats, 1);
        EXPECT_EQ(boss.m_nShakeCounter, 0); // the shake follows 20 updates later
        EXPECT_EQ(boss.m_pProperty[0], c.hpAfter);
        boss.SetEnemyState(15, 0); // pre-die goes on into 13 again: no second defeat
        EXPECT_EQ(boss.m_eEnemyState, 13);
        EXPECT_EQ(boss.m_nDefeats, 1);
        // Hits of any kind and weight change nothing and raise no destroyed event.
        for (int type : {0, 1, 2, 3, 4})
        {
            ATTACK_PARAM hit;
            hit.Type = type;
            hit.Damage = 10;
            EXPECT_FALSE(boss.IsAttackAble(ATTACKTER_TYPE_COMBAT));
            EXPECT_EQ(boss.BeAttacked(&hit), 0);
        }
        EXPECT_EQ(boss.m_eEnemyState, 13);
        EXPECT_EQ(boss.m_pProperty[0], c.hpAfter);
        EXPECT_EQ(boss.m_nDamageSum, 0);
        EXPECT_EQ(boss.m_nDestroyed, 0);
        // The arena's script switching it off works; switching it on again does not wake it.
        boss.METHOD_ACTIVATE(0);
        EXPECT_EQ(boss.m_bActive, 0);
        boss.METHOD_ACTIVATE(1);
        EXPECT_EQ(boss.m_bActive, 0);
    }
}

TEST(CEnemyStrongBossTest, LivingBossHeedsTheArenaScript)
{
    CStrongBossProbe boss;
    boss.m_pProperty[0] = 200;
    boss.METHOD_ACTIVATE(1);
    EXPECT_EQ(boss.m_bActive, 1);
    boss.METHOD_ACTIVATE(0);
    EXPECT_EQ(boss.m_bActive, 0);
    // Its last hit point gone and hit again: the destroyed event, and still a boss the script may wake.
    boss.m_pProperty[0] = 0;
    boss.SetEnemyState(1, 0);
    ATTACK_PARAM hit;
    hit.Type = 1;
    hit.Damage = 10;
    EXPECT_EQ(boss.BeAttacked(&hit), 0);
    EXPECT_EQ(boss.m_nDestroyed, 1);
    EXPECT_EQ(boss.m_nDefeats, 0); // counted by the die state, not by the hit
    boss.METHOD_ACTIVATE(1);
    EXPECT_EQ(boss.m_bActive, 1);
}

TEST(CEnemyStrongBossTest, CheckpointKeepsABeatenBossBeaten)
{
    // A record below 2 hit points says beaten: restored hidden and out of play, and the arena's script does not wake
    // it; a record of 2 or more brings it back living at home, hidden and out of play until the script wakes it.
    struct SCase
    {
        int savedHp, hp, state;
    };
    const SCase cases[] = {{1, 1, 77}, {-3, 1, 77}, {2, 2, 1}, {40, 40, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.savedHp);
        CStrongBossProbe boss;
        boss.m_vPos.set(100, 20, 300);
        boss.Initialize(); // no model: inactive, home (100, 20, 300)
        boss.m_pProperty[0] = c.savedHp;
        unsigned char block[CEnemy_StrongBoss::SAVE_SIZE] = {};
        int size = 0;
        boss.Save(block, &size);
        EXPECT_EQ(size, 20);
        int word = -1;
        std::memcpy(&word, block + 4, 4);
        EXPECT_EQ(word, 0);
        float home[3] = {};
        std::memcpy(home, block + 8, 12);
        EXPECT_EQ(home[2], 300.0f);
        boss.m_vPos.set(0, 0, 0);
        boss.m_eEnemyState = 77;
        boss.m_nDamageSum = 40;
        boss.m_bActive = 1;
        // A record from outside with another reserved word: the next save writes 0 there again.
        const int reserved = 5;
        std::memcpy(block + 4, &reserved, 4);
        boss.Load(block, &size);
        boss.Save(block, &size);
        std::memcpy(&word, block + 4, 4);
        EXPECT_EQ(word, 0);
        EXPECT_EQ(boss.m_pProperty[0], c.hp);
        EXPECT_EQ(boss.m_eEnemyState, c.state);
        EXPECT_EQ(boss.m_bActive, 0);
        if (c.state == 1)
        {
            EXPECT_EQ(boss.m_vPos, irr::core::vector3df(100, 20, 300));
            EXPECT_EQ(boss.m_nDamageSum, 0);
        }
        boss.METHOD_ACTIVATE(1);
        EXPECT_EQ(boss.m_bActive, c.state == 1 ? 1 : 0);
        EXPECT_EQ(boss.m_nDefeats, 0); // a restore counts nothing
    }
}

TEST(CEnemyStrongBossTest, LivingRecordAfterTheEndingBringsItBack)
{
    // Put down, then a checkpoint from before the ending: the boss fights again, and a second ending counts again
    // (as any enemy a checkpoint brings back).
    CStrongBossProbe boss;
    boss.m_vPos.set(0, 0, 500);
    boss.Initialize();
    boss.m_pProperty[0] = 120;
    unsigned char block[CEnemy_StrongBoss::SAVE_SIZE] = {};
    int size = 0;
    boss.Save(block, &size);
    boss.SetCinematicState(13);
    ASSERT_EQ(boss.m_nDefeats, 1);
    boss.Load(block, &size);
    EXPECT_EQ(boss.m_pProperty[0], 120);
    EXPECT_EQ(boss.m_eEnemyState, 1);
    EXPECT_TRUE(boss.IsAttackAble(ATTACKTER_TYPE_COMBAT));
    boss.METHOD_ACTIVATE(1);
    EXPECT_EQ(boss.m_bActive, 1);
    boss.SetCinematicState(13);
    EXPECT_EQ(boss.m_nDefeats, 2);
}
