// The rides keep to the fenced ground. On the mule's, the cart's and the broom's stages, steered as a player steers
// them (the desktop's arrow keys tilting the device, the jump button's touch held), each ride is sent into one fence
// with held jumps at it, runs on beside it, crosses to the other fence and runs on beside that one too: in every
// frame its drawn body stays over the ground inside the fence (never in the fence or out over the ledge), it never
// stops running while it rides, and it reaches its course's end, where the level's report opens; the camera stays
// inside the fence with the rider in its picture.
#include "tests/game/flow/CHeroSight.h"
#include "tests/game/flow/CTiltKeys.h"
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/content/CDemoRideStages.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <SDL.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace
{

using content::CDemoRideStages;
using irr::core::vector3df;

//! A ride played into one fence and then across to the other: the arrow key held first and the one after, the frame
//! of the change (counted from the ride's start), and how often a held jump goes off.
struct SRideBorderRun
{
    const char* Name;
    int Stage;
    SDL_Keycode First;
    SDL_Keycode Then;
    int ChangeAt;
    int JumpEvery;
};

void PrintTo(const SRideBorderRun& run, std::ostream* os)
{
    *os << run.Name;
}

const SRideBorderRun kRideBorderRuns[] = {
    {"MuleLeftThenRight", CDemoRideStages::MULE_STAGE, SDLK_LEFT, SDLK_RIGHT, 70, 18},
    {"MuleRightThenLeft", CDemoRideStages::MULE_STAGE, SDLK_RIGHT, SDLK_LEFT, 70, 25},
    {"CartLeftThenRight", CDemoRideStages::CART_STAGE, SDLK_LEFT, SDLK_RIGHT, 110, 18},
    {"CartRightThenLeft", CDemoRideStages::CART_STAGE, SDLK_RIGHT, SDLK_LEFT, 110, 25},
    // The broom also climbs to the top of its height band on the way (the up arrow), where the fences are lowest in
    // the picture.
    {"BroomLeftThenRight", CDemoRideStages::FLY_STAGE, SDLK_LEFT, SDLK_RIGHT, 60, 0},
    {"BroomRightThenLeftClimbing", CDemoRideStages::FLY_STAGE, SDLK_RIGHT, SDLK_LEFT, 60, 0},
};

//! The world box of what is drawn of node and its descendants (the shown nodes whose boxes have an extent); false
//! when nothing is.
bool DrawnBox(const irr::scene::ISceneNode* node, irr::core::aabbox3df& box, bool& any)
{
    if (!node->isVisible())
        return any;
    const irr::core::aabbox3df& own = node->getTransformedBoundingBox();
    const vector3df extent = own.MaxEdge - own.MinEdge;
    if (extent.X > 1.0f || extent.Z > 1.0f)
    {
        if (any)
            box.addInternalBox(own);
        else
            box = own;
        any = true;
    }
    for (const irr::scene::ISceneNode* child : node->getChildren())
        DrawnBox(child, box, any);
    return any;
}

class RideBordersPlayTest : public PlayFixture, public ::testing::WithParamInterface<SRideBorderRun>
{
};

TEST_P(RideBordersPlayTest, TheRideKeepsInsideTheFenceRunsAlongItAndReachesItsEnd)
{
    const SRideBorderRun& run = GetParam();
    useNullDriver();
    enterStage(run.Stage, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CActor_Hero* ride = m_game->GetAIManager()->GetActorsManager()->GetHero();
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(ride->m_pSceneNode, nullptr);
    const CM3DXPhysics* world = m_game->GetAIManager()->GetBackGround()->m_pPhysics;
    ASSERT_NE(world, nullptr);
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    ASSERT_TRUE(world->GetGroundBounds(x0, z0, x1, z1));

    CTiltKeys tilt(m_game->GetDevice());
    CTouchFingers fingers(m_game.get());
    const bool climbing = std::string(run.Name).find("Climbing") != std::string::npos;

    // The ride waits out its hint and countdown; from its first stride on, the keys steer it.
    int n = 0, started = -1, ended = -1;
    float nearest[2] = {1e9f, 1e9f}; // the body's least distance from the fence on each side
    float lastX = ride->m_vPos.X;
    int stillFrames = 0, longestStill = 0;
    int jumpsAtFence = 0; // frames in a jump with the body a stride or less from a fence
    float highest = 0.0f; // the broom's greatest height over the ground
    // The first key's fence (the left one on the left, -z, as the ride runs along +x) and the body's distance from it
    // when the other key takes over and a second later.
    const int firstSide = run.First == SDLK_LEFT ? 0 : 1;
    float atChange = 1e9f, secondLater = -1e9f; // unset until those frames come
    std::string outside, unseen;
    // The camera stands inside the fence and has the rider in its picture, but for a second at the most.
    const irr::scene::ICameraSceneNode* camera = m_game->GetAIManager()->GetGameCamera()->m_pCameraNode;
    ASSERT_NE(camera, nullptr);
    int outOfPicture = 0, longestOut = 0;
    for (; n < 1500 && ended < 0; ++n)
    {
        fingers.Step();
        const int riding = started < 0 ? -1 : n - started;
        if (riding == 1)
        {
            tilt.Key(run.First, true);
            if (climbing)
                tilt.Key(SDLK_UP, true);
        }
        if (riding == run.ChangeAt)
        {
            tilt.Key(run.First, false);
            tilt.Key(run.Then, true);
        }
        if (riding > 0 && run.JumpEvery > 0 && riding % run.JumpEvery == 0)
            fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 12);
        tilt.Sample();
        frame();
        if (started < 0 && ride->m_vPos.X > lastX)
            started = n;
        if (play()->GetGameMenu() == GAMEMENU_REPORT_RESULT)
        {
            ended = n;
            break;
        }
        if (started < 0)
            continue;
        irr::core::aabbox3df box;
        bool drawn = false;
        ASSERT_TRUE(DrawnBox(ride->m_pSceneNode, box, drawn));
        const float gaps[2] = {box.MinEdge.Z - z0, z1 - box.MaxEdge.Z};
        nearest[0] = std::min(nearest[0], gaps[0]);
        nearest[1] = std::min(nearest[1], gaps[1]);
        if (ride->m_nState == HERO_STATE_JUMP && std::min(gaps[0], gaps[1]) < 300.0f)
            ++jumpsAtFence;
        highest = std::max(highest, ride->m_fFlyHeight);
        if (riding == run.ChangeAt)
            atChange = gaps[firstSide];
        if (riding == run.ChangeAt + 32)
            secondLater = gaps[firstSide];
        if (outside.empty() && (box.MinEdge.X < x0 || box.MaxEdge.X > x1 || box.MinEdge.Z < z0 || box.MaxEdge.Z > z1))
            outside = "frame " + std::to_string(n) + ": body from " + std::to_string(int(box.MinEdge.X)) + " " +
                      std::to_string(int(box.MinEdge.Z)) + " to " + std::to_string(int(box.MaxEdge.X)) + " " +
                      std::to_string(int(box.MaxEdge.Z)) + " at " + std::to_string(int(ride->m_vPos.X)) + " " +
                      std::to_string(int(ride->m_vPos.Z));
        const vector3df eye = camera->getPosition();
        if (unseen.empty() && CHeroSight::BeyondTheFence(*world, eye))
            unseen = "frame " + std::to_string(n) + ": the camera beyond the fence at " + std::to_string(int(eye.X)) +
                     " " + std::to_string(int(eye.Z));
        outOfPicture = CHeroSight::InPicture(camera, ride) ? 0 : outOfPicture + 1;
        longestOut = std::max(longestOut, outOfPicture);
        stillFrames = ride->m_vPos.X > lastX + 1.0f ? 0 : stillFrames + 1;
        longestStill = std::max(longestStill, stillFrames);
        lastX = ride->m_vPos.X;
    }
    ASSERT_GE(started, 0) << "the ride never set off";
    EXPECT_TRUE(outside.empty()) << outside;
    EXPECT_TRUE(unseen.empty()) << unseen;
    EXPECT_LE(longestOut, 32) << "frames running with the rider out of the camera's picture";
    // Steered away from the fence it ran along, it leaves it within a second.
    EXPECT_LT(atChange, 300.0f) << "not at the first fence when steered away";
    EXPECT_GT(secondLater, atChange + 150.0f) << "a second after being steered away it is still by the fence";
    // It went to both fences: its body came within a stride of each.
    EXPECT_LT(nearest[0], 300.0f);
    EXPECT_LT(nearest[1], 300.0f);
    if (run.JumpEvery > 0)
    {
        EXPECT_GT(jumpsAtFence, 0) << "no held jump went off at a fence";
    }
    if (climbing)
    {
        EXPECT_GT(highest, 2000.0f) << "the broom did not climb";
    }
    // It ran on all the way, beside the fences too: never a quarter of a second without headway.
    EXPECT_LE(longestStill, 8);
    EXPECT_GE(ended, 0) << "no report by frame " << n << ", the ride at " << ride->m_vPos.X << " " << ride->m_vPos.Z;
}

INSTANTIATE_TEST_SUITE_P(RideStages, RideBordersPlayTest, ::testing::ValuesIn(kRideBorderRuns),
                         [](const ::testing::TestParamInfo<SRideBorderRun>& info) { return info.param.Name; });

} // namespace
