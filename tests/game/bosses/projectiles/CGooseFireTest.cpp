// The goose turret and its line fire stones on a content-built stage with the real hero, scripted each frame, in
// both frame modes: the set-up from the record, the fan's tilts, its turn toward the hero (the yaw difference
// wrapped), the period and the range, the body's burn, the stones' straight flight and their end, a hit that hides
// a stone at once, the turret out of view, a model without its body and muzzle nodes and a full actor table.
#include "tests/game/bosses/projectiles/GooseStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/bosses/projectiles/tables/GooseFireTables.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoProjectilesGoose.h"
#include "tools/content/CDemoProjectilesParabola.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The file's helpers see the shared stage through its own namespace: the test files of a folder are compiled
// together, and using-directives in one anonymous namespace would reach the others.
namespace goose_fire_tests
{

using namespace goose_test;

namespace
{

constexpr double GOOSE_TEST_PI = 3.14159265358979323846;

double GooseRad(double degrees)
{
    return degrees * GOOSE_TEST_PI / 180.0;
}

//! Shot direction for a tilt above the horizontal and a horizontal planar angle (from +x toward -z), in degrees.
vector3df GooseShot(double tilt, double planar)
{
    return vector3df(static_cast<float>(std::cos(GooseRad(tilt)) * std::cos(GooseRad(planar))),
                     static_cast<float>(std::sin(GooseRad(tilt))),
                     static_cast<float>(-std::cos(GooseRad(tilt)) * std::sin(GooseRad(planar))));
}

//! The place at a planar angle (degrees, from +x toward -z) and a distance from the turret, on the ground.
vector3df GooseAround(const CActor_GooseFire* t, double planar, double distance)
{
    return vector3df(t->m_vPos.X + static_cast<float>(distance * std::cos(GooseRad(planar))),
                     static_cast<float>(GROUND_Y),
                     t->m_vPos.Z - static_cast<float>(distance * std::sin(GooseRad(planar))));
}

void GooseExpectNear(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

//! A shot: the frame it left in and its stone.
struct SGooseShot
{
    int Frame;
    CActor_WeaponLineFireStone* Stone;
};

//! Frames with the hero standing at a place each frame; the stones made on the way, in order.
std::vector<SGooseShot> GooseRun(SGooseStage& s, int frames, const vector3df& hero, int firstFrame = 1)
{
    std::vector<SGooseShot> shots;
    std::vector<CActorBase*> seen = s.Spawned(goose_tables::LINE_STONE_SPAWN_ID);
    for (int f = firstFrame; f < firstFrame + frames; ++f)
    {
        s.Stand(hero.X, hero.Z);
        s.Frame();
        for (CActorBase* a : s.Spawned(goose_tables::LINE_STONE_SPAWN_ID))
            if (std::find(seen.begin(), seen.end(), a) == seen.end())
            {
                seen.push_back(a);
                shots.push_back({f, dynamic_cast<CActor_WeaponLineFireStone*>(a)});
            }
    }
    return shots;
}

//! The stage in a frame mode with one turret woken.
struct SGooseAwake
{
    SGooseAwake(int mode, const STurret& which) : s(mode), t(s.Turret(which))
    {
        if (t)
            t->SetActive(true);
    }
    bool Ready() const { return s.m_bLoaded && t; }
    SGooseStage s;
    CActor_GooseFire* t;
};

//! Whether the stage still lists the stone.
bool GooseListed(const SGooseStage& s, const CActorBase* stone)
{
    const std::vector<CActorBase*> stones = s.Spawned(goose_tables::LINE_STONE_SPAWN_ID);
    return std::find(stones.begin(), stones.end(), stone) != stones.end();
}

TEST(CGooseFireTest, TheModelsCarryTheNodesAndClipsThePartsUse)
{
    // The statue's body and muzzle nodes and its clip 1; the lava ball's and the whirlwind's looping clip 0, the
    // light's halo clip; the apple has none.
    SGooseStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        const char* File;
        std::vector<int> Clips;
        std::vector<const char*> Nodes;
    };
    const SCase cases[] = {
        {"Actors/goose.bdae",
         {content::CDemoProjectilesGoose::GOOSE_IDLE_MS, content::CDemoProjectilesGoose::GOOSE_PECK_MS},
         {"Dummy01", "Dummy02"}},
        {"Actors/laveball.bdae", {content::CDemoProjectilesParabola::STONE_CLIP_MS}, {}},
        {"Actors/wind.bdae", {content::CDemoProjectilesGoose::WIND_SPIN_MS}, {}},
        {"Actors/witchlight.bdae", {content::CDemoProjectilesGoose::LIGHT_CLIP_MS}, {}},
        {"Actors/ball_s.bdae", {}, {}},
    };
    for (const SCase& c : cases)
    {
        irr::scene::ISceneNode* node = CIrrDevice::GetSceneManager()->loadColladaScene(c.File);
        ASSERT_NE(node, nullptr) << c.File;
        const auto& animators = node->getAnimators();
        irr::scene::ITimelineController* timeline =
            animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
        std::vector<int> lengths;
        for (int i = 0; timeline && i < timeline->getClipCount(); ++i)
            lengths.push_back(timeline->getClipLength(i));
        EXPECT_EQ(lengths, c.Clips) << c.File;
        for (const char* name : c.Nodes)
            EXPECT_NE(node->getSceneNodeFromName(name), nullptr) << c.File << ": " << name;
        node->drop();
    }
}

TEST(CGooseFireTest, TheRecordGivesTheFanItsSizeIntervalFirstDirectionAxisAndBaseYaw)
{
    // Looking along +z: R = (1, 0, 0), A = (0, 0, -1), base yaw 0; B is R tilted up by (n / 2) x 22.5 degrees.
    // The wrapping turret looks along (-87, 0, 996) / 999.7925: R = (0.9962067, 0, 0.0870181), base yaw
    // 2 pi - atan(0.0870181 / 0.9962067) = 6.1960571 (355.008 degrees), A = (0.0870181, 0, -0.9962067).
    // Property 1 = 10 gives 10 x 66.666664 = 666.67, cut to 666; 0 gives 0. A fan size of 0 or a record without
    // property 2 is a fan of one, straight along R (the short record cannot be written).
    struct SCase
    {
        const STurret* Turret;
        int Fan;
        int Interval;
        float Yaw;
        vector3df Axis;
        vector3df Start;
        int Property2; // -1: the record has no property 2
    };
    const float c45 = static_cast<float>(std::cos(GooseRad(45.0)));
    const SCase cases[] = {
        {&MAIN_TURRET, 5, 666, 0.0f, {0, 0, -1}, {c45, c45, 0}, 5},
        {&FOUR_TURRET, 4, 666, 0.0f, {0, 0, -1}, {c45, c45, 0}, 4},
        {&ONE_TURRET, 1, 0, 0.0f, {0, 0, -1}, {1, 0, 0}, 1},
        {&SHORT_TURRET, 1, 666, 0.0f, {0, 0, -1}, {1, 0, 0}, -1},
        {&WRAP_TURRET, 5, 666, 6.1960571f, {0.0870181f, 0, -0.9962067f},
         {0.9962067f * c45, c45, 0.0870181f * c45}, 5},
    };
    for (int mode : {1, 0})
    {
        SGooseStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "turret " << c.Turret->Id << " mode " << mode);
            CActor_GooseFire* t = s.Turret(*c.Turret);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->m_nFanSize, c.Fan);
            EXPECT_EQ(t->m_nInterval, c.Interval);
            EXPECT_EQ(t->m_nElapsed, c.Interval);
            EXPECT_NEAR(t->m_fBaseYaw, c.Yaw, 1e-5f);
            GooseExpectNear(t->m_vFanAxis, c.Axis, 1e-5f);
            GooseExpectNear(t->m_vFanStart, c.Start, 1e-5f);
            EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_WAITING);
            EXPECT_EQ(t->m_nFanIndex, 0);
            if (c.Property2 < 0)
                EXPECT_EQ(t->m_nPropertyCount, 2);
            else
                EXPECT_EQ(t->m_pProperty[2], c.Property2);
            ASSERT_NE(t->m_pBodyNode, nullptr);
            ASSERT_NE(t->m_pMuzzleNode, nullptr);
        }
    }
}

TEST(CGooseFireTest, ShotsWalkDownTheFanAndStartAgainAtTheTop)
{
    // n = 5: +45, +22.5, 0, -22.5, -45 degrees, then +45 again; n = 4: +45, +22.5, 0, -22.5, then +45; n = 1: along
    // R every time. The hero stands straight behind each turret (a = 180 degrees, no turn).
    struct SCase
    {
        const STurret* Turret;
        std::vector<double> Tilts;
    };
    const SCase cases[] = {
        {&MAIN_TURRET, {45, 22.5, 0, -22.5, -45, 45}},
        {&FOUR_TURRET, {45, 22.5, 0, -22.5, 45}},
        {&ONE_TURRET, {0, 0, 0}},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "turret " << c.Turret->Id << " mode " << mode);
            SGooseAwake awake(mode, *c.Turret);
            ASSERT_TRUE(awake.Ready());
            SGooseStage& s = awake.s;
            CActor_GooseFire* t = awake.t;
            const std::vector<SGooseShot> shots =
                GooseRun(s, static_cast<int>(c.Tilts.size()) * 800 / s.FrameMs() + 2, GooseAround(t, 180.0, 1500.0));
            ASSERT_GE(shots.size(), c.Tilts.size());
            for (size_t k = 0; k < c.Tilts.size(); ++k)
            {
                SCOPED_TRACE(testing::Message() << "shot " << k);
                ASSERT_NE(shots[k].Stone, nullptr);
                const vector3df want = GooseShot(c.Tilts[k], 0.0);
                GooseExpectNear(shots[k].Stone->m_vDirection, want, 1e-5f);
                const vector3df flight = shots[k].Stone->m_vEnd - shots[k].Stone->m_vStart;
                GooseExpectNear(flight, want * 10000.0f, 0.05f);
            }
        }
}

TEST(CGooseFireTest, TheFanTurnsTowardAHeroWithinSixtyDegreesOfItsBaseYawWrappedAcrossZero)
{
    // The first shot (+45 degrees) of a fan turned by a: (cos 45 cos a, sin 45, -cos 45 sin a). The hero stands
    // 1500 from the turret at a planar angle; the turn is the hero's angle less the base yaw, wrapped into
    // (-pi, pi], taken only strictly inside +-60 degrees. Across the wrap: a hero at 350 degrees is -10 degrees
    // off a base yaw of 0, and a hero at 10 degrees is 14.992 degrees off a base yaw of 355.008 (the shot then
    // points at the hero, 10 degrees). Without the wrap neither would turn.
    struct SCase
    {
        const char* What;
        const STurret* Turret;
        double Planar;
        double Turn; // the expected shot's planar angle
    };
    const SCase cases[] = {
        {"40 degrees", &MAIN_TURRET, 40.0, 40.0},
        {"-40 degrees", &MAIN_TURRET, -40.0, -40.0},
        {"just inside 60", &MAIN_TURRET, 59.99, 59.99},
        {"just outside 60", &MAIN_TURRET, 60.01, 0.0},
        {"beyond, 90", &MAIN_TURRET, 90.0, 0.0},
        {"behind", &MAIN_TURRET, 180.0, 0.0},
        {"across zero, 350", &MAIN_TURRET, 350.0, -10.0},
        {"across the base yaw's wrap", &WRAP_TURRET, 10.0, 10.0},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << " mode " << mode);
            SGooseAwake awake(mode, *c.Turret);
            ASSERT_TRUE(awake.Ready());
            SGooseStage& s = awake.s;
            CActor_GooseFire* t = awake.t;
            const std::vector<SGooseShot> shots = GooseRun(s, 3, GooseAround(t, c.Planar, 1500.0));
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0].Frame, 2);
            GooseExpectNear(shots[0].Stone->m_vDirection, GooseShot(45.0, c.Turn), 1e-4f);
            // The statue turns with its fan: its level facing (half a turn about the vertical, looking along +z)
            // then the turn a toward the hero: (0, sin(pi/2 - a/2), 0, cos(pi/2 - a/2)) = (0, cos a/2, 0, sin a/2).
            if (c.Turret == &MAIN_TURRET)
            {
                const double half = GooseRad(c.Turn) / 2.0;
                const irr::core::quaternion q = t->m_pSceneNode->getRotation();
                EXPECT_NEAR(q.X, 0.0f, 1e-5f);
                EXPECT_NEAR(q.Y, static_cast<float>(std::cos(half)), 1e-5f);
                EXPECT_NEAR(q.Z, 0.0f, 1e-5f);
                EXPECT_NEAR(q.W, static_cast<float>(std::sin(half)), 1e-5f);
            }
        }
}

TEST(CGooseFireTest, TheLastAcceptedTurnStaysWhileTheHeroIsOutsideTheLimit)
{
    // Update 1 takes the turn toward the hero at 40 degrees; in update 2 he stands at 70 degrees: the shot of
    // update 2 keeps 40. In the next shot (he stays at 70) it is still 40 (+22.5 degrees up).
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseAwake awake(mode, MAIN_TURRET);
        ASSERT_TRUE(awake.Ready());
        SGooseStage& s = awake.s;
        CActor_GooseFire* t = awake.t;
        ASSERT_TRUE(GooseRun(s, 1, GooseAround(t, 40.0, 1500.0)).empty());
        const std::vector<SGooseShot> shots = GooseRun(s, 1000 / s.FrameMs(), GooseAround(t, 70.0, 1500.0), 2);
        ASSERT_EQ(shots.size(), 2u);
        GooseExpectNear(shots[0].Stone->m_vDirection, GooseShot(45.0, 40.0), 1e-4f);
        GooseExpectNear(shots[1].Stone->m_vDirection, GooseShot(22.5, 40.0), 1e-4f);
    }
}

TEST(CGooseFireTest, APeriodOfTenFiresTheUpdateAfterTheCoolingTimeReaches666WithItsSoundOnAChannel)
{
    // Update 1: the hero is near, the turret enters firing (sound 398); update 2: the shot, cooling from 0. It
    // enters firing at the first update whose cooling time reaches 666 and shoots at the next: 60 ms frames reach
    // 720 after 12 cooling updates (frames 14 and 15, then 27 and 28), 30 ms frames 690 after 23 (25 and 26, then
    // 49 and 50). A period of 0 shoots every other update: firing, cooling (0 + frame time >= 0), firing ...
    struct SCase
    {
        const STurret* Turret;
        int Mode;
        std::vector<int> Enter;
        std::vector<int> Shots;
    };
    const SCase cases[] = {
        {&MAIN_TURRET, 0, {1, 14, 27}, {2, 15, 28}},
        {&MAIN_TURRET, 1, {1, 25, 49}, {2, 26, 50}},
        {&ONE_TURRET, 0, {1, 3, 5, 7}, {2, 4, 6, 8}},
        {&ONE_TURRET, 1, {1, 3, 5, 7}, {2, 4, 6, 8}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "turret " << c.Turret->Id << " mode " << c.Mode);
        SGooseAwake awake(c.Mode, *c.Turret);
        ASSERT_TRUE(awake.Ready());
        SGooseStage& s = awake.s;
        CActor_GooseFire* t = awake.t;
        prop_test::SPropSounds sounds;
        ASSERT_TRUE(sounds.Vaz->IsInitialized());
        const vector3df hero = GooseAround(t, 180.0, 1500.0);
        std::vector<int> enter, shots, heard;
        for (int f = 1; f <= c.Shots.back(); ++f)
        {
            const int before = sounds.Vaz->GetChannelEmitterCount(goose_tables::GOOSE_SHOT_SOUND);
            const size_t stones = s.Spawned(goose_tables::LINE_STONE_SPAWN_ID).size();
            const int was = t->GetState();
            s.Stand(hero.X, hero.Z);
            s.Frame();
            if (t->GetState() == CActor_GooseFire::STATE_FIRING && was != CActor_GooseFire::STATE_FIRING)
                enter.push_back(f);
            if (s.Spawned(goose_tables::LINE_STONE_SPAWN_ID).size() > stones)
                shots.push_back(f);
            if (sounds.Vaz->GetChannelEmitterCount(goose_tables::GOOSE_SHOT_SOUND) > before)
                heard.push_back(f);
        }
        EXPECT_EQ(enter, c.Enter);
        EXPECT_EQ(shots, c.Shots);
        EXPECT_EQ(heard, c.Enter);
    }
}

TEST(CGooseFireTest, TheTurretWaitsForAHeroWithin18000AndGoesBackToWaitingWhenHeLeaves)
{
    // The hero stays on the stage, 1500 behind the turret; the turret's place is set 20000 or 17990 beyond him
    // (the range is measured between the two places).
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseAwake awake(mode, MAIN_TURRET);
        ASSERT_TRUE(awake.Ready());
        SGooseStage& s = awake.s;
        CActor_GooseFire* t = awake.t;
        const vector3df place = t->m_vPos;
        const vector3df hero = GooseAround(t, 180.0, 1500.0);
        auto away = [&](float d) { t->m_vPos = vector3df(hero.X + d, place.Y, place.Z); };
        away(20000.0f);
        EXPECT_TRUE(GooseRun(s, 10, hero).empty());
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_WAITING);
        away(18000.0f);
        EXPECT_TRUE(GooseRun(s, 2, hero, 11).empty());
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_WAITING);
        // Within: firing at the next update, the shot at the one after, then cooling while he stays within.
        away(17990.0f);
        EXPECT_TRUE(GooseRun(s, 1, hero, 13).empty());
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_FIRING);
        EXPECT_EQ(GooseRun(s, 1, hero, 14).size(), 1u);
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_COOLING);
        // Gone beyond while it cools: it cools on (the range is not asked), fires, and then waits.
        away(20000.0f);
        EXPECT_TRUE(GooseRun(s, 2, hero, 15).empty());
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_COOLING);
        t->m_nElapsed = t->m_nInterval;
        EXPECT_TRUE(GooseRun(s, 1, hero, 17).empty());
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_FIRING);
        EXPECT_EQ(GooseRun(s, 1, hero, 18).size(), 1u);
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_WAITING);
    }
}

TEST(CGooseFireTest, TouchingTheStatueBurnsTheHeroOnceWhileItFiresOrCools)
{
    // The body's box is 40 about "Dummy01" (20 behind the turret's place along its look, 300 up: (-1020, 300,
    // -1000) for the turret at (-1000, 0, -1000) looking along +z, which maps the model's -x onto +x). The hero's
    // box (facing +z) is 200 either side along x, 70 along z and 300 up from his feet: they overlap while he
    // stands within 110 along z. He stands 100 north: never in the fan's turn (a = -101 degrees). Waiting (update
    // 1) does not burn; the shot's update (2) does, once: bale fire, 10; he is then hurt and may not be hit.
    struct SCase
    {
        float Dz;
        int Hp;
    };
    for (int mode : {1, 0})
        for (const SCase& c : {SCase{100.0f, 90}, SCase{120.0f, 100}})
        {
            SCOPED_TRACE(testing::Message() << "dz " << c.Dz << " mode " << mode);
            SGooseAwake awake(mode, MAIN_TURRET);
            ASSERT_TRUE(awake.Ready());
            SGooseStage& s = awake.s;
            CActor_GooseFire* t = awake.t;
            const vector3df hero(t->m_vPos.X - 20.0f, static_cast<float>(GROUND_Y), t->m_vPos.Z + c.Dz);
            GooseRun(s, 1, hero);
            EXPECT_EQ(s.hero->m_nHP, 100);
            GooseRun(s, 1, hero, 2);
            EXPECT_EQ(s.hero->m_nHP, c.Hp);
            if (c.Hp < 100)
            {
                EXPECT_EQ(s.hero->m_pLastAttacker, t);
                EXPECT_EQ(s.hero->m_nState, HERO_STATE_HURT);
            }
            GooseRun(s, 5, hero, 3);
            EXPECT_EQ(s.hero->m_nHP, c.Hp);
        }
}

TEST(CGooseFireTest, AStoneFliesStraightAtTwoUnitsAMsWithItsTailAndEndsAfter10000Units)
{
    // The first shot (+45 degrees) flies from the muzzle: after k updates of f ms it stands at start + D x 2 k f;
    // its first update is the frame it is made in (the turret's update comes first). 10000 units are reached at
    // k = 84 (60 ms: 10080) or 167 (30 ms: 10020): then it is hidden, inactive, its tail stopped; the manager's
    // extra update leaves it where it is, and the update after deletes it.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseAwake awake(mode, MAIN_TURRET);
        ASSERT_TRUE(awake.Ready());
        SGooseStage& s = awake.s;
        CActor_GooseFire* t = awake.t;
        const vector3df hero = GooseAround(t, 180.0, 1500.0);
        ASSERT_TRUE(GooseRun(s, 1, hero).empty());
        // The muzzle: "Dummy02" where the scene's last pass put it (its clip moves it).
        const vector3df muzzle = t->m_pMuzzleNode->getAbsolutePosition();
        const std::vector<SGooseShot> shots = GooseRun(s, 1, hero, 2);
        ASSERT_EQ(shots.size(), 1u);
        CActor_WeaponLineFireStone* stone = shots[0].Stone;
        ASSERT_NE(stone, nullptr);
        const vector3df start = stone->m_vStart;
        EXPECT_EQ(start, t->m_vShotStart);
        EXPECT_EQ(start, muzzle);
        const vector3df d = GooseShot(45.0, 0.0);
        // The model turned from -x onto D: c = -D.x, s = sqrt(2 (1 + c)), (0, -D.z / s, D.y / s, s / 2).
        const float c = -d.X, sq = std::sqrt(2.0f * (1.0f + c));
        const irr::core::quaternion r = stone->m_pSceneNode->getRotation();
        EXPECT_NEAR(r.X, 0.0f, 1e-5f);
        EXPECT_NEAR(r.Y, -d.Z / sq, 1e-5f);
        EXPECT_NEAR(r.Z, d.Y / sq, 1e-5f);
        EXPECT_NEAR(r.W, sq / 2.0f, 1e-5f);
        ASSERT_NE(stone->m_pFireTail, nullptr);
        const int f = s.FrameMs();
        const int last = mode == 0 ? 84 : 167;
        for (int k = 1; k <= last; ++k)
        {
            if (k > 1)
                GooseRun(s, 1, hero, 1 + k);
            if (k == last)
                break;
            SCOPED_TRACE(testing::Message() << "update " << k);
            ASSERT_EQ(stone->GetState(), CActor_WeaponLineFireStone::STATE_FLYING);
            GooseExpectNear(stone->m_vPos, start + d * (2.0f * static_cast<float>(k * f)), 0.05f);
            EXPECT_EQ(stone->m_pSceneNode->getPosition(), stone->m_vPos);
            EXPECT_TRUE(stone->m_pSceneNode->isVisible());
            EXPECT_TRUE(stone->m_pFireTail->m_bPlaying);
            ASSERT_NE(stone->m_pFireTail->GetNode(0), nullptr);
            EXPECT_EQ(stone->m_pFireTail->GetNode(0)->getPosition(), stone->m_vPos);
        }
        EXPECT_EQ(stone->GetState(), CActor_WeaponLineFireStone::STATE_GONE);
        EXPECT_FALSE(stone->IsActivate());
        EXPECT_FALSE(stone->m_pSceneNode->isVisible());
        EXPECT_FALSE(stone->m_pFireTail->m_bPlaying);
        const vector3df end = stone->m_vPos;
        GooseExpectNear(end, start + d * (2.0f * static_cast<float>(last * f)), 0.05f);
        // The manager updates it once more, which does nothing, and deletes it.
        GooseRun(s, 1, hero, last + 2);
        EXPECT_FALSE(GooseListed(s, stone));
    }
}

TEST(CGooseFireTest, AStoneThatHitsTheHeroIsHiddenWithItsTailStoppedInThatUpdateAndNotShownAgain)
{
    // The hero stands 500 ahead of the turret on its look's line: the fan's lower shots come down on him. The
    // first stone that hurts him ends in that very update.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseAwake awake(mode, MAIN_TURRET);
        ASSERT_TRUE(awake.Ready());
        SGooseStage& s = awake.s;
        CActor_GooseFire* t = awake.t;
        const vector3df hero = GooseAround(t, 0.0, 500.0);
        CActor_WeaponLineFireStone* hit = nullptr;
        int frame = 0;
        while (!hit && ++frame <= 6000 / s.FrameMs())
        {
            std::vector<CActor_WeaponLineFireStone*> flying;
            for (CActorBase* a : s.Spawned(goose_tables::LINE_STONE_SPAWN_ID))
                if (auto* stone = dynamic_cast<CActor_WeaponLineFireStone*>(a))
                    if (stone->GetState() == CActor_WeaponLineFireStone::STATE_FLYING)
                        flying.push_back(stone);
            const int hp = s.hero->m_nHP;
            s.Stand(hero.X, hero.Z);
            s.Frame();
            for (CActor_WeaponLineFireStone* stone : flying)
                if (stone->GetState() == CActor_WeaponLineFireStone::STATE_GONE && s.hero->m_nHP < hp)
                    hit = stone;
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(s.hero->m_pLastAttacker, hit);
        EXPECT_LT(hit->m_vDirection.Y, 0.0f);
        EXPECT_LT((hit->m_vPos - hit->m_vStart).getLength(), 10000.0f);
        EXPECT_FALSE(hit->IsActivate());
        EXPECT_FALSE(hit->IsVisiable());
        EXPECT_FALSE(hit->m_pSceneNode->isVisible());
        EXPECT_FALSE(hit->m_pFireTail->m_bPlaying);
        // An update as the manager's extra one (the hero attackable again) neither moves, shows nor hits; the
        // manager's own extra update then deletes it.
        const vector3df at = hit->m_vPos;
        s.hero->m_nInvincible = 0;
        s.hero->m_nState = HERO_STATE_WAIT;
        hit->m_fFrameTime = static_cast<float>(s.FrameMs());
        hit->Update();
        EXPECT_EQ(hit->m_vPos, at);
        EXPECT_FALSE(hit->m_pSceneNode->isVisible());
        EXPECT_FALSE(hit->m_pFireTail->m_bPlaying);
        EXPECT_EQ(s.hero->m_nHP, 90);
        GooseRun(s, 1, hero, frame + 1);
        EXPECT_FALSE(GooseListed(s, hit));
    }
}

TEST(CGooseFireTest, OutOfViewTheTurretNeitherTurnsCoolsFiresNorBurnsAndResumesWhereItStood)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseAwake awake(mode, MAIN_TURRET);
        ASSERT_TRUE(awake.Ready());
        SGooseStage& s = awake.s;
        CActor_GooseFire* t = awake.t;
        const vector3df ahead = GooseAround(t, 40.0, 1500.0);
        ASSERT_EQ(GooseRun(s, 4, ahead).size(), 1u);
        ASSERT_EQ(t->GetState(), CActor_GooseFire::STATE_COOLING);
        const int elapsed = t->m_nElapsed;
        const irr::core::quaternion turn = t->m_qTurn;
        // The camera no longer sees it (its route nodes are the camera's view of it).
        _CameraWayPointNode* route[3] = {t->m_pRouteNode[0], t->m_pRouteNode[1], t->m_pRouteNode[2]};
        for (_CameraWayPointNode*& n : t->m_pRouteNode)
            n = nullptr;
        // The hero stands in the body's box, at 20 degrees off: no burn, no turn, no cooling.
        const vector3df inside(t->m_vPos.X - 20.0f, static_cast<float>(GROUND_Y), t->m_vPos.Z + 100.0f);
        EXPECT_TRUE(GooseRun(s, 30, inside, 5).empty());
        EXPECT_FALSE(t->IsVisiable());
        EXPECT_EQ(t->m_nElapsed, elapsed);
        EXPECT_EQ(t->m_qTurn, turn);
        EXPECT_EQ(s.hero->m_nHP, 100);
        EXPECT_TRUE(GooseRun(s, 2, GooseAround(t, 20.0, 1500.0), 35).empty());
        EXPECT_EQ(t->m_qTurn, turn);
        for (int r = 0; r < 3; ++r)
            t->m_pRouteNode[r] = route[r];
        GooseRun(s, 1, GooseAround(t, 20.0, 1500.0), 37);
        EXPECT_TRUE(t->IsVisiable());
        EXPECT_EQ(t->m_nElapsed, elapsed + s.FrameMs());
        EXPECT_NEAR(t->m_qTurn.Y, static_cast<float>(std::sin(GooseRad(-10.0))), 1e-5f);
    }
}

TEST(CGooseFireTest, WithoutBodyOrMuzzleNodesTheTurretsOwnPositionServesWithOneLogLine)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_GooseFire* t = s.Turret(SHORT_TURRET);
        // The same turret set up again on a model of one plain box (no "Dummy01", no "Dummy02").
        irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
        t->RemoveSceneNode();
        t->m_pSceneNode->drop();
        t->m_pSceneNode = nullptr;
        t->m_pTimeline = nullptr;
        std::vector<uint8_t> bytes =
            content::CDemoPlatforms::buildParts("plain", {{"block", {{0, 0, 0}}, {{{{-50, 0, -50}}, {{50, 100, 50}}}}}},
                                                content::CBdaeAnimationWriter());
        irr::io::IReadFile* file = CIrrDevice::GetFileSystem()->createMemoryReadFile(
            bytes.data(), static_cast<irr::s32>(bytes.size()), "plain.bdae", false);
        t->m_pSceneNode = smgr->loadColladaScene(file);
        file->drop();
        ASSERT_NE(t->m_pSceneNode, nullptr);
        t->AddNodeToScene();
        iotest::CCapturingLogger log;
        t->Initialize();
        EXPECT_EQ(t->m_pBodyNode, nullptr);
        EXPECT_EQ(t->m_pMuzzleNode, nullptr);
        t->SetActive(true);
        // The hero straight ahead, his box over the turret's place: burnt by the box about that place, and the
        // shot leaves from it.
        const vector3df hero(t->m_vPos.X + 100.0f, static_cast<float>(GROUND_Y), t->m_vPos.Z);
        const std::vector<SGooseShot> shots = GooseRun(s, 2, hero);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].Stone->m_vStart, t->m_vPos);
        EXPECT_EQ(t->m_vShotStart, t->m_vPos);
        EXPECT_EQ(s.hero->m_nHP, 90);
        int lines = 0;
        for (const auto& line : log.lines())
            lines += line.Text.find("own position serves") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.has("without Dummy01 and Dummy02", irr::ELL_WARNING));
    }
}

//! A temporary actor that stays active: it fills the actors manager's table.
class CGooseTableFiller : public CActorBase
{
public:
    void InitForTemp() override { SetActive(true); }
};

CActorBase* GooseFillerFactory(int id)
{
    return id == 1 ? new CGooseTableFiller() : nullptr;
}

TEST(CGooseFireTest, AFullActorTableSkipsTheShotWithALogLineAndTheFanWalksOn)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActorBase::SetFactories(&enemy_stage::MakePlaced, &GooseFillerFactory);
        CActorsManager* actors = s.Actors();
        std::vector<CActorBase*> fillers;
        while (CActorBase* a = actors->CreateTempActor(1))
            fillers.push_back(a);
        ASSERT_EQ(actors->m_nActorCount, CActorsManager::MAX_ACTORS);
        CActor_GooseFire* t = s.Turret(MAIN_TURRET);
        t->SetActive(true);
        const vector3df hero = GooseAround(t, 180.0, 1500.0);
        {
            iotest::CCapturingLogger log;
            EXPECT_TRUE(GooseRun(s, 2, hero).empty());
            EXPECT_TRUE(log.has("no actor of spawn id 9985 could be made, throw skipped", irr::ELL_WARNING));
        }
        EXPECT_EQ(t->GetState(), CActor_GooseFire::STATE_COOLING);
        EXPECT_EQ(t->m_nFanIndex, 1);
        EXPECT_EQ(t->m_vShotStart, vector3df());
        // Room again: the next shot is the fan's second (+22.5 degrees).
        for (CActorBase* a : fillers)
            a->SetActive(false);
        const std::vector<SGooseShot> shots = GooseRun(s, 800 / s.FrameMs(), hero, 3);
        ASSERT_EQ(shots.size(), 1u);
        GooseExpectNear(shots[0].Stone->m_vDirection, GooseShot(22.5, 0.0), 1e-5f);
    }
}

} // namespace
} // namespace goose_fire_tests
