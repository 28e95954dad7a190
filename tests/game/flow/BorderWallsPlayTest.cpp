// A stage's border holds the hero in and never holds him fast. Driven through the touch keys only, running and jumping
// at stage 1's border fence from several places and headings (the villager boss's arena in the south, the terraces
// in the west and east), he never rises above the border walls nor comes down on or behind one, and he walks back
// the way he came. Every stage of the level chain builds its border walls high enough above its highest ground that
// the hero's highest jump, as measured through the touch keys, stays below their tops. Nor does a pit hold him: from
// every pit of the generated stages 0 and 1 (and the first of a level's long field) a held jump takes him out onto
// each side of level ground, a push away from a side he ran against moves him within a second, and he stays in the
// picture down there. Nor does a slide on the sunken terrace south of stage 0's start leave him pressed against a
// step.
#include "tests/game/flow/CHeroSight.h"
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoLevelStages.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CStageGenerator.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsMesh.h"

#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! How far above the feet (the body in a jump) the collision world's movement probe runs: a wall stops the hero
//! only where it stands above that.
constexpr float kProbeHeight = 40.0f;

//! The stage's playable area as its collision world has it: the ground meshes' extent, whose edges the border walls
//! stand on.
struct SBounds
{
    float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;

    bool Inside(const vector3df& p) const { return p.X > MinX && p.X < MaxX && p.Z > MinZ && p.Z < MaxZ; }
    //! The distance to the nearest border and the way out across it.
    float ToBorder(const vector3df& p, vector3df* out = nullptr) const
    {
        const float d[4] = {p.X - MinX, MaxX - p.X, p.Z - MinZ, MaxZ - p.Z};
        const vector3df way[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
        const int k = static_cast<int>(std::min_element(d, d + 4) - d);
        if (out)
            *out = way[k];
        return d[k];
    }
};

SBounds BoundsOf(const CM3DXPhysics& world)
{
    SBounds b;
    bool first = true;
    for (const CM3DXPhysicsMesh* mesh : world.m_Meshes)
    {
        const float x0 = static_cast<float>(mesh->m_nMinX), x1 = static_cast<float>(mesh->m_nMaxX);
        const float z0 = static_cast<float>(mesh->m_nMinZ), z1 = static_cast<float>(mesh->m_nMaxZ);
        b.MinX = first ? x0 : std::min(b.MinX, x0);
        b.MaxX = first ? x1 : std::max(b.MaxX, x1);
        b.MinZ = first ? z0 : std::min(b.MinZ, z0);
        b.MaxZ = first ? z1 : std::max(b.MaxZ, z1);
        first = false;
    }
    return b;
}

//! Whether a level line at height y from (x, z) out across the nearest border meets the wall standing on it.
bool WallStandsAbove(const CM3DXPhysics& world, const SBounds& bounds, float x, float y, float z)
{
    vector3df out;
    const vector3df from(x, y, z);
    const float d = bounds.ToBorder(from, &out);
    _M3DXIntersect_Info info;
    return world._IntersectTestLine(true, from, from + out * (d + 50.0f), 2, 0, nullptr, &info);
}

class BorderWallsPlayTest : public PlayFixture
{
protected:
    //! Play on a stage past its loading screen, with the models loaded so that the enemies' blows land.
    CActor_Hero* playStage(int stage)
    {
        useNullDriver();
        enterStage(stage, 0);
        tapIntoPlay();
        EXPECT_FALSE(play()->IsLoading());
        return m_game->GetAIManager()->GetActorsManager()->GetHero();
    }
    CM3DXPhysics* world() { return m_game->GetAIManager()->GetBackGround()->m_pPhysics; }
    CGameCamera* camera() { return m_game->GetAIManager()->GetGameCamera(); }
    bool heroInPicture(const CActor_Hero* hero) { return CHeroSight::InPicture(camera()->m_pCameraNode, hero); }
    //! Set-up: the hero stands at (x, z) on the ground there.
    void placeHero(CActor_Hero* hero, float x, float z)
    {
        float y = hero->m_vPos.Y;
        m_game->GetAIManager()->GetBackGround()->GetHeight(x, z, 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        hero->m_vPos = hero->m_vPrevPos = vector3df(x, y, z);
        hero->m_fBodyY = y;
    }
};

//! A run at the border: where the hero starts on stage 1 (x, z), the point beyond the border he heads for (so the
//! heading: straight at the fence, at an angle, nearly along it) and how many frames each jump is held.
struct SBorderRun
{
    const char* Name;
    float X, Z;
    float ToX, ToZ;
    int JumpHold;
};

void PrintTo(const SBorderRun& run, std::ostream* os)
{
    *os << run.Name;
}

const SBorderRun kBorderRuns[] = {
    // The villager boss's arena: its fence in the south (z -2400).
    {"ArenaFenceStraight", 0, -2250, 0, -2700, 20},
    {"ArenaFenceFromTheNorthEast", -500, -2200, -800, -2700, 20},
    {"ArenaFenceFromTheNorthWest", 600, -2200, 900, -2700, 20},
    {"ArenaFenceAlmostAlongEastward", -300, -2300, 900, -2500, 12},
    {"ArenaFenceAlmostAlongWestwardHopping", 400, -2300, -900, -2450, 4},
    {"ArenaFenceShortJumps", 900, -2200, 950, -2600, 8},
    // The highest ground by the border: the terraces at 240 to 260 in the west and the east.
    {"WestTerrace", -2250, -500, -2700, -450, 20},
    {"EastTerrace", 2250, 900, 2700, 1000, 20},
};

class BorderFenceRunTest : public BorderWallsPlayTest, public ::testing::WithParamInterface<SBorderRun>
{
};

TEST_P(BorderFenceRunTest, TheHeroStaysInsideAndWalksBackTheWayHeCame)
{
    const SBorderRun& run = GetParam();
    CActor_Hero* hero = playStage(1);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(world(), nullptr);
    const SBounds bounds = BoundsOf(*world());
    ASSERT_GT(bounds.MaxX - bounds.MinX, 1000.0f);
    placeHero(hero, run.X, run.Z);
    const vector3df start = hero->m_vPos, beyond(run.ToX, start.Y, run.ToZ);
    CTouchFingers fingers(m_game.get());

    // At the fence: the stick held toward the point beyond it and the jump button pressed again whenever it is free.
    float highest = hero->m_fBodyY, nearest = bounds.ToBorder(start);
    int firstOutside = -1, firstOver = -1;
    for (int f = 0; f < 150; ++f)
    {
        fingers.Step();
        fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, beyond), camera());
        if (fingers.ButtonFree())
            fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, run.JumpHold);
        frame();
        const vector3df at = hero->m_vPos;
        highest = std::max(highest, hero->m_fBodyY);
        nearest = std::min(nearest, bounds.ToBorder(at));
        if (firstOutside < 0 && !bounds.Inside(at))
            firstOutside = f;
        if (firstOver < 0 && !WallStandsAbove(*world(), bounds, at.X, hero->m_fBodyY + kProbeHeight, at.Z))
            firstOver = f;
    }
    const vector3df atFence = hero->m_vPos;
    SCOPED_TRACE(std::string(run.Name) + ": at the fence at " + std::to_string(atFence.X) + " " +
                 std::to_string(atFence.Y) + " " + std::to_string(atFence.Z) + ", highest body " +
                 std::to_string(highest) + ", nearest the border " + std::to_string(nearest));
    EXPECT_LT(nearest, 5.0f) << "the run reached the fence";
    EXPECT_EQ(firstOutside, -1) << "on or beyond a border wall's plane from this frame";
    EXPECT_EQ(firstOver, -1) << "above a border wall's top from this frame";

    // Back the way he came: the stick toward where he started, no jump. He gets most of the way back from the border
    // (a run that orbits its goal, or an enemy in the way, may leave him a step short of the very spot).
    float farthest = bounds.ToBorder(hero->m_vPos);
    for (int f = 0; f < 60; ++f)
    {
        fingers.Step();
        fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, start), camera());
        frame();
        farthest = std::max(farthest, bounds.ToBorder(hero->m_vPos));
        EXPECT_TRUE(bounds.Inside(hero->m_vPos)) << "frame " << f << " of the walk back";
    }
    EXPECT_GT(farthest, 0.75f * bounds.ToBorder(start))
        << "walked back only to " << farthest << " from the border; now at " << hero->m_vPos.X << " " << hero->m_vPos.Z
        << ", state " << hero->m_nState;
}

INSTANTIATE_TEST_SUITE_P(StageOne, BorderFenceRunTest, ::testing::ValuesIn(kBorderRuns),
                         [](const ::testing::TestParamInfo<SBorderRun>& info) { return std::string(info.param.Name); });

//! Every stage of the level chain, in play order.
const int kChainStages[] = {0,  1,  3,  7,  4, 5,  6,  8,  10, 23, 9,  11, 12, 25, 16,
                            17, 30, 19, 13, 2, 15, 20, 21, 27, 31, 26, 28, 22, 18};

//! Every stage of the level chain that the hero walks (the mule's, the cart's and the broom's are ridden).
const int kWalkedChainStages[] = {0,  1,  4,  5, 6,  10, 23, 9,  11, 12, 25, 16, 17,
                                  30, 19, 13, 2, 15, 20, 21, 27, 31, 26, 28, 22, 18};

//! The collision world of a chain stage as its file among the demo bundle's entries gives it.
bool LoadStageWorld(const std::vector<content::CDemoBundle::SEntry>& entries, int stage, CM3DXPhysics& world)
{
    const std::string name = "Stage/Stage" + std::to_string(stage) + "/Stage.PHY";
    const auto file = std::find_if(entries.begin(), entries.end(),
                                   [&](const content::CDemoBundle::SEntry& e) { return e.Name == name; });
    return file != entries.end() && world.LoadPhysicsFromMemory(file->Data.data(), file->Data.size(), 0, 0,
                                                                name.c_str()) == CM3DXPhysics::LOAD_OK;
}

TEST_F(BorderWallsPlayTest, EveryChainStagesWallsStandAboveTheHerosHighestJumpFromItsHighestGround)
{
    // The hero's highest jump: the button held to the top, standing where he starts on stage 1 and running.
    CActor_Hero* hero = playStage(1);
    ASSERT_NE(hero, nullptr);
    CTouchFingers fingers(m_game.get());
    float rise = 0.0f;
    for (int running = 0; running < 2; ++running)
    {
        const float ground = hero->m_vPos.Y;
        for (int f = 0; f < 45; ++f)
        {
            fingers.Step();
            if (running)
                fingers.Steer(0x4000, camera());
            if (f == 2)
            {
                ASSERT_TRUE(fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 40));
            }
            frame();
            if (hero->m_nState == HERO_STATE_JUMP)
                rise = std::max(rise, hero->m_fBodyY - ground);
        }
        fingers.Steer(-1, nullptr);
        for (int f = 0; f < 10; ++f)
        {
            fingers.Step();
            frame();
        }
    }
    ASSERT_GT(rise, 400.0f) << "the held jump";

    const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries("data.bar");
    for (int stage : kChainStages)
    {
        SCOPED_TRACE("stage " + std::to_string(stage));
        CM3DXPhysics stageWorld(nullptr);
        ASSERT_TRUE(LoadStageWorld(entries, stage, stageWorld));
        const SBounds bounds = BoundsOf(stageWorld);
        // The highest ground anywhere on the stage: a second jump off a ledge starts no higher than the ledge.
        float top = -40000.0f;
        for (float x = bounds.MinX + 10.0f; x < bounds.MaxX; x += 50.0f)
            for (float z = bounds.MinZ + 10.0f; z < bounds.MaxZ; z += 50.0f)
            {
                float y = 0.0f;
                if (stageWorld.GetHeight(x, z, 40000.0f, &y, nullptr, nullptr, nullptr, 0))
                    top = std::max(top, y);
            }
        ASSERT_GT(top, -40000.0f);
        // All round the border, a line at the top of that jump meets the wall.
        const float y = top + rise + kProbeHeight;
        int open = 0;
        for (float x = bounds.MinX + 20.0f; x < bounds.MaxX; x += 50.0f)
            for (float z : {bounds.MinZ + 20.0f, bounds.MaxZ - 20.0f})
                open += WallStandsAbove(stageWorld, bounds, x, y, z) ? 0 : 1;
        for (float z = bounds.MinZ + 20.0f; z < bounds.MaxZ; z += 50.0f)
            for (float x : {bounds.MinX + 20.0f, bounds.MaxX - 20.0f})
                open += WallStandsAbove(stageWorld, bounds, x, y, z) ? 0 : 1;
        EXPECT_EQ(open, 0) << "places along the border where a jump of " << rise << " from the highest ground (" << top
                           << ") clears the wall";
    }
}

TEST_F(BorderWallsPlayTest, EveryChainStagesLevelIceAndWetGroundLiesInTheOpen)
{
    // On level ice or wet ground the hero slides on the way he was going and the pad does not steer him: such ground
    // must lead onto firm ground, never into a wall, a step, a prop, a fence or a pit's side where he would stay.
    // From every point of it the ground a tile round stays within a walkable step and no wall or prop stands there.
    constexpr float kAround = 200.0f, kStep = 20.0f;
    const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries("data.bar");
    int slippery = 0;
    for (int stage : kChainStages)
    {
        SCOPED_TRACE("stage " + std::to_string(stage));
        CM3DXPhysics world(nullptr);
        ASSERT_TRUE(LoadStageWorld(entries, stage, world));
        const SBounds bounds = BoundsOf(world);
        std::string shut;
        for (float x = bounds.MinX + 50.0f; x < bounds.MaxX; x += 100.0f)
            for (float z = bounds.MinZ + 50.0f; z < bounds.MaxZ; z += 100.0f)
            {
                float y = 0.0f;
                int kind = -1;
                vector3df n(0, 1, 0);
                if (!world.GetHeight(x, z, 40000.0f, &y, nullptr, &kind, &n, 0) || (kind != 1 && kind != 4) ||
                    n.Y < 0.9999f)
                    continue;
                ++slippery;
                const vector3df from(x, y + kProbeHeight, z);
                for (int d = 0; d < 8 && shut.size() < 600; ++d)
                {
                    const float a = d * 0.785398f;
                    const vector3df way(std::cos(a), 0.0f, std::sin(a));
                    _M3DXIntersect_Info info;
                    float there = y;
                    const vector3df to = from + way * kAround;
                    const bool wall = world._IntersectTestLine(false, from, to, -1, 0, nullptr, &info);
                    const bool ground = world.GetHeight(to.X, to.Z, y + 1000.0f, &there, nullptr, nullptr, nullptr, 0);
                    if (wall || !ground || std::fabs(there - y) > kStep)
                        shut += "\n  (" + std::to_string(int(x)) + ", " + std::to_string(int(z)) + ") toward (" +
                                std::to_string(int(to.X)) + ", " + std::to_string(int(to.Z)) + "): " +
                                (wall ? "a wall"
                                      : "ground at " + std::to_string(int(there)) + " from " + std::to_string(int(y)));
                }
            }
        EXPECT_TRUE(shut.empty()) << "level slippery ground next to something that would hold a slide:" << shut;
    }
    EXPECT_GT(slippery, 40) << "points of level ice or wet ground on the chain's stages";
}

//! On his feet and free to run, as the stick's push reaches him.
bool BorderWalkOnHisFeet(const CActor_Hero* hero)
{
    const int s = hero->m_nState;
    return s == HERO_STATE_WAIT || s == HERO_STATE_RUN || s == HERO_STATE_STOP || s == HERO_STATE_TURN ||
           s == HERO_STATE_DASH || s == HERO_STATE_PREWAIT;
}

//! A walk along one border: the way out across it and the way along it (a border's first end lies against it).
struct SBorderSide
{
    const char* Name;
    vector3df Out, Along;
};

//! The east border last: the level stages end in the east, and a walk into the end's band ends the stage.
const SBorderSide kBorderSides[] = {{"south", {0, 0, -1}, {-1, 0, 0}},
                                    {"west", {-1, 0, 0}, {0, 0, 1}},
                                    {"north", {0, 0, 1}, {1, 0, 0}},
                                    {"east", {1, 0, 0}, {0, 0, -1}}};

class BorderWalkTest : public BorderWallsPlayTest, public ::testing::WithParamInterface<int>
{
protected:
    //! The stage's end has begun (its celebration, report or the change to the next): the walk is over.
    bool StageEnding(const CActor_Hero* hero)
    {
        return hero->m_nState == HERO_STATE_CELEBERATE || play()->m_bReportPending ||
               m_game->GetAIManager()->GetGameObjectManager()->IsSceneChangePending();
    }
};

TEST_P(BorderWalkTest, AlongEveryBorderTheHeroStaysOnTheFencedGroundAndWalksAwayFromTheFence)
{
    // Frames of the walk along a border (held jumps into the fence in the first half of every kJumpEvery, running in
    // the rest), and of a push away from it: a second of pushing once he is on his feet.
    constexpr int kWalkFrames = 240, kJumpEvery = 40, kAwayFrames = 32, kAwayWait = 60;
    // From the border, where he starts (on its row of tiles, where no prop stands), and how far a second's push away
    // must take him.
    constexpr float kStartIn = 100.0f, kAwayDistance = 80.0f;
    const int stage = GetParam();
    CActor_Hero* hero = playStage(stage);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(world(), nullptr);
    CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
    const SBounds bounds = BoundsOf(*world());
    CTouchFingers fingers(m_game.get());
    std::string faults, unseen;
    int walked = 0;
    bool ended = false;
    // Each frame the camera stands inside the fence, and the hero is out of its picture or hidden by the ground or
    // the fence for no more than a second running. Two shows of their own are left out: a dragon's fire spray, on
    // which the camera turns away to its head, and a balance walk, which a hero put by a route's balance section
    // starts off its beam.
    constexpr int kUnseenFrames = 32;
    int hiddenRun = 0, outRun = 0;
    // Each frame too the picture's heading turns no more than the route's, and the eye stands clear of what is solid
    // and far enough from him; the test's own move of the hero to a border's start is no route's, so the camera has
    // half a second to settle first.
    CHeroSight::CHeadingWatch headings;
    constexpr int kSettleFrames = 16;
    std::string view;
    const auto watch = [&](const char* where, int f)
    {
        const vector3df eye = camera()->m_pCameraNode->getPosition();
        const bool staged =
            camera()->m_nFocusMode != 0 || camera()->m_fFocusBlend < 1.0f || hero->m_nState == HERO_STATE_BALANCE;
        const std::string turn = headings.Step(camera());
        const std::string place = CHeroSight::EyeFault(*world(), eye, hero);
        if (!staged && f >= kSettleFrames && view.size() < 800 && (!turn.empty() || !place.empty()))
            view += std::string("\n  ") + where + " frame " + std::to_string(f) + ": " + turn + place;
        if (unseen.size() < 800 && CHeroSight::BeyondTheFence(*world(), eye))
            unseen += std::string("\n  ") + where + " frame " + std::to_string(f) +
                      ": the camera beyond the fence at " + std::to_string(int(eye.X)) + " " +
                      std::to_string(int(eye.Z));
        const std::string hider = CHeroSight::Hider(m_game->GetAIManager()->GetBackGround(),
                                                    m_game->GetAIManager()->GetActorsManager(), hero, eye, {});
        const bool show = camera()->m_nFocusMode != 0 || hero->m_nState == HERO_STATE_BALANCE;
        hiddenRun = hider.empty() || show ? 0 : hiddenRun + 1;
        outRun = heroInPicture(hero) || show ? 0 : outRun + 1;
        if (unseen.size() < 800 && (hiddenRun == kUnseenFrames + 1 || outRun == kUnseenFrames + 1))
            unseen += std::string("\n  ") + where + " frame " + std::to_string(f) + ": the hero at " +
                      std::to_string(int(hero->m_vPos.X)) + " " + std::to_string(int(hero->m_fBodyY)) + " " +
                      std::to_string(int(hero->m_vPos.Z)) +
                      (outRun > kUnseenFrames ? " out of the picture" : " hidden by " + hider) + " of the camera at " +
                      std::to_string(int(eye.X)) + " " + std::to_string(int(eye.Y)) + " " + std::to_string(int(eye.Z));
    };
    for (const SBorderSide& side : kBorderSides)
    {
        if (ended)
            break;
        // The border's first end and its length: along it from 300 past the corner to 300 short of the next.
        const float half[2] = {0.5f * (bounds.MaxX - bounds.MinX), 0.5f * (bounds.MaxZ - bounds.MinZ)};
        const vector3df middle(0.5f * (bounds.MinX + bounds.MaxX), 0.0f, 0.5f * (bounds.MinZ + bounds.MaxZ));
        const float outReach = side.Out.X != 0.0f ? half[0] : half[1],
                    length = 2.0f * (side.Out.X != 0.0f ? half[1] : half[0]);
        const vector3df first = middle + side.Out * (outReach - kStartIn) - side.Along * (0.5f * length - 300.0f);
        // Headed for a point beyond the fence past the far end: he runs along it pressed into it.
        const vector3df goal = first + side.Along * (length - 600.0f) + side.Out * 900.0f;
        placeHero(hero, first.X, first.Z);
        hiddenRun = outRun = 0;
        headings.Reset();
        const int stageId = objects->GetCurrentStageID();
        float along = 0.0f;
        for (int f = 0; f < kWalkFrames && (hero->m_vPos - first).dotProduct(side.Along) < length - 700.0f; ++f)
        {
            fingers.Step();
            fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, goal), camera());
            if (f % kJumpEvery < kJumpEvery / 2 && fingers.ButtonFree())
                fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 20);
            frame();
            ASSERT_EQ(objects->GetCurrentStageID(), stageId) << side.Name << ": the walk left the stage";
            if ((ended = StageEnding(hero)))
                break;
            watch(side.Name, f);
            const vector3df at = hero->m_vPos;
            along = std::max(along, (at - first).dotProduct(side.Along));
            if (faults.size() < 800 &&
                (!bounds.Inside(at) || !WallStandsAbove(*world(), bounds, at.X, hero->m_fBodyY + kProbeHeight, at.Z)))
                faults += std::string("\n  ") + side.Name + " frame " + std::to_string(f) + ": at " +
                          std::to_string(int(at.X)) + " " + std::to_string(int(hero->m_fBodyY)) + " " +
                          std::to_string(int(at.Z)) + (bounds.Inside(at) ? ", above the wall" : ", beyond the wall");
        }
        walked += static_cast<int>(along);
        if (ended)
            break;
        // Away from the fence, straight in: once on his feet, within a second he is well clear of it.
        const float from = bounds.ToBorder(hero->m_vPos);
        float farthest = from;
        int feet = 0;
        for (int f = 0; f < kAwayWait + kAwayFrames && feet < kAwayFrames && farthest < from + kAwayDistance; ++f)
        {
            fingers.Step();
            fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, hero->m_vPos - side.Out * 1000.0f), camera());
            frame();
            if ((ended = StageEnding(hero)))
                break;
            watch(side.Name, kWalkFrames + f);
            feet += BorderWalkOnHisFeet(hero) || feet > 0 ? 1 : 0;
            farthest = std::max(farthest, bounds.ToBorder(hero->m_vPos));
        }
        fingers.Steer(-1, nullptr);
        if (!ended && farthest < from + kAwayDistance)
            faults += std::string("\n  ") + side.Name + ": pushed away from " + std::to_string(int(from)) +
                      " off the border he got only to " + std::to_string(int(farthest)) + " (at " +
                      std::to_string(int(hero->m_vPos.X)) + " " + std::to_string(int(hero->m_vPos.Z)) + ", state " +
                      std::to_string(hero->m_nState) + ", " + std::to_string(feet) + " frames on his feet)";
    }
    EXPECT_TRUE(faults.empty()) << "stage " << stage << " (x " << bounds.MinX << " to " << bounds.MaxX << ", z "
                                << bounds.MinZ << " to " << bounds.MaxZ << "):" << faults;
    EXPECT_TRUE(unseen.empty()) << "stage " << stage << ":" << unseen;
    EXPECT_TRUE(view.empty()) << "stage " << stage << ":" << view;
    EXPECT_GT(walked, 0.5f * (2.0f * (bounds.MaxX - bounds.MinX) + 2.0f * (bounds.MaxZ - bounds.MinZ)) - 4000.0f)
        << "the length walked along the stage's borders";
}

INSTANTIATE_TEST_SUITE_P(WalkedChainStages, BorderWalkTest, ::testing::ValuesIn(kWalkedChainStages),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });

TEST_F(BorderWallsPlayTest, AtStageZerosNorthFenceTheGuardsBlowsNeverHoldTheHeroDown)
{
    // The guard's yard lies by the north fence: standing between the guard and the fence the hero is struck down;
    // once on his feet a push of the stick away from the fence takes him clear within a second, blow after blow.
    constexpr int kBlows = 3, kAwayFrames = 32;
    CActor_Hero* hero = playStage(0);
    ASSERT_NE(hero, nullptr);
    const SBounds bounds = BoundsOf(*world());
    CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
    CActorBase* guard = nullptr;
    for (int k = 0; CActorBase* a = actors->FindActor(k); ++k)
        if (a->IsEnemy() && (!guard || a->m_vPos.Z > guard->m_vPos.Z))
            guard = a;
    ASSERT_NE(guard, nullptr);
    ASSERT_LT(bounds.MaxZ - guard->m_vPos.Z, 800.0f) << "the guard's yard by the north fence";
    CTouchFingers fingers(m_game.get());
    int struck = 0;
    for (int blow = 0; blow < kBlows; ++blow)
    {
        SCOPED_TRACE("blow " + std::to_string(blow));
        // At the fence in front of the guard, the stick let go, until a blow knocks him down.
        placeHero(hero, guard->m_vPos.X, bounds.MaxZ - 20.0f);
        bool down = false;
        for (int f = 0; f < 200 && !down; ++f)
        {
            fingers.Step();
            fingers.Steer(-1, nullptr);
            frame();
            down = hero->m_nState == HERO_STATE_HURT || hero->m_nState == HERO_STATE_STAGGER ||
                   hero->m_nState == HERO_STATE_FAINT;
        }
        ASSERT_TRUE(down) << "the guard's blow at the fence";
        ++struck;
        const float from = bounds.ToBorder(hero->m_vPos);
        int feet = 0, total = 0;
        float farthest = from;
        for (; total < 120 && feet < kAwayFrames && farthest < from + 150.0f; ++total)
        {
            fingers.Step();
            fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, hero->m_vPos + vector3df(0, 0, -1000)), camera());
            frame();
            feet += BorderWalkOnHisFeet(hero) || feet > 0 ? 1 : 0;
            farthest = std::max(farthest, bounds.ToBorder(hero->m_vPos));
            EXPECT_TRUE(bounds.Inside(hero->m_vPos));
        }
        EXPECT_GE(farthest, from + 150.0f)
            << "pushed away from the fence he got from " << from << " only to " << farthest << " in " << total
            << " frames, " << feet << " of them on his feet; state " << hero->m_nState;
        fingers.Steer(-1, nullptr);
    }
    EXPECT_EQ(struck, kBlows);
}

//! A generated stage of the level chain and its layout's options.
struct SPitStage
{
    int Stage;
    content::SStageOptions (*Options)();
    //! Runs down into sunken ground: from (X, Z) toward (ToX, ToZ) for Frames frames, ending between higher steps.
    struct SRunDown
    {
        float X, Z, ToX, ToZ;
        int Frames;
    };
    std::vector<SRunDown> RunsDown;
    //! How many pits are tried, the first met row by row: 0 for all of them (a level's long field has many alike).
    int MostPits = 0;
};

content::SStageOptions StageZeroOptions()
{
    return content::CDemoStage::getOptions();
}

content::SStageOptions StageOneOptions()
{
    return content::CDemoEnemyStages::getOptions(1);
}

//! A level's long field, its terraces and pits along the fences beside the level band (level 8's second stage).
constexpr int kLongFieldStage = 16;

content::SStageOptions LongFieldOptions()
{
    return content::CDemoLevelStages::field(*content::CDemoLevelStages::find(kLongFieldStage));
}

class PitClimbTest : public BorderWallsPlayTest, public ::testing::WithParamInterface<SPitStage>
{
};

//! The generated terraces' highest ground.
constexpr int kHighestTerrace = 260;

//! Frames the camera takes to find a hero put somewhere new.
constexpr int kCameraSettleFrames = 15;

//! A side of a pit the hero climbs out onto: the middle of the level tile there and its ground.
struct SPitSide
{
    float X, Z;
    int Ground;
};

TEST_P(PitClimbTest, FromEveryPitAHeldJumpTakesTheHeroOutOnEverySide)
{
    using content::CStageGenerator;
    const SPitStage& row = GetParam();
    const content::SStageLayout layout = CStageGenerator::makeLayout(row.Options());
    const int size = layout.Options.TileSize;
    auto level = [](const content::SStageTile& t, int height)
    { return !t.Hole && std::all_of(t.Corner, t.Corner + 4, [height](int c) { return c == height; }); };
    CActor_Hero* hero = playStage(row.Stage);
    ASSERT_NE(hero, nullptr);
    // The ground alone is tried: the enemies the stage's end does not count are taken out of play, so that no blow or
    // hold spoils a climb (the counted ones stay, or their going would end the stage).
    const std::vector<const CActorBase*> counted = groupMembers();
    CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
    for (int k = 0; CActorBase* a = actors->FindActor(k); ++k)
        if (a->IsEnemy() && std::find(counted.begin(), counted.end(), a) == counted.end())
            a->SetActive(false);
    CTouchFingers fingers(m_game.get());
    int climbs = 0, walks = 0, unseenFrames = 0, sincePlaced = 0;
    std::string held, frozen, unseen;
    auto place = [&]
    {
        return std::to_string(int(hero->m_vPos.X)) + " " + std::to_string(int(hero->m_vPos.Y)) + " " +
               std::to_string(int(hero->m_vPos.Z)) + ", state " + std::to_string(hero->m_nState);
    };
    //! A frame with the stick held toward a point (or let go) and the jump button pressed for jumpHold frames.
    auto press = [&](const vector3df* toward, int jumpHold)
    {
        fingers.Step();
        fingers.Steer(toward ? CTouchKeys::FacingTo(hero->m_vPos, *toward) : -1, toward ? camera() : nullptr);
        if (jumpHold > 0 && fingers.ButtonFree())
            fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, jumpHold);
        frame();
    };
    for (int j = 1; j + 1 < layout.Options.TilesZ; ++j)
        for (int i = 1; i + 1 < layout.Options.TilesX; ++i)
        {
            const content::SStageTile& pit = layout.tile(i, j);
            const float x = layout.tileX(i) + size / 2.0f, z = layout.tileZ(j) + size / 2.0f;
            // A pit of the generator's; stage 0's deadly one sends the hero back to his checkpoint instead.
            if (!pit.Pit ||
                (row.Stage == 0 && x == content::CDemoStage::DEADLY_PIT[0] &&
                 z == content::CDemoStage::DEADLY_PIT[1]) ||
                (row.MostPits > 0 && walks >= row.MostPits))
                continue;
            const int floor = pit.Corner[0];
            ASSERT_TRUE(level(pit, floor));
            // The sides of level ground without a prop on them, which the hero climbs out onto.
            std::vector<SPitSide> sides;
            const int ways[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& way : ways)
            {
                const content::SStageTile& next = layout.tile(i + way[0], j + way[1]);
                const int ground = next.Corner[0];
                const float nx = x + way[0] * size, nz = z + way[1] * size;
                const bool prop = std::any_of(layout.Props.begin(), layout.Props.end(),
                                              [&](const content::SCollisionGeom& g) {
                                                  return std::fabs(g.Centre.X - nx) < size / 2 + g.Size.X &&
                                                         std::fabs(g.Centre.Z - nz) < size / 2 + g.Size.Z;
                                              });
                // A level's raised rocks are walls beside a pit, not its sides: only the terraces' ground counts.
                if (level(next, ground) && ground > floor && ground <= kHighestTerrace && !next.Pit && !prop)
                    sides.push_back({nx, nz, ground});
            }
            if (sides.empty())
                continue;
            const std::string name = "\n  the pit at " + std::to_string(int(x)) + " " + std::to_string(int(z));
            const int rim = std::min_element(sides.begin(), sides.end(),
                                             [](const SPitSide& a, const SPitSide& b) { return a.Ground < b.Ground; })
                                ->Ground;
            // Down in the pit (lower than a step under its lowest rim) he is in the picture, every frame.
            auto down = [&]
            {
                return hero->m_vPos.Y < rim - 40.0f && std::fabs(hero->m_vPos.X - x) <= size / 2 + 1 &&
                       std::fabs(hero->m_vPos.Z - z) <= size / 2 + 1;
            };
            auto step = [&](const vector3df* toward, int jumpHold)
            {
                press(toward, jumpHold);
                // The camera is given a moment to find the hero put in the pit.
                if (++sincePlaced > kCameraSettleFrames && down() && !heroInPicture(hero) && unseenFrames++ < 3)
                    unseen += name + ": the hero at " + place() + ", body at " + std::to_string(int(hero->m_fBodyY)) +
                              ", out of the picture of the camera at " +
                              std::to_string(int(camera()->m_pCameraNode->getPosition().Y)) + " up";
            };

            // Run against a side with no jump, he stays down in the pit; once he is on his feet a push away from
            // that side moves him within a second.
            ++walks;
            const vector3df against(sides[0].X, 0.0f, sides[0].Z);
            const vector3df back(2.0f * x - sides[0].X, 0.0f, 2.0f * z - sides[0].Z);
            placeHero(hero, x, z);
            sincePlaced = 0;
            for (int f = 0; f < 20; ++f)
                step(&against, 0);
            if (!down())
                held += name + ": run against the side at " + std::to_string(int(sides[0].X)) + " " +
                        std::to_string(int(sides[0].Z)) + ", he is not down in it but at " + place();
            for (int f = 0; f < 32 && hero->m_nState == HERO_STATE_JUMP; ++f)
                step(&against, 0);
            const vector3df pressed = hero->m_vPos;
            float moved = 0.0f;
            for (int f = 0; f < 32 && moved < 40.0f; ++f)
            {
                step(&back, 0);
                moved = CTouchKeys::GroundDistance(hero->m_vPos, pressed);
            }
            if (moved < 40.0f)
                frozen += name + ": pushed away from its far side he moved " + std::to_string(int(moved)) +
                          " in a second, at " + place();
            for (int f = 0; f < 10; ++f)
                step(nullptr, 0);

            // Out: standing beside the pit, above its floor.
            for (const SPitSide& side : sides)
            {
                ++climbs;
                placeHero(hero, x, z);
                sincePlaced = 0;
                const vector3df goal(side.X, 0.0f, side.Z);
                auto out = [&]
                {
                    return hero->m_nState != HERO_STATE_JUMP && hero->m_vPos.Y > floor + 20.0f &&
                           (std::fabs(hero->m_vPos.X - x) > size / 2 || std::fabs(hero->m_vPos.Z - z) > size / 2);
                };
                // A jump held from the floor clears the deepest rim; one that meets the wall below the rim costs
                // another try.
                bool climbed = false;
                for (int f = 0; f < 120 && !climbed; ++f)
                {
                    step(&goal, 20);
                    climbed = out();
                }
                for (int f = 0; f < 30; ++f)
                    step(nullptr, 0);
                if (!climbed)
                    held += name + " toward the ground at " + std::to_string(side.Ground) + " " +
                            std::to_string(int(side.X)) + " " + std::to_string(int(side.Z)) + ": he ends at " + place();
            }
        }

    // Run down onto sunken ground between higher steps (the terrace south of stage 0's start, where level slippery
    // ground once slid him into a step for good), wherever he then pushes the pad he moves within a second.
    for (const SPitStage::SRunDown& run : row.RunsDown)
    {
        const vector3df goal(run.ToX, 0.0f, run.ToZ);
        placeHero(hero, run.X, run.Z);
        for (int f = 0; f < run.Frames; ++f)
            press(&goal, 0);
        const vector3df ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const vector3df& way : ways)
        {
            for (int f = 0; f < 32 && hero->m_nState == HERO_STATE_JUMP; ++f)
                press(nullptr, 0);
            const vector3df from = hero->m_vPos, toward = from + way * 1000.0f;
            float moved = 0.0f;
            for (int f = 0; f < 32 && moved < 40.0f; ++f)
            {
                press(&toward, 0);
                moved = CTouchKeys::GroundDistance(hero->m_vPos, from);
            }
            if (moved < 40.0f)
                frozen += "\n  run down toward " + std::to_string(int(run.ToX)) + " " + std::to_string(int(run.ToZ)) +
                          ", pushed toward " + std::to_string(int(way.X)) + " " + std::to_string(int(way.Z)) +
                          ": moved " + std::to_string(int(moved)) + " in a second, at " + place();
        }
    }
    EXPECT_GT(climbs, 8) << "the stage's pits";
    EXPECT_GT(walks, 3) << "the stage's pits walked into";
    EXPECT_TRUE(held.empty()) << "pits that held the hero:" << held;
    EXPECT_TRUE(frozen.empty()) << "pits where a push did not move him:" << frozen;
    EXPECT_EQ(unseenFrames, 0) << "frames with the hero down a pit and out of the picture:" << unseen;
}

INSTANTIATE_TEST_SUITE_P(GeneratedStages, PitClimbTest,
                         ::testing::Values(SPitStage{0, StageZeroOptions, {{1205, 35, 1205, -2000, 12}}},
                                           SPitStage{1, StageOneOptions, {}},
                                           SPitStage{kLongFieldStage, LongFieldOptions, {}, 12}),
                         [](const ::testing::TestParamInfo<SPitStage>& info)
                         { return "Stage" + std::to_string(info.param.Stage); });

} // namespace
