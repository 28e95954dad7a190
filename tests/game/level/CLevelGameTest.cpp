// The level world inside a running game: per-stage records cleared by a level's first stage, the furthest level, the
// status block with its counters, a stage load that resumes from the checkpoint file with the hero back at the
// checkpoint, and script methods that reach the play session.
#include "game/actors/CActorBase.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CCDialog.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "tests/game/flow/PlayFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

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

    //! A started game that has loaded the demo stage 0 with its own actors (the hero among them).
    bool StartOnStageZeroWithTheHero()
    {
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

//! Script methods that reach the play session, on the demo stage in play.
class CLevelScriptInPlayTest : public PlayFixture
{
protected:
    CGameObject_Application* Application()
    {
        return m_game->GetAIManager()->GetGameObjectManager()->GetApplication();
    }
    CActor_Hero* Hero() { return m_game->GetAIManager()->GetActorsManager()->GetHero(); }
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

TEST_F(CLevelGameTest, AStageOfNoLevelClearsItsOwnRecordUnlessResumedFromItsCheckpoint)
{
    CGame& game = startGame();
    finishLoading();
    CGameObjectManager* objects = Objects();
    const struct
    {
        int stage;
        int resumeMode; // CGame's checkpoint resume mode
        bool cleared;
    } cases[] = {
        {19, 0, true},  // the heroine's arena, a new stage load
        {21, 2, true},  // the dragon's ground, the checkpoint resume over
        {18, 0, true},  // the final boss's arena
        {14, 0, true},  // another stage of no level
        {18, 1, false}, // resumed from its checkpoint: what was counted stays
        {21, 1, false}, // the same on the dragon's ground
        {10, 0, false}, // a level's stage that does not start it
    };
    for (const auto& c : cases)
    {
        for (int stage : {c.stage, 20, 22})
        {
            game.GetStageResult(stage)[4] = 7;
            game.GetStageTotal(stage)[0] = 7;
        }
        game.SetCheckpointResumeMode(c.resumeMode);
        objects->LoadLevel(c.stage);
        const int want = c.cleared ? 0 : 7;
        EXPECT_EQ(game.GetStageResult(c.stage)[4], want) << c.stage << " mode " << c.resumeMode;
        EXPECT_EQ(game.GetStageTotal(c.stage)[0], want) << c.stage << " mode " << c.resumeMode;
        // Nothing else: its neighbours keep theirs.
        EXPECT_EQ(game.GetStageResult(20)[4], 7) << c.stage;
        EXPECT_EQ(game.GetStageResult(22)[4], 7) << c.stage;
        EXPECT_EQ(game.GetSettingInt(SETTING_CURRENT_STAGE), c.stage);
    }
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

TEST_F(CLevelGameTest, FurthestLevelIsRaisedAndSavedOnlyOutsideTheDebugMode)
{
    CActorBase::SetFactories(CGameLevelActor::Make, nullptr);
    CGame& game = startGame();
    finishLoading();
    Objects();
    for (int debug : {1, 0})
    {
        SCOPED_TRACE(debug);
        game.SetCheatFlag(debug);
        game.SetSettingInt(SETTING_FURTHEST_LEVEL, 0);
        game.SaveSetting();
        ASSERT_EQ(LoadStage(0), 0); // stage 0 belongs to level 1
        EXPECT_EQ(game.GetSettingInt(SETTING_FURTHEST_LEVEL), debug ? 0 : 1);
        // What the settings file holds after the load (the block follows a 4-byte tag).
        std::ifstream in(settingsFile(), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 4u + SETTING_FURTHEST_LEVEL + 4);
        EXPECT_EQ(bytes[4 + SETTING_FURTHEST_LEVEL], debug ? 0 : 1);
    }
}

TEST_F(CLevelGameTest, StatusBlockCarriesTheCountersAndTheLoadsPutBackTheCoinCounter)
{
    ASSERT_TRUE(StartOnStageZero());
    CGame& game = *m_game;
    CGameObjectManager* objects = Objects();
    CActorsManager* actors = game.GetAIManager()->GetActorsManager();
    // The eleven counter words of the settings, from the first achievement flags on; the seventh is the coin counter.
    for (int i = 0; i < 11; ++i)
        game.SetSettingInt(SETTING_ACHIEVEMENT_FLAGS + 4 * i, 100 + i);
    ASSERT_EQ(SETTING_ACHIEVEMENT_FLAGS + 4 * 6, SETTING_ACHIEVEMENT_COUNTERS + 4 * 2);
    actors->SaveStatus();
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(objects->m_aStatus[6 + i], 100 + i) << i;
        EXPECT_EQ(actors->m_aCounters[i], 100 + i) << i;
    }
    // File bytes 172 to 215.
    std::ifstream in(documents() / CActorsManager::STATUS_FILE, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 224u);
    for (int i = 0; i < 11; ++i)
    {
        const unsigned char* p = &bytes[172 + 4 * i];
        EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24, 100 + i) << i;
    }

    // Play goes on and counts; resuming puts the coin counter back, and only it.
    game.SetSettingInt(SETTING_ACHIEVEMENT_COUNTERS + 4 * 2, 500);
    game.SetSettingInt(SETTING_ACHIEVEMENT_COUNTERS, 900);
    game.SetCheckpointResumeMode(1);
    ASSERT_EQ(LoadStage(0), 0);
    game.SetCheckpointResumeMode(0);
    EXPECT_EQ(game.GetSettingInt(SETTING_ACHIEVEMENT_COUNTERS + 4 * 2), 106);
    EXPECT_EQ(game.GetSettingInt(SETTING_ACHIEVEMENT_COUNTERS), 900);

    // The level-start block restores its own coin counter.
    objects->m_aLevelStartStatus[12] = 3;
    objects->LoadStatus(1);
    EXPECT_EQ(game.GetSettingInt(SETTING_ACHIEVEMENT_COUNTERS + 4 * 2), 3);
    EXPECT_EQ(game.GetSettingInt(SETTING_ACHIEVEMENT_COUNTERS), 900);
}

TEST_F(CLevelGameTest, ContinueBringsTheHeroBackAtTheCheckpointWithItsHitPointsAndLives)
{
    ASSERT_TRUE(StartOnStageZeroWithTheHero());
    CGame& game = *m_game;
    CActorsManager* actors = game.GetAIManager()->GetActorsManager();
    CGameCamera* camera = game.GetAIManager()->GetGameCamera();
    CActor_Hero* hero = actors->GetHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_bUntouched, 1); // every stage starts with it
    const float designX = hero->m_vPos.X;

    // The checkpoint is taken on the third camera node, away from the hero's design placement.
    _CameraWayPointNode* node = camera->GetCameraWayPointByIndex(2);
    ASSERT_NE(node, nullptr);
    ASSERT_GT(std::abs(node->vPos.X - designX), 500.0f);
    camera->PutOnNode(node);
    hero->m_nHP = 40;
    game.SetSettingInt(SETTING_LIVES, 2);
    actors->SaveStatus();

    game.SetCheckpointResumeMode(1);
    ASSERT_EQ(LoadStage(0), 0);
    game.SetCheckpointResumeMode(0);
    hero = actors->GetHero();
    ASSERT_NE(hero, nullptr);
    node = camera->GetCameraWayPointByIndex(2);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(hero->m_vPos.X, node->vPos.X);
    EXPECT_EQ(hero->m_vPos.Z, node->vPos.Z);
    EXPECT_EQ(hero->m_nHP, 40);
    EXPECT_EQ(game.GetSettingInt(SETTING_LIVES), 2);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
}

TEST_F(CLevelScriptInPlayTest, NextDialogPageTurnsTheActiveDialogsPage)
{
    enterRunningPlay();
    CGameObject_Application* app = Application();
    ASSERT_NE(app, nullptr);
    CCDialog* dialog = play()->GetDialog();
    ASSERT_NE(dialog, nullptr);
    app->ExecuteMethod(32, 0, nullptr); // no dialog open: nothing
    EXPECT_FALSE(dialog->IsActive());
    play()->StartDialog(1057, 0, false, false, 0); // one page
    frame();
    ASSERT_TRUE(dialog->IsActive());
    ASSERT_FALSE(dialog->IsDone());
    app->ExecuteMethod(32, 0, nullptr);
    EXPECT_TRUE(dialog->IsDone()); // its only page was the last
}

TEST_F(CLevelScriptInPlayTest, ACinematicFromTheScriptRemovesTheHerosTrailsAtOnce)
{
    enterRunningPlay();
    CActor_Hero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    hero->m_nTrailEffect[0] = 3;
    hero->m_nTrailEffect[1] = 4;
    hero->m_nTrailSlot[0] = 2;
    int args[5] = {0, 0, 1, 0, 0};
    Application()->ExecuteMethod(7, 5, args);
    EXPECT_EQ(hero->m_nTrailEffect[0], -1);
    EXPECT_EQ(hero->m_nTrailEffect[1], -1);
    EXPECT_EQ(hero->m_nTrailSlot[0], -1);
}
