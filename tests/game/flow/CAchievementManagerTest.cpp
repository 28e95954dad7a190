// Achievements: completed once, counters completing their thresholds lowest first, the data kept in the settings
// (saved, reloaded and kept by a new game), the pop-up only in play and the trophy in the trophy file, and a stage
// mission outside the flag rows refused.
#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/flow/SettingsLayout.h"
#include "game/hud/HUD.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Drives the achievement manager through its public calls and judges the outcome from raw settings
// bytes, the trophy file on disk and the HUD's pop-up fields. A typical test starts a game, copies
// the whole settings block, makes a call and compares the block again, so a stray write shows up
// as well as a missing one. The manager is reached through its singleton and its data lives in the
// game's settings, so a game must be running before the helpers are used. Flags for ids 0 to 13
// start at offset 188, those for 14 to 17 at 228, the four counters at 204 and the two stage rows
// at 232 and 272.
class CAchievementManagerTest : public PlayFixture
{
protected:
    // Fetched anew on each call, since one test destroys the singleton midway and a kept pointer
    // would dangle.
    CAchievementManager* achievements() { return CAchievementManager::GetInstance(); }
    //! The trophy flags the online client will read (the file's flag bytes follow a 19-byte head).
    bool trophyFlagged(int id)
    {
        // The file is reopened on each call to see the latest write. If it is missing or too short
        // the size test fails and the answer is false; id 13 needs at least 33 bytes.
        std::ifstream in(documents() / "trophy.sav", std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.size() > static_cast<size_t>(19 + id) && bytes[static_cast<size_t>(19 + id)] == 1;
    }
    std::vector<unsigned char> settings()
    {
        // Returns a copy, so a snapshot taken before a call stays unchanged while the live block
        // is written.
        const unsigned char* block = m_game->GetSettingBlock();
        return std::vector<unsigned char>(block, block + SETTING_BLOCK_SIZE);
    }
};
} // namespace

TEST_F(CAchievementManagerTest, EachIdSetsItsOwnFlagOnceAndFlagsTrophiesUpToThirteen)
{
    startGame();
    // The rows sit at both ends of each flag range: id 13 lands on 188 + 13 = 201, id 14 on 228.
    const struct
    {
        int id;
        int offset;
        bool trophy;
    } cases[] = {{0, 188, true},   {7, 195, true},   {12, 200, true},  {13, 201, true},
                 {14, 228, false}, {15, 229, false}, {16, 230, false}, {17, 231, false}};
    for (const auto& c : cases)
    {
        const std::vector<unsigned char> before = settings();
        EXPECT_TRUE(achievements()->Complete(c.id)) << c.id;
        std::vector<unsigned char> after = settings();
        EXPECT_EQ(after[static_cast<size_t>(c.offset)], 1) << c.id;
        // Putting the one expected byte back lets the whole-block comparison expose a write
        // anywhere else.
        after[static_cast<size_t>(c.offset)] = before[static_cast<size_t>(c.offset)];
        EXPECT_EQ(after, before) << "only the flag changes, id " << c.id;
        EXPECT_EQ(trophyFlagged(c.id), c.trophy) << c.id;
        EXPECT_FALSE(achievements()->Complete(c.id)) << "a second completion does nothing, id " << c.id;
    }
    const std::vector<unsigned char> before = settings();
    for (int id : {-1, 18, 255, -100000})
        EXPECT_FALSE(achievements()->Complete(id)) << id;
    EXPECT_EQ(settings(), before);
}

TEST_F(CAchievementManagerTest, CountersCompleteTheirThresholdsAndGrowPastTheLast)
{
    startGame();
    // Each row starts just below a threshold or runs past it: 199 plus three events ends at 202,
    // and id 4 completes on the first of them, at 200.
    const struct
    {
        int kind;
        int first;         // the counter before
        int events;        // events counted
        std::vector<int> done;    // completed afterwards
        std::vector<int> notDone; // still open
    } cases[] = {
        {0, 0, 9, {}, {2, 3, 4}},         {0, 9, 1, {2}, {3, 4}},      {0, 99, 1, {3}, {4}},
        {0, 199, 3, {4}, {}},             {1, 0, 10, {5}, {}},         {2, 199, 1, {7}, {8, 9}},
        {2, 499, 1, {8}, {9}},            {2, 799, 5, {9}, {}},        {3, 9, 1, {1}, {}},
    };
    for (const auto& c : cases)
    {
        // Rows of one kind share ids, so all flags are cleared first; otherwise a flag from an
        // earlier row could pass for this one's.
        for (int id = 0; id < ACHIEVEMENT_COUNT; ++id)
            m_game->SetSettingByte(id < 14 ? 188 + id : 228 + id - 14, 0);
        // Writing the counter directly completes nothing by itself; thresholds are looked at when
        // the next event is counted.
        m_game->SetSettingInt(204 + 4 * c.kind, c.first);
        for (int i = 0; i < c.events; ++i)
            achievements()->CompleteOne(c.kind);
        EXPECT_EQ(achievements()->GetCount(c.kind), c.first + c.events) << c.kind << " from " << c.first;
        for (int id : c.done)
            EXPECT_TRUE(achievements()->IsCompleted(id)) << id;
        for (int id : c.notDone)
            EXPECT_FALSE(achievements()->IsCompleted(id)) << id;
    }
    // Kinds outside the four counters change nothing.
    const std::vector<unsigned char> before = settings();
    // Kind 4 would fall at 204 + 16 = 220, just past the last counter.
    for (int kind : {-1, 4})
        achievements()->CompleteOne(kind);
    EXPECT_EQ(settings(), before);
}

TEST_F(CAchievementManagerTest, DataSurvivesASaveAReloadAndANewGame)
{
    startGame();
    achievements()->Complete(6);
    achievements()->Complete(15);
    for (int i = 0; i < 12; ++i)
        achievements()->CompleteOne(ACHIEVE_COUNT_DEFEAT);
    achievements()->CompleteOne(ACHIEVE_COUNT_COIN);
    achievements()->CompleteStageMission(0, 39);
    achievements()->CompleteStageMission(1, 3);
    m_game->SaveSetting();
    stopGame();
    // With the old instance gone, what is read below has to come from the saved settings.
    CAchievementManager::Destroy();

    startGame();
    m_game->ResetSetting();
    EXPECT_TRUE(achievements()->IsCompleted(6));
    EXPECT_TRUE(achievements()->IsCompleted(15));
    EXPECT_TRUE(achievements()->IsCompleted(2));
    EXPECT_FALSE(achievements()->IsCompleted(3));
    EXPECT_EQ(achievements()->GetCount(ACHIEVE_COUNT_DEFEAT), 12);
    EXPECT_EQ(achievements()->GetCount(ACHIEVE_COUNT_COIN), 1);
    EXPECT_TRUE(achievements()->IsStageMissionDone(0, 39));
    EXPECT_TRUE(achievements()->IsStageMissionDone(1, 3));
    // Stage 3 was set in row 1 only, so this catches the two rows being mixed up.
    EXPECT_FALSE(achievements()->IsStageMissionDone(0, 3));
}

TEST_F(CAchievementManagerTest, StagesOutsideTheMissionRowsAreRefusedWithALogLine)
{
    startGame();
    const std::vector<unsigned char> before = settings();
    // Stage 40 of row 0 would land on 232 + 40 = 272, which is stage 0 of row 1.
    for (int stage : {40, 41, 63, -1})
        for (int kind : {0, 1})
        {
            // A logger of the test's own: whatever logger earlier tests left installed, the line is seen.
            irr::test::CScopedCaptureLogger log;
            achievements()->CompleteStageMission(kind, stage);
            size_t lines = 0;
            // Each matching warning adds one, so a repeated line fails as surely as a missing one.
            for (const auto& entry : log->entries)
                lines += entry.level == irr::ELL_WARNING &&
                         entry.text.find("stage " + std::to_string(stage) + " has no mission flag") != std::string::npos;
            EXPECT_EQ(lines, 1u) << kind << "/" << stage;
        }
    EXPECT_EQ(settings(), before);
    achievements()->CompleteStageMission(2, 5);
    EXPECT_EQ(settings(), before);
    // The rows' last bytes are still theirs.
    achievements()->CompleteStageMission(0, 39);
    achievements()->CompleteStageMission(1, 0);
    EXPECT_EQ(m_game->GetSettingByte(232 + 39), 1);
    EXPECT_EQ(m_game->GetSettingByte(272), 1);
}

TEST_F(CAchievementManagerTest, InPlayThePopUpShowsTheTitleThenTheTrophyIsFlagged)
{
    enterRunningPlay();
    HUD* hud = play()->GetHUD();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->m_bAchieveShown);
    // One event takes the count from 9 to 10 and completes id 5, whose title is string 0x5800 + 5.
    m_game->SetSettingInt(204 + 4 * ACHIEVE_COUNT_FRIGHT, 9);
    achievements()->CompleteOne(ACHIEVE_COUNT_FRIGHT);
    EXPECT_TRUE(hud->m_bAchieveShown);
    EXPECT_EQ(hud->m_nAchieveString, 0x5805);
    EXPECT_EQ(hud->m_nAchieveIcon, 5);
    EXPECT_TRUE(trophyFlagged(5));

    // A counter that passes thresholds it had skipped completes them lowest first: the last pop-up is the highest,
    // and one completed earlier is not shown again.
    achievements()->Complete(2);
    // The jump to 199 skips the threshold at 100, so the next event completes id 3 and then id 4,
    // leaving 0x5804 on show.
    m_game->SetSettingInt(204, 199);
    achievements()->CompleteOne(ACHIEVE_COUNT_DEFEAT);
    EXPECT_TRUE(achievements()->IsCompleted(3));
    EXPECT_TRUE(achievements()->IsCompleted(4));
    EXPECT_EQ(hud->m_nAchieveString, 0x5804);
    // Lowered by hand so that a repeated pop-up would be noticed: 201 is past every threshold, yet
    // all three ids are already done.
    hud->m_bAchieveShown = false;
    achievements()->CompleteOne(ACHIEVE_COUNT_DEFEAT);
    EXPECT_FALSE(hud->m_bAchieveShown);
    EXPECT_EQ(achievements()->GetCount(ACHIEVE_COUNT_DEFEAT), 201);

    // Thirteen and the silent flags show nothing, even in play.
    hud->m_bAchieveShown = false;
    // Id 13 still flags a trophy, while 14 and 17 set only their settings byte.
    for (int id : {13, 14, 17})
        achievements()->Complete(id);
    EXPECT_FALSE(hud->m_bAchieveShown);
    EXPECT_TRUE(trophyFlagged(13));
    EXPECT_FALSE(trophyFlagged(14));
}

TEST_F(CAchievementManagerTest, OutsidePlayOnlyTheFlagAndTheTrophy)
{
    startGame();
    finishLoading();
    // Id 3 has a pop-up in play; here completion must succeed in another game state.
    m_game->EnterState(GAMESTATE_MINIGAME, 2, 0);
    EXPECT_TRUE(achievements()->Complete(3));
    EXPECT_TRUE(achievements()->IsCompleted(3));
    EXPECT_TRUE(trophyFlagged(3));
}
