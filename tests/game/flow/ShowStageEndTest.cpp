// The show stages of levels 7 to 11 in play: the hero walking into the end band at the route's end opens the report
// with the deferred change to the stage that follows, and a level's last stage holds its key on the route's last
// point but one, where the hero takes it.
#include "tests/game/flow/PlayFixture.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/props/CActor_Heart.h"

#include <string>

namespace
{

struct SShowStageEndRow
{
    int Stage;
    int Next;
    bool Key;
};

const SShowStageEndRow kShowStageEnds[] = {
    {25, 16, true}, {30, 19, true}, {2, 15, true}, {27, 31, false}, {31, 26, false}, {26, 28, false}, {28, 22, true},
};

class ShowStageEndTest : public PlayFixture, public ::testing::WithParamInterface<SShowStageEndRow>
{
};

TEST_P(ShowStageEndTest, TheEndBandEndsTheStageIntoTheNextAndTheKeyLiesBeforeIt)
{
    const SShowStageEndRow& row = GetParam();
    enterStage(row.Stage, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CAIManager* ai = m_game->GetAIManager();
    CGameObjectManager* objects = ai->GetGameObjectManager();
    CActor_Hero* hero = ai->GetActorsManager()->GetHero();
    CGameCamera* camera = ai->GetGameCamera();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_GE(camera->m_nNodeCount, 3);
    const _CameraWayPointNode* beforeEnd = camera->GetCameraWayPointByIndex(camera->m_nNodeCount - 2);
    const _CameraWayPointNode* end = camera->GetCameraWayPointByIndex(camera->m_nNodeCount - 1);
    ASSERT_NE(beforeEnd, nullptr);
    ASSERT_NE(end, nullptr);

    CActorBase* key = ai->GetActorsManager()->FindFirstActor(CActor_Heart::TYPE_KEY);
    ASSERT_EQ(key != nullptr, row.Key);
    if (key)
    {
        EXPECT_FLOAT_EQ(key->m_vPos.X, beforeEnd->vPos.X);
        EXPECT_FLOAT_EQ(key->m_vPos.Z, beforeEnd->vPos.Z);
        // The camera goes with him as after a cinematic: a pickup shows while its nearest route point is in view.
        for (int i = 0; i < 100 && !objects->GetStoryFlag(); ++i)
        {
            hero->m_vPos = key->m_vPos;
            camera->StartCameraCinematic();
            camera->EndCameracinematic();
            frame();
        }
        EXPECT_EQ(objects->GetStoryFlag(), 1) << "the key is taken";
    }

    // From the last point but one into the band at the route's end.
    CGameObject_Application* app = objects->GetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->m_bLevelEndScene, 0);
    hero->m_vPos = irr::core::vector3df(beforeEnd->vPos.X, hero->m_vPos.Y, beforeEnd->vPos.Z);
    frame();
    EXPECT_NE(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT) << "short of the band";
    for (int i = 0; i < 20 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++i)
    {
        hero->m_vPos = irr::core::vector3df(end->vPos.X, hero->m_vPos.Y, end->vPos.Z);
        frame();
    }
    // The report took the request up; the stage it keeps for after it is the next one.
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT);
    EXPECT_EQ(app->GetLoadSceneStage(), row.Next);
}

INSTANTIATE_TEST_SUITE_P(Stages, ShowStageEndTest, ::testing::ValuesIn(kShowStageEnds),
                         [](const ::testing::TestParamInfo<SShowStageEndRow>& info)
                         { return "Stage" + std::to_string(info.param.Stage); });

} // namespace
