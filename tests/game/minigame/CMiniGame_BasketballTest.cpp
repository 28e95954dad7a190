// The basketball game on the demo bundle: the start, the basket's run and the level rule, the finger's flick and
// throw, the bounces off the sloped board, the backboard and the rim, the basket test, the clock and the end, with
// the mini-game session recording what the game hands it and without any session.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/audio/CVazManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/minigame/CMiniGame_Basketball.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "tools/content/CDemoHud.h"

#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <vector>

using irr::core::vector3df;

namespace
{

constexpr float kFrame = 31.0f;

class BasketballTest : public MiniGameFixture
{
protected:
    CMiniGame_Basketball* make()
    {
        return static_cast<CMiniGame_Basketball*>(create(MINIGAME_BASKETBALL));
    }

    //! A game past its count-down: the ball waits at the throwing spot.
    CMiniGame_Basketball* playing()
    {
        CMiniGame_Basketball* game = make();
        if (!game)
            return nullptr;
        // 3200 ms of count-down, then the first frame of play, drawn once (the camera takes its view there).
        play(*game, 105);
        draw(*game);
        return game;
    }

    //! The screen pixel a world point is seen at.
    static irr::core::position2di onScreen(const vector3df& at)
    {
        return CIrrDevice::GetSceneManager()->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(at);
    }

    //! A finger put down at a pixel, moved by (dx, dy) a frame for moves frames, then lifted where it stands;
    //! one game frame for each step.
    void flick(CMiniGame_Basketball& game, int x, int y, int dx, int dy, int moves)
    {
        events()->PadTouchEvent(x, y, kFinger);
        play(game, 1);
        for (int i = 1; i <= moves; ++i)
        {
            events()->PadMoveEvent(x + dx * i, y + dy * i, kFinger);
            play(game, 1);
        }
        events()->PadUntouchEvent(x + dx * moves, y + dy * moves, kFinger);
        play(game, 1);
    }

    //! The ball's flight started again along a velocity, and its state read once, so that the bounces see it.
    static void fly(CMiniGame_Actor_Ball& ball, const vector3df& at, const vector3df& velocity)
    {
        ball.m_nBallState = BASKETBALL_FLYING;
        ball.m_vPos = ball.m_vLastPos = at;
        ball.RestartFlight(at, velocity, velocity.getLength());
        ball.m_pParabola->Update(0);
    }
};

TEST_F(BasketballTest, TheFactoryBuildsItAndItSwitchesTheSessionsLimitOff)
{
    CGameMiniGame* session = startWithSession(MINIGAME_BASKETBALL);
    ASSERT_NE(session, nullptr);
    session->SetTimeLimit(3000000);
    CMiniGame_Basketball* game = make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetType(), MINIGAME_BASKETBALL);
    EXPECT_EQ(session->GetTimeLimit(), 0);
    EXPECT_EQ(game->m_Ball.m_nTimeLeft, 30000);
    EXPECT_EQ(game->m_Ball.m_pBasket, &game->m_Basket);
    ASSERT_NE(game->m_Basket.m_pNode, nullptr);
    ASSERT_NE(game->m_Ball.m_pNode, nullptr);
    EXPECT_EQ(game->m_Basket.m_vPos, vector3df(-150.0f, 450.0f, 0.0f));
}

TEST_F(BasketballTest, NothingMovesBeforeTheCountDownEndsThenTheBallWaitsAtTheSpot)
{
    startWithoutSession();
    CMiniGame_Basketball* game = make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->m_Ball.m_pShadow, nullptr);
    play(*game, 103); // 3193 ms
    EXPECT_EQ(game->m_nGameState, CMiniGame_Basketball::STATE_WAITING);
    EXPECT_EQ(game->m_Ball.m_nTimeLeft, 30000);
    EXPECT_EQ(game->m_Basket.m_vPos.Z, 0.0f);
    EXPECT_FALSE(game->m_Ball.m_pShadow->isVisible());
    play(*game, 2);
    EXPECT_EQ(game->m_nGameState, CMiniGame_Basketball::STATE_PLAYING);
    EXPECT_EQ(game->m_Ball.m_nBallState, BASKETBALL_READY);
    EXPECT_EQ(game->m_Ball.m_vPos, vector3df(-600.0f, 100.0f, 0.0f));
    EXPECT_TRUE(game->m_Ball.m_pShadow->isVisible());
    play(*game, 1);
    EXPECT_EQ(game->m_Ball.m_nTimeLeft, 30000 - 31);
    EXPECT_NEAR(game->m_Basket.m_vPos.Z, 31.0f * 26.0f / 1000.0f, 1e-4f);
}

TEST_F(BasketballTest, TheBasketRunsOnePastItsBoundAndTurnsBack)
{
    startWithoutSession();
    CMiniGame_Basketball* game = make();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Basket& basket = game->m_Basket;
    // Both ways, at the speed of an odd level as well.
    for (float speed : {26.0f, -26.0f, 52.0f})
    {
        basket.m_vPos.Z = 0.0f;
        basket.m_fSpeed = speed;
        const float step = std::fabs(speed) * kFrame / 1000.0f;
        float farthest = 0.0f;
        int turns = 0;
        float last = 0.0f;
        for (int i = 0; i < 2000; ++i)
        {
            const float before = basket.m_fSpeed;
            basket.Update(kFrame);
            farthest = std::max(farthest, std::fabs(basket.m_vPos.Z));
            turns += (before > 0.0f) != (basket.m_fSpeed > 0.0f);
            last = basket.m_vPos.Z;
        }
        EXPECT_GT(farthest, 205.0f) << speed;
        EXPECT_LE(farthest, 205.0f + step + 1e-3f) << speed;
        EXPECT_GE(turns, 4) << speed;
        EXPECT_LE(std::fabs(last), 205.0f + step + 1e-3f);
        EXPECT_EQ(std::fabs(basket.m_fSpeed), std::fabs(speed));
    }
}

TEST_F(BasketballTest, ABasketPastItsBoundComesBackWhateverTheFramesOrTheNewSpeed)
{
    startWithoutSession();
    CMiniGame_Basketball* game = make();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Basket& basket = game->m_Basket;
    // Past the bound, just turned, and then a level's base speed outwards again (levels 2, 4, 6), or a shorter
    // frame than the one that carried it out: it must come back inside and stay within a frame of the bound.
    struct SCase
    {
        float Z, Speed;
        std::vector<float> Frames;
    };
    const SCase cases[] = {
        {205.5f, 26.0f, {31, 31, 31, 31, 31, 31}},
        {-205.5f, -26.0f, {31, 31, 31, 31, 31, 31}},
        {205.9f, -26.0f, {28, 28, 28, 28, 28, 28}},
        {205.3f, 52.0f, {45, 28, 45, 28, 28, 28}},
    };
    for (const SCase& c : cases)
    {
        basket.m_vPos.Z = c.Z;
        basket.m_fSpeed = c.Speed;
        for (float dt : c.Frames)
            basket.Update(dt);
        EXPECT_LT(std::fabs(basket.m_vPos.Z), 205.0f) << c.Z << " " << c.Speed;
        EXPECT_LT(basket.m_vPos.Z * basket.m_fSpeed, 0.0f) << "heading inwards";
    }
}

TEST_F(BasketballTest, TheLevelRiseMakesTheBasketFasterOrFartherAndAddsTime)
{
    CGameMiniGame* session = startWithSession(MINIGAME_BASKETBALL);
    ASSERT_NE(session, nullptr);
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    CMiniGame_Actor_Basket& basket = game->m_Basket;
    ASSERT_NE(basket.m_pStand, nullptr);
    const float standX = basket.m_pStand->getPosition().X;
    basket.m_fSpeed = -26.0f; // heading to negative z: an odd level keeps the direction
    ball.m_nScore = 50;
    const int timeBefore = ball.m_nTimeLeft;
    ball.EnterBallState(BASKETBALL_READY);
    EXPECT_EQ(ball.m_nLevel, 1);
    EXPECT_EQ(basket.m_nLevel, 1);
    EXPECT_FLOAT_EQ(basket.m_fSpeed, -52.0f);
    EXPECT_EQ(ball.m_nTimeLeft, timeBefore + 10000);
    EXPECT_EQ(session->GetLevelUpStarts(), 1);
    ASSERT_EQ(session->GetTimeAwards(), 1);
    EXPECT_EQ(session->GetLastTimeAward()[2], 10);
    const float e = std::max(GetWidthProportionS2R(), GetHeightProportionS2R());
    EXPECT_EQ(session->GetLastTimeAward()[0], static_cast<int>(30 * e));
    EXPECT_EQ(session->GetLastTimeAward()[1], static_cast<int>(270 * e));

    // The same score again: no rise.
    ball.EnterBallState(BASKETBALL_READY);
    EXPECT_EQ(ball.m_nLevel, 1);
    EXPECT_EQ(ball.m_nTimeLeft, timeBefore + 10000);

    // Level 2: the base speed toward positive z, and the basket and its stand 140 farther.
    ball.m_nScore = 100;
    ball.EnterBallState(BASKETBALL_READY);
    EXPECT_EQ(ball.m_nLevel, 2);
    EXPECT_FLOAT_EQ(basket.m_fSpeed, 26.0f);
    EXPECT_FLOAT_EQ(basket.m_vPos.X, -150.0f + 140.0f);
    EXPECT_FLOAT_EQ(basket.m_pStand->getPosition().X, standX + 140.0f);

    // However high the score, one level a ready ball, and never above 6.
    ball.m_nScore = 1000;
    for (int expected = 3; expected <= 6; ++expected)
    {
        ball.EnterBallState(BASKETBALL_READY);
        EXPECT_EQ(ball.m_nLevel, expected);
    }
    ball.EnterBallState(BASKETBALL_READY);
    EXPECT_EQ(ball.m_nLevel, 6);
    EXPECT_FLOAT_EQ(basket.m_vPos.X, -150.0f + 420.0f);
    EXPECT_FLOAT_EQ(basket.m_pStand->getPosition().X, standX + 420.0f);
    EXPECT_EQ(session->GetLevelUpStarts(), 6);
}

TEST_F(BasketballTest, AStoryRunRisesALevelButAddsNoTime)
{
    CGameMiniGame* session = startWithSession(MINIGAME_BASKETBALL, true);
    ASSERT_NE(session, nullptr);
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    game->m_Ball.m_nScore = 50;
    const int timeBefore = game->m_Ball.m_nTimeLeft;
    game->m_Ball.EnterBallState(BASKETBALL_READY);
    EXPECT_EQ(game->m_Ball.m_nLevel, 1);
    EXPECT_FLOAT_EQ(std::fabs(game->m_Basket.m_fSpeed), 52.0f);
    EXPECT_EQ(game->m_Ball.m_nTimeLeft, timeBefore);
    EXPECT_EQ(session->GetLevelUpStarts(), 0);
    EXPECT_EQ(session->GetTimeAwards(), 0);
}

TEST_F(BasketballTest, TheStandsSlopeRisesAwayFromThePlayerUnderTheBasket)
{
    startWithoutSession();
    CMiniGame_Basketball* game = make();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Basket& basket = game->m_Basket;
    ASSERT_NE(basket.m_pStandEnd1, nullptr);
    ASSERT_NE(basket.m_pStandEnd2, nullptr);
    basket.TakeSlope();
    const vector3df foot = basket.m_vStandEnd1;
    const vector3df top = basket.m_vSlopePoint;
    // The foot nearer the player than the basket, the top behind it, at 45 degrees on the board's normal.
    EXPECT_LT(foot.X, basket.m_vPos.X);
    EXPECT_GT(top.X, basket.m_vPos.X);
    EXPECT_NEAR(top.Y - foot.Y, top.X - foot.X, 1.0f);
    // The board under the rim, and the ball's shadow lifted just off it.
    const float boardUnderRim = foot.Y + (basket.m_vPos.X - foot.X);
    EXPECT_LT(boardUnderRim + 60.0f * 1.41422f, basket.m_vPos.Y) << "a ball through the rim clears the board";
    EXPECT_NEAR(basket.m_vSlopeNormal.dotProduct(foot) - basket.m_vSlopeNormal.dotProduct(top), 0.0f, 1.0f);
}

TEST_F(BasketballTest, FlicksThrowOnlyFastUpwardAndFromTheStartArea)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    const irr::core::position2di ball = onScreen(game->m_Ball.m_vPos);
    struct SCase
    {
        const char* What;
        int X, Y, Dx, Dy, Moves;
        bool Throws;
    };
    const SCase cases[] = {
        {"a quick flick up and a little aside", ball.X, ball.Y, 6, -60, 4, true},
        {"a slow push up (speed 0.6 or less)", ball.X, ball.Y, 4, -23, 10, false},
        {"straight up: no sideways travel", ball.X, ball.Y, 0, -60, 4, false},
        {"down and away", ball.X, ball.Y, 6, 60, 3, false},
        {"a flick begun away from the ball", ball.X, ball.Y - 300, 6, -60, 4, false},
        {"a flick begun at the side of the screen", 60, ball.Y, 6, -60, 4, false},
    };
    for (const SCase& c : cases)
    {
        game->m_Ball.EnterBallState(BASKETBALL_READY);
        game->m_Ball.m_fMaxSpeed = 0.0f;
        flick(*game, c.X, c.Y, c.Dx, c.Dy, c.Moves);
        EXPECT_EQ(game->m_Ball.m_nBallState == BASKETBALL_FLYING, c.Throws) << c.What;
        EXPECT_FALSE(game->m_Ball.m_bGrabbed) << c.What;
    }
}

TEST_F(BasketballTest, ASlideAtTheSpotMovesTheBallSideways)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    const irr::core::position2di ball = onScreen(game->m_Ball.m_vPos);
    events()->PadTouchEvent(ball.X, ball.Y, kFinger);
    play(*game, 1);
    ASSERT_TRUE(game->m_Ball.m_bGrabbed);
    events()->PadMoveEvent(ball.X + 60, ball.Y, kFinger);
    play(*game, 1);
    EXPECT_GT(game->m_Ball.m_vPos.Z, 20.0f) << "the finger's right is the scene's positive z";
    EXPECT_EQ(game->m_Ball.m_nBallState, BASKETBALL_READY);
    events()->PadUntouchEvent(ball.X + 60, ball.Y, kFinger);
    play(*game, 1);
    EXPECT_EQ(game->m_Ball.m_nBallState, BASKETBALL_READY);
}

TEST_F(BasketballTest, PowerAboveTenAimsLikeTen)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    // The aim leaves the spot along the same path for every power from 10 up; below that it falls shorter.
    auto launch = [&](float power)
    {
        CRandom::GetRandom()->Restart();
        ball.EnterBallState(BASKETBALL_READY);
        ball.m_fMaxSpeed = power;
        ball.EnterBallState(BASKETBALL_FLYING);
        return ball.GetVelocity();
    };
    auto horizontal = [&](float power)
    {
        launch(power);
        ball.m_pParabola->Update(1);
        return ball.GetVelocity().X;
    };
    EXPECT_FLOAT_EQ(horizontal(10.0f), horizontal(37.0f));
    EXPECT_GT(horizontal(10.0f), horizontal(9.0f));
    EXPECT_GT(horizontal(9.0f), horizontal(0.7f));
    // Power 10 aims 50 past the rim's centre, 60 over it, where the flight comes down 500 ms... on its falling side.
    launch(10.0f);
    const vector3df rim = game->m_Basket.m_vPos;
    IAIStateData s;
    bool crossed = false;
    for (int t = 0; t < 3000 && !crossed; ++t)
    {
        ball.m_pParabola->Update(1);
        ball.m_pParabola->GetAIStateData(&s);
        crossed = s.vVelocity.Y < 0.0f && s.vPos.Y <= rim.Y + 60.0f;
    }
    ASSERT_TRUE(crossed);
    EXPECT_NEAR(s.vPos.X, rim.X + 50.0f, 2.0f);
}

TEST_F(BasketballTest, TheRimReflectsABallDrivingInAndBendsOneMovingOut)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    const vector3df rim = game->m_Basket.m_vPos;
    // 40 outside the rim's far side at its height: the contact normal is +x.
    const vector3df at = rim + vector3df(150.0f, 0.0f, 0.0f);
    struct SCase
    {
        vector3df V;
        vector3df Expected;
    };
    const SCase cases[] = {
        // Driving in (v.n = -1): mirrored, 0.7 of the speed.
        {vector3df(-1.0f, 0.5f, 0.0f), vector3df(1.0f, 0.5f, 0.0f).normalize() * (0.7f * std::sqrt(1.25f))},
        // Moving out (v.n = 1): bent by 0.6 of it, its own speed.
        {vector3df(1.0f, 0.5f, 0.0f), vector3df(1.6f, 0.5f, 0.0f)},
        // Grazing (v.n = -0.01, above -0.02): bent, not mirrored.
        {vector3df(-0.01f, 0.5f, 0.0f), vector3df(-0.016f, 0.5f, 0.0f)},
    };
    for (const SCase& c : cases)
    {
        fly(ball, at + vector3df(0.0f, 0.0f, 0.0f), c.V);
        ball.m_vLastPos = at + vector3df(-1.0f, 0.0f, 0.0f);
        game->m_Basket.SetCurrentAnimation(CMiniGame_Actor_Basket::CLIP_REST, true);
        ASSERT_TRUE(ball.ProcessCollide_Ring());
        EXPECT_EQ(ball.m_vPos, at + vector3df(-1.0f, 0.0f, 0.0f)) << "back to the frame before";
        ball.m_pParabola->Update(0);
        const vector3df v = ball.GetVelocity();
        EXPECT_NEAR(v.X, c.Expected.X, 1e-3f) << c.V.X;
        EXPECT_NEAR(v.Y, c.Expected.Y, 1e-3f) << c.V.X;
        EXPECT_EQ(game->m_Basket.GetCurrentAnimation(), CMiniGame_Actor_Basket::CLIP_RIM_HIT);
    }
    // Beyond 60 from the rim: no contact.
    fly(ball, rim + vector3df(171.0f, 0.0f, 0.0f), vector3df(-1.0f, 0.5f, 0.0f));
    EXPECT_FALSE(ball.ProcessCollide_Ring());
}

TEST_F(BasketballTest, TheBoardSoundsOnEveryFrameOfContactTheBackboardOnlyWhenQuiet)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    CMiniGame_Actor_Basket& basket = game->m_Basket;
    basket.TakeSlope();
    const vector3df n = basket.m_vSlopeNormal;
    // 50 off the board, moving away from it: no bounce, yet the board sounds, frame after frame.
    const vector3df onBoard = basket.m_vSlopePoint + vector3df(-100.0f, -100.0f, 0.0f) + n * 50.0f;
    ball.m_nBounceSounds = 0;
    for (int frame = 1; frame <= 3; ++frame)
    {
        fly(ball, onBoard, n * 2.0f);
        EXPECT_FALSE(ball.ProcessCollide_DeclineFlat());
        EXPECT_EQ(ball.m_nBounceSounds, frame);
    }
    // Driving into it: a bounce, 0.7 of the speed, mirrored on the board.
    fly(ball, onBoard, vector3df(1.0f, 0.2f, 0.0f));
    const float speed = ball.GetVelocity().getLength();
    EXPECT_TRUE(ball.ProcessCollide_DeclineFlat());
    EXPECT_EQ(ball.m_nBounceSounds, 4);
    ball.m_pParabola->Update(0);
    EXPECT_NEAR(ball.GetVelocity().getLength(), 0.7f * speed, 1e-3f);
    // 61 off: no contact, no sound.
    fly(ball, basket.m_vSlopePoint + n * 61.0f, vector3df(1.0f, 0.2f, 0.0f));
    EXPECT_FALSE(ball.ProcessCollide_DeclineFlat());
    EXPECT_EQ(ball.m_nBounceSounds, 4);

    // The backboard: 210 behind the rim; 0.4 of the speed back toward the player. It and the rim start the sound
    // only when it is not playing still.
    CVazManager* vaz = CVazManager::GetVaz();
    ASSERT_NE(vaz, nullptr);
    const vector3df board = basket.m_vPos + vector3df(200.0f, 100.0f, 0.0f);
    fly(ball, onBoard, n * 2.0f);
    ball.ProcessCollide_DeclineFlat(); // the board's sound starts again just now
    ASSERT_EQ(ball.m_nBounceSounds, 5);
    ASSERT_TRUE(vaz->IsSoundPlaying(CMiniGame_Actor_Ball::SOUND_BOUNCE));
    fly(ball, board, vector3df(1.0f, 0.3f, 0.0f));
    const float before = ball.GetVelocity().getLength();
    EXPECT_TRUE(ball.ProcessCollide_Flat());
    EXPECT_EQ(ball.m_nBounceSounds, 5);
    ball.m_pParabola->Update(0);
    EXPECT_LT(ball.GetVelocity().X, 0.0f);
    EXPECT_NEAR(ball.GetVelocity().getLength(), 0.4f * before, 1e-3f);
    vaz->StopSound(CMiniGame_Actor_Ball::SOUND_BOUNCE, true, 0.0f);
    ASSERT_FALSE(vaz->IsSoundPlaying(CMiniGame_Actor_Ball::SOUND_BOUNCE));
    fly(ball, board, vector3df(1.0f, 0.3f, 0.0f));
    EXPECT_TRUE(ball.ProcessCollide_Flat());
    EXPECT_EQ(ball.m_nBounceSounds, 6) << "quiet: the backboard sounds";
    fly(ball, basket.m_vPos + vector3df(150.0f, 0.0f, 0.0f), vector3df(-1.0f, 0.3f, 0.0f));
    EXPECT_TRUE(ball.ProcessCollide_Ring());
    EXPECT_EQ(ball.m_nBounceSounds, 6) << "still playing: the rim does not start it again";
    fly(ball, basket.m_vPos + vector3df(200.0f, 100.0f, 201.0f), vector3df(1.0f, 0.3f, 0.0f));
    EXPECT_FALSE(ball.ProcessCollide_Flat()) << "beside the board";
}

TEST_F(BasketballTest, ABasketCountsOnceAThrowAndOnlyDownwardThroughTheRim)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    const vector3df rim = game->m_Basket.m_vPos;
    struct SCase
    {
        const char* What;
        vector3df Before, After;
        int Score;
    };
    const SCase cases[] = {
        {"down through the middle", rim + vector3df(0, 10, 0), rim + vector3df(5, -10, 0), 10},
        {"down, 69 from the middle", rim + vector3df(69, 10, 0), rim + vector3df(0, -10, 69), 10},
        {"up through the rim", rim + vector3df(0, -10, 0), rim + vector3df(0, 10, 0), 0},
        {"down, but 70 away after", rim + vector3df(0, 10, 0), rim + vector3df(70, -10, 0), 0},
        {"down, but 71 away before", rim + vector3df(0, 10, 71), rim + vector3df(0, -10, 0), 0},
    };
    for (const SCase& c : cases)
    {
        ball.EnterBallState(BASKETBALL_READY);
        ball.m_nScore = ball.m_nShownScore = 0;
        ball.m_nBallState = BASKETBALL_FLYING;
        ball.m_vLastPos = c.Before;
        ball.m_vPos = c.After;
        ball.CheckWinScore();
        EXPECT_EQ(ball.m_nScore, c.Score) << c.What;
        if (c.Score)
        {
            EXPECT_EQ(game->m_Basket.GetCurrentAnimation(), CMiniGame_Actor_Basket::CLIP_SCORED);
            // Through again in the same throw: nothing more.
            ball.CheckWinScore();
            EXPECT_EQ(ball.m_nScore, c.Score) << c.What;
        }
    }
}

TEST_F(BasketballTest, AThrowFliesBouncesAndComesBackReady)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    const irr::core::position2di at = onScreen(ball.m_vPos);
    flick(*game, at.X, at.Y, 6, -60, 4);
    ASSERT_EQ(ball.m_nBallState, BASKETBALL_FLYING);
    EXPECT_EQ(ball.m_nThrowSounds, 1);
    ASSERT_NE(ball.m_pTrail, nullptr);
    EXPECT_TRUE(ball.m_pTrail->IsActive());
    float highest = 0.0f;
    int frames = 0;
    for (; frames < 200 && ball.m_nBallState == BASKETBALL_FLYING; ++frames)
    {
        play(*game, 1);
        highest = std::max(highest, ball.m_vPos.Y);
    }
    EXPECT_GT(highest, game->m_Basket.m_vPos.Y) << "the throw rises over the rim";
    ASSERT_EQ(ball.m_nBallState, BASKETBALL_RESET) << "it drops below 120 again";
    // This flick's power (about 3.8) aims 31 short of the rim's centre, and the ball drops through it.
    EXPECT_EQ(ball.m_nScore, 10);
    EXPECT_EQ(ball.m_nBasketSounds, 1);
    EXPECT_FALSE(ball.m_pTrail->IsActive());
    play(*game, 1);
    EXPECT_EQ(ball.m_nBallState, BASKETBALL_READY);
    EXPECT_EQ(ball.m_vPos, vector3df(-600.0f, 100.0f, 0.0f));
    EXPECT_TRUE(ball.m_bCanScore);
}

TEST_F(BasketballTest, TheTimeRunningOutEndsTheGameAndReportsItOnce)
{
    CGameMiniGame* session = startWithSession(MINIGAME_BASKETBALL);
    ASSERT_NE(session, nullptr);
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    game->m_Ball.m_nScore = 40;
    game->m_Ball.m_nTimeLeft = 100;
    play(*game, 4); // 124 ms: the clock goes below 0 in the fourth frame
    EXPECT_EQ(game->m_Ball.m_nBallState, BASKETBALL_END_EARLY);
    EXPECT_EQ(session->ReportMiniGame()[0], 0);
    EXPECT_EQ(session->ReportMiniGame()[1], 7);
    EXPECT_EQ(session->ReportMiniGame()[2], 4);
    EXPECT_FALSE(CAchievementManager::GetInstance()->IsCompleted(ACHIEVEMENT_BASKETBALL_LAST_LEVEL));
    play(*game, 1);
    EXPECT_EQ(game->m_nGameState, CMiniGame_Basketball::STATE_ENDED);
    EXPECT_FALSE(game->m_Ball.m_pNode->isVisible());
    // Over only once more than 3000 ms have passed since, and over from then on, with the same report.
    int frames = 0;
    while (!game->IsGameOver() && frames < 200)
    {
        ++frames;
        game->Update(kFrame);
    }
    EXPECT_EQ(frames, 97); // 97 x 31 = 3007 > 3000 >= 96 x 31
    session->SetReprotInfo(-1, -1, -1);
    for (int i = 0; i < 5; ++i)
    {
        game->Update(kFrame);
        EXPECT_TRUE(game->IsGameOver());
    }
    EXPECT_EQ(session->ReportMiniGame()[0], -1) << "no second report";
}

TEST_F(BasketballTest, TimeOutAtTheFinalLevelCompletesItsAchievement)
{
    CGameMiniGame* session = startWithSession(MINIGAME_BASKETBALL);
    ASSERT_NE(session, nullptr);
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    game->m_Ball.m_nLevel = 6;
    game->m_Ball.m_nScore = 370;
    game->m_Ball.m_nTimeLeft = 10;
    play(*game, 1);
    EXPECT_EQ(game->m_Ball.m_nBallState, BASKETBALL_END_FINAL);
    EXPECT_EQ(session->ReportMiniGame()[0], 6);
    EXPECT_EQ(session->ReportMiniGame()[2], 37);
    EXPECT_TRUE(CAchievementManager::GetInstance()->IsCompleted(ACHIEVEMENT_BASKETBALL_LAST_LEVEL));
}

TEST_F(BasketballTest, WithoutASessionTheGamePlaysToItsEndAndAwardsNothing)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    game->m_Ball.m_nScore = 50;
    const int timeBefore = game->m_Ball.m_nTimeLeft;
    game->m_Ball.EnterBallState(BASKETBALL_READY);
    EXPECT_EQ(game->m_Ball.m_nLevel, 1);
    EXPECT_EQ(game->m_Ball.m_nTimeLeft, timeBefore + 10000) << "the time bonus is the game's own";
    game->m_Ball.m_nLevel = 6;
    game->m_Ball.m_nTimeLeft = 0;
    play(*game, 2);
    EXPECT_EQ(game->m_Ball.m_nBallState, BASKETBALL_END_FINAL);
    EXPECT_FALSE(CAchievementManager::GetInstance()->IsCompleted(ACHIEVEMENT_BASKETBALL_LAST_LEVEL));
    play(*game, 100);
    EXPECT_TRUE(game->IsGameOver());
}

TEST_F(BasketballTest, AScoreIsAnnouncedFromTheBasketOnce)
{
    CGameMiniGame* session = startWithSession(MINIGAME_BASKETBALL);
    ASSERT_NE(session, nullptr);
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Ball& ball = game->m_Ball;
    const vector3df rim = game->m_Basket.m_vPos;
    ball.m_nBallState = BASKETBALL_FLYING;
    ball.m_vLastPos = rim + vector3df(0, 10, 0);
    ball.m_vPos = rim + vector3df(0, -10, 0);
    ball.CheckWinScore();
    game->m_Basket.m_fSpeed = 0.0f;
    ball.m_nBallState = BASKETBALL_READY; // the next frame reads no finger
    play(*game, 1);
    ASSERT_EQ(session->GetScoreAwards(), 1);
    EXPECT_EQ(session->GetLastScoreAward()[2], 10);
    const irr::core::position2di at = onScreen(game->m_Basket.m_vPos);
    EXPECT_EQ(session->GetLastScoreAward()[0], at.X);
    EXPECT_EQ(session->GetLastScoreAward()[1], at.Y);
    play(*game, 3);
    EXPECT_EQ(session->GetScoreAwards(), 1);
}

} // namespace

namespace
{

TEST_F(BasketballTest, EveryClipOfTheBasketMovesItsRimOrNet)
{
    startWithoutSession();
    CMiniGame_Basketball* game = make();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Basket& basket = game->m_Basket;
    ASSERT_NE(basket.m_pTimeline, nullptr);
    ASSERT_GE(basket.m_pTimeline->getClipCount(), 3);
    irr::scene::ISceneNode* hoop = basket.m_pNode->getSceneNodeFromName("hoop");
    irr::scene::ISceneNode* net = basket.m_pNode->getSceneNodeFromName("net");
    ASSERT_NE(hoop, nullptr);
    ASSERT_NE(net, nullptr);
    for (int clip = 0; clip < 3; ++clip)
    {
        basket.SetCurrentAnimation(clip, clip == 0);
        float moved = 0.0f;
        for (int ms = 0; ms < basket.m_pTimeline->getClipLength(clip); ms += 50)
        {
            CIrrDevice::GetSceneManager()->update(50.0f, false);
            const irr::core::quaternion& h = hoop->getRotation();
            const irr::core::quaternion& n = net->getRotation();
            moved = std::max({moved, std::fabs(h.X) + std::fabs(h.Z), std::fabs(n.X) + std::fabs(n.Z),
                              std::fabs(net->getScale().Y - 1.0f)});
        }
        EXPECT_GT(moved, 0.02f) << "clip " << clip;
    }
    // A struck rim's clip plays once and ends.
    basket.SetCurrentAnimation(CMiniGame_Actor_Basket::CLIP_RIM_HIT, false);
    for (int i = 0; i < 30; ++i)
        CIrrDevice::GetSceneManager()->update(50.0f, false);
    EXPECT_TRUE(basket.IsAnimationEnd());
}

} // namespace

namespace
{

//! Channels of a picture colour.
int Red(unsigned c)
{
    return static_cast<int>(c >> 16 & 0xFF);
}
int Green(unsigned c)
{
    return static_cast<int>(c >> 8 & 0xFF);
}
int Blue(unsigned c)
{
    return static_cast<int>(c & 0xFF);
}

//! How many pixels of a box (picture pixels) differ between two pictures by more than a little.
int Changed(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += std::abs(Red(a[i]) - Red(b[i])) + std::abs(Green(a[i]) - Green(b[i])) + std::abs(Blue(a[i]) - Blue(b[i])) > 30;
    return n;
}

TEST_F(BasketballTest, TheDisplayShowsTheBallTheScoreIconTheTrailAndTheEndMessage)
{
    startWithoutSession();
    CMiniGame_Basketball* game = playing();
    ASSERT_NE(game, nullptr);
    const auto box = [this](int x0, int y0, int x1, int y1)
    {
        std::vector<unsigned> pixels;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixels.push_back(view().at(x, y));
        return pixels;
    };
    // The ball at the throwing spot: its lit leather, orange.
    const irr::core::position2di ball = onScreen(game->m_Ball.m_vPos);
    const unsigned leather = view().at(ball.X + 8, ball.Y + 8);
    EXPECT_GT(Red(leather), 120) << std::hex << leather;
    EXPECT_GT(Red(leather), Green(leather) + 40) << std::hex << leather;
    EXPECT_GT(Green(leather), Blue(leather)) << std::hex << leather;
    // The score icon: the hint bank's module 16 at (390, 260), 110 %: its own colour at its middle.
    const unsigned icon = view().at(pixel(390) + 14, pixel(260) + 14);
    const unsigned wanted = content::CDemoHud::frameColour(0, 16) & 0xFFFFFFu;
    EXPECT_LE(std::abs(Red(icon) - Red(wanted)) + std::abs(Green(icon) - Green(wanted)) +
                  std::abs(Blue(icon) - Blue(wanted)),
              12)
        << std::hex << icon << " " << wanted;

    // A throw: its trail is drawn over the scene behind the ball.
    flick(*game, ball.X, ball.Y, 6, -60, 4);
    ASSERT_EQ(game->m_Ball.m_nBallState, BASKETBALL_FLYING);
    play(*game, 6);
    ASSERT_EQ(game->m_Ball.m_nBallState, BASKETBALL_FLYING);
    draw(*game);
    const std::vector<unsigned> withTrail = box(0, 0, CMenuScreenView::WIDTH, CMenuScreenView::HEIGHT);
    game->m_Ball.m_pTrail->SetActive(false);
    draw(*game);
    const std::vector<unsigned> withoutTrail = box(0, 0, CMenuScreenView::WIDTH, CMenuScreenView::HEIGHT);
    game->m_Ball.m_pTrail->SetActive(true);
    EXPECT_GT(Changed(withTrail, withoutTrail), 500);

    // The end message over the middle once the time is out (the ball, which the end hides, hidden in both).
    game->m_Ball.m_pNode->setVisible(false);
    game->m_Ball.m_pTrail->SetActive(false);
    game->m_Basket.m_fSpeed = 0.0f;
    draw(*game);
    const std::vector<unsigned> before = box(pixel(140), pixel(140), pixel(340), pixel(180));
    game->m_Ball.m_nTimeLeft = 0;
    play(*game, 2);
    ASSERT_EQ(game->m_nGameState, CMiniGame_Basketball::STATE_ENDED);
    draw(*game);
    EXPECT_GT(Changed(before, box(pixel(140), pixel(140), pixel(340), pixel(180))), 200);
}

} // namespace
