// The hero steering by the game camera: view and control directions, the route's no-jump flag, the respawn at the
// camera's checkpoint (or the level record's placement without one) and the zoom and freeze a state change clears.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/camera/CGameCamera.h"

using namespace hero_test;

namespace
{
//! A camera on the test stage with one route segment of two test-owned nodes.
struct SCameraStage
{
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
    s.camera.m_nSegmentYaw = 0x4000;
    s.camera.m_nViewYaw = 0x3000;
    ASSERT_EQ(hero->m_nCameraYaw, 0);
    s.stage.Frame({KEY_UP});
    EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
    // Up is straight along the segment, whatever way the view looks.
    EXPECT_EQ(hero->m_nTargetFacing, 0x4000);
    EXPECT_EQ(hero->m_nCameraYaw, 1000);
    s.stage.Frame();
    EXPECT_EQ(hero->m_nCameraYaw, 2000);
}

TEST(CActor_HeroCameraTest, JumpIsRefusedOnlyWhereBothSegmentNodesForbidIt)
{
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
    for (bool withCamera : {true, false})
    {
        SCameraStage s(o);
        CTestHero* hero = s.stage.hero;
        if (!withCamera)
            s.stage.m_BG.m_pCamera = nullptr;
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
    CGameObjectManager_Actor actors(0, &s.stage.m_Objects);
    s.stage.m_Objects.m_pActorObjects = &actors;
    hero->m_pLevelObject->m_pManager = &s.stage.m_Objects;
    s.camera.EnableZoom(1, 0);
    actors.EnableFreeze(1, hero);
    ASSERT_EQ(s.camera.m_nZoomState, 1);
    hero->SetState(HERO_STATE_RUN, 0, 0);
    EXPECT_EQ(s.camera.m_nZoomState, 0);
    EXPECT_EQ(actors.m_bFreeze, 0);
    EXPECT_EQ(actors.m_pFreezeActor, nullptr);
    s.stage.m_Objects.m_pActorObjects = nullptr;
    hero->m_pLevelObject->m_pManager = nullptr;
}
