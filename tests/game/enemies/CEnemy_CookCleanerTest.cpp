// The state-driven pattern through its first two kinds on a level with the real hero: hits fling the cook and the
// cleaner away (awards only as each says), a flung body is hit no more, contact hurts the hero and the enemy alike,
// the flight ends in the counted removal, and the 20-byte record comes back.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/enemies/CEnemy_Cleaner.h"
#include "game/enemies/CEnemy_Cook.h"
#include "game/hero/CActor_HeroMule.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cstring>

namespace
{
using state_stage::CStateEnemyStage;

//! A cook (120) or cleaner (122) 3000 in front of the hero (or against him when touching): hp, one pair of three
//! coins, wake 1500, scale 100, speed 300, detect 800. The level has no camera route over it: the enemy is kept in
//! view, as a stage's camera keeps the near ones.
struct SStage : CStateEnemyStage
{
    SStage(int type, int hp, bool touching, int mode = 1) : CStateEnemyStage(Spec(type, hp, touching), mode)
    {
        if ((enemy = Get<CEnemy_StateDriven>(1)))
        {
            enemy->m_bNoCameraClip = 1;
            enemy->SetVisiable(true);
        }
    }
    static state_stage::SStageSpec Spec(int type, int hp, bool touching)
    {
        state_stage::SStageSpec spec;
        spec.Actors.push_back(state_stage::Standing(1, type, 0, touching ? -1450 : 1500,
                                                    {hp, 0, 3, 0, 0, 1500, 100, 300, 800}));
        spec.Actors.back().Record.WayPoint[0] = -1;
        spec.Models = {CEnemy_Cook::SCENE_FILE, CEnemy_Cleaner::SCENE_FILE};
        return spec;
    }
    CEnemy_StateDriven* enemy = nullptr;
};

ATTACK_PARAM Blow(int damage)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    return hit;
}
} // namespace

TEST(CEnemyCookCleanerTest, HitsFlingThemAwayWithAwardsAsEachSaysAndAFlungBodyIsHitNoMore)
{
    struct SCase
    {
        int type, hp, damage;
        int flightState;
        int hpAfter;
        size_t awards;
    };
    const SCase cases[] = {
        {120, 30, 10, 5, 20, 0}, // the cook flies off all the same, without awards
        {120, 30, 30, 5, 0, 1},  // the killing hit scatters them
        {120, 30, 45, 5, 0, 1},
        {122, 30, 10, 1, 20, 1}, // the cleaner scatters them on every hit
        {122, 5, 10, 1, -5, 1},
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " hp " << c.hp << " hit " << c.damage);
        awards.Calls.clear();
        SStage level(c.type, c.hp, false);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_StateDriven* enemy = level.enemy;
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetState(), 0);
        ATTACK_PARAM hit = Blow(c.damage);
        ASSERT_TRUE(enemy->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        enemy->BeAttacked(&hit);
        EXPECT_EQ(enemy->GetState(), c.flightState);
        EXPECT_EQ(enemy->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
        // In flight the body takes no more hits: none restarts the flight or scatters again.
        EXPECT_FALSE(enemy->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM again = Blow(100);
        enemy->BeAttacked(&again);
        EXPECT_EQ(enemy->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
    }
}

TEST(CEnemyCookCleanerTest, TheFlightEndsInTheCountedRemovalInBothFrameModes)
{
    for (int type : {120, 122})
        for (int mode : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << type << " mode " << mode);
            SStage level(type, 10, false, mode);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_StateDriven* enemy = level.enemy;
            ASSERT_NE(enemy, nullptr);
            ATTACK_PARAM hit = Blow(10);
            enemy->BeAttacked(&hit);
            const irr::core::vector3df from = enemy->m_vPos;
            float farthest = 0.0f;
            int frames = 0;
            for (; frames < 2000 && enemy->m_bActive; ++frames)
            {
                level.Frame();
                farthest = std::max(farthest, enemy->m_vPos.getDistanceFrom(from));
            }
            EXPECT_FALSE(enemy->m_bActive);
            EXPECT_EQ(enemy->m_pPhysicsGeom, nullptr);
            ASSERT_NE(enemy->m_pSceneNode, nullptr);
            EXPECT_FALSE(enemy->m_pSceneNode->isVisible());
            // Flung away from the hero, who stands before it along -z.
            EXPECT_GT(farthest, 1000.0f);
            EXPECT_GT(enemy->m_vPos.Z, 1500.0f);
        }
}

TEST(CEnemyCookCleanerTest, TouchingTheCleanerHurtsTheHeroForTenAndFlingsItByTheSameBlow)
{
    prop_test::SAwardLog awards;
    SStage level(122, 30, true);
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.hero, nullptr);
    auto* cleaner = dynamic_cast<CEnemy_Cleaner*>(level.enemy);
    ASSERT_NE(cleaner, nullptr);
    level.Hold(irr::core::vector3df(0.0f, 0.0f, -1500.0f));
    const int heroHp = level.hero->m_nHP;
    for (int i = 0; i < 5 && cleaner->GetState() == CEnemy_Cleaner::STATE_STAND; ++i)
        level.Frame();
    EXPECT_EQ(cleaner->GetState(), CEnemy_Cleaner::STATE_FLIGHT);
    EXPECT_EQ(level.hero->m_nHP, heroHp - 10);
    EXPECT_EQ(cleaner->PROPERTY_GET(0), 20);
    EXPECT_EQ(awards.Calls.size(), 1u);
}

TEST(CEnemyCookCleanerTest, TheRecordIsTwentyBytesAndBringsTheLivingBackAtTheirPlace)
{
    SStage level(120, 30, false);
    ASSERT_TRUE(level.m_bLoaded);
    auto* cook = dynamic_cast<CEnemy_Cook*>(level.enemy);
    ASSERT_NE(cook, nullptr);
    int size = -1;
    cook->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    unsigned char record[20] = {};
    cook->Save(record, &size);
    int hp = 0;
    int reserved = -1;
    float place[3] = {};
    std::memcpy(&hp, record, 4);
    std::memcpy(&reserved, record + 4, 4);
    std::memcpy(place, record + 8, 12);
    EXPECT_EQ(hp, 30);
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(place[2], cook->m_vPos.Z);

    // Flung and gone, then back by the record: state 0 at the saved place, with its geom.
    ATTACK_PARAM hit = Blow(10);
    cook->BeAttacked(&hit);
    for (int i = 0; i < 2000 && cook->m_bActive; ++i)
        level.Frame();
    ASSERT_FALSE(cook->m_bActive);
    cook->Load(record, &size);
    EXPECT_EQ(size, 20);
    EXPECT_FALSE(cook->IsVisiable()) << "back hidden until the camera sees it";
    EXPECT_TRUE(cook->m_bActive);
    EXPECT_EQ(cook->GetState(), CEnemy_Cook::STATE_WAIT);
    EXPECT_EQ(cook->PROPERTY_GET(0), 30);
    EXPECT_EQ(cook->m_vPos.Z, place[2]);
    EXPECT_NE(cook->m_pPhysicsGeom, nullptr);
    EXPECT_TRUE(cook->IsAttackAble(ATTACKTER_TYPE_COMBAT));

    // A record without hit points keeps it hidden and switched off.
    hp = 0;
    std::memcpy(record, &hp, 4);
    cook->Load(record, &size);
    EXPECT_FALSE(cook->m_bActive);
    EXPECT_FALSE(cook->IsVisiable());
    EXPECT_EQ(cook->PROPERTY_GET(0), 0);
}

TEST(CEnemyCookCleanerTest, TheFlightLeadsAwayFromTheHeroOrAlongTheMulesOwnMovement)
{
    struct SCase
    {
        bool mule;
        irr::core::vector3df heroAt, velocity, want;
    };
    const SCase cases[] = {
        {false, {0.0f, 0.0f, -1000.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {false, {300.0f, 400.0f, 0.0f}, {}, {-0.6f, -0.8f, 0.0f}},
        {false, {0.0f, 0.0f, 0.0f}, {}, {0.0f, 0.0f, 0.0f}}, // on the enemy: no direction, not a NaN
        {true, {0.0f, 0.0f, -1000.0f}, {3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {true, {0.0f, 0.0f, -1000.0f}, {}, {0.0f, 0.0f, 0.0f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.mule ? "mule" : "hero") << " at " << c.heroAt.X << "," << c.heroAt.Y
                                        << "," << c.heroAt.Z);
        CGameObjectManager objects;
        CGameObject_Actor record;
        record.m_pManager = &objects;
        CActor_HeroMule mule;
        CActor_Hero plain;
        CActor_Hero& hero = c.mule ? static_cast<CActor_Hero&>(mule) : plain;
        hero.m_nType = c.mule ? 116 : 1;
        hero.m_vPos = c.heroAt;
        hero.m_vVelocity = c.velocity;
        objects.m_pHero = &hero;
        CEnemy_Cook cook;
        cook.m_pLevelObject = &record;
        const irr::core::vector3df d = cook.FlightDirection();
        EXPECT_NEAR(d.X, c.want.X, 1e-5f);
        EXPECT_NEAR(d.Y, c.want.Y, 1e-5f);
        EXPECT_NEAR(d.Z, c.want.Z, 1e-5f);
        objects.m_pHero = nullptr;
    }
}
