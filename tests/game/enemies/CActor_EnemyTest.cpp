// The enemy base: the damage model by attack type, hit acceptance while hurt, the default hit box at two facings,
// the distance clip, the shadow's scale and tilt, the straight path, the arrival test, turning, the caster table and
// the checkpoint record's place.
#include "game/enemies/CActor_Enemy.h"

#include "game/actors/ai/AIMath.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "tests/game/props/AwardLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace
{
//! An enemy that records the states it is sent to, with their parameters.
class CEnemyBaseProbe : public CActor_Enemy
{
public:
    CEnemyBaseProbe()
    {
        AllocateProperties(9);
        m_fFrameTime = 30.0f;
    }
    void SetEnemyState(int state, int param) override
    {
        m_States.emplace_back(state, param);
        CActor_Enemy::SetEnemyState(state, param);
    }
    std::vector<std::pair<int, int>> m_States;
};

//! A stage of one hero for the enemies bound to it through a level record.
struct SEnemyBaseStage
{
    CGameObjectManager Objects;
    CActorBase Hero;
    CGameObject_Actor Record;
    SEnemyBaseStage()
    {
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
    }
    ~SEnemyBaseStage() { Objects.m_pHero = nullptr; }
};
} // namespace

TEST(CActorEnemyTest, KillingBlowsByAttackType)
{
    struct SCase
    {
        int type;
        int hp;
        int damage;
        int state;
        int param;
        int result;
        bool award;
        bool counted;
    };
    const SCase cases[] = {
        {1, 11, 10, 12, 1, 1, false, true}, // one point left: hurt, by the blow's type
        {1, 10, 10, 13, 0, 0, true, true},  // exactly 0 kills
        {0, 5, 100000, 13, 0, 0, true, true},
        {2, 10, 10, 15, 1, 0, true, true},  // the third punch flings
        {3, 10, 10, 13, 2, 0, true, true},
        {4, 10, 10, 13, 3, 0, true, true},
        {6, 10, 10, 13, 5, 0, true, false}, // a rolling ball's kill is not a defeat
        {18, 10, 10, 14, 0, 0, false, true}, // seized: no award
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        awards.Calls.clear();
        CEnemyBaseProbe enemy;
        enemy.m_pProperty[0] = c.hp;
        enemy.m_pProperty[1] = 0; // three coins
        enemy.m_pProperty[2] = 3;
        enemy.m_pProperty[3] = 1; // and one heart
        enemy.m_pProperty[4] = 1;
        ATTACK_PARAM hit;
        hit.Type = c.type;
        hit.Damage = c.damage;
        EXPECT_EQ(enemy.BeAttacked(&hit), c.result);
        ASSERT_EQ(enemy.m_States.size(), 1u);
        EXPECT_EQ(enemy.m_States[0], std::make_pair(c.state, c.param));
        EXPECT_EQ(enemy.m_pProperty[0], c.result ? c.hp - c.damage : 0);
        EXPECT_EQ(enemy.m_bCountDefeat, c.counted);
        if (c.award)
        {
            ASSERT_EQ(awards.Calls.size(), 2u);
            EXPECT_EQ(awards.Calls[0].nKind, 0);
            EXPECT_EQ(awards.Calls[0].nCount, 3);
            EXPECT_EQ(awards.Calls[1].nKind, 1);
            EXPECT_EQ(awards.Calls[1].nLifeTime, 0);
        }
        else
        {
            EXPECT_TRUE(awards.Calls.empty());
        }
    }
}

TEST(CActorEnemyTest, RollingKillTurnsToTheAttacker)
{
    prop_test::SAwardLog awards;
    CEnemyBaseProbe enemy;
    enemy.m_pProperty[0] = 1;
    CActorBase ball;
    ball.m_vPos.set(1000.0f, 0.0f, 0.0f); // straight along +x: a quarter turn
    ATTACK_PARAM hit;
    hit.Type = 6;
    hit.Damage = 1;
    hit.Attacker = &ball;
    enemy.BeAttacked(&hit);
    EXPECT_EQ(enemy.m_nAngleY, 0x4000);
    EXPECT_EQ(enemy.m_nTargetAngle, 0x4000);
}

TEST(CActorEnemyTest, HurtRefusesOrdinaryHitsFor150Ms)
{
    CEnemyBaseProbe enemy;
    enemy.m_eEnemyState = ENEMY_STATE_HURT;
    enemy.m_fHurtTime = 149.0f;
    EXPECT_FALSE(enemy.IsAttackAble(ATTACKTER_TYPE_COMBAT));
    EXPECT_TRUE(enemy.IsAttackAble(ATTACKTER_TYPE_MECHANISM)); // hazards hit at once
    enemy.m_fHurtTime = 150.0f;
    EXPECT_TRUE(enemy.IsAttackAble(ATTACKTER_TYPE_COMBAT));
    for (int dying : {13, 15, 16, 19})
    {
        enemy.m_eEnemyState = dying;
        EXPECT_FALSE(enemy.IsAttackAble(ATTACKTER_TYPE_COMBAT)) << dying;
        EXPECT_FALSE(enemy.IsAttackAble(ATTACKTER_TYPE_MECHANISM)) << dying;
        EXPECT_FALSE(enemy.IsLiving());
    }
    enemy.m_eEnemyState = ENEMY_STATE_SEIZED;
    EXPECT_TRUE(enemy.IsAttackAble(ATTACKTER_TYPE_COMBAT));
}

TEST(CActorEnemyTest, DefaultHitBoxIsWidenedAndKeepsItsWidthAtADiagonal)
{
    CEnemyBaseProbe enemy;
    enemy.m_vPos.set(1000.0f, 50.0f, -2000.0f);
    // Facing 0: 200 wide, 80 deep widened to 100.
    irr::core::aabbox3df* box = enemy.GetBeAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->MinEdge.X, 900.0f, 1e-3f);
    EXPECT_NEAR(box->MaxEdge.X, 1100.0f, 1e-3f);
    EXPECT_NEAR(box->MinEdge.Y, 50.0f, 1e-3f);
    EXPECT_NEAR(box->MaxEdge.Y, 450.0f, 1e-3f);
    EXPECT_NEAR(box->MinEdge.Z, -2050.0f, 1e-3f);
    EXPECT_NEAR(box->MaxEdge.Z, -1950.0f, 1e-3f);
    // An eighth of a turn: all four corners reach (100 + 40) / sqrt 2 = 98.995 on both axes.
    enemy.m_nAngleY = 0x2000;
    box = enemy.GetBeAttackBox();
    EXPECT_NEAR(box->MaxEdge.X - 1000.0f, 98.995f, 1e-2f);
    EXPECT_NEAR(1000.0f - box->MinEdge.X, 98.995f, 1e-2f);
    EXPECT_NEAR(box->MaxEdge.Z + 2000.0f, 98.995f, 1e-2f);
    EXPECT_NEAR(-2000.0f - box->MinEdge.Z, 98.995f, 1e-2f);
    // A quarter turn swaps the axes: 80 across x widened to 100.
    enemy.m_nAngleY = 0x4000;
    box = enemy.GetBeAttackBox();
    EXPECT_NEAR(box->MaxEdge.X - box->MinEdge.X, 100.0f, 1e-3f);
    EXPECT_NEAR(box->MaxEdge.Z - box->MinEdge.Z, 200.0f, 1e-2f);
}

TEST(CActorEnemyTest, DistanceClipFreezesBeyond30000)
{
    SEnemyBaseStage stage;
    CEnemyBaseProbe enemy;
    enemy.m_pLevelObject = &stage.Record;
    enemy.m_nMoveSpeed = 40; // 40 × 30 / 66.666664 = 18 a frame along facing 0 (toward -z)
    stage.Hero.m_vPos.set(30000.0f, 0.0f, 0.0f);
    enemy.Update();
    EXPECT_EQ(enemy.m_bVisible, 1);
    EXPECT_EQ(enemy.m_bInView, 1);
    EXPECT_NEAR(enemy.m_vPos.Z, -18.0f, 1e-3f);
    stage.Hero.m_vPos.set(30001.0f, 0.0f, -18.0f);
    enemy.Update();
    EXPECT_EQ(enemy.m_bVisible, 0);
    EXPECT_EQ(enemy.m_bInView, 0);
    EXPECT_NEAR(enemy.m_vPos.Z, -18.0f, 1e-3f); // frozen
    enemy.m_bTempActor = 1; // a spawned enemy moves on unseen
    enemy.Update();
    EXPECT_NEAR(enemy.m_vPos.Z, -36.0f, 1e-3f);
    enemy.m_pLevelObject = nullptr;
}

TEST(CActorEnemyTest, ShadowScaleNeverTurnsNegativeAndTiltsToTheGround)
{
    const std::pair<float, float> heights[] = {{0.0f, 1.0f}, {900.0f, 0.5f}, {1800.0f, 0.0f}, {2700.0f, 0.0f}};
    for (const auto& h : heights)
        EXPECT_FLOAT_EQ(CActor_Enemy::ShadowScale(h.first), h.second) << h.first;
    const irr::core::quaternion flat = CActor_Enemy::ShadowTilt(irr::core::vector3df(0, 1, 0));
    EXPECT_FLOAT_EQ(flat.W, 1.0f);
    const irr::core::quaternion down = CActor_Enemy::ShadowTilt(irr::core::vector3df(0, -1, 0));
    EXPECT_FLOAT_EQ(down.Z, -1.0f);
    // A ground rising toward +x (normal (-0.6, 0.8, 0)) tilts toward v = (0.6, 0.8, 0): s = sqrt(3.6).
    const irr::core::quaternion q = CActor_Enemy::ShadowTilt(irr::core::vector3df(-0.6f, 0.8f, 0.0f));
    EXPECT_NEAR(q.X, 0.0f, 1e-6f);
    EXPECT_NEAR(q.Z, 0.6f / 1.8973666f, 1e-5f);
    EXPECT_NEAR(q.W, 1.8973666f / 2.0f, 1e-5f);
}

TEST(CActorEnemyTest, StraightPathAndOvershootArrival)
{
    CEnemyBaseProbe enemy;
    enemy.SetParam(irr::core::vector3df(0, 0, 0), irr::core::vector3df(300, 0, 400), 200.0f);
    EXPECT_FLOAT_EQ(enemy.m_fLineLength, 500.0f);
    EXPECT_FALSE(enemy.UpdatePos());
    EXPECT_NEAR(enemy.m_vLinePos.getDistanceFrom(irr::core::vector3df(120, 0, 160)), 0.0f, 1e-3f);
    EXPECT_FALSE(enemy.UpdatePos());
    EXPECT_TRUE(enemy.UpdatePos()); // 600 > 500: put on the end
    EXPECT_EQ(enemy.m_vLinePos, irr::core::vector3df(300, 0, 400));
    enemy.SetParam(irr::core::vector3df(5, 5, 5), irr::core::vector3df(5, 5, 5), 10.0f);
    EXPECT_TRUE(enemy.UpdatePos());

    // Passing the point between two updates arrives even far outside the radius.
    enemy.m_vPrevPos.set(0, 0, -100);
    enemy.m_vPos.set(0, 0, 100);
    EXPECT_TRUE(enemy.CheckEnemyOverDest(irr::core::vector3df(0, 0, 0), 10));
    enemy.m_vPrevPos.set(0, 0, -100);
    enemy.m_vPos.set(0, 0, -60);
    EXPECT_FALSE(enemy.CheckEnemyOverDest(irr::core::vector3df(0, 0, 0), 60)); // 60² is not below 60²
    EXPECT_TRUE(enemy.CheckEnemyOverDest(irr::core::vector3df(0, 0, 0), 61));
}

TEST(CActorEnemyTest, TurningIsBoundedAndWraps)
{
    CEnemyBaseProbe enemy;
    enemy.m_nAngleY = 0xFF00;
    enemy.m_nTargetAngle = 0x0100;
    EXPECT_EQ(enemy.StickRotationAngleToTarget(0x80), 0x200);
    EXPECT_EQ(enemy.m_nAngleY, 0xFF80);
    EXPECT_EQ(enemy.StickRotationAngleToTarget(0x800), 0x180);
    EXPECT_EQ(enemy.m_nAngleY, 0x0100);
    EXPECT_EQ(enemy.StickRotationAngleToTarget(0x800), 0);
}

TEST(CActorEnemyTest, SegmentBoxSeparatingAxes)
{
    const irr::core::aabbox3df box(-10, -10, -10, 10, 10, 10);
    struct SCase
    {
        irr::core::vector3df a, b;
        bool hit;
    };
    const SCase cases[] = {
        {{-50, 0, 0}, {50, 0, 0}, true},    // straight through
        {{-50, 11, 0}, {50, 11, 0}, false}, // above
        {{-50, -50, 0}, {50, 50, 0}, true}, // the diagonal
        {{-30, 0, 0}, {0, 30, 0}, false},   // cuts past the corner (x + 30 = y misses |x|, |y| <= 10)
        {{-15, 0, 0}, {0, 15, 0}, true},    // clips the corner: (-10, 5) is inside
        {{20, 0, 0}, {50, 0, 0}, false},    // short of the box
        {{0, 0, 0}, {0, 0, 0}, true},       // a point inside
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CActor_Enemy::SegmentHitsBox(c.a, c.b, box), c.hit) << c.a.X << "," << c.a.Y;
}

TEST(CActorEnemyTest, CasterSetUpsNeedTheirBlockOrTarget)
{
    CEnemyBaseProbe enemy;
    enemy.m_vPos.set(100, 60, 0);
    enemy.m_fBodyHeight = 840.0f; // a flung body at 840, the feet at 60
    SCasterSetup s;
    EXPECT_FALSE(enemy.GetCasterSetup(9979, nullptr, s)); // the block is required
    EXPECT_FALSE(enemy.GetCasterSetup(9998, nullptr, s)); // no target yet
    EXPECT_FALSE(enemy.GetCasterSetup(12345, nullptr, s));
    CActorBase hero;
    hero.m_vPos.set(0, 0, 500);
    enemy.m_pTarget = &hero;
    ASSERT_TRUE(enemy.GetCasterSetup(9998, nullptr, s));
    EXPECT_EQ(s.vFrom, irr::core::vector3df(100, 840, 0));
    EXPECT_EQ(s.vTo, irr::core::vector3df(0, 0, 500));
    ASSERT_TRUE(enemy.GetCasterSetup(9997, nullptr, s));
    EXPECT_EQ(s.vFrom, irr::core::vector3df(100, 260, 0));
    // The lava ball's block ends in two whole numbers, lifetime and straight time, held as int32 words.
    float block[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0};
    const int32_t lifetime = 3000, straight = 400;
    std::memcpy(&block[9], &lifetime, sizeof lifetime);
    std::memcpy(&block[10], &straight, sizeof straight);
    ASSERT_TRUE(enemy.GetCasterSetup(9979, block, s));
    EXPECT_EQ(s.vThird, irr::core::vector3df(7, 8, 9));
    EXPECT_EQ(s.nFirst, 400);
    EXPECT_EQ(s.nSecond, 3000);
    EXPECT_TRUE(s.bIntsInRange);
    // The wave's variant is a float taken as a whole number: one beyond int range reads 0 and is marked.
    const float wave[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1e20f};
    ASSERT_TRUE(enemy.GetCasterSetup(9989, wave, s));
    EXPECT_EQ(s.nFirst, 0);
    EXPECT_FALSE(s.bIntsInRange);
    const float wave2[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 2.9f};
    ASSERT_TRUE(enemy.GetCasterSetup(9989, wave2, s));
    EXPECT_EQ(s.nFirst, 2);
    EXPECT_TRUE(s.bIntsInRange);
    // No actor manager: nothing is made.
    EXPECT_EQ(enemy.CreateCaster(9999, nullptr), nullptr);
}

TEST(CActorEnemyTest, ADeletedEnemyLeavesNoPointerInTheHero)
{
    CGameObjectManager objects;
    CGameObject_Actor record;
    record.m_pManager = &objects;
    CActor_Hero hero;
    objects.m_pHero = &hero;
    auto* enemy = new CEnemyBaseProbe();
    enemy->m_pLevelObject = &record;
    hero.m_pLastAttacker = enemy;
    hero.m_pFaceTarget = enemy;
    delete enemy;
    EXPECT_EQ(hero.m_pLastAttacker, nullptr);
    EXPECT_EQ(hero.m_pFaceTarget, nullptr);
    objects.m_pHero = nullptr;
}

TEST(CActorEnemyTest, CheckpointRecordPlaceThatIsNoNumberKeepsTheSetUpPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const irr::core::vector3df setUp(2400, 200, 2400);
    struct SRecordPlaceCase
    {
        irr::core::vector3df Recorded;
        irr::core::vector3df Expected;
    };
    const SRecordPlaceCase cases[] = {
        {{100, 300, -50}, {100, 300, -50}}, // a sound record moves it
        {{nan, 300, -50}, setUp},
        {{100, inf, -50}, setUp},
        {{100, 300, -inf}, setUp},
    };
    for (const SRecordPlaceCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Recorded.X << " " << c.Recorded.Y << " " << c.Recorded.Z);
        CEnemyBaseProbe enemy;
        enemy.m_vPos = setUp;
        enemy.RecordSetUpPosition();
        unsigned char block[CActor_Enemy::RECORD_SIZE] = {};
        const int hp = 5;
        std::memcpy(block, &hp, 4);
        std::memcpy(block + 8, &c.Recorded.X, 12);
        int size = 0;
        EXPECT_TRUE(enemy.LoadRecord(block, &size, false));
        EXPECT_EQ(size, CActor_Enemy::RECORD_SIZE);
        EXPECT_EQ(enemy.PROPERTY_GET(0), 5);
        EXPECT_EQ(enemy.m_vPos, c.Expected);
        EXPECT_EQ(enemy.m_vHomePosition, c.Expected);
        // The next record carries the place kept.
        unsigned char saved[CActor_Enemy::RECORD_SIZE] = {};
        enemy.SaveRecord(saved, &size, false);
        irr::core::vector3df place;
        std::memcpy(&place.X, saved + 8, 12);
        EXPECT_EQ(place, c.Expected);
    }
}
