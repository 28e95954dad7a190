// The level world inside a running game: per-stage records cleared by a level's first stage, the status block,
// and a stage load that resumes from the checkpoint file.
#include "game/actors/CActorBase.h"
#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "tests/game/flow/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
class CGameLevelActor : public CActorBase
{
public:
    static CActorBase* Make(int) { return new CGameLevelActor(); }
};

class CLevelGameTest : public GameFixture
{
protected:
    CGameObjectManager* Objects()
    {
        CAIManager* driver = m_game->GetAIManager();
        if (!driver->GetGameObjectManager())
            driver->InitializeAIManagerByStep();
        return driver->GetGameObjectManager();
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        CActorBase::SetFactories(nullptr, nullptr);
    }

    //! A started game that has loaded the demo stage 0 with the test actors.
    bool StartOnStageZero()
    {
        CActorBase::SetFactories(CGameLevelActor::Make, nullptr);
        startGame();
        finishLoading();
        Objects();
        return LoadStage(0) == 0;
    }

    int LoadStage(int stage)
    {
        CAIManager* driver = m_game->GetAIManager();
        driver->StartLoad(stage, 0);
        int result = -1;
        for (int i = 0; i < 100 && result == -1; ++i)
            result = driver->UpdateLoadByStep();
        return result;
    }
};
} // namespace

TEST_F(CLevelGameTest, FirstStageOfALevelClearsItsStagesRecords)
{
    CGame& game = startGame();
    finishLoading();
    CGameObjectManager* objects = Objects();
    for (int stage : {8, 9, 10, 11, 23})
        ASSERT_NE(game.GetStageResult(stage), nullptr);
    auto fill = [&]
    {
        for (int stage : {8, 9, 10, 11, 23})
        {
            game.GetStageResult(stage)[4] = 7;
            game.GetStageTotal(stage)[0] = 7;
        }
    };
    fill();
    objects->LoadLevel(10); // not the first stage of level 6
    EXPECT_EQ(game.GetStageResult(8)[4], 7);
    objects->LoadLevel(8);
    for (int stage : {8, 10, 23, 9})
    {
        EXPECT_EQ(game.GetStageResult(stage)[4], 0) << stage;
        EXPECT_EQ(game.GetStageTotal(stage)[0], 0) << stage;
    }
    EXPECT_EQ(game.GetStageResult(11)[4], 7);
    EXPECT_EQ(game.GetSettingInt(SETTING_CURRENT_STAGE), 8);
}

TEST_F(CLevelGameTest, StatusBlockAndResumeFromTheCheckpointFile)
{
    ASSERT_TRUE(StartOnStageZero());
    CGame& game = *m_game;
    CGameObjectManager* objects = Objects();
    CActorsManager* actors = game.GetAIManager()->GetActorsManager();
    ASSERT_NE(objects->m_pHero, nullptr);

    game.SetSettingInt(SETTING_COINS, 12);
    game.SetSettingInt(SETTING_LIVES, 3);
    objects->m_pHero->m_nHP = 5;
    actors->SaveStatus(); // the checkpoint file, with the status block
    EXPECT_EQ(objects->m_aStatus[1], 12);
    EXPECT_EQ(objects->m_aStatus[3], 3);
    EXPECT_EQ(objects->m_aStatus[0], 5);
    EXPECT_EQ(objects->m_aLevelStartStatus[1], 12); // stage 0 starts level 1

    // Play goes on, then the game resumes: the stage loads again from the file.
    game.SetSettingInt(SETTING_COINS, 40);
    game.SetSettingInt(SETTING_LIVES, 1);
    game.SetCheckpointResumeMode(1);
    ASSERT_EQ(LoadStage(0), 0);
    EXPECT_EQ(game.GetSettingInt(SETTING_COINS), 12);
    EXPECT_EQ(game.GetSettingInt(SETTING_LIVES), 3);
    EXPECT_EQ(objects->m_pHero->m_nHP, 5);
    game.SetCheckpointResumeMode(0);

    // The level-start block brings back what the level started with.
    objects->m_aLevelStartStatus[1] = 2;
    objects->LoadStatus(1);
    EXPECT_EQ(game.GetSettingInt(SETTING_COINS), 2);
}

TEST_F(CLevelGameTest, ScriptStageChangeLoadsOnceTheScreenIsClosed)
{
    ASSERT_TRUE(StartOnStageZero());
    CGame& game = *m_game;
    CGameObjectManager* objects = Objects();
    CGameObject_Application* app = objects->GetApplication();
    ASSERT_NE(app, nullptr);

    app->METHOD_LOADSCENE(45, 0, 0); // outside the level table: refused
    EXPECT_EQ(objects->m_bSceneChange, 0);
    app->METHOD_LOADSCENE(1, 2, 0);
    EXPECT_EQ(objects->m_bSceneChange, 1);
    // The iris closes over 16 drawn frames; the load waits for it.
    EXPECT_EQ(game.GetBlackScreen()->GetBackState(), 1);
    game.GetAIManager()->Update(30.0f);
    EXPECT_EQ(objects->m_bSceneChange, 1);
    for (int i = 0; i < 16; ++i)
        game.GetBlackScreen()->Render();
    EXPECT_EQ(game.GetBlackScreen()->GetBackState(), 2);
    game.GetAIManager()->Update(30.0f);
    EXPECT_EQ(objects->m_bSceneChange, 0);
    EXPECT_TRUE(objects->IsLoading());
    EXPECT_EQ(objects->m_nLoadStage, 1);
    EXPECT_EQ(objects->m_nLoadEntry, 2);
    EXPECT_EQ(game.GetBlackScreen()->GetBackState(), 1);
    for (int i = 0; i < 16; ++i)
        game.GetBlackScreen()->Render();
    EXPECT_EQ(game.GetBlackScreen()->GetBackState(), 3);
}
