// A new game's way through the levels: each stage ends by its level script's deferred stage change, the report is
// tapped through, and the next stage of the level loads by itself; the last stage of a level holds its key, and once
// the key is taken the report ends play (exit 10), the level's story mini-game runs and the next level begins.
#include "tests/game/flow/PlayFixture.h"
#include "tests/game/flow/StageEndScript.h"

#include "game/camera/CGameCamera.h"
#include "game/flow/CGameMiniGame.h"
#include "game/flow/SettingsLayout.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_Heart.h"

#include "engine/io/IFileSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct SLevelChainRow
{
    int Level;
    std::vector<int> Stages; //!< in play order
    int NextStage;           //!< the first stage of the following level
};

// One row a level; a level's row joins once its stages end into one another.
const SLevelChainRow kLevelChain[] = {
    {1, {0, 1}, 3},
    {2, {3}, 7},
    {3, {7}, 4},
    {4, {4, 5}, 6},
    {5, {6}, 8},
    {6, {8, 10, 23, 9}, 11},
};

class LevelChainTest : public PlayFixture, public ::testing::WithParamInterface<SLevelChainRow>
{
protected:
    CGameObjectManager* objects() { return m_game->GetAIManager()->GetGameObjectManager(); }

    //! Taps the report until it lets go: play ends (another state) or the next stage starts loading.
    void tapThroughReport()
    {
        for (int i = 0; i < 400 && m_game->GetState() == GAMESTATE_GAMEPLAY && !objects()->IsLoading(); ++i)
            tapAt(240, 180);
    }

    //! Runs frames until play is on the stage with its loading screen gone (a level's first stage waits for a tap).
    void waitForPlayOn(int stage)
    {
        for (int i = 0; i < 400; ++i)
        {
            CGamePlay* p = play();
            if (p && !p->IsLoading() && !objects()->IsLoading() && objects()->GetCurrentStageID() == stage)
                return;
            if (p && p->IsLoading() && p->IsStageReady())
                tapAt(240, 180);
            else
                frame();
        }
        FAIL() << "play did not start on stage " << stage;
    }
};

TEST_P(LevelChainTest, StagesEndIntoTheNextAndTheKeyLeadsThroughTheMiniGameToTheNextLevel)
{
    const SLevelChainRow& row = GetParam();
    enterStage(row.Stages.front(), 0);
    // The levels before this one were played: their mini-games are unlocked, and saved so (a level past the
    // highest mini-game level saves nothing more).
    m_game->SetSettingInt(SETTING_MINIGAME_LEVEL,
                          std::min(row.Level - 1, m_game->GetSettingInt(SETTING_MINIGAME_LEVEL_MAX)));
    m_game->SaveSetting();
    for (size_t k = 0; k < row.Stages.size(); ++k)
    {
        const int stage = row.Stages[k];
        const bool last = k + 1 == row.Stages.size();
        SCOPED_TRACE("stage " + std::to_string(stage));
        waitForPlayOn(stage);
        ASSERT_FALSE(HasFatalFailure());

        CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
        CActorBase* key = actors->FindFirstActor(CActor_Heart::TYPE_KEY);
        if (last)
        {
            ASSERT_NE(key, nullptr) << "the level's last stage holds its key";
            CActor_Hero* hero = actors->GetHero();
            ASSERT_NE(hero, nullptr);
            // The camera goes with him as it does after a cinematic: a pickup shows only while the camera's route
            // takes in the route point nearest to it.
            CGameCamera* camera = m_game->GetAIManager()->GetGameCamera();
            for (int i = 0; i < 100 && !objects()->GetStoryFlag(); ++i)
            {
                hero->m_vPos = key->m_vPos;
                if (camera)
                {
                    camera->StartCameraCinematic();
                    camera->EndCameracinematic();
                }
                frame();
            }
            EXPECT_EQ(objects()->GetStoryFlag(), 1) << "the key is taken";
        }
        else
            EXPECT_EQ(key, nullptr) << "only the level's last stage holds a key";

        int next = -1;
        const int script = FindStageEndScript(objects(), &next);
        ASSERT_GE(script, 0) << "the stage ends by a deferred stage change";
        EXPECT_EQ(next, last ? row.NextStage : row.Stages[k + 1]);
        objects()->GetApplication()->METHOD_EXECUTESCRIPT(script);
        for (int i = 0; i < 10 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++i)
            frame();
        ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT);
        tapThroughReport();
        if (!last)
        {
            EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
            continue;
        }

        // The level is complete: the story mini-game, the level's progress saved, then the next level.
        ASSERT_EQ(m_game->GetState(), GAMESTATE_MINIGAME);
        auto* miniGame = static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
        ASSERT_NE(miniGame, nullptr);
        EXPECT_TRUE(miniGame->IsStoryRun());
        EXPECT_EQ(savedSettingInt(SETTING_MINIGAME_LEVEL),
                  std::min(row.Level, m_game->GetSettingInt(SETTING_MINIGAME_LEVEL_MAX)));
        EXPECT_EQ(m_game->GetStageToPlay(), row.NextStage);
        for (int i = 0; i < 300 && miniGame->IsLoading(); ++i)
            frame();
        miniGame->StopGameWndSession(1); // the mini-game played to its end
        frame();
        ASSERT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
        // The next level's first stage starts; a level the bundle does not build yet ends the row at its load.
        const std::string nextDesign = "Stage/Stage" + std::to_string(row.NextStage) + "/Design.lev";
        if (!CIrrDevice::GetFileSystem()->existFile(nextDesign.c_str()))
            return;
        waitForPlayOn(row.NextStage);
        EXPECT_EQ(savedSettingInt(SETTING_FURTHEST_LEVEL), row.Level + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChainTest, ::testing::ValuesIn(kLevelChain),
                         [](const ::testing::TestParamInfo<SLevelChainRow>& info)
                         { return "Level" + std::to_string(info.param.Level); });

} // namespace
