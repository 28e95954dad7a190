// A fair start on every walking stage of the level chain: a player who continues a game saved at the stage's start,
// taps the title, CONTINUE and the loading screen and then leaves the hero standing is not hit for 20 seconds.
// The way in is the program's own. A first game enters the stage as the level select does, which writes the stage's
// checkpoint and the stage to continue in the documents folder; a second game reads them back, and CONTINUE brings
// the hero back where the checkpoint puts him (its camera node, not his design placement). The actors load their
// models (the null driver), so that every enemy is in play, and every stage load restarts the random sequences, as
// in a run of the program on its fixed step, whatever ran before in this process. Play runs in frames of 31 ms, and
// at the pace the program's own frames come on its fixed step of 31 ms (a frame about every second tick): what an
// enemy decides each frame makes the two differ.
#include "tests/game/flow/CStageWalkBot.h"
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CGameSelect.h"
#include "game/flow/CGameSplash.h"
#include "game/flow/SettingsLayout.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/menu/CGameMenu_Main.h"

#include <filesystem>
#include <string>

namespace
{

//! 20 seconds of play: 650 frames of 31 ms.
constexpr int kStandingMs = 650 * 31;
//! The frame times play is run at: the fixed step, and the program's frames on it.
constexpr int kPaces[] = {31, 62};

//! Layout points: the title's CONTINUE (with a game to continue), its NEW GAME (without one), the difficulty box's
//! Normal, and a tap anywhere on the splash's title, the loading screen or the report.
constexpr int kContinue[2] = {240, 128};
constexpr int kNewGame[2] = {240, 130};
constexpr int kNormal[2] = {240, 180};
constexpr int kAnywhere[2] = {240, 180};

struct SFairStart
{
    int Stage;
};

// The walking stages of the level chain in its order: the rides, whose hero is a mount, and the boss arenas are left
// out.
const SFairStart kFairStarts[] = {
    {0},  {1},  {4},  {5},  {6},  {10}, {23}, {9},  {11}, {12}, {25},
    {16}, {17}, {30}, {13}, {2},  {15}, {27}, {31}, {26}, {28},
};

class FairStageStartTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        CGameObjectManager::SetReproducibleRun(true);
        useNullDriver();
        platform::setSystemClock(&m_clock);
    }
    void TearDown() override
    {
        CGameObjectManager::SetReproducibleRun(false);
        PlayFixture::TearDown();
    }

    CGameObjectManager* objects() { return m_game->GetAIManager()->GetGameObjectManager(); }
    CActor_Hero* hero() { return m_game->GetAIManager()->GetActorsManager()->GetHero(); }
    std::filesystem::path savedCopy() const { return m_root / "saved"; }

    //! A game saved at the stage's start (its checkpoint and settings, kept aside), that game then ended.
    void saveAtStageStart(int stage)
    {
        enterStage(stage, 0);
        stopGame();
        std::filesystem::copy(documents(), savedCopy(), std::filesystem::copy_options::recursive);
    }
    //! The documents folder as the save left it.
    void restoreSave()
    {
        std::filesystem::copy(savedCopy(), documents(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    //! A new game's process: the splash until its title waits, its tap, and the title menu until its bar has opened.
    CGameMenu_Main* startAtTitle()
    {
        startGame();
        auto* splash = static_cast<CGameSplash*>(m_game->GetSession(GAMESTATE_SPLASH));
        for (int i = 0; i < 300 && splash && splash->GetPhase() != CGameSplash::PHASE_TITLE; ++i)
            frame();
        EXPECT_TRUE(splash && splash->GetPhase() == CGameSplash::PHASE_TITLE) << "the splash shows no title";
        for (int i = 0; i < 20 && m_game->GetState() == GAMESTATE_SPLASH; ++i)
            tapAt(kAnywhere[0], kAnywhere[1]);
        auto* front = static_cast<CGameSelect*>(m_game->GetSession(GAMESTATE_FRONTEND));
        for (int i = 0; i < 100 && front && (front->IsLoading() || front->GetMenu() != GAMEMENU_MAIN); ++i)
            frame();
        auto* title =
            front && front->GetMenu() == GAMEMENU_MAIN ? static_cast<CGameMenu_Main*>(front->GetMenuScreen()) : nullptr;
        for (int i = 0; i < 40 && title && title->GetBarState() != 0; ++i)
            frame();
        EXPECT_TRUE(title && title->GetBarState() == 0) << "the title menu did not open";
        return title;
    }

    //! Taps a point of the front end and runs frames until play has taken over.
    void tapIntoGamePlay(const int (&at)[2])
    {
        tapAt(at[0], at[1]);
        for (int i = 0; i < 200 && m_game->GetState() == GAMESTATE_FRONTEND; ++i)
            frame();
        ASSERT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    }

    //! From a fresh game's title through CONTINUE and the loading screen's tap into play on the stage.
    void continueInto(int stage)
    {
        CGameMenu_Main* title = startAtTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->IsContinueOffered()) << "no game to continue";
        tapIntoGamePlay(kContinue);
        ASSERT_EQ(m_game->GetCheckpointResumeMode(), 1) << "CONTINUE resumes from the checkpoint";
        ASSERT_EQ(m_game->GetStageToPlay(), stage);
        for (int i = 0; i < 400 && !play()->IsStageReady(); ++i)
            frame();
        ASSERT_TRUE(play()->IsStageReady()) << "the loading screen waits for no tap";
        tapIntoPlay();
        ASSERT_FALSE(play()->IsLoading());
        ASSERT_EQ(objects()->GetCurrentStageID(), stage);
    }

    //! The hero left standing for 20 seconds of play in frames of frameMs: no touch. His hit points and the lives
    //! must stay; a failure names each blow's frame, who struck it and from where.
    void standStill(int frameMs, const std::string& way)
    {
        ASSERT_NE(hero(), nullptr);
        const int stage = objects()->GetCurrentStageID();
        const int hp = hero()->m_nHP, lives = m_game->GetSettingInt(SETTING_LIVES);
        const int frames = kStandingMs / frameMs;
        std::string blows;
        int seen = hp, running = 0;
        for (int f = 1; f <= frames; ++f)
        {
            frame(frameMs);
            running += play()->IsPaused() ? 0 : 1;
            const CActor_Hero* h = hero();
            if (!h || h->m_nHP == seen)
                continue;
            const CActorBase* by = h->m_pLastAttacker;
            const CGameObject_Actor* record = by ? by->m_pLevelObject : nullptr;
            auto at = [](const irr::core::vector3df& p) {
                return "(" + std::to_string(int(p.X)) + ", " + std::to_string(int(p.Y)) + ", " +
                       std::to_string(int(p.Z)) + ")";
            };
            blows += "\n  frame " + std::to_string(f) + ": " + std::to_string(seen) + " -> " +
                     std::to_string(h->m_nHP) + " hit points, from " +
                     (by ? "type " + std::to_string(by->m_nType) +
                               (record ? " id " + std::to_string(record->m_Record.ID) : std::string(" (spawned)")) +
                               " at " + at(by->m_vPos)
                         : std::string("no actor")) +
                     ", hero at " + at(h->m_vPos);
            seen = h->m_nHP;
        }
        SCOPED_TRACE(way + ", stage " + std::to_string(stage) + ", " + std::to_string(frames) + " frames of " +
                     std::to_string(frameMs) + " ms, play running in " + std::to_string(running) + blows);
        ASSERT_NE(hero(), nullptr);
        EXPECT_EQ(running, frames) << "play stopped while the hero stood";
        EXPECT_EQ(objects()->GetCurrentStageID(), stage);
        EXPECT_EQ(hero()->m_nHP, hp) << "the hero standing still was hit";
        EXPECT_EQ(m_game->GetSettingInt(SETTING_LIVES), lives) << "the hero standing still lost a life";
    }
};

class FairStageStartTableTest : public FairStageStartTest, public ::testing::WithParamInterface<SFairStart>
{
};

TEST_P(FairStageStartTableTest, AHeroStandingStillAfterContinuingIsNotHitFor20Seconds)
{
    const int stage = GetParam().Stage;
    saveAtStageStart(stage);
    for (int frameMs : kPaces)
    {
        SCOPED_TRACE("frames of " + std::to_string(frameMs) + " ms");
        restoreSave();
        ASSERT_NO_FATAL_FAILURE(continueInto(stage));
        standStill(frameMs, "continued");
        stopGame();
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, FairStageStartTableTest, ::testing::ValuesIn(kFairStarts),
                         [](const ::testing::TestParamInfo<SFairStart>& info)
                         { return "Stage" + std::to_string(info.param.Stage); });

// Level 1's second stage reached from NEW GAME, the other way a player comes to it: stage 0 played to its report
// through the touch keys, the report tapped through, and stage 1 going on by itself with the hero at his design
// placement.
TEST_F(FairStageStartTest, AHeroStandingStillOnStageOneAfterANewGameIsNotHitFor20Seconds)
{
    for (int frameMs : kPaces)
    {
        SCOPED_TRACE("frames of " + std::to_string(frameMs) + " ms");
        std::filesystem::remove_all(documents());
        std::filesystem::create_directories(documents());
        CGameMenu_Main* title = startAtTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_FALSE(title->IsContinueOffered());
        tapAt(kNewGame[0], kNewGame[1]);
        for (int i = 0; i < 30; ++i)
            frame();
        ASSERT_NO_FATAL_FAILURE(tapIntoGamePlay(kNormal));
        ASSERT_EQ(m_game->GetSettingInt(SETTING_DIFFICULTY), 1) << "Normal";
        tapIntoPlay();
        ASSERT_FALSE(play()->IsLoading());
        ASSERT_EQ(objects()->GetCurrentStageID(), 0);

        CStageWalkBot bot(m_game.get(), {.Hunt = true});
        for (int f = 0; f < 1500 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++f)
        {
            bot.Drive();
            frame();
        }
        ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT) << "stage 0 did not end: " << bot.Report();
        bot.LetGo();
        for (int i = 0; i < 400 && !objects()->IsLoading(); ++i)
            tapAt(kAnywhere[0], kAnywhere[1]);
        for (int i = 0; i < 400 && (play()->IsLoading() || objects()->IsLoading()); ++i)
            frame();
        ASSERT_FALSE(play()->IsLoading());
        ASSERT_EQ(objects()->GetCurrentStageID(), 1);
        standStill(frameMs, "after a new game");
        stopGame();
    }
}

} // namespace
