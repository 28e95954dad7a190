// A new game's way through the levels: each stage ends by its level script's deferred stage change, the report is
// tapped through, and the next stage loads by itself; the last stage of a level holds its key, and once the key is
// taken the report ends play (exit 10), the level's story mini-game runs and play starts on the stage the end named.
// Boss stages of no level end by their boss's defeat the same way (their report shows their own counts), a stage may
// change to another at once (no report), and the final boss's defeat opens the ending, whose tap ends play (exit 1)
// for the title, with no game left to continue.
#include "tests/game/flow/PlayFixture.h"
#include "tests/game/flow/StageEndScript.h"

#include "game/camera/CGameCamera.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGameMiniGame.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/SettingsLayout.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/menu/CGameMenu_InGameAbout.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/menu/CGameMenu_ReportResult.h"
#include "game/props/CActor_Heart.h"

#include "engine/io/IFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

//! How a stage of the chain ends.
enum EChainEnd
{
    END_STAGE,  //!< its end script (the end band's, or a boss's defeat event's): the report, then Next loads
    END_KEY,    //!< the same with the level's key taken: the report ends play (exit 10), the mini-game, then Next
    END_DIRECT, //!< a script's direct stage change: Next loads at once, no report
    END_ENDING, //!< the final boss's defeat: the ending screen, whose tap ends play for the title
};

struct SChainStage
{
    int Stage;
    EChainEnd End;
    int Next; //!< the stage its end names (-1: none)
};

struct SLevelChainRow
{
    int Level;
    std::vector<SChainStage> Stages; //!< in play order, from the level's first stage to the next level's
};

// One row a level; a level's row joins once its stages end into one another. Stages 19, 21 and 18 belong to no
// level; a boss stage after a level's key is played before the next level starts.
const SLevelChainRow kLevelChain[] = {
    {1, {{0, END_STAGE, 1}, {1, END_KEY, 3}}},
    {2, {{3, END_KEY, 7}}},
    {3, {{7, END_KEY, 4}}},
    {4, {{4, END_STAGE, 5}, {5, END_KEY, 6}}},
    {5, {{6, END_KEY, 8}}},
    {6, {{8, END_STAGE, 10}, {10, END_STAGE, 23}, {23, END_STAGE, 9}, {9, END_KEY, 11}}},
    {7, {{11, END_STAGE, 12}, {12, END_STAGE, 25}, {25, END_KEY, 16}}},
    {8, {{16, END_STAGE, 17}, {17, END_STAGE, 30}, {30, END_KEY, 19}, {19, END_STAGE, 13}}},
    {9, {{13, END_STAGE, 2}, {2, END_KEY, 15}}},
    {10, {{15, END_KEY, 20}}},
    {11,
     {{20, END_DIRECT, 21},
      {21, END_STAGE, 27},
      {27, END_STAGE, 31},
      {31, END_STAGE, 26},
      {26, END_STAGE, 28},
      {28, END_KEY, 22},
      {22, END_STAGE, 18},
      {18, END_ENDING, -1}}},
};

//! The ending's application method, run by the final boss's defeat.
constexpr int ENDING_METHOD = 26;

//! Play through stages of the chain, one ending at a time.
class CStageChainPlay : public PlayFixture
{
protected:
    CGameObjectManager* objects() { return m_game->GetAIManager()->GetGameObjectManager(); }
    CActorsManager* actors() { return m_game->GetAIManager()->GetActorsManager(); }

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

    static bool stageBuilt(int stage)
    {
        const std::string design = "Stage/Stage" + std::to_string(stage) + "/Design.lev";
        return CIrrDevice::GetFileSystem()->existFile(design.c_str());
    }

    //! Walks the hero onto the level's key until the story flag is up.
    void takeTheKey(CActorBase* key)
    {
        CActor_Hero* hero = actors()->GetHero();
        ASSERT_NE(hero, nullptr);
        // The camera goes with him as it does after a cinematic: a pickup shows only while the camera's route takes
        // in the route point nearest to it.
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

    //! Runs the stage's end script, checks the report (a stage of no level's shows its own record) and taps it.
    void endByReport(const SChainStage& s)
    {
        int next = -1;
        const int script = FindStageEndScript(objects(), &next);
        ASSERT_GE(script, 0) << "the stage ends by a deferred stage change";
        EXPECT_EQ(next, s.Next);
        const bool ofNoLevel = CGame::GetLevelIDFromStageID(s.Stage) == -1;
        int* record = m_game->GetStageResult(s.Stage);
        ASSERT_NE(record, nullptr);
        // Counts the level sum would never show on a stage of no level: its coins, lives, defeats and gifts.
        if (ofNoLevel)
            for (int i = 0; i < 4; ++i)
                record[i] += 11 + i;
        objects()->GetApplication()->METHOD_EXECUTESCRIPT(script);
        for (int i = 0; i < 10 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++i)
            frame();
        ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT);
        if (ofNoLevel)
        {
            const auto* report = static_cast<CGameMenu_ReportResult*>(play()->GetGameMenuScreen());
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(report->GetTotal(i), record[i]) << "count " << i;
        }
        tapThroughReport();
    }

    //! After the key's report: the story mini-game, the level's progress saved, then play again.
    void playTheMiniGame(int level, int next)
    {
        ASSERT_EQ(m_game->GetState(), GAMESTATE_MINIGAME);
        auto* miniGame = static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
        ASSERT_NE(miniGame, nullptr);
        EXPECT_TRUE(miniGame->IsStoryRun());
        EXPECT_EQ(savedSettingInt(SETTING_MINIGAME_LEVEL),
                  std::min(level, m_game->GetSettingInt(SETTING_MINIGAME_LEVEL_MAX)));
        EXPECT_EQ(m_game->GetStageToPlay(), next);
        for (int i = 0; i < 300 && miniGame->IsLoading(); ++i)
            frame();
        miniGame->StopGameWndSession(1); // the mini-game played to its end
        frame();
        ASSERT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    }

    //! The ending opened by the final boss's defeat: its awards by the difficulty played, early taps ignored, then a
    //! tap ends play (exit 1) for the title, which offers no CONTINUE: the no-game-in-progress flag is saved.
    void tapThroughTheEndingToTheTitle(int difficulty)
    {
        ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_ABOUT);
        auto* ending = static_cast<CGameMenu_InGameAbout*>(play()->GetGameMenuScreen());
        ASSERT_NE(ending, nullptr);
        CAchievementManager* achievements = CAchievementManager::GetInstance();
        EXPECT_TRUE(achievements->IsCompleted(ACHIEVEMENT_INGAME_ABOUT));
        EXPECT_EQ(achievements->IsCompleted(ACHIEVEMENT_INGAME_ABOUT_HARD), difficulty == 2);
        EXPECT_EQ(m_game->GetSettingByte(SETTING_MAIN_MENU_FLAG), 0) << "a game in progress until the tap";
        tapAt(240, 180);
        ASSERT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY) << "a tap in the first two seconds does nothing";
        for (int i = 0; i < 200 && ending->GetTimer() <= CGameMenu_InGameAbout::TAP_AFTER_MS; ++i)
            frame();
        ASSERT_GT(ending->GetTimer(), CGameMenu_InGameAbout::TAP_AFTER_MS);
        tapAt(240, 180);
        ASSERT_EQ(m_game->GetState(), GAMESTATE_FRONTEND) << "play ends with exit 1";
        EXPECT_EQ(savedSettingByte(SETTING_MAIN_MENU_FLAG), 1);
        EXPECT_EQ(savedSettingByte(SETTING_ACHIEVEMENT_FLAGS + ACHIEVEMENT_INGAME_ABOUT), 1);
        EXPECT_EQ(savedSettingByte(SETTING_ACHIEVEMENT_FLAGS + ACHIEVEMENT_INGAME_ABOUT_HARD), difficulty == 2 ? 1 : 0);
        // The stage's checkpoint is still there: only the flag keeps CONTINUE off the title.
        EXPECT_TRUE(std::filesystem::exists(documents() / "garvo4status.sav"));
        auto* frontEnd = static_cast<CGameSelect*>(m_game->GetSession(GAMESTATE_FRONTEND));
        ASSERT_NE(frontEnd, nullptr);
        for (int i = 0; i < 300 && frontEnd->GetMenu() != GAMEMENU_MAIN; ++i)
            frame();
        ASSERT_EQ(frontEnd->GetMenu(), GAMEMENU_MAIN);
        const auto* title = static_cast<CGameMenu_Main*>(frontEnd->GetMenuScreen());
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->IsContinueOffered());
    }
};

class LevelChainTest : public CStageChainPlay, public ::testing::WithParamInterface<SLevelChainRow>
{
};

TEST_P(LevelChainTest, StagesEndIntoTheNextAndTheKeyLeadsThroughTheMiniGameToTheNextLevel)
{
    const SLevelChainRow& row = GetParam();
    enterStage(row.Stages.front().Stage, 0);
    // The levels before this one were played: their mini-games are unlocked, and saved so (a level past the
    // highest mini-game level saves nothing more).
    m_game->SetSettingInt(SETTING_MINIGAME_LEVEL,
                          std::min(row.Level - 1, m_game->GetSettingInt(SETTING_MINIGAME_LEVEL_MAX)));
    m_game->SaveSetting();
    const int difficulty = m_game->GetSettingInt(SETTING_DIFFICULTY);
    for (const SChainStage& s : row.Stages)
    {
        SCOPED_TRACE("stage " + std::to_string(s.Stage));
        waitForPlayOn(s.Stage);
        ASSERT_FALSE(HasFatalFailure());

        CActorBase* key = actors()->FindFirstActor(CActor_Heart::TYPE_KEY);
        if (s.End == END_KEY)
        {
            ASSERT_NE(key, nullptr) << "the level's last stage holds its key";
            takeTheKey(key);
        }
        else
            EXPECT_EQ(key, nullptr) << "only the level's last stage holds a key";

        switch (s.End)
        {
        case END_STAGE:
        case END_KEY:
            endByReport(s);
            ASSERT_FALSE(HasFatalFailure());
            if (s.End == END_STAGE)
            {
                EXPECT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
                break;
            }
            playTheMiniGame(row.Level, s.Next);
            ASSERT_FALSE(HasFatalFailure());
            break;
        case END_DIRECT:
        {
            int next = -1;
            const int script = FindStageEndScript(objects(), &next, false);
            ASSERT_GE(script, 0) << "the stage changes by a direct stage change";
            EXPECT_EQ(next, s.Next);
            objects()->GetApplication()->METHOD_EXECUTESCRIPT(script);
            frame();
            EXPECT_NE(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT) << "no report";
            break;
        }
        case END_ENDING:
        {
            const int script =
                FindApplicationScript(objects(), ENDING_METHOD, [](const _ExportDefine_Script_Line&) { return true; });
            ASSERT_GE(script, 0) << "the final boss's defeat starts the ending";
            objects()->GetApplication()->METHOD_EXECUTESCRIPT(script);
            frame();
            tapThroughTheEndingToTheTitle(difficulty);
            return;
        }
        }
    }
    // The next level's first stage starts; a level the bundle does not build yet ends the row at its load.
    const int nextLevelStage = row.Stages.back().Next;
    if (!stageBuilt(nextLevelStage))
        return;
    waitForPlayOn(nextLevelStage);
    EXPECT_EQ(savedSettingInt(SETTING_FURTHEST_LEVEL), row.Level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChainTest, ::testing::ValuesIn(kLevelChain),
                         [](const ::testing::TestParamInfo<SLevelChainRow>& info)
                         { return "Level" + std::to_string(info.param.Level); });

//! The bundle's final boss arena in play at a difficulty, on the null driver so that the boss's clips run and end.
class EndingChainTest : public CStageChainPlay, public ::testing::WithParamInterface<int>
{
};

TEST_P(EndingChainTest, TheFinalBossDefeatOpensTheEndingWhoseTapEndsPlayForTheTitle)
{
    const int difficulty = GetParam();
    useNullDriver();
    enterStage(18, 0);
    m_game->SetSettingInt(SETTING_DIFFICULTY, difficulty);
    m_game->SaveSetting();
    waitForPlayOn(18);
    ASSERT_FALSE(HasFatalFailure());
    CGameObject_Actor* placed = objects()->GetActorObject(1);
    ASSERT_NE(placed, nullptr);
    CActorBase* boss = placed->m_pActor;
    ASSERT_NE(boss, nullptr);
    // Its last blow taken: the boss falls, lands, and its death's event key runs the ending.
    boss->m_nHP = 0;
    for (int i = 0; i < 2000 && play()->GetGameMenu() != GAMEMENU_INGAME_ABOUT; ++i)
        frame();
    ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_ABOUT);
    tapThroughTheEndingToTheTitle(difficulty);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, EndingChainTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Difficulty" + std::to_string(info.param); });

} // namespace
