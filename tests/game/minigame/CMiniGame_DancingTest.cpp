// The dancing game: the round's sequence from a seed read off the platform clock, the showing beat, the player's
// window and the perfect limit of every level in integers, the late press against the spare records, wrong and slow
// rounds, levels and their time bonus, the end of the clock; with a recording session and without one.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/common/CRandom.h"
#include "game/flow/CAchievementManager.h"
#include "game/minigame/CMiniGame_Dancing.h"

#include "engine/os/Timer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <algorithm>

namespace
{
class CMiniGame_DancingTest : public MiniGameFixture
{
protected:
    void TearDown() override
    {
        CAchievementManager::Destroy();
        MiniGameFixture::TearDown();
    }

    //! A new game through the factory, the previous one gone first (two games would fight over the camera).
    CMiniGame_Dancing& dancing()
    {
        destroy();
        CMiniGame_Base* game = create(MINIGAME_DANCING);
        EXPECT_NE(game, nullptr);
        return *static_cast<CMiniGame_Dancing*>(game);
    }

    //! One game frame of dt ms; a press on a button (0..3) begins in it when asked, with its own finger.
    void step(CMiniGame_Dancing& game, float dt = 31.0f, int button = -1)
    {
        if (button >= 0)
            pressButton(button);
        play(game, 1, dt);
    }
    void pressButton(int button, void* finger = nullptr)
    {
        const irr::core::rect<int> r(70 + 90 * button, 220, 130 + 90 * button, 280);
        down(r.getCenter().X, r.getCenter().Y, finger ? finger : fingerOf(button));
    }
    static void* fingerOf(int button) { return reinterpret_cast<void*>(static_cast<intptr_t>(0x100 + button)); }

    //! Plays until the state is reached (at most limit frames).
    void until(CMiniGame_Dancing& game, MINIGAME_DANCING_STATE state, int limit = 2000)
    {
        for (int i = 0; i < limit && game.m_nState != state; ++i)
            step(game);
        ASSERT_EQ(game.m_nState, state);
    }

    //! Plays into the player's window of the first round at a level (set before the round starts).
    CMiniGame_Dancing& windowAtLevel(int level)
    {
        CMiniGame_Dancing& game = dancing();
        game.m_nDanceLevel = level;
        until(game, DANCING_STATE_REPEAT);
        return game;
    }

    //! Answers prompts from the index on, one a frame, as the round asks; the last one so that it is recorded at
    //! exactly lastAt ms into the window (0: as it comes).
    void answerAll(CMiniGame_Dancing& game, int lastAt = 0)
    {
        const int n = game.PromptCount();
        while (game.m_nPromptIndex < n - 1)
            step(game, 31.0f, game.m_Prompt[game.m_nPromptIndex].m_nInstrument);
        if (lastAt > 0)
        {
            while (game.m_nStateTime + 31 < lastAt)
                step(game);
            step(game, static_cast<float>(lastAt - game.m_nStateTime), game.m_Prompt[n - 1].m_nInstrument);
        }
        else
            step(game, 31.0f, game.m_Prompt[n - 1].m_nInstrument);
        ASSERT_EQ(game.m_nPromptIndex, n);
    }

    //! The round drawn from seed by the generator's rule, independently of the game: instruments, then sounds.
    struct SRound
    {
        int Instrument[DANCE_PROMPTS];
        int Sound[DANCE_PROMPTS];
    };
    static SRound roundOfSeed(uint32_t seed)
    {
        uint32_t state = seed;
        auto next = [&state]
        {
            state = state * 1664525u + 1013904223u;
            return state >> 16;
        };
        SRound r{{0, 1, 2, 3, 0, 0}, {}};
        std::swap(r.Instrument[0], r.Instrument[next() % 4]);
        std::swap(r.Instrument[1], r.Instrument[1 + next() % 3]);
        std::swap(r.Instrument[2], r.Instrument[2 + next() % 2]);
        r.Instrument[4] = static_cast<int>(next() % 2);
        r.Instrument[5] = 2 + static_cast<int>(next() % 2);
        for (int j = 0; j < DANCE_PROMPTS; ++j)
        {
            const int k = r.Instrument[j];
            if (k == 0)
                r.Sound[j] = 318;
            else if (k == 1)
                r.Sound[j] = 315;
            else
            {
                const bool first = static_cast<int>(next() % 3) - 1 > 0;
                r.Sound[j] = k == 2 ? (first ? 313 : 314) : (first ? 316 : 317);
            }
        }
        return r;
    }
};
} // namespace

TEST_F(CMiniGame_DancingTest, TheFactoryBuildsTheDancingGameAtItsStart)
{
    startWithoutSession();
    CMiniGame_Dancing& game = dancing();
    EXPECT_EQ(game.GetType(), MINIGAME_DANCING);
    EXPECT_EQ(game.m_nState, DANCING_STATE_WAIT);
    EXPECT_EQ(game.m_nTimeLeft, 50000);
    EXPECT_EQ(game.m_nDanceLevel, 0);
    EXPECT_EQ(game.m_nTotalScore, 0);
    EXPECT_EQ(game.m_nPromptIndex, -1);
    EXPECT_NE(game.m_pHud1Sprite, nullptr);
    EXPECT_NE(game.m_pHintSprite, nullptr);
    const irr::core::rect<int> first(70, 220, 130, 280), last(340, 220, 400, 280);
    EXPECT_EQ(game.m_ButtonRect[0], first);
    EXPECT_EQ(game.m_ButtonRect[3], last);
    // The hero and the stage come from the bundle, with their clips.
    ASSERT_NE(game.m_Hero.m_pNode, nullptr);
    ASSERT_NE(game.m_Hero.m_pTimeline, nullptr);
    EXPECT_EQ(game.m_Hero.m_pTimeline->getClipCount(), 5);
    EXPECT_EQ(game.m_Hero.GetCurrentAnimation(), 0);
    ASSERT_NE(game.m_Stage.m_pNode, nullptr);
    EXPECT_NE(game.m_Stage.m_pTimeline, nullptr);
    EXPECT_EQ(game.m_pCamera->getPosition(), irr::core::vector3df(1000, 500, 0));
    EXPECT_EQ(game.m_pCamera->getTarget(), irr::core::vector3df(0, 300, 0));
}

TEST_F(CMiniGame_DancingTest, TheFirstRoundStartsPast3200MillisecondsAndShowsItsPromptsOnTheBeat)
{
    startWithoutSession();
    CMiniGame_Dancing& game = dancing();
    step(game, 3200.0f);
    EXPECT_EQ(game.m_nState, DANCING_STATE_WAIT) << "3200 ms exactly is still the count-down";
    EXPECT_EQ(game.m_nTimeLeft, 50000) << "the clock stands still before play";
    step(game, 1.0f);
    ASSERT_EQ(game.m_nState, DANCING_STATE_SHOW);
    EXPECT_EQ(game.m_nPromptIndex, 0);
    // Level 0: four prompts 800 ms apart, the ready sign at 4000 ms.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(game.m_Prompt[i].m_fPlayTime, 800.0f * i);
    int played[4] = {};
    for (int clock = 100; clock <= 4000; clock += 100)
    {
        step(game, 100.0f);
        for (int i = 0; i < 4; ++i)
            if (game.m_nPromptIndex > i && played[i] == 0)
                played[i] = clock;
        if (clock < 4000)
            EXPECT_EQ(game.m_nState, DANCING_STATE_SHOW) << clock;
    }
    EXPECT_EQ(played[0], 100);
    EXPECT_EQ(played[1], 800);
    EXPECT_EQ(played[2], 1600);
    EXPECT_EQ(played[3], 2400);
    EXPECT_EQ(game.m_nState, DANCING_STATE_READY);
    // The clock ran in the showing (the first millisecond and 39 frames of 100 ms: the last frame ended it) and
    // stands still while the player gets ready.
    const int left = game.m_nTimeLeft;
    EXPECT_EQ(left, 50000 - 1 - 3900);
    step(game, 300.0f);
    step(game, 300.0f);
    EXPECT_EQ(game.m_nState, DANCING_STATE_READY) << "600 ms is not yet past the ready time";
    EXPECT_EQ(game.m_nTimeLeft, left);
    step(game, 1.0f);
    EXPECT_EQ(game.m_nState, DANCING_STATE_REPEAT);
    EXPECT_EQ(game.m_nPromptIndex, 0);
    EXPECT_EQ(game.m_nStateTime, 0);
}

TEST_F(CMiniGame_DancingTest, EachLevelsWindowAndPerfectLimitInIntegers)
{
    struct SLevel
    {
        int Level, Prompts, Window, Perfect;
    };
    // (n + 3) x c, and two thirds of it rounded down.
    const SLevel levels[] = {{0, 4, 5600, 3733}, {1, 4, 3500, 2333}, {2, 5, 6400, 4266},
                             {3, 5, 4000, 2666}, {4, 6, 7200, 4800}, {5, 6, 4500, 3000}};
    startWithoutSession();
    for (const SLevel& l : levels)
    {
        SCOPED_TRACE(l.Level);
        {
            CMiniGame_Dancing& game = windowAtLevel(l.Level);
            EXPECT_EQ(game.PromptCount(), l.Prompts);
            EXPECT_EQ(game.RepeatWindow(), l.Window);
            EXPECT_EQ(game.PerfectLimit(), l.Perfect);
            // Nobody answers: the round is too slow exactly when the window ends.
            while (game.m_nStateTime + 31 < l.Window - 1)
                step(game);
            step(game, static_cast<float>(l.Window - 1 - game.m_nStateTime));
            EXPECT_EQ(game.m_nState, DANCING_STATE_REPEAT);
            step(game, 1.0f);
            EXPECT_EQ(game.m_nState, DANCING_STATE_RESULT);
            EXPECT_EQ(game.m_nResult, 1);
            EXPECT_EQ(game.m_nTotalScore, 0);
        }
        // The last answer one millisecond before the limit is perfect; at the limit it is good.
        for (int at : {l.Perfect - 1, l.Perfect})
        {
            CMiniGame_Dancing& game = windowAtLevel(l.Level);
            answerAll(game, at);
            EXPECT_FLOAT_EQ(game.m_Prompt[l.Prompts - 1].m_fPressTime, static_cast<float>(at));
            until(game, DANCING_STATE_RESULT, 40);
            EXPECT_EQ(game.m_nResult, at < l.Perfect ? 6 : 4) << at;
            EXPECT_EQ(game.m_nTotalScore, at < l.Perfect ? 30 : 20) << at;
        }
    }
}

TEST_F(CMiniGame_DancingTest, TheRoundIsDrawnFromASeedReadOffThePlatformClock)
{
    startWithoutSession();
    CMiniGame_Dancing& game = dancing();
    for (unsigned advance : {0u, 1u, 977u, 65536u, 4000000u, 123456789u})
    {
        advanceClock(advance);
        const uint32_t seed = irr::os::Timer::getRealTime();
        SCOPED_TRACE(seed);
        CRandom::GetRandom()->SetState(0xDEADBEEFu); // whatever came before does not count
        game.EnterState(DANCING_STATE_NEW_ROUND);
        const SRound want = roundOfSeed(seed);
        int seen[4] = {};
        for (int j = 0; j < DANCE_PROMPTS; ++j)
        {
            EXPECT_EQ(game.m_Prompt[j].m_nInstrument, want.Instrument[j]) << j;
            EXPECT_EQ(g_DanceSoundID[j], want.Sound[j]) << j;
            if (j < 4)
                ++seen[game.m_Prompt[j].m_nInstrument];
        }
        EXPECT_TRUE(std::all_of(seen, seen + 4, [](int k) { return k == 1; })) << "the first four: each instrument once";
        // The spare records: instrument 0 or 1, and 2 or 3.
        EXPECT_LE(game.m_Prompt[4].m_nInstrument, 1);
        EXPECT_GE(game.m_Prompt[5].m_nInstrument, 2);
        EXPECT_LE(game.m_Prompt[5].m_nInstrument, 3);
        EXPECT_EQ(game.m_nState, DANCING_STATE_SHOW);
        EXPECT_EQ(game.m_nPromptIndex, 0);
        EXPECT_EQ(game.m_nResult, 0);
    }
}

TEST_F(CMiniGame_DancingTest, TheSameClockReadingGivesTheSameRoundsAndGame)
{
    // A run on a virtual clock repeats: the game and each round reseed from the platform clock only.
    startWithoutSession();
    uint32_t stateAfterStart[2] = {};
    SRound rounds[2];
    for (int run = 0; run < 2; ++run)
    {
        CRandom::GetRandom()->SetState(run == 0 ? 7u : 0xABCDEFu);
        CMiniGame_Dancing& game = dancing();
        stateAfterStart[run] = CRandom::GetRandom()->GetState();
        game.EnterState(DANCING_STATE_NEW_ROUND);
        for (int j = 0; j < DANCE_PROMPTS; ++j)
        {
            rounds[run].Instrument[j] = game.m_Prompt[j].m_nInstrument;
            rounds[run].Sound[j] = g_DanceSoundID[j];
        }
        destroy();
    }
    EXPECT_EQ(stateAfterStart[0], stateAfterStart[1]);
    for (int j = 0; j < DANCE_PROMPTS; ++j)
    {
        EXPECT_EQ(rounds[0].Instrument[j], rounds[1].Instrument[j]);
        EXPECT_EQ(rounds[0].Sound[j], rounds[1].Sound[j]);
    }
    // A millisecond later the game starts from another seed.
    advanceClock(1);
    CRandom::GetRandom()->SetState(7u);
    dancing();
    EXPECT_NE(CRandom::GetRandom()->GetState(), stateAfterStart[0]);
}

TEST_F(CMiniGame_DancingTest, ALatePressMeetsTheSpareRecords)
{
    startWithoutSession();
    // Level 0 has four prompts: a fifth press within the 500 ms after them is judged against record 4.
    {
        CMiniGame_Dancing& game = windowAtLevel(0);
        answerAll(game);
        step(game, 31.0f, game.m_Prompt[4].m_nInstrument);
        EXPECT_EQ(game.m_nState, DANCING_STATE_REPEAT) << "record 4's instrument is taken as right";
        EXPECT_EQ(game.m_nPromptIndex, 5);
        EXPECT_GT(game.m_Prompt[4].m_fPressTime, 0.0f);
        until(game, DANCING_STATE_RESULT, 40);
        EXPECT_EQ(game.m_nResult, 6) << "scored on the fourth answer";
    }
    {
        CMiniGame_Dancing& game = windowAtLevel(0);
        answerAll(game);
        const int other = game.m_Prompt[4].m_nInstrument == 0 ? 1 : 0;
        step(game, 31.0f, other);
        EXPECT_EQ(game.m_nState, DANCING_STATE_RESULT);
        EXPECT_EQ(game.m_nResult, 2) << "a wrong late press spoils a round answered right";
        EXPECT_EQ(game.m_nTotalScore, 0);
    }
    // Level 4 has six: a seventh press finds no record and counts as wrong.
    {
        CMiniGame_Dancing& game = windowAtLevel(4);
        answerAll(game);
        SDancePrompt before[DANCE_PROMPTS];
        std::copy(game.m_Prompt, game.m_Prompt + DANCE_PROMPTS, before);
        step(game, 31.0f, 0);
        EXPECT_EQ(game.m_nState, DANCING_STATE_RESULT);
        EXPECT_EQ(game.m_nResult, 2);
        for (int j = 0; j < DANCE_PROMPTS; ++j)
            EXPECT_FLOAT_EQ(game.m_Prompt[j].m_fPressTime, before[j].m_fPressTime) << "nothing recorded";
    }
}

TEST_F(CMiniGame_DancingTest, AWrongButtonScoresNothingAndTheNextRoundKeepsTheLevel)
{
    CGameMiniGame* session = startWithSession(MINIGAME_DANCING);
    ASSERT_NE(session, nullptr);
    session->SetTimeLimit(3000000); // as at the session's construction, before its own game switched it off
    CMiniGame_Dancing& game = windowAtLevel(0);
    EXPECT_EQ(session->GetTimeLimit(), 0) << "the game keeps its own clock";
    const int wrong = (game.m_Prompt[0].m_nInstrument + 1) % 4;
    step(game, 31.0f, wrong);
    EXPECT_EQ(game.m_nState, DANCING_STATE_RESULT);
    EXPECT_EQ(game.m_nResult, 2);
    EXPECT_FLOAT_EQ(game.m_Prompt[0].m_fPressTime, 31.0f) << "the wrong press is recorded";
    EXPECT_EQ(session->GetScoreAwards(), 0);
    // 2000 ms of result, then a new round at the same level; the clock runs meanwhile.
    const int left = game.m_nTimeLeft;
    step(game, 1999.0f);
    EXPECT_EQ(game.m_nState, DANCING_STATE_RESULT);
    step(game, 1.0f);
    EXPECT_EQ(game.m_nState, DANCING_STATE_SHOW);
    EXPECT_EQ(game.m_nDanceLevel, 0);
    EXPECT_EQ(game.m_nResult, 0);
    EXPECT_EQ(game.m_nTimeLeft, left - 2000);
    EXPECT_EQ(session->GetLevelUpStarts(), 0);
}

TEST_F(CMiniGame_DancingTest, AScoredRoundShowsItsPointsAndLevelsUpWithATimeBonus)
{
    CGameMiniGame* session = startWithSession(MINIGAME_DANCING);
    ASSERT_NE(session, nullptr);
    CMiniGame_Dancing& game = windowAtLevel(0);
    game.m_nTotalScore = 20;
    answerAll(game);
    until(game, DANCING_STATE_RESULT, 40);
    EXPECT_EQ(game.m_nTotalScore, 50);
    ASSERT_EQ(session->GetScoreAwards(), 1);
    EXPECT_EQ(session->GetLastScoreAward()[0], 512);
    EXPECT_EQ(session->GetLastScoreAward()[1], 384);
    EXPECT_EQ(session->GetLastScoreAward()[2], 30);
    const int left = game.m_nTimeLeft;
    step(game, 2000.0f);
    EXPECT_EQ(game.m_nDanceLevel, 1);
    EXPECT_EQ(game.m_nTimeLeft, left - 2000 + 10000);
    ASSERT_EQ(session->GetTimeAwards(), 1);
    const float e = std::max(GetWidthProportionS2R(), GetHeightProportionS2R());
    EXPECT_EQ(session->GetLastTimeAward()[0], static_cast<int>(30.0f * e));
    EXPECT_EQ(session->GetLastTimeAward()[1], static_cast<int>(270.0f * e));
    EXPECT_EQ(session->GetLastTimeAward()[2], 10);
    EXPECT_EQ(session->GetLevelUpStarts(), 1);
    EXPECT_EQ(game.m_nState, DANCING_STATE_SHOW);
    EXPECT_EQ(game.PromptCount(), 4);
    EXPECT_EQ(game.Cadence(), 500) << "odd levels beat faster";
}

TEST_F(CMiniGame_DancingTest, LevelsFollowTheTotalAndStayPastTheLastTarget)
{
    struct SCase
    {
        int Level, Total, Level2, Bonus;
    };
    // The total after a perfect round (+30) picks the level, the count of targets it reached: 50, 100, 180, 260,
    // 340; from 400 on the level stays.
    const SCase cases[] = {{0, 0, 0, 0},        {0, 25, 1, 10000}, {2, 80, 2, 0}, {1, 160, 3, 20000},
                           {4, 310, 5, 30000}, {5, 370, 5, 0},     {3, 400, 3, 0}};
    CGameMiniGame* session = startWithSession(MINIGAME_DANCING);
    ASSERT_NE(session, nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Total);
        CMiniGame_Dancing& game = windowAtLevel(c.Level);
        game.m_nTotalScore = c.Total;
        answerAll(game);
        until(game, DANCING_STATE_RESULT, 40);
        const int left = game.m_nTimeLeft;
        step(game, 2000.0f);
        EXPECT_EQ(game.m_nDanceLevel, c.Level2);
        EXPECT_EQ(game.m_nTimeLeft, left - 2000 + c.Bonus);
    }
}

TEST_F(CMiniGame_DancingTest, AStoryRunLevelsUpWithoutBonusOrBanner)
{
    CGameMiniGame* session = startWithSession(MINIGAME_DANCING, true);
    ASSERT_NE(session, nullptr);
    CMiniGame_Dancing& game = windowAtLevel(0);
    game.m_nTotalScore = 40;
    answerAll(game);
    until(game, DANCING_STATE_RESULT, 40);
    const int left = game.m_nTimeLeft;
    step(game, 2000.0f);
    EXPECT_EQ(game.m_nDanceLevel, 1);
    EXPECT_EQ(game.m_nTimeLeft, left - 2000);
    EXPECT_EQ(session->GetTimeAwards(), 0);
    EXPECT_EQ(session->GetLevelUpStarts(), 0);
}

TEST_F(CMiniGame_DancingTest, TheClockRunningOutEndsTheGameWithAReport)
{
    struct SCase
    {
        int Level;
        MINIGAME_DANCING_STATE End;
        bool Achievement;
    };
    const SCase cases[] = {{0, DANCING_STATE_TIME_UP, false}, {4, DANCING_STATE_TIME_UP, false},
                           {5, DANCING_STATE_FINAL, true}};
    CGameMiniGame* session = startWithSession(MINIGAME_DANCING);
    ASSERT_NE(session, nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Level);
        CMiniGame_Dancing& game = windowAtLevel(c.Level);
        game.m_nTotalScore = 257;
        game.m_nTimeLeft = 40;
        step(game, 31.0f);
        EXPECT_EQ(game.m_nTimeLeft, 9);
        step(game, 31.0f);
        EXPECT_EQ(game.m_nTimeLeft, 0);
        EXPECT_EQ(game.m_nState, c.End);
        EXPECT_EQ(session->ReportMiniGame()[0], c.Level);
        EXPECT_EQ(session->ReportMiniGame()[1], 6);
        EXPECT_EQ(session->ReportMiniGame()[2], 25);
        EXPECT_EQ(CAchievementManager::GetInstance()->IsCompleted(15), c.Achievement);
        // Game over 3000 ms later, and for good; presses no longer count.
        step(game, 3000.0f, 0);
        EXPECT_FALSE(game.IsGameOver());
        EXPECT_FALSE(game.m_bButtonPressed[0]);
        step(game, 1.0f);
        EXPECT_TRUE(game.IsGameOver());
        step(game, 31.0f);
        EXPECT_TRUE(game.IsGameOver());
        EXPECT_EQ(game.m_nTimeLeft, 0);
        EXPECT_EQ(game.m_nState, c.End);
    }
}

TEST_F(CMiniGame_DancingTest, WithoutASessionTheGamePlaysAndEndsAlone)
{
    startWithoutSession();
    ASSERT_EQ(session(), nullptr);
    CMiniGame_Dancing& game = windowAtLevel(5);
    answerAll(game);
    until(game, DANCING_STATE_RESULT, 40);
    EXPECT_EQ(game.m_nTotalScore, 30);
    game.m_nTimeLeft = 10;
    step(game, 31.0f);
    EXPECT_EQ(game.m_nState, DANCING_STATE_FINAL);
    EXPECT_TRUE(CAchievementManager::GetInstance()->IsCompleted(15)) << "earned with or without a session";
    step(game, 3001.0f);
    EXPECT_TRUE(game.IsGameOver());
}

TEST_F(CMiniGame_DancingTest, ButtonsCountOnlyInTheWindowAndOnlyTheFirstOfAFrameIsJudged)
{
    startWithoutSession();
    CMiniGame_Dancing& game = dancing();
    until(game, DANCING_STATE_SHOW);
    step(game, 31.0f, 2);
    EXPECT_FALSE(game.m_bButtonPressed[2]) << "no press outside the window";
    EXPECT_EQ(game.m_pButtonTouch[2], nullptr);
    until(game, DANCING_STATE_REPEAT);

    // Two buttons in one frame: both lit, the first in button order judged.
    const int right = game.m_Prompt[0].m_nInstrument;
    const int other = right == 3 ? 2 : 3;
    pressButton(std::min(right, other));
    pressButton(std::max(right, other));
    step(game);
    EXPECT_TRUE(game.m_bButtonPressed[right]);
    EXPECT_TRUE(game.m_bButtonPressed[other]);
    EXPECT_EQ(game.m_pButtonTouch[right], fingerOf(right));
    if (right < other)
    {
        EXPECT_EQ(game.m_nState, DANCING_STATE_REPEAT);
        EXPECT_EQ(game.m_nPromptIndex, 1);
    }
    else
    {
        EXPECT_EQ(game.m_nState, DANCING_STATE_RESULT);
        EXPECT_EQ(game.m_nResult, 2);
    }
}

TEST_F(CMiniGame_DancingTest, APressReleasedInItsFrameSoundsButIsNotJudged)
{
    startWithoutSession();
    CMiniGame_Dancing& game = windowAtLevel(0);
    const int button = (game.m_Prompt[0].m_nInstrument + 1) % 4; // wrong, but never judged
    pressButton(button);
    const irr::core::rect<int> r = game.m_ButtonRect[button];
    up(r.getCenter().X, r.getCenter().Y, fingerOf(button));
    step(game);
    EXPECT_FALSE(game.m_bButtonPressed[button]);
    EXPECT_EQ(game.m_pButtonTouch[button], nullptr);
    EXPECT_EQ(game.m_nState, DANCING_STATE_REPEAT);
    EXPECT_EQ(game.m_nPromptIndex, 0);
    // The hero danced to the prompt's sound, whichever button it was.
    EXPECT_EQ(game.m_Hero.m_nDance, CMiniGame_Actor_Garvo::DanceOfSound(g_DanceSoundID[0]));
}

TEST_F(CMiniGame_DancingTest, TheHeroDancesOnceToEachSoundAndGoesBackToTheBounce)
{
    struct SSound
    {
        int Sound, Dance;
    };
    const SSound sounds[] = {{313, 1}, {314, 1}, {315, 2}, {318, 3}, {316, 4}, {317, 4}, {-1, 0}, {312, 0}, {319, 0}};
    for (const SSound& s : sounds)
        EXPECT_EQ(CMiniGame_Actor_Garvo::DanceOfSound(s.Sound), s.Dance) << s.Sound;

    startWithoutSession();
    CMiniGame_Dancing& game = dancing();
    CMiniGame_Actor_Garvo& hero = game.m_Hero;
    ASSERT_NE(hero.m_pTimeline, nullptr);
    hero.EnterState(315);
    EXPECT_EQ(hero.m_nDance, 2);
    EXPECT_EQ(hero.GetCurrentAnimation(), 2);
    EXPECT_EQ(hero.m_bAnimLoop, 0);
    const int length = hero.m_pTimeline->getClipLength(2);
    ASSERT_GT(length, 0);
    // Half way the same sound again does not restart the dance: it ends on its first start's time.
    int t = 0;
    while (t < length / 2)
    {
        step(game);
        t += 31;
    }
    hero.EnterState(315);
    while (hero.m_nDance != 0 && t < 2 * length)
    {
        step(game);
        t += 31;
    }
    EXPECT_EQ(hero.m_nDance, 0);
    EXPECT_LT(t, length + 4 * 31);
    EXPECT_EQ(hero.GetCurrentAnimation(), 0);
    EXPECT_EQ(hero.m_bAnimLoop, 1);
    // Another dance starts at once.
    hero.EnterState(313);
    EXPECT_EQ(hero.GetCurrentAnimation(), 1);
    hero.EnterState(316);
    EXPECT_EQ(hero.GetCurrentAnimation(), 4);
}

TEST_F(CMiniGame_DancingTest, TheSessionOfKindThreeMakesTheDancingGameWhichSwitchesItsLimitOff)
{
    CGameMiniGame* session = startWithSession(MINIGAME_DANCING);
    ASSERT_NE(session, nullptr);
    CMiniGame_Base* game = sessionGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetType(), MINIGAME_DANCING);
    EXPECT_EQ(session->GetTimeLimit(), 0);
}
