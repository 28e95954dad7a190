// The bat and the wall lizard on a level with the real hero, on a virtual clock that moves by the frame time: the
// bat's route by steps per update (an open chain ends in a stay, a missing chain keeps it at its place), its chase,
// its bites every two seconds of real time, the roar that stuns it and lets it fall away uncounted, its 16-byte
// record; the lizard's legs, pauses and turns, its bites spaced by the hero's invulnerability, its end of route and
// its turn onto the surface.
#include "tests/game/enemies/RealTimeEnemyStage.h"
#include "tests/game/flow/PlayFixture.h"

#include "game/enemies/CEnemy_Bats.h"
#include "game/enemies/CEnemy_Lizard.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"


#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using irr::core::vector3df;
using state_stage::FRAME_MODES;

//! The hero stands at CRAWLER_HERO (his feet on the ground); way points from id 11 (the camera routes take 0 to 10).
const vector3df CRAWLER_HERO(0.0f, 0.0f, -1500.0f);

struct SCrawlerLevel : state_stage::CRealTimeEnemyStage
{
    SCrawlerLevel(const state_stage::SStagePlan& plan, int mode) : CRealTimeEnemyStage(plan, mode)
    {
        if (m_bLoaded)
            Hold(CRAWLER_HERO);
    }
};

state_stage::SStagePlan BatPlan(const vector3df& at, int firstWayPoint, std::vector<int32_t> properties,
                                std::vector<content::SDesignWayPoint> points)
{
    state_stage::SStagePlan plan;
    plan.Actors.push_back(state_stage::Standing(1, 177, static_cast<int>(at.X), static_cast<int>(at.Z),
                                                std::move(properties)));
    plan.Actors.back().Record.Pos[1] = static_cast<int>(at.Y);
    plan.Actors.back().Record.WayPoint[0] = firstWayPoint;
    plan.WayPoints = std::move(points);
    plan.HeroAt[0] = static_cast<int>(CRAWLER_HERO.X);
    plan.HeroAt[1] = static_cast<int>(CRAWLER_HERO.Z);
    plan.Models = {CEnemy_Bats::SCENE_FILE};
    return plan;
}

//! Home (0, 500, 0) and a leg of 1000 towards the hero to (0, 500, -1000): open, or closed back home.
std::vector<content::SDesignWayPoint> BatLeg(bool closed)
{
    return {state_stage::WayPoint(11, 0, 500, 0, 12), state_stage::WayPoint(12, 0, 500, -1000, closed ? 11 : -1)};
}

//! A bat at home (0, 500, 0), 1581 from the hero, on the closed leg; detect and chase range 3000.
state_stage::SStagePlan BatAtHome()
{
    return BatPlan(vector3df(0, 500, 0), 11, {1, 100, 3000, 3000}, BatLeg(true));
}

struct SBatLevel : SCrawlerLevel
{
    SBatLevel(const state_stage::SStagePlan& plan, int mode) : SCrawlerLevel(plan, mode), bat(Get<CEnemy_Bats>(1)) {}
    CEnemy_Bats* bat;
};

bool BatNear(const vector3df& a, const vector3df& b)
{
    return a.getDistanceFrom(b) < 0.05f;
}

} // namespace

TEST(CEnemyBatsTest, ItFliesItsRouteAt35AnUpdateInBothFrameModesAndStaysAtAnOpenEnd)
{
    // Detect 2000 and a hero 2000.5 from home (beyond it) but nearer the leg: the bat patrols and never chases. It
    // waits where its record puts it, 1903.8 from the hero, wakes in the first update and flies from the next.
    struct SCase
    {
        const char* what;
        bool closed;
        int moves;
        vector3df expected;
    };
    const SCase cases[] = {
        {"ten updates along the leg", true, 10, vector3df(0, 500, -350)},
        // 28 updates make 980; the 29th reaches the end (1015 is clamped) and the way back begins.
        {"the end of the leg", true, 29, vector3df(0, 500, -1000)},
        {"back along a closed chain", true, 31, vector3df(0, 500, -930)},
        {"an open end keeps it there", false, 60, vector3df(0, 500, -1000)},
    };
    for (const auto& frame : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << frame.Ms << " ms");
            const vector3df hero(0.0f, 0.0f, -1937.0f);
            state_stage::SStagePlan plan = BatPlan(vector3df(0, 500, -100), 11, {1, 100, 2000, 1000}, BatLeg(c.closed));
            plan.HeroAt[1] = -1937;
            SBatLevel level(plan, frame.Mode);
            ASSERT_TRUE(level.m_bLoaded);
            level.Hold(hero);
            CEnemy_Bats* bat = level.bat;
            ASSERT_NE(bat, nullptr);
            EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_WAIT);
            for (int i = 0; i < 1 + c.moves; ++i)
            {
                level.Step();
                level.KeepHero(hero);
            }
            EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_PATROL);
            EXPECT_TRUE(BatNear(bat->m_vPos, c.expected)) << bat->m_vPos.X << " " << bat->m_vPos.Y << " "
                                                          << bat->m_vPos.Z;
            EXPECT_TRUE(bat->IsVisiable()) << "shown wherever the camera looks";
        }
}

TEST(CEnemyBatsTest, WhileTheHeroIsBeyondItsReachItKeepsToItsPlaceWithOrWithoutWayPoints)
{
    // Its record puts it at (0, 500, -100), 1903.8 from the hero; the detect distance is 1800.
    struct SCase
    {
        const char* what;
        int wayPoint;
        bool sent; // sent along its route first
        vector3df home, place;
    };
    const SCase cases[] = {
        {"with its route", 11, false, vector3df(0, 500, 0), vector3df(0, 500, -100)},
        // Way point 40 is none of the stage's: sent along its route, it has none and stays at its record's place.
        {"without way points", 40, true, vector3df(0, 500, -100), vector3df(0, 500, -100)},
        // Way point 13 links nowhere: the route is that point, where it stays.
        {"without a linked way point", 13, true, vector3df(0, 500, 800), vector3df(0, 500, 800)},
    };
    for (const auto& frame : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << frame.Ms << " ms");
            std::vector<content::SDesignWayPoint> points = BatLeg(true);
            points.push_back(state_stage::WayPoint(13, 0, 500, 800, -1));
            SBatLevel level(BatPlan(vector3df(0, 500, -100), c.wayPoint, {1, 100, 1800, 1000}, points), frame.Mode);
            ASSERT_TRUE(level.m_bLoaded);
            level.Hold(vector3df(0, 0, -1937));
            CEnemy_Bats* bat = level.bat;
            ASSERT_NE(bat, nullptr);
            EXPECT_TRUE(BatNear(bat->m_vHome, c.home));
            if (c.sent)
            {
                EXPECT_EQ(bat->m_pToWayPoint, nullptr) << "no leg to fly";
                bat->EnterState(CEnemy_Bats::STATE_PATROL);
            }
            for (int i = 0; i < 40; ++i)
            {
                level.Step();
                ASSERT_TRUE(BatNear(bat->m_vPos, c.place)) << i;
            }
            EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_WAIT);
        }
}

TEST(CEnemyBatsTest, TheChaseFliesAHundredAnUpdateToAPointShortOfAndAboveTheHeroAndBitesEveryTwoSeconds)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        SBatLevel level(BatAtHome(), frame.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Bats* bat = level.bat;
        ASSERT_NE(bat, nullptr);
        // It wakes in the first update; in the second it patrols its first step, 35 along the leg to (0, 500, -35),
        // and goes on into the chase.
        level.Step();
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_PATROL);
        level.Step();
        level.KeepHero(CRAWLER_HERO);
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE);
        EXPECT_TRUE(BatNear(bat->m_vPos, vector3df(0, 500, -35)));
        // Each update at most 100 nearer; it settles 100 short of the middle of the hero's hit box (150 above his
        // feet) on its side and 320 above that middle: (0, 470, -1400), 480.5 from his feet, within the bite.
        const vector3df rest(0.0f, 470.0f, -1400.0f);
        const int heroHp = level.hero->m_nHP;
        int firstNear = -1;
        std::vector<int> bites;
        uint32_t nearAt = 0;
        std::vector<uint32_t> biteTimes;
        for (int f = 0; f < 400 && bites.size() < 3; ++f)
        {
            const vector3df before = bat->m_vPos;
            const int hp = level.hero->m_nHP;
            level.Step();
            level.KeepHero(CRAWLER_HERO);
            ASSERT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE) << f;
            EXPECT_LE(bat->m_vPos.getDistanceFrom(before), 100.01f) << f;
            if (firstNear < 0 && bat->m_vPos.getDistanceFrom(CRAWLER_HERO) < CEnemy_Bats::BITE_DISTANCE)
            {
                firstNear = f;
                nearAt = level.m_Clock.nowMs();
            }
            if (level.hero->m_nHP < hp)
            {
                EXPECT_EQ(level.hero->m_nHP, hp - 10);
                bites.push_back(f);
                biteTimes.push_back(level.m_Clock.nowMs());
            }
        }
        EXPECT_TRUE(BatNear(bat->m_vPos, rest)) << bat->m_vPos.X << " " << bat->m_vPos.Y << " " << bat->m_vPos.Z;
        ASSERT_GE(firstNear, 0);
        ASSERT_EQ(bites.size(), 3u);
        EXPECT_EQ(level.hero->m_nHP, heroHp - 30);
        // The first bite a whole interval after it first came near: the first frame 2000 ms on (67 frames of 30 ms,
        // 34 of 60); then every 2000 ms, at the frame that reaches it.
        const int interval = frame.Ms == 30 ? 67 : 34;
        EXPECT_EQ(bites[0] - firstNear, interval);
        EXPECT_EQ(bites[1] - bites[0], interval);
        EXPECT_EQ(bites[2] - bites[1], interval);
        EXPECT_GE(biteTimes[0] - nearAt, 2000u);
        EXPECT_LT(biteTimes[0] - nearAt, 2000u + static_cast<uint32_t>(frame.Ms));

        // With no hit points left the hero is bitten no more.
        level.hero->m_nHP = 0;
        level.hero->m_pLastAttacker = nullptr;
        for (int f = 0; f < 3 * interval; ++f)
        {
            level.Step();
            level.KeepHero(CRAWLER_HERO);
        }
        EXPECT_EQ(level.hero->m_pLastAttacker, nullptr);
    }
}

TEST(CEnemyBatsTest, HitsNeverReachItAndOnlyTheRoarStunsItSoThatItFallsAwayUncounted)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        SBatLevel level(BatAtHome(), frame.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Bats* bat = level.bat;
        ASSERT_NE(bat, nullptr);
        ASSERT_NE(bat->m_pTimeline, nullptr);
        EXPECT_EQ(bat->m_pTimeline->getClipCount(), 4);
        // Far (the bat waits at home, 1581 from the hero): the roar does not reach it.
        bat->m_nDetectDistance = 1000;
        level.Step();
        level.Actors()->CheckRoarByHero();
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_WAIT);
        bat->m_nDetectDistance = 3000;
        level.StepUntil([&] { return bat->m_vPos.getDistanceFrom(CRAWLER_HERO) < 490.0f; }, 100);
        level.KeepHero(CRAWLER_HERO);
        ASSERT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE);

        // A blow does nothing: no hit box, and the blow itself changes nothing.
        EXPECT_EQ(bat->GetBeAttackBox(), nullptr);
        ATTACK_PARAM blow;
        blow.Damage = 1000;
        bat->BeAttacked(&blow);
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE);
        EXPECT_EQ(bat->PROPERTY_GET(0), 1);

        const int defeats = level.Defeats(bat);
        level.Actors()->CheckRoarByHero();
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_STUNNED);
        EXPECT_FALSE(bat->IsCanbeScare());
        // Stunned for more than 1500 ms of real time: the first frame past it (51 of 30 ms, 26 of 60).
        const int stunned =
            level.StepUntil([&] { return bat->GetState() != CEnemy_Bats::STATE_STUNNED; }, 200);
        EXPECT_EQ(stunned, frame.Ms == 30 ? 51 : 26);
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_FALLING);
        EXPECT_FALSE(bat->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        level.StepUntil([&] { return !bat->IsActivate(); }, 200);
        EXPECT_FALSE(bat->IsActivate());
        EXPECT_FALSE(bat->IsVisiable());
        ASSERT_NE(bat->m_pSceneNode, nullptr);
        EXPECT_EQ(bat->m_pSceneNode->getParent(), nullptr) << "out of the scene";
        EXPECT_EQ(level.Defeats(bat), defeats) << "driven off, not counted";
    }
}

TEST(CEnemyBatsTest, TheRecordIsSixteenBytesAndBringsARemovedBatBackAtTheStartOfItsRoute)
{
    SBatLevel level(BatAtHome(), 1);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_Bats* bat = level.bat;
    ASSERT_NE(bat, nullptr);
    for (int i = 0; i < 5; ++i)
        level.Step();
    int size = -1;
    bat->Save(nullptr, &size);
    EXPECT_EQ(size, 16);
    unsigned char record[16] = {};
    bat->Save(record, &size);
    int active = 0;
    float place[3] = {};
    std::memcpy(&active, record, 4);
    std::memcpy(place, record + 4, 12);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(place[2], bat->m_vPos.Z);

    // Loaded while it is in play: nothing changes.
    const vector3df flying = bat->m_vPos;
    bat->Load(record, &size);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE);
    EXPECT_EQ(bat->m_vPos, flying);

    // Scared off and gone, then back: at its record's place in state 0, its route from the first way point again.
    bat->SetEnemyState(ENEMY_STATE_SCARED, 0);
    level.StepUntil([&] { return !bat->IsActivate(); }, 300);
    ASSERT_FALSE(bat->IsActivate());
    unsigned char out[16] = {};
    const int zero = 0;
    std::memcpy(out, &zero, 4);
    bat->Load(out, &size);
    EXPECT_FALSE(bat->IsActivate()) << "a record of a bat out of play leaves it out";
    bat->Load(record, &size);
    EXPECT_TRUE(bat->IsActivate());
    EXPECT_FALSE(bat->IsVisiable());
    EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_WAIT);
    EXPECT_TRUE(BatNear(bat->m_vPos, vector3df(0, 500, 0)));
    EXPECT_TRUE(BatNear(bat->m_vHome, vector3df(0, 500, 0)));
    EXPECT_TRUE(BatNear(bat->m_vLineEnd, vector3df(0, 500, -1000)));
    ASSERT_NE(bat->m_pSceneNode, nullptr);
    EXPECT_NE(bat->m_pSceneNode->getParent(), nullptr);
    // And it wakes, flies and chases again.
    level.Step();
    EXPECT_TRUE(bat->IsVisiable());
    EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_PATROL);
    level.Step();
    EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE);
}

// --- the lizard ----------------------------------------------------------------------------------------------------

namespace
{

//! A lizard on a wall facing +z (look-at 100 along +z), its route from way point 11, wait property 2.
state_stage::SStagePlan LizardPlan(int firstWayPoint, int wait, std::vector<content::SDesignWayPoint> points,
                                   const vector3df& at = vector3df(0, 0, 0))
{
    state_stage::SStagePlan plan;
    plan.Actors.push_back(state_stage::Standing(1, 204, static_cast<int>(at.X), static_cast<int>(at.Z), {1, 7, wait}));
    plan.Actors.back().Record.Pos[1] = plan.Actors.back().Record.LookAt[1] = static_cast<int>(at.Y);
    plan.Actors.back().Record.WayPoint[0] = firstWayPoint;
    plan.WayPoints = std::move(points);
    plan.Models = {CEnemy_Lizard::SCENE_FILE};
    return plan;
}

//! A way point whose int after the name (the lizard's speed on the leg from it) is speed.
content::SDesignWayPoint LizardPoint(int id, int x, int y, int z, int link, int speed)
{
    content::SDesignWayPoint w = state_stage::WayPoint(id, x, y, z, link);
    w.Record.Disabled = speed;
    return w;
}

//! Up a wall facing +z from (0, 0, 0) to (0, 600, 0) at 20 an update, pausing wait ms at the start.
state_stage::SStagePlan LizardUpTheWall(int wait)
{
    return LizardPlan(11, wait, {LizardPoint(11, 0, 0, 0, 12, 20), LizardPoint(12, 0, 600, 0, -1, 0)});
}

struct SLizardLevel : SCrawlerLevel
{
    SLizardLevel(const state_stage::SStagePlan& plan, int mode) : SCrawlerLevel(plan, mode)
    {
        if ((lizard = Get<CEnemy_Lizard>(1)))
        {
            lizard->m_bNoCameraClip = 1;
            lizard->SetVisiable(true);
        }
    }
    CEnemy_Lizard* lizard = nullptr;
};

} // namespace

TEST(CEnemyLizardTest, OnTwoWayPointsItPausesAtLeastItsWaitThenCrawlsOnceAndVanishesAtTheSecond)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        SLizardLevel level(LizardUpTheWall(2000), frame.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Lizard* lizard = level.lizard;
        ASSERT_NE(lizard, nullptr);
        ASSERT_NE(lizard->m_pTimeline, nullptr);
        EXPECT_EQ(lizard->m_pTimeline->getClipCount(), 3);
        EXPECT_EQ(lizard->GetState(), CEnemy_Lizard::STATE_PAUSE);
        // Straight up the wall is a whole turn short by one: 65535.
        EXPECT_EQ(lizard->m_nTargetAngle, 65535);
        EXPECT_TRUE(BatNear(lizard->m_vPos, vector3df(0, 0, 0)));
        // The pause ends in the first frame more than 2000 ms on (67 of 30 ms, 34 of 60): by then it has turned and
        // its pause clip (1200 ms) has come round.
        const int paused = level.StepUntil([&] { return lizard->GetState() != CEnemy_Lizard::STATE_PAUSE; }, 500);
        EXPECT_EQ(paused, frame.Ms == 30 ? 67 : 34);
        EXPECT_EQ(lizard->m_nAngleY, 65535);
        EXPECT_EQ(lizard->GetState(), CEnemy_Lizard::STATE_CRAWL);
        // 20 an update whatever the frame time: 30 updates to the second point, where the route ends.
        for (int n = 1; n < 30; ++n)
        {
            level.Step();
            ASSERT_TRUE(BatNear(lizard->m_vPos, vector3df(0, 20.0f * n, 0))) << n << " " << lizard->m_vPos.Y;
        }
        EXPECT_TRUE(lizard->IsActivate());
        level.Step();
        EXPECT_EQ(lizard->GetState(), CEnemy_Lizard::STATE_END);
        EXPECT_EQ(lizard->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
        EXPECT_FALSE(lizard->IsActivate());
        EXPECT_FALSE(lizard->IsVisiable());
        ASSERT_NE(lizard->m_pSceneNode, nullptr);
        EXPECT_EQ(lizard->m_pSceneNode->getParent(), nullptr);
    }
}

TEST(CEnemyLizardTest, APauseLastsUntilItHasTurnedToTheNextLeg)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        SLizardLevel level(LizardUpTheWall(2000), frame.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Lizard* lizard = level.lizard;
        ASSERT_NE(lizard, nullptr);
        // Three frames before the wait is over it is turned a quarter away: 8 turns of 2048 bring it back, and the
        // pause ends in the frame after the last turn.
        const int before = frame.Ms == 30 ? 64 : 31;
        for (int i = 0; i < before; ++i)
            level.Step();
        lizard->m_nAngleY = (lizard->m_nTargetAngle + 16384) & 0xFFFF;
        const int more = level.StepUntil([&] { return lizard->GetState() != CEnemy_Lizard::STATE_PAUSE; }, 100);
        EXPECT_EQ(more, 9);
        EXPECT_EQ(lizard->m_nAngleY, lizard->m_nTargetAngle);
    }
}

TEST(CEnemyLizardTest, ItBitesOnContactOnlyWhileTheHeroIsOpenToABlow)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        // A long wait: the lizard pauses at (0, 0, 0) with the hero 100 in front of it, inside its box.
        SLizardLevel level(LizardUpTheWall(1000000), frame.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Lizard* lizard = level.lizard;
        ASSERT_NE(lizard, nullptr);
        const vector3df at(0.0f, 0.0f, 100.0f);
        level.Hold(at);
        // Open to a blow but at 0 hit points: no bite.
        level.hero->m_nHP = 0;
        level.Step();
        level.KeepHero(at);
        EXPECT_EQ(level.hero->m_pLastAttacker, nullptr);
        // Not open (invulnerable): no bite either.
        level.Hold(at);
        level.hero->m_nInvincible = 3;
        level.Step();
        EXPECT_EQ(level.hero->m_nHP, 100);
        // Open: bitten at once, then each time his invulnerability (32 updates of 30 ms, 16 of 60) has run out.
        level.Hold(at);
        std::vector<int> bites;
        for (int f = 0; f < 80 && bites.size() < 3; ++f)
        {
            const int hp = level.hero->m_nHP;
            level.Step();
            level.KeepHero(at);
            if (level.hero->m_nHP < hp)
            {
                EXPECT_EQ(level.hero->m_nHP, hp - 10);
                EXPECT_EQ(level.hero->m_pLastAttacker, lizard);
                bites.push_back(f);
            }
        }
        ASSERT_EQ(bites.size(), 3u);
        const int spacing = frame.Ms == 30 ? 32 : 16;
        EXPECT_EQ(bites[0], 0);
        EXPECT_EQ(bites[1] - bites[0], spacing);
        EXPECT_EQ(bites[2] - bites[1], spacing);
    }
}

TEST(CEnemyLizardTest, MissingWayPointsKeepItWhereItWasPutAndOnlyTheScareMakesItFallAwayUncounted)
{
    struct SCase
    {
        const char* what;
        int firstWayPoint;
        vector3df expected;
    };
    // Without a first way point at its record's place; without a linked one at the first, both for good.
    const SCase cases[] = {
        {"no first way point", 40, vector3df(300, 0, 500)},
        {"no linked way point", 11, vector3df(-200, 100, 0)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SLizardLevel level(LizardPlan(c.firstWayPoint, 0, {LizardPoint(11, -200, 100, 0, -1, 20)},
                                      vector3df(300, 0, 500)),
                           1);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Lizard* lizard = level.lizard;
        ASSERT_NE(lizard, nullptr);
        for (int i = 0; i < 150; ++i)
            level.Step();
        EXPECT_EQ(lizard->GetState(), CEnemy_Lizard::STATE_PAUSE);
        EXPECT_TRUE(BatNear(lizard->m_vPos, c.expected));
        EXPECT_TRUE(lizard->IsActivate());

        int size = -1;
        lizard->Save(nullptr, &size);
        EXPECT_EQ(size, 0) << "no record";
        // Never hit, and the roar does not reach it.
        EXPECT_FALSE(lizard->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_FALSE(lizard->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
        level.Hold(lizard->m_vPos + vector3df(0, 0, -300));
        level.Actors()->CheckRoarByHero();
        EXPECT_EQ(lizard->GetState(), CEnemy_Lizard::STATE_PAUSE);
        // The scare itself: it falls (clip 2, 700 ms) and leaves play, not counted.
        const int defeats = level.Defeats(lizard);
        lizard->SetEnemyState(ENEMY_STATE_SCARED, 0);
        EXPECT_EQ(lizard->GetState(), CEnemy_Lizard::STATE_FALLING);
        EXPECT_EQ(lizard->m_eEnemyState, ENEMY_STATE_DIE);
        EXPECT_EQ(lizard->m_nCurAnim, 2);
        level.StepUntil([&] { return !lizard->IsActivate(); }, 100);
        EXPECT_FALSE(lizard->IsActivate());
        EXPECT_EQ(level.Defeats(lizard), defeats);
    }
}

TEST(CEnemyLizardTest, TheTurnTowardsALegAndTheTurnOntoTheSurfaceAreAsWorkedOut)
{
    struct SAngleCase
    {
        vector3df d, side;
        int angle;
    };
    // a = acos(d.y), mirrored past a half turn when d leans along the side; the facing is (2 pi - a) / 2 pi of
    // 65535, truncated.
    const SAngleCase angles[] = {
        {vector3df(0, 1, 0), vector3df(1, 0, 0), 65535},
        {vector3df(0, -1, 0), vector3df(1, 0, 0), 32767},  // 32767.5
        {vector3df(1, 0, 0), vector3df(1, 0, 0), 16383},   // a quarter: 16383.75
        {vector3df(1, 0, 0), vector3df(-1, 0, 0), 49151},  // three quarters: 49151.25
        {vector3df(0.6f, 0.8f, 0), vector3df(1, 0, 0), 6711},  // acos(0.8) = 0.6435011 rad: 6711.86
        {vector3df(0.6f, 0.8f, 0), vector3df(-1, 0, 0), 58823}, // 65535 - 6711.86 = 58823.14
    };
    for (const SAngleCase& c : angles)
        EXPECT_EQ(CEnemy_Lizard::SurfaceAngle(c.d, c.side), c.angle) << c.d.X << " " << c.d.Y << " " << c.side.X;

    struct SRotationCase
    {
        vector3df up;
        int facing;
        irr::core::quaternion q;
    };
    const float h = std::sqrt(0.5f);
    // q_u carries +z onto up (none for +z itself; (-up.y, up.x, 0, w) / w with w = sqrt(2 (up.z + 1)), the last
    // halved), q_f turns about (-up.x, up.y, up.z) by the facing; the node takes q_u q_f.
    const SRotationCase rotations[] = {
        {vector3df(0, 0, 1), 0, irr::core::quaternion(0, 0, 0, 1)},
        {vector3df(0, 0, 1), 16384, irr::core::quaternion(0, 0, h, h)},
        {vector3df(0, 1, 0), 0, irr::core::quaternion(-h, 0, 0, h)},
        // q_f = (0, 1, 0, 0): x = 0, y = h, z = -h, w = 0.
        {vector3df(0, 1, 0), 32768, irr::core::quaternion(0, h, -h, 0)},
        // Up along -z: the half turn about y.
        {vector3df(0, 0, -1), 0, irr::core::quaternion(0, 1, 0, 0)},
    };
    for (const SRotationCase& c : rotations)
    {
        const irr::core::quaternion q = CEnemy_Lizard::SurfaceRotation(c.up, c.facing);
        SCOPED_TRACE(testing::Message() << c.up.X << " " << c.up.Y << " " << c.up.Z << " at " << c.facing);
        EXPECT_NEAR(q.X, c.q.X, 1e-5f);
        EXPECT_NEAR(q.Y, c.q.Y, 1e-5f);
        EXPECT_NEAR(q.Z, c.q.Z, 1e-5f);
        EXPECT_NEAR(q.W, c.q.W, 1e-5f);
    }

    // On the level: the wall facing +z gives up (0, 0, 1) and the side (1, 0, 0); the node takes the rotation.
    SLizardLevel level(LizardUpTheWall(2000), 1);
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.lizard, nullptr);
    EXPECT_EQ(level.lizard->m_vUp, vector3df(0, 0, 1));
    EXPECT_EQ(level.lizard->m_vSide, vector3df(1, 0, 0));
    level.Step();
    const irr::core::quaternion q = CEnemy_Lizard::SurfaceRotation(level.lizard->m_vUp, level.lizard->m_nAngleY);
    const irr::core::quaternion node = level.lizard->m_pSceneNode->getRotation();
    EXPECT_NEAR(node.X, q.X, 1e-5f);
    EXPECT_NEAR(node.Y, q.Y, 1e-5f);
    EXPECT_NEAR(node.Z, q.Z, 1e-5f);
    EXPECT_NEAR(node.W, q.W, 1e-5f);
}

// --- the bat in a game in play: the pad ----------------------------------------------------------------------------

namespace
{

class CEnemyBatsPadTest : public PlayFixture
{
};

//! A spawn id no table lists: the test's bat.
constexpr int BAT_PAD_SPAWN = 30177;

CActorBase* MakeBatForPad(int id)
{
    return id == BAT_PAD_SPAWN ? new CEnemy_Bats() : nullptr;
}

} // namespace

TEST_F(CEnemyBatsPadTest, WhileABatChasesTheHeroThePadOffersTheThirdButton)
{
    useNullDriver();
    enterRunningPlay();
    CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
    CActor_Hero* hero = actors->GetHero();
    ASSERT_NE(hero, nullptr);
    CGamePad* pad = play()->GetGamePad();
    ASSERT_NE(pad, nullptr);
    CActorBase::SetFactories(nullptr, &MakeBatForPad);
    auto* bat = dynamic_cast<CEnemy_Bats*>(actors->CreateTempActor(BAT_PAD_SPAWN));
    CActorBase::SetFactories(nullptr, nullptr);
    ASSERT_NE(bat, nullptr);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(pad->m_bButton3Enabled, 0) << "no bat chasing yet";

    // Above the hero, home where he stands, chasing.
    bat->m_nDetectDistance = 5000;
    bat->m_nChaseRange = 5000;
    bat->m_vHome = hero->m_vPos;
    bat->m_vPos = hero->m_vPos + vector3df(0.0f, 470.0f, 100.0f);
    bat->SetParam(bat->m_vPos, bat->m_vPos, 100.0f);
    bat->EnterState(CEnemy_Bats::STATE_CHASE);
    for (int i = 0; i < 3; ++i)
    {
        frame();
        EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_CHASE);
        if (i > 0)
        {
            EXPECT_EQ(pad->m_bButton3Enabled, 1) << i;
        }
    }

    // The hero beyond its reach: it waits, and the offer goes.
    bat->m_nDetectDistance = 10;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(bat->GetState(), CEnemy_Bats::STATE_WAIT);
    EXPECT_EQ(pad->m_bButton3Enabled, 0);
}
