// The archery game on the demo bundle: the string taken and drawn by touches in screen pixels, the shot's angle and
// speed from the tension, the spring back, gravity, scoring by rings, levels and their time, the end, with the
// mini-game session recording what the game asks of it and without one.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/minigame/CMiniGame_Archery.h"

#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using irr::core::vector3df;

namespace
{

class CMiniGame_ArcheryTest : public MiniGameFixture
{
protected:
    CMiniGame_Archery* start(bool withSession, bool story = false)
    {
        if (!withSession)
        {
            startWithoutSession();
            return static_cast<CMiniGame_Archery*>(create(MINIGAME_ARCHERY));
        }
        // The session's own game, made by the factory at the end of its loading.
        startWithSession(MINIGAME_ARCHERY, story);
        CMiniGame_Base* game = sessionGame();
        return game && game->GetType() == MINIGAME_ARCHERY ? static_cast<CMiniGame_Archery*>(game) : nullptr;
    }

    //! One frame as the session runs it: the game and the scene step, then the scene and the game draw (the
    //! camera's matrices, which turn touches into rays, follow the drawing).
    void step(CMiniGame_Archery& game)
    {
        play(game, 1);
        draw(game);
    }

    //! Plays through the count-down: the bow is ready for the finger.
    void untilReady(CMiniGame_Archery& game)
    {
        play(game, 100);
        draw(game);
        while (game.m_nState == MINIGAME_ARCHERY_WAIT && game.m_fElapsed < 5000.0f)
            step(game);
        ASSERT_EQ(game.m_nState, MINIGAME_ARCHERY_READY);
    }

    //! The screen pixel of a world point, as the game's camera sees it.
    static irr::core::position2d<int> screenOf(const vector3df& p)
    {
        return CIrrDevice::GetSceneManager()->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p);
    }

    //! The finger's pixel that puts the nock at z on the aiming plane, straight behind the bow.
    static irr::core::position2d<int> nockPixel(float z) { return screenOf(vector3df(0.0f, 300.0f, z)); }

    // Touches in screen pixels, each followed by one game frame.
    void touchDown(CMiniGame_Archery& game, irr::core::position2d<int> at)
    {
        events()->PadTouchEvent(at.X, at.Y, kFinger);
        step(game);
    }
    void touchMove(CMiniGame_Archery& game, irr::core::position2d<int> at)
    {
        events()->PadMoveEvent(at.X, at.Y, kFinger);
        step(game);
    }
    void touchUp(CMiniGame_Archery& game, irr::core::position2d<int> at)
    {
        events()->PadUntouchEvent(at.X, at.Y, kFinger);
        step(game);
    }

    //! Takes the string near its middle and draws the nock back to z; the string is then drawn.
    void pullTo(CMiniGame_Archery& game, float z)
    {
        touchDown(game, nockPixel(1790.0f));
        ASSERT_EQ(game.m_nState, MINIGAME_ARCHERY_DRAWING);
        touchMove(game, nockPixel(z));
    }

    //! Puts the arrow in flight toward a still target so that its look-ahead meets the target plane r to the right
    //! of the target's centre.
    static void flyAt(CMiniGame_Archery& game, float r)
    {
        game.m_bTargetMoves = 0;
        game.SetState(MINIGAME_ARCHERY_FLYING);
        game.m_Arrow.m_vPos = vector3df(game.m_Target.m_vPos.X + r, 300.0f, game.m_nTargetDepth + 500.0f);
        game.m_vShotDir = vector3df(0.0f, 0.0f, -1.0f);
        game.m_fSpeed = 100.0f;
        game.m_fRise = 0.0f;
    }
};

TEST_F(CMiniGame_ArcheryTest, WaitsOutTheCountDownWithTheSessionClockSwitchedOff)
{
    CGameMiniGame* session = nullptr;
    CMiniGame_Archery* game = start(true);
    session = this->session();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(game->GetType(), MINIGAME_ARCHERY);
    EXPECT_EQ(session->GetTimeLimit(), 0);
    EXPECT_EQ(game->m_fTimeLeft, 30000.0f);
    play(*game, 103); // 3193 ms
    EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_WAIT);
    play(*game, 1);
    play(*game, 1);
    EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_READY);
    // The clock does not run during the count-down.
    EXPECT_NEAR(game->m_fTimeLeft, 30000.0f - 31.0f, 31.0f);
}

TEST_F(CMiniGame_ArcheryTest, ReleaseTensionGivesTheLaunchAngleAndSpeed)
{
    struct SCase
    {
        float NockZ;       // where the finger draws the nock to
        float Tension;     // the draw length at release
        double AngleDeg;   // 10 degrees and 10 more per 900 of tension
        int SpringFrames;  // frames from release until the arrow flies
    };
    const SCase cases[] = {
        {1790.0f, 100.0f, 11.111, 1},
        {1950.0f, 250.0f, 12.778, 2},
        {2150.0f, 400.0f, 14.444, 4},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Tension);
        CMiniGame_Archery* game = start(false);
        ASSERT_NE(game, nullptr);
        untilReady(*game);
        pullTo(*game, c.NockZ);
        ASSERT_EQ(game->m_nState, MINIGAME_ARCHERY_DRAWING);
        EXPECT_NEAR(game->m_fDraw, c.Tension, c.Tension == 400.0f || c.Tension == 100.0f ? 0.0f : 8.0f);
        const float tension = game->m_fDraw;
        EXPECT_EQ(game->m_Bow.GetCurrentAnimation(), CMiniGame_Archery::BowClipForDraw(tension));
        touchUp(*game, nockPixel(c.NockZ));
        EXPECT_EQ(game->m_fTension, tension);
        int frames = 0;
        while (game->m_nState == MINIGAME_ARCHERY_RELEASED && frames < 10)
        {
            ++frames;
            step(*game);
        }
        // The release frame springs the string back by 100 already.
        EXPECT_EQ(frames + 1, c.SpringFrames);
        ASSERT_EQ(game->m_nState, MINIGAME_ARCHERY_FLYING);
        const double angle = c.AngleDeg * M_PI / 180.0;
        EXPECT_NEAR(game->m_fSpeed, tension / 2.0 * std::cos(angle), 0.05);
        // One frame of flight has passed since: gravity took 5 from the rise.
        EXPECT_NEAR(game->m_fRise + 5.0f, tension / 2.0 * std::sin(angle), 0.05);
        EXPECT_EQ(game->m_fDraw, 100.0f);
        destroy();
        stopGame();
    }
}

TEST_F(CMiniGame_ArcheryTest, TheStringIsTakenOnlyNearItsMiddle)
{
    struct SCase
    {
        int Dx, Dy;
        bool Takes;
    };
    const SCase cases[] = {{0, 0, true}, {19, 0, true}, {-19, 19, true}, {20, 0, false}, {0, -20, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Dx << "," << c.Dy);
        CMiniGame_Archery* game = start(false);
        ASSERT_NE(game, nullptr);
        untilReady(*game);
        const irr::core::position2d<int> at(game->m_nStringScreenX + c.Dx, game->m_nStringScreenY + c.Dy);
        ASSERT_GT(at.Y, CMiniGame_Archery::TOUCH_MIN_Y);
        touchDown(*game, at);
        EXPECT_EQ(game->m_nState, c.Takes ? MINIGAME_ARCHERY_DRAWING : MINIGAME_ARCHERY_READY);
        destroy();
        stopGame();
    }
}

TEST_F(CMiniGame_ArcheryTest, TouchesAtTheScreenTopNeitherMoveNorReleaseTheString)
{
    CMiniGame_Archery* game = start(false);
    ASSERT_NE(game, nullptr);
    untilReady(*game);
    pullTo(*game, 2000.0f);
    const vector3df nock = game->m_vNock;
    const float drawn = game->m_fDraw;
    touchMove(*game, irr::core::position2d<int>(nockPixel(2000.0f).X, 200));
    EXPECT_EQ(game->m_vNock, nock);
    touchUp(*game, irr::core::position2d<int>(nockPixel(2000.0f).X, 150));
    EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_DRAWING);
    EXPECT_EQ(game->m_fDraw, drawn);
    // A finger pulling too far forward, in front of the bow, does not move the nock either.
    touchDown(*game, nockPixel(1700.0f));
    EXPECT_EQ(game->m_vNock, nock);
    touchUp(*game, nockPixel(2000.0f));
    EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_RELEASED);
}

TEST_F(CMiniGame_ArcheryTest, HitsScoreByTheirDistanceFromTheCentre)
{
    struct SCase
    {
        float R;
        int Points; // 0: a miss
    };
    const SCase cases[] = {{0.0f, 20}, {59.5f, 20}, {60.0f, 10}, {139.5f, 10}, {140.0f, 5}, {199.5f, 5}, {200.0f, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.R);
        CMiniGame_Archery* game = start(true);
        ASSERT_NE(game, nullptr);
        untilReady(*game);
        flyAt(*game, c.R);
        play(*game, 1);
        const CGameMiniGame* recorder = session();
        if (c.Points == 0)
        {
            EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_FLYING);
            EXPECT_EQ(game->m_nTotalScore, 0);
            EXPECT_EQ(recorder->GetScoreAwards(), 0);
        }
        else
        {
            ASSERT_EQ(game->m_nState, MINIGAME_ARCHERY_HIT);
            EXPECT_EQ(game->m_nTotalScore, c.Points);
            EXPECT_EQ(game->m_nLevelScore, c.Points);
            EXPECT_EQ(recorder->GetScoreAwards(), 1);
            EXPECT_EQ(recorder->GetLastScoreAward()[2], c.Points);
            // The nock 380 behind the cut point: the tip sits 20 in the target.
            EXPECT_NEAR(game->m_Arrow.m_vPos.Z, game->m_nTargetDepth + 380.0f, 0.01f);
            EXPECT_NEAR(game->m_Arrow.m_vPos.X, game->m_Target.m_vPos.X + c.R, 0.01f);
            ASSERT_NE(game->m_pArrowHead, nullptr);
            EXPECT_TRUE(game->m_pArrowHead->isVisible());
            // The arrow stays in the target for 500 ms, then the bow is ready again.
            play(*game, 17);
            EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_READY);
            EXPECT_FALSE(game->m_pArrowHead->isVisible());
        }
        destroy();
        stopGame();
    }
}

TEST_F(CMiniGame_ArcheryTest, GravityBringsAMissedShotDownAndTheBowIsReadyAgain)
{
    CMiniGame_Archery* game = start(false);
    ASSERT_NE(game, nullptr);
    untilReady(*game);
    game->m_bTargetMoves = 0;
    game->m_Target.m_vPos.X = 800.0f; // far to the side: the shot cannot hit
    pullTo(*game, 1850.0f);
    touchUp(*game, nockPixel(1850.0f));
    while (game->m_nState == MINIGAME_ARCHERY_RELEASED)
        step(*game);
    ASSERT_EQ(game->m_nState, MINIGAME_ARCHERY_FLYING);
    float rise = game->m_fRise;
    float y = game->m_Arrow.m_vPos.Y;
    int frames = 0;
    while (game->m_nState == MINIGAME_ARCHERY_FLYING && frames < 200)
    {
        play(*game, 1);
        ++frames;
        if (game->m_nState != MINIGAME_ARCHERY_FLYING)
            break;
        EXPECT_FLOAT_EQ(game->m_fRise, rise - 5.0f) << frames;
        EXPECT_NEAR(game->m_Arrow.m_vPos.Y, y + rise, 0.01f) << frames;
        rise = game->m_fRise;
        y = game->m_Arrow.m_vPos.Y;
    }
    EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_READY);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(game->m_nTotalScore, 0);
}

TEST_F(CMiniGame_ArcheryTest, FiftyPointsMoveToTheNextLevelWithItsTime)
{
    struct SCase
    {
        bool Story;
        float TimeAfter;
    };
    // Time left 12345.6: cut to whole ms, then 10000 added (a story run adds none).
    const SCase cases[] = {{false, 22345.0f}, {true, 12345.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Story);
        CMiniGame_Archery* game = start(true, c.Story);
        ASSERT_NE(game, nullptr);
        untilReady(*game);
        game->m_fTimeLeft = 12345.6f;
        game->m_nLevelScore = 50;
        play(*game, 1);
        EXPECT_EQ(game->m_nLevel, 1);
        EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_LEVEL_CHANGE);
        EXPECT_EQ(game->m_fTimeLeft, c.TimeAfter);
        EXPECT_EQ(game->m_nLevelScore, 0);
        EXPECT_EQ(game->m_nTargetStep, 20);
        const CGameMiniGame* recorder = session();
        EXPECT_EQ(recorder->GetTimeAwards(), c.Story ? 0 : 1);
        EXPECT_EQ(recorder->GetLevelUpStarts(), c.Story ? 0 : 1);
        if (!c.Story)
        {
            // The award rises from the layout point (30, 270) beside the clock, in screen pixels.
            const float e = std::max(GetWidthProportionS2R(), GetHeightProportionS2R());
            ASSERT_NE(e, 1.0f) << "the layout and the screen must differ for the check to tell them apart";
            EXPECT_EQ(recorder->GetLastTimeAward()[0], static_cast<int>(30.0f * e));
            EXPECT_EQ(recorder->GetLastTimeAward()[1], static_cast<int>(270.0f * e));
            EXPECT_EQ(recorder->GetLastTimeAward()[2], 10);
        }
        // The pause holds the clock for a second (33 frames of 31 ms), then the bow is ready.
        int frames = 0;
        while (game->m_nState == MINIGAME_ARCHERY_LEVEL_CHANGE && frames < 100)
        {
            play(*game, 1);
            ++frames;
        }
        EXPECT_EQ(frames, 33);
        EXPECT_EQ(game->m_nState, MINIGAME_ARCHERY_READY);
        EXPECT_EQ(game->m_fTimeLeft, c.TimeAfter);
        destroy();
        stopGame();
    }
}

TEST_F(CMiniGame_ArcheryTest, AtTheLastLevelFiftyPointsKeepTheLevelUntilTheTimeRunsOut)
{
    CMiniGame_Archery* game = start(true);
    ASSERT_NE(game, nullptr);
    untilReady(*game);
    game->EnterLevel(6);
    EXPECT_EQ(game->m_nTargetDepth, -600);
    play(*game, 33);
    ASSERT_EQ(game->m_nState, MINIGAME_ARCHERY_READY);
    game->m_nLevelScore = 50;
    game->m_nTotalScore = 437;
    game->m_fTimeLeft = 100.0f;
    play(*game, 3);
    EXPECT_EQ(game->m_bOver, 0);
    play(*game, 1);
    EXPECT_EQ(game->m_nLevel, 6);
    EXPECT_EQ(game->m_bOver, 1);
    EXPECT_EQ(game->m_fTimeLeft, 0.0f);
    const int* report = session()->ReportMiniGame();
    EXPECT_EQ(report[0], 6);
    EXPECT_EQ(report[1], 7);
    EXPECT_EQ(report[2], 43);
    EXPECT_TRUE(CAchievementManager::GetInstance()->IsCompleted(16));
    // Forty polls of delay, then over for good; a later poll reports nothing new.
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(game->IsGameOver()) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(game->IsGameOver());
    play(*game, 5);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(session()->ReportMiniGame()[2], 43);
}

TEST_F(CMiniGame_ArcheryTest, WithoutASessionItPlaysToTheEndAlone)
{
    CMiniGame_Archery* game = start(false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(session(), nullptr);
    untilReady(*game);
    flyAt(*game, 0.0f);
    play(*game, 1);
    EXPECT_EQ(game->m_nTotalScore, 20);
    game->m_nLevelScore = 50;
    play(*game, 1);
    EXPECT_EQ(game->m_nLevel, 1);
    // Ended at level 1: no achievement.
    game->m_fTimeLeft = 50.0f;
    play(*game, 40);
    EXPECT_EQ(game->m_bOver, 1);
    EXPECT_FALSE(CAchievementManager::GetInstance()->IsCompleted(16));
    int polls = 0;
    while (!game->IsGameOver() && polls < 100)
        ++polls;
    EXPECT_EQ(polls, 40);
}

//! Whether a picture's colour (0xRRGGBB) is one of the rope texture's two browns, give or take filtering; the
//! bow's redder wood (green under two thirds of red) is not.
bool IsRope(unsigned rgb)
{
    const int r = static_cast<int>(rgb >> 16 & 255), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
    return r >= 110 && r <= 180 && g >= 75 && g <= 140 && b >= 30 && b <= 80 && r > g && g > b && g * 3 >= r * 2;
}

TEST_F(CMiniGame_ArcheryTest, TheStringIsDrawnTipToTipAtRestAndTipsToNockWhenDrawn)
{
    CMiniGame_Archery* game = start(false);
    ASSERT_NE(game, nullptr);
    untilReady(*game);
    ASSERT_NE(game->m_pStringEnd1, nullptr);
    ASSERT_NE(game->m_pStringEnd2, nullptr);
    // The resting string leans a little (the upper limb is the longer): its strip across shows from behind.
    const irr::core::position2d<int> top = screenOf(game->m_pStringEnd1->getAbsolutePosition());
    const irr::core::position2d<int> bottom = screenOf(game->m_pStringEnd2->getAbsolutePosition());
    auto along = [](irr::core::position2d<int> a, irr::core::position2d<int> b, int k)
    { return irr::core::position2d<int>(a.X + (b.X - a.X) * k / 8, a.Y + (b.Y - a.Y) * k / 8); };
    const irr::core::position2d<int> resting = along(top, bottom, 2);
    draw(*game);
    EXPECT_TRUE(IsRope(view().at(resting.X, resting.Y))) << std::hex << view().at(resting.X, resting.Y);

    // Drawn to the right and back: two ropes, each tip to the arrow's nock, and none where the string rested.
    touchDown(*game, nockPixel(1790.0f));
    touchMove(*game, irr::core::position2d<int>(nockPixel(1980.0f).X + 60, nockPixel(1980.0f).Y));
    ASSERT_EQ(game->m_nState, MINIGAME_ARCHERY_DRAWING);
    const irr::core::position2d<int> nock = screenOf(game->m_Arrow.m_vPos);
    const irr::core::position2d<int> tip1 = screenOf(game->m_pStringEnd1->getAbsolutePosition());
    const irr::core::position2d<int> tip2 = screenOf(game->m_pStringEnd2->getAbsolutePosition());
    for (int k : {3, 4, 5})
    {
        const irr::core::position2d<int> p1 = along(tip1, nock, k), p2 = along(tip2, nock, k);
        EXPECT_TRUE(IsRope(view().at(p1.X, p1.Y))) << k << std::hex << " " << view().at(p1.X, p1.Y);
        EXPECT_TRUE(IsRope(view().at(p2.X, p2.Y))) << k << std::hex << " " << view().at(p2.X, p2.Y);
    }
    EXPECT_FALSE(IsRope(view().at(resting.X, resting.Y))) << std::hex << view().at(resting.X, resting.Y);
}

TEST_F(CMiniGame_ArcheryTest, TheDisplayShowsTheLevelScoreOverItsTarget)
{
    CMiniGame_Archery* game = start(false);
    ASSERT_NE(game, nullptr);
    untilReady(*game);
    draw(*game);
    std::vector<unsigned> before(static_cast<size_t>(CMenuScreenView::WIDTH) * CMenuScreenView::HEIGHT);
    for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
        for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
            before[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x] = view().at(x, y);
    // Only the score changes: 0/50 becomes 20/50, one digit wider, painted right-aligned near x 447, y 280.
    game->m_nLevelScore = 20;
    draw(*game);
    int inScore = 0, elsewhere = 0;
    const int left = pixel(360), right = pixel(470), topY = pixel(270), bottomY = pixel(310);
    for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
        for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
            if (view().at(x, y) != before[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x])
                (x >= left && x < right && y >= topY && y < bottomY ? inScore : elsewhere) += 1;
    EXPECT_GT(inScore, 50);
    EXPECT_EQ(elsewhere, 0);
}

} // namespace
