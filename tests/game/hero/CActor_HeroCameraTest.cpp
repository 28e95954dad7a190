// The hero steering by the game camera: view and control directions, the route's no-jump flag, the respawn at the
// camera's checkpoint (or the level record's placement without one) and the zoom and freeze a state change clears.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"

#include "engine/scene/ISceneNode.h"

using namespace hero_test;

namespace
{
//! A camera on the test stage with one route segment of two test-owned nodes.
struct SCameraStage
{
    // The route is one straight segment from the origin to 4000 units towards -z, linked both ways
    // and set as the camera's current and next node. The background's camera pointer is set last,
    // so the hero was already built on a stage without this camera.
    explicit SCameraStage(const SHeroStageOptions& o = SHeroStageOptions()) : stage(o)
    {
        a.vPos.set(0, 0, 0);
        b.vPos.set(0, 0, -4000);
        a.pNext = &b;
        b.pPrev = &a;
        camera.m_pCurNode = &a;
        camera.m_pNextNode = &b;
        camera.m_pBackGround = &stage.m_BG;
        stage.m_BG.m_pCamera = &camera;
    }
    // The members die in reverse order, camera and nodes before the stage, so the background must
    // drop its pointer first or it would outlive the camera.
    ~SCameraStage() { stage.m_BG.m_pCamera = nullptr; }
    CHeroStage stage;
    CGameCamera camera;
    _CameraWayPointNode a, b;
};
} // namespace

TEST(CActor_HeroCameraTest, PadDirectionIsTakenFromTheSegmentAndTheYawFollowsTheViewByAtMost1000)
{
    SCameraStage s;
    CTestHero* hero = s.stage.hero;
    // The two yaws differ so that the checks can tell them apart: the facing must come from the
    // segment, the hero's camera yaw from the view.
    s.camera.m_nSegmentYaw = 0x4000;
    s.camera.m_nViewYaw = 0x3000;
    ASSERT_EQ(hero->m_nCameraYaw, 0);
    s.stage.Frame({KEY_UP});
    EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
    // Up is straight along the segment, whatever way the view looks.
    EXPECT_EQ(hero->m_nTargetFacing, 0x4000);
    // The view is 0x3000, that is 12288, away from 0, so the step is cut to 1000 a frame: 1000 now
    // and 2000 after the next frame.
    EXPECT_EQ(hero->m_nCameraYaw, 1000);
    s.stage.Frame();
    EXPECT_EQ(hero->m_nCameraYaw, 2000);
}

TEST(CActor_HeroCameraTest, JumpIsRefusedOnlyWhereBothSegmentNodesForbidIt)
{
    // Bit 0x20 forbids the jump only when both nodes carry it. The last case sets another bit on
    // both and must still jump.
    struct SCase
    {
        int FlagsA, FlagsB;
        bool Jumps;
    };
    for (const SCase& c : {SCase{0x20, 0x20, false}, SCase{0x20, 0, true}, SCase{0, 0x20, true}, SCase{0x1, 0x1, true}})
    {
        SCameraStage s;
        CTestHero* hero = s.stage.hero;
        s.a.nFlags = c.FlagsA;
        s.b.nFlags = c.FlagsB;
        // Up is not released in the later frames, so the jump is pressed out of a run.
        s.stage.Frame({KEY_UP});
        s.stage.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_RUN);
        s.stage.Frame({KEY_JUMP});
        EXPECT_EQ(hero->m_nState == HERO_STATE_JUMP, c.Jumps) << c.FlagsA << " " << c.FlagsB;
    }
}

TEST(CActor_HeroCameraTest, RespawnGoesToTheCameraCheckpointFacingTheView)
{
    SCameraStage s;
    CTestHero* hero = s.stage.hero;
    _CameraWayPointNode cp;
    cp.vPos.set(-1500, 0, 700);
    s.camera.m_pCheckPointNode = &cp;
    s.camera.m_nViewYaw = 0x2000;
    hero->m_vPos.set(1000, 0, 1000);
    hero->Die(1, 0);
    EXPECT_EQ(hero->m_vPos.X, -1500.0f);
    EXPECT_EQ(hero->m_vPos.Z, 700.0f);
    EXPECT_EQ(hero->m_vFootPos.X, -1500.0f);
    // The camera was put back on the checkpoint; the hero then takes its view heading once more.
    EXPECT_EQ(s.camera.m_pCurNode, &cp);
    // Compared with the camera's yaw as it stands after the respawn, not with the 0x2000 set
    // above, and cut to 16 bits like a facing.
    EXPECT_EQ(hero->m_nFacing, s.camera.m_nViewYaw & 0xFFFF);
    EXPECT_EQ(hero->m_nCameraYaw, hero->m_nFacing);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
}

TEST(CActor_HeroCameraTest, RespawnWithoutACheckpointReturnsToTheLevelRecordPlacement)
{
    SHeroStageOptions o;
    o.X = 600;
    o.Z = -300;
    o.LookX = 1000;
    o.LookZ = 0;
    // Covers both ways of having no checkpoint: a camera whose checkpoint is unset, and no camera
    // at all.
    for (bool withCamera : {true, false})
    {
        SCameraStage s(o);
        CTestHero* hero = s.stage.hero;
        if (!withCamera)
            s.stage.m_BG.m_pCamera = nullptr;
        // Read before the facing is overwritten below, so it holds the heading the hero got from
        // the record's placement.
        const int startFacing = hero->m_nFacing;
        hero->m_vPos.set(-1000, 0, 1500);
        hero->m_nFacing = hero->m_nCameraYaw = 0x7000;
        hero->Die(0, 0);
        EXPECT_EQ(hero->m_vPos.X, 600.0f) << withCamera;
        EXPECT_EQ(hero->m_vPos.Z, -300.0f) << withCamera;
        EXPECT_EQ(hero->m_nFacing, startFacing) << withCamera;
        EXPECT_EQ(hero->m_nHP, 100);
        EXPECT_EQ(s.stage.m_Game.GetSettingInt(SETTING_LIVES), 2);
    }
}

TEST(CActor_HeroCameraTest, AnOrdinaryStateSwitchesTheZoomAndTheActorFreezeOff)
{
    SCameraStage s;
    CTestHero* hero = s.stage.hero;
    // Declared after the stage, so it is destroyed before it; the links made to it here have to be
    // cut by hand at the end.
    CGameObjectManager_Actor actors(0, &s.stage.m_Objects);
    s.stage.m_Objects.m_pActorObjects = &actors;
    hero->m_pLevelObject->m_pManager = &s.stage.m_Objects;
    s.camera.EnableZoom(1, 0);
    actors.EnableFreeze(1, hero);
    // Makes sure the zoom really was on, otherwise the check for 0 after the state change would
    // prove nothing.
    ASSERT_EQ(s.camera.m_nZoomState, 1);
    hero->SetState(HERO_STATE_RUN, 0, 0);
    EXPECT_EQ(s.camera.m_nZoomState, 0);
    EXPECT_EQ(actors.m_bFreeze, 0);
    EXPECT_EQ(actors.m_pFreezeActor, nullptr);
    // The manager goes out of scope before the stage does, so neither the stage nor the hero's
    // record may keep these pointers.
    s.stage.m_Objects.m_pActorObjects = nullptr;
    hero->m_pLevelObject->m_pManager = nullptr;
}

TEST(CActor_HeroCameraTest, CinematicPlacingAndFlaggedCarriesPutTheCameraOnTheRouteAgain)
{
    // The test's route has no loaded nodes: the camera then takes the hero's facing as its segment direction.
    struct SCase
    {
        const char* Name;
        bool Moves;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*Move)(CTestHero*);
    };
    const SCase cases[] = {
        {"placed in a cinematic", true,
         [](CTestHero* h)
         {
             h->m_bInCinematic = 1;
             h->SetPosition(300, 0, -200, false);
         }},
        {"placed in play", false, [](CTestHero* h) { h->SetPosition(300, 0, -200, false); }},
        {"carried with the flag", true, [](CTestHero* h) { h->MoveHero(irr::core::vector3df(40, 0, 0), 1); }},
        {"carried without it", false, [](CTestHero* h) { h->MoveHero(irr::core::vector3df(40, 0, 0), 0); }},
    };
    for (const SCase& c : cases)
    {
        SCameraStage s;
        CTestHero* hero = s.stage.hero;
        // The camera needs the hero here, since it falls back on his facing for the segment
        // direction.
        s.camera.m_pHero = hero;
        hero->m_nFacing = 0x4000;
        // A zero vector can't match the expected one of length 1, so a match afterwards means that
        // the move itself set the direction.
        s.camera.m_vSegDir.set(0, 0, 0);
        c.Move(hero);
        const irr::core::vector3df expected = CVectorHelper::Vec3FromDegreeAndLen(1.0f, 0x4000);
        // Comparing the match with the flag tests both outcomes: the direction is set where the
        // camera moves and stays unset where it does not.
        EXPECT_EQ(s.camera.m_vSegDir.equals(expected, 1e-5f), c.Moves) << c.Name;
        hero->m_bInCinematic = 0;
    }
}

namespace
{
// The smallest concrete scene node: it draws nothing and returns an empty member box, but keeps
// the rotation and position that the test reads back.
class CHeroCameraTestNode : public irr::scene::ISceneNode
{
public:
    CHeroCameraTestNode() : irr::scene::ISceneNode(nullptr, nullptr) {}
    void render(void*) override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    irr::core::aabbox3d<irr::f32> m_Box;
};
} // namespace

TEST(CActor_HeroCameraTest, ACinematicRotateMoveKeepsItsSpinOnTheSkin)
{
    SCameraStage s;
    CTestHero* hero = s.stage.hero;
    hero->m_pSceneNode = new CHeroCameraTestNode(); // the hero drops it
    // Places the skin once by the hero's own facing, so that the rotation saved next is a true
    // baseline for both comparisons below.
    hero->UpdateRotateAndPosition();
    const irr::core::quaternion facing = hero->m_pSceneNode->getRotation();
    hero->m_bInCinematic = 1;
    // A quarter turn about a point 1000 ahead, at 90 degrees a second.
    hero->SetRotateMove(true, hero->m_vPos + irr::core::vector3df(0, 0, -1000), 90, 90);
    ASSERT_EQ(hero->m_bRotateMove, 1);
    s.stage.Frame();
    const irr::core::quaternion spun = hero->m_pSceneNode->getRotation();
    EXPECT_FALSE(spun.equals(facing, 1e-4f)) << "the spin stays on the skin";
    EXPECT_EQ(hero->m_pSceneNode->getPosition(), hero->m_vPos);
    // Once the turn is done the hero's own placing takes the skin back.
    for (int i = 0; i < 60 && hero->m_bRotateMove; ++i)
        s.stage.Frame();
    // 90 degrees at 90 a second take 1000 ms, about 34 frames of 30 ms. The limit of 60 leaves
    // room, and a turn that never finishes fails here instead of looping on.
    ASSERT_EQ(hero->m_bRotateMove, 0);
    // The rotation is compared only after a whole frame without the rotate move, when the hero's
    // own placing has run.
    s.stage.Frame();
    EXPECT_TRUE(hero->m_pSceneNode->getRotation().equals(facing, 1e-4f));
    hero->m_bInCinematic = 0;
}
