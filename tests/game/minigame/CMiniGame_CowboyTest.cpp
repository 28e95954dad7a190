// The rodeo: its models on the demo bundle, the swing counted per frame, the pushes from the fixed seed, the seat's
// ends, the level table and the late speed-up, the game-over delay and the report with and without a session, the
// balance marker and the painter's clock, and its display drawn for real.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/common/CRandom.h"
#include "game/minigame/CMiniGame_BonusEmitter.h"
#include "game/minigame/CMiniGame_Cowboy.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoMiniGameCowboy.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Drives the rodeo through its own members: a test starts the world with or without a session,
// creates the game, sets the few fields its case needs, steps frames and reads the result back.
// startWithoutSession or startWithSession comes before createCowboy, and startRiding comes before
// whatever needs the rider out of the count-down. The random generator is shared with the game, so
// tests of the pushes set or restore its state themselves. The display tests draw into a view and
// compare pixel colours instead of fields.
class CMiniGame_CowboyTest : public MiniGameFixture
{
protected:
    // The cast is unchecked, so it relies on the factory returning the rodeo for this id. A null
    // result stays null through the cast, which is why callers assert on it before use.
    CMiniGame_Cowboy* createCowboy()
    {
        return static_cast<CMiniGame_Cowboy*>(create(MINIGAME_COWBOY));
    }
    //! Plays until the count-down is over and the rider rides.
    void startRiding(CMiniGame_Cowboy& game)
    {
        // Ends only when the rider leaves the waiting state, so the game must be able to finish
        // its count-down by frames alone. The number of frames spent here is not fixed.
        while (game.m_Hero.m_nState == HERO_STATE_WAIT)
            play(game, 1);
    }
    irr::scene::ISceneManager* scene() { return CIrrDevice::GetSceneManager(); }
};

//! Whether two colours (0xRRGGBB) are within tolerance in every channel.
bool Near(unsigned a, unsigned b, int tolerance)
{
    // One channel out of tolerance is enough to fail. Bits above the lowest 24 are not compared,
    // so alpha plays no part.
    for (int s : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance)
            return false;
    return true;
}
} // namespace

// Checks the scene graph, the start values and the clean-up together. The children of the root are
// counted before the game exists, so that the same number can be demanded after destroy.
TEST_F(CMiniGame_CowboyTest, TheFactoryBuildsTheRodeoOnItsStageWithTheRiderOnTheHorse)
{
    startWithoutSession();
    // A state other than 0, so that the 0 found after creation must have been set by the game.
    CRandom::GetRandom()->SetState(12345);
    const size_t sceneBefore = scene()->getRootSceneNode()->getChildren().size();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetType(), MINIGAME_COWBOY);
    // The fixed seed: whatever the generator held, the rodeo starts it again at 0 (the start draws nothing).
    EXPECT_EQ(CRandom::GetRandom()->GetState(), 0u);
    ASSERT_NE(game->m_pCamera, nullptr);
    EXPECT_EQ(game->m_pCamera->getPosition(), irr::core::vector3df(1000, 600, 0));
    EXPECT_EQ(game->m_pCamera->getTarget(), irr::core::vector3df(0, 400, 0));

    // Every model came from the bundle; the rider rides on the horse's top, scaled to a fifth.
    ASSERT_NE(game->m_Hero.m_pNode, nullptr);
    ASSERT_NE(game->m_HorseTop.m_pNode, nullptr);
    ASSERT_NE(game->m_HorseBase.m_pNode, nullptr);
    ASSERT_NE(game->m_Stage.m_pNode, nullptr);
    EXPECT_EQ(game->m_Hero.m_pNode->getParent(), game->m_HorseTop.m_pNode);
    EXPECT_EQ(game->m_HorseTop.m_pNode->getParent(), scene()->getRootSceneNode());
    EXPECT_EQ(game->m_Hero.m_pNode->getScale(), irr::core::vector3df(0.2f, 0.2f, 0.2f));
    EXPECT_NE(game->m_Stage.m_pNode->getSceneNodeFromName("Plane02"), nullptr);
    ASSERT_NE(game->m_Hero.m_pTimeline, nullptr);
    ASSERT_NE(game->m_Stage.m_pTimeline, nullptr);
    EXPECT_EQ(game->m_Hero.m_pTimeline->getClipCount(), content::CDemoMiniGameCowboy::CLIP_COUNT);
    EXPECT_EQ(game->m_Hero.GetCurrentAnimation(), CMiniGame_Actor_Hero::CLIP_RIDE);
    EXPECT_EQ(game->m_Hero.m_pTimeline->getCurrentClipIndex(), CMiniGame_Actor_Hero::CLIP_RIDE);
    EXPECT_EQ(game->m_Hero.m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(game->m_Hero.m_pOwner, game);
    EXPECT_EQ(game->m_nLevel, 0);
    EXPECT_FLOAT_EQ(game->m_fTimeLeft, 30000.0f);
    ASSERT_NE(game->m_pBonusEmitter, nullptr);
    EXPECT_EQ(game->m_pBonusEmitter->GetCount(), 0);

    // The game's end takes every model (and its camera) out of the scene again.
    EXPECT_GE(scene()->getRootSceneNode()->getChildren().size(), sceneBefore + 4);
    destroy();
    EXPECT_EQ(scene()->getRootSceneNode()->getChildren().size(), sceneBefore);
}

// Plays each clip through the scene alone, without updating the game, so no game step can change
// the clip or the rider's state meanwhile.
TEST_F(CMiniGame_CowboyTest, EachRiderClipMovesTheRider)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    irr::scene::ISceneNode* hand = game->m_Hero.m_pNode->getSceneNodeFromName("Bip01_R_Hand");
    ASSERT_NE(hand, nullptr);
    for (const content::CDemoMiniGameCowboy::SRiderClip& clip : content::CDemoMiniGameCowboy::riderClips())
    {
        SCOPED_TRACE(clip.Index);
        game->m_Hero.SetCurrentAnimation(clip.Index, clip.Loops);
        std::vector<irr::core::vector3df> places;
        // Samples the clip at its start, a quarter, a half and three quarters. The end is left out
        // because a looping clip may be back in its first pose there.
        for (int k = 0; k < 4; ++k)
        {
            scene()->update(k == 0 ? 0.0f : static_cast<float>(clip.Length) / 4.0f, false);
            // The hand lies deep in the rider's skeleton, so the absolute positions are refreshed
            // down the whole tree before one is read.
            scene()->getRootSceneNode()->updateAbsolutePosition(true);
            places.push_back(hand->getAbsolutePosition());
        }
        float moved = 0.0f;
        // Measured from the first pose and not between neighbours, so the greatest reach counts
        // however the movement is spread over the clip.
        for (size_t i = 1; i < places.size(); ++i)
            moved = std::max(moved, places[i].getDistanceFrom(places[0]));
        EXPECT_GT(moved, 2.0f) << "the hand moves within the clip";
    }
}

// Runs the same 120 frames at 28 ms and at 45 ms, which is 3360 ms against 5400 ms of play. The
// angles must still agree exactly, float for float, so no frame time may enter the swing.
TEST_F(CMiniGame_CowboyTest, TheSwingIsCountedPerFrameWhateverTheFrameTime)
{
    startWithoutSession();
    std::vector<float> angles[2];
    const float times[2] = {28.0f, 45.0f};
    for (int run = 0; run < 2; ++run)
    {
        CMiniGame_Cowboy* game = createCowboy();
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 120; ++i)
        {
            game->Update(times[run]);
            angles[run].push_back(game->m_fAngle);
        }
        destroy();
    }
    EXPECT_EQ(angles[0], angles[1]);

    // Level 0: a swing reaches about 0.2 radians and crosses the middle every 40 frames.
    std::vector<int> crossings;
    float widest = 0.0f;
    for (size_t i = 1; i < angles[0].size(); ++i)
    {
        widest = std::max(widest, std::fabs(angles[0][i]));
        // An angle of exactly 0 counts as not positive, so a swing that lands on 0 and goes on is
        // counted as one crossing and not two.
        if ((angles[0][i] > 0.0f) != (angles[0][i - 1] > 0.0f))
            crossings.push_back(static_cast<int>(i));
    }
    // With a speed of 0.02 at the middle and a brake of 0.001 per frame, the swing stops after 20
    // frames, having covered about 0.02 x 20 / 2 = 0.2. The way back takes another 20, hence 40
    // frames between crossings.
    EXPECT_NEAR(widest, 0.2f, 0.02f);
    ASSERT_GE(crossings.size(), 2u);
    for (size_t i = 1; i < crossings.size(); ++i)
        EXPECT_NEAR(crossings[i] - crossings[i - 1], 40, 1);
}

// Foretells each push by making the same draw ahead of the game and then putting the generator
// back.
TEST_F(CMiniGame_CowboyTest, ThePushIsADrawFromSixToTwelveTimesAngleAndSpeed)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    startRiding(*game);
    game->EnterLevel(2); // speed factor 1.3
    for (int i = 0; i < 30; ++i)
    {
        // The draw the game will make, from the generator's state now.
        const irr::u32 state = CRandom::GetRandom()->GetState();
        const int n = CRandom::Random(6, 12);
        // Without this the game would draw the next number and not the one just read. The forecast
        // also needs the push to be the first draw of the frame.
        CRandom::GetRandom()->SetState(state);
        const float side = game->m_Hero.m_fSide;
        game->Update(31.0f);
        ASSERT_GE(n, 6);
        ASSERT_LE(n, 12);
        // The angle is read after the update, so the push must use the angle as it stands at the
        // end of that frame.
        EXPECT_FLOAT_EQ(game->m_Hero.m_fLean, static_cast<float>(n) * game->m_fAngle * 1.3f) << i;
        EXPECT_FLOAT_EQ(game->m_Hero.m_fSide, side - game->m_Hero.m_fLean) << i;
        game->m_Hero.m_fSide = 0.0f; // kept on the seat
    }
}

// Two different seeds are planted before the two runs. As creation sets the generator to 0, both
// runs must give the same side in every frame and last equally long.
TEST_F(CMiniGame_CowboyTest, EveryRodeoDrawsTheSamePushes)
{
    startWithoutSession();
    std::vector<float> sides[2];
    for (int run = 0; run < 2; ++run)
    {
        CRandom::GetRandom()->SetState(run == 0 ? 7u : 99u);
        CMiniGame_Cowboy* game = createCowboy();
        ASSERT_NE(game, nullptr);
        // Relies on the order of the states: waiting must not come after riding in the
        // enumeration. The run stops early if the rider goes on to a later state, such as a fall.
        for (int i = 0; i < 150 && game->m_Hero.m_nState <= HERO_STATE_RIDE; ++i)
        {
            play(*game, 1);
            sides[run].push_back(game->m_Hero.m_fSide);
        }
        destroy();
    }
    EXPECT_EQ(sides[0], sides[1]);
}

// The seat reaches from -82 to 107 with both ends included; 0.01 further is a fall. Only the rider
// is updated, with no lean and a level horse, so the side tested is the side that was set.
TEST_F(CMiniGame_CowboyTest, TheSeatHoldsTheRiderUpToItsEndsAndNotBeyond)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    struct SCase
    {
        float side;
        int state;
        int clip;
    };
    const SCase cases[] = {
        {107.0f, HERO_STATE_RIDE, CMiniGame_Actor_Hero::CLIP_RIDE},
        {-82.0f, HERO_STATE_RIDE, CMiniGame_Actor_Hero::CLIP_RIDE},
        {107.01f, HERO_STATE_FALL_POSITIVE, CMiniGame_Actor_Hero::CLIP_FALL_POSITIVE},
        {-82.01f, HERO_STATE_FALL_NEGATIVE, CMiniGame_Actor_Hero::CLIP_FALL_NEGATIVE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        CMiniGame_Actor_Hero& hero = game->m_Hero;
        // A fall moves the rider's node to the scene root, so each case first hangs it under the
        // horse's top again.
        game->m_HorseTop.m_pNode->addChild(hero.m_pNode);
        hero.SetCurrentAnimation(CMiniGame_Actor_Hero::CLIP_RIDE, true);
        hero.m_nState = HERO_STATE_RIDE;
        hero.m_fHorseAngle = 0.0f;
        hero.m_fLean = 0.0f;
        hero.m_fSide = c.side;
        hero.Update(31.0f);
        EXPECT_EQ(hero.m_nState, c.state);
        EXPECT_EQ(hero.GetCurrentAnimation(), c.clip);
        const bool fell = c.state != HERO_STATE_RIDE;
        EXPECT_EQ(hero.m_pNode->getParent(),
                  fell ? scene()->getRootSceneNode() : game->m_HorseTop.m_pNode);
        // The side is the node's z on the horse. After a fall the node has the root as its parent,
        // so this position no longer applies.
        if (!fell)
            EXPECT_EQ(hero.m_pNode->getPosition(), irr::core::vector3df(0, 150, c.side));
    }
}

// A key moves the side by 10 per frame, altered by 4 times the horse's angle. At 0.1 that is 0.4:
// key 11 gains only 9.6, while key 12 takes 10.4.
TEST_F(CMiniGame_CowboyTest, TheKeysSteerAgainstTheSlope)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    CMiniGame_Actor_Hero& hero = game->m_Hero;
    hero.m_nState = HERO_STATE_RIDE;
    hero.m_fHorseAngle = 0.1f;
    hero.m_fSide = 0.0f;
    keyDown(11);
    keyDown(12); // key 11 wins
    hero.Update(31.0f);
    EXPECT_FLOAT_EQ(hero.m_fSide, 10.0f - 0.4f);
    // Key 12 is still held, so it takes over as soon as key 11 is up: 9.6 - 10.4 = -0.8.
    keyUp(11);
    hero.Update(31.0f);
    EXPECT_FLOAT_EQ(hero.m_fSide, 9.6f - (0.4f + 10.0f));
    keyUp(12);
    // Waiting, the keys do nothing.
    hero.m_nState = HERO_STATE_WAIT;
    keyDown(11);
    hero.Update(31.0f);
    EXPECT_FLOAT_EQ(hero.m_fSide, 9.6f - 10.4f);
}

// Levels 7 and 12 must get the length and factors of level 0, while the level number itself is
// kept as given, not wrapped or cut.
TEST_F(CMiniGame_CowboyTest, LevelsAboveSixPlayAsLevelZero)
{
    struct SCase
    {
        int level;
        float length, swing, speed;
    };
    const SCase cases[] = {{0, 30000, 1.0f, 1.0f}, {1, 35000, 1.3f, 1.0f}, {3, 45000, 1.6f, 1.3f},
                           {6, 60000, 2.0f, 2.0f}, {7, 30000, 1.0f, 1.0f}, {12, 30000, 1.0f, 1.0f}};
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Set beforehand so that the check below proves EnterLevel clears it.
        game->m_Hero.m_bHoldOn = 1;
        game->EnterLevel(c.level);
        EXPECT_EQ(game->m_nLevel, c.level);
        EXPECT_FLOAT_EQ(game->m_fLevelTime, c.length);
        EXPECT_FLOAT_EQ(game->m_fTimeLeft, c.length);
        EXPECT_FLOAT_EQ(game->m_fSwing, c.swing);
        EXPECT_FLOAT_EQ(game->m_fSpeed, c.speed);
        EXPECT_EQ(game->m_Hero.m_bHoldOn, 0);
    }
}

// The factors change as soon as half, and then a quarter, of the level's time is left, but the
// running swing takes them over only when it next passes the middle.
TEST_F(CMiniGame_CowboyTest, LateInALevelTheSwingSpeedsUpAtTheNextCrossing)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    startRiding(*game);
    game->EnterLevel(3); // 45000 ms, swing 1.6, speed 1.3
    struct SCase
    {
        float timeLeft;
        float factor;
        int holdOn;
    };
    // Each pair lies just either side of a limit once 30 ms are taken off: 22531 leaves 22501,
    // above half, and 22529 leaves 22499, below it. Likewise 11281 leaves 11251 and 11279 leaves
    // 11249.
    const SCase cases[] = {{22531.0f, 1.0f, 0}, {22529.0f, 1.2f, 1}, {11281.0f, 1.2f, 1}, {11279.0f, 1.5f, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.timeLeft);
        // Puts the factors back to the level's own, so that no case starts from the speed-up of
        // the one before. The last case leaves the 1.5 factor standing for the part below.
        game->EnterLevel(3);
        game->m_fTimeLeft = c.timeLeft;
        game->UpdateLevel(30.0f); // half is 22500, a quarter 11250
        EXPECT_FLOAT_EQ(game->m_fSwing, 1.6f * c.factor);
        EXPECT_FLOAT_EQ(game->m_fSpeed, 1.3f * c.factor);
        EXPECT_EQ(game->m_Hero.m_bHoldOn, c.holdOn);
    }
    // The faster swing starts at the next middle crossing, not before: until then the swing keeps its brake.
    const float brakeBefore = game->m_fAngleBrake;
    bool crossed = false;
    for (int i = 0; i < 200 && !crossed; ++i)
    {
        const float before = game->m_fAngle;
        // The pushes would add up over the frames and could throw the rider off before the
        // crossing comes.
        game->m_Hero.m_fSide = 0.0f;
        // One millisecond a frame is enough because the swing counts frames. The 200 frames use
        // only 200 ms, so the level cannot run out meanwhile.
        game->Update(1.0f);
        crossed = (before > 0.0f) != (game->m_fAngle > 0.0f);
        if (!crossed)
            ASSERT_FLOAT_EQ(game->m_fAngleBrake, brakeBefore) << i;
    }
    ASSERT_TRUE(crossed);
    // The factor 1.5 still applies once after all these updates, so it is taken from the level's
    // values and not multiplied in again each frame. Here the speed is 0.0936 and the brake
    // 0.009126, which stops the swing after about 10 frames, at a reach of about 0.48.
    EXPECT_FLOAT_EQ(std::fabs(game->m_fAngleSpeed), 0.02f * (1.6f * 1.5f) * (1.3f * 1.5f));
    EXPECT_FLOAT_EQ(game->m_fAngleBrake, 0.02f * (1.6f * 1.5f) * (1.3f * 1.5f) * (1.3f * 1.5f) / 20.0f);
    // Holding on, the rider plays the hold-on clip.
    EXPECT_EQ(game->m_Hero.GetCurrentAnimation(), CMiniGame_Actor_Hero::CLIP_HOLD_ON);
}

// Follows a fall from leaving the seat to the report. IsGameOver is not a plain query: each call
// after the end uses up one step of the delay, and the report is written when it turns true.
TEST_F(CMiniGame_CowboyTest, AFallEndsTheGameFortyFramesLaterWithTheLevelsReport)
{
    CGameMiniGame* miniGame = startWithSession(MINIGAME_COWBOY);
    ASSERT_NE(miniGame, nullptr);
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    startRiding(*game);
    game->EnterLevel(3);
    game->m_Hero.m_fSide = 200.0f;
    // The fall plays to its end, then the rider is down and the game counts 40 frames.
    for (int i = 0; i < 200 && !game->m_bOver; ++i)
        play(*game, 1);
    ASSERT_TRUE(game->m_bOver);
    EXPECT_EQ(game->m_Hero.m_nState, HERO_STATE_DOWN);
    // The wait is still full, so playing frames has not used any of it; only the polls below do.
    EXPECT_EQ(game->m_nOverWait, CMiniGame_Cowboy::OVER_DELAY);
    for (int i = 0; i < CMiniGame_Cowboy::OVER_DELAY; ++i)
        ASSERT_FALSE(game->IsGameOver()) << i;
    EXPECT_TRUE(game->IsGameOver());
    const int* report = miniGame->ReportMiniGame();
    EXPECT_EQ(report[0], 3);
    EXPECT_EQ(report[1], 7);
    EXPECT_EQ(report[2], 30);
    // Polled again (as while paused), it stays over and reports the same.
    miniGame->SetReprotInfo(-1, -1, -1);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(report[0], 3);
    EXPECT_EQ(report[1], 7);
    EXPECT_EQ(report[2], 30);
}

// With no session there is nobody to report to, and the end must be reached all the same. The poll
// in the loop's condition runs the delay down; the 400 frames only keep a failing test from
// running for ever.
TEST_F(CMiniGame_CowboyTest, WithoutASessionTheGameStillEnds)
{
    startWithoutSession();
    ASSERT_EQ(session(), nullptr);
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    startRiding(*game);
    game->m_Hero.m_fSide = -300.0f;
    int frames = 0;
    while (!game->IsGameOver() && frames < 400)
    {
        play(*game, 1);
        ++frames;
    }
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(game->m_Hero.GetCurrentAnimation(), CMiniGame_Actor_Hero::CLIP_FALL_NEGATIVE);
}

// In a story run the end of level 0 finishes the game, where an ordinary run would go on to level
// 1. So the level stays 0, no level-up starts, and the same delay runs before the report.
TEST_F(CMiniGame_CowboyTest, AStoryRunEndsWhenTheFirstLevelsTimeRunsOut)
{
    CGameMiniGame* miniGame = startWithSession(MINIGAME_COWBOY, true);
    ASSERT_NE(miniGame, nullptr);
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    startRiding(*game);
    game->m_fTimeLeft = 40.0f;
    game->m_Hero.m_fSide = 0.0f;
    play(*game, 2);
    EXPECT_TRUE(game->m_bOver);
    EXPECT_EQ(game->m_nLevel, 0);
    EXPECT_EQ(miniGame->GetLevelUpStarts(), 0);
    int polls = 0;
    // Counts the polls that answer no. The one that answers yes is not counted, so the total
    // equals the delay exactly.
    while (!game->IsGameOver())
        ++polls;
    EXPECT_EQ(polls, CMiniGame_Cowboy::OVER_DELAY);
    EXPECT_EQ(miniGame->ReportMiniGame()[0], 0);
    EXPECT_EQ(miniGame->ReportMiniGame()[1], 7);
    EXPECT_EQ(miniGame->ReportMiniGame()[2], 0);
}

// When the time runs out, the next level's values are loaded at once, with its full 35000 ms, and
// the rider then waits 1000 ms. In that pause the side moves 10 a frame towards the middle.
TEST_F(CMiniGame_CowboyTest, ALevelsEndPausesAndSlidesTheRiderBackWithoutPushing)
{
    CGameMiniGame* miniGame = startWithSession(MINIGAME_COWBOY);
    ASSERT_NE(miniGame, nullptr);
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    startRiding(*game);
    game->m_fTimeLeft = 10.0f;
    game->m_Hero.m_fSide = 0.0f;
    play(*game, 1);
    ASSERT_EQ(game->m_Hero.m_nState, HERO_STATE_LEVEL_UP);
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_FLOAT_EQ(game->m_fTimeLeft, 35000.0f);
    EXPECT_FLOAT_EQ(game->m_fPauseLeft, 1000.0f);
    EXPECT_EQ(miniGame->GetLevelUpStarts(), 1);
    game->m_Hero.m_fSide = 25.0f;
    const irr::u32 state = CRandom::GetRandom()->GetState();
    play(*game, 1);
    EXPECT_FLOAT_EQ(game->m_Hero.m_fSide, 15.0f);
    EXPECT_FLOAT_EQ(game->m_Hero.m_fLean, 0.0f);
    EXPECT_EQ(CRandom::GetRandom()->GetState(), state) << "no push is drawn in the pause";
    // From 15 the side goes to 5 and then to 0; a full second step would have taken it to -5.
    play(*game, 2);
    EXPECT_FLOAT_EQ(game->m_Hero.m_fSide, 0.0f) << "not past the middle";
    // 1000 ms of pause, then riding again.
    play(*game, 30);
    EXPECT_EQ(game->m_Hero.m_nState, HERO_STATE_RIDE);
    EXPECT_FLOAT_EQ(game->m_fPauseLeft, 0.0f);
}

TEST_F(CMiniGame_CowboyTest, TheMarkerFollowsTheSideWithinTheBar)
{
    struct SCase
    {
        float side;
        int x;
    };
    // (side + 82) x 320 / -189 + 692, kept within 377..697.
    const SCase cases[] = {{-82.0f, 692}, {107.0f, 377}, {0.0f, 553}, {-90.0f, 697}, {50.0f, 468}};
    for (const SCase& c : cases)
        EXPECT_EQ(CMiniGame_Cowboy::MarkerX(c.side), c.x) << c.side;
}

// Checks where the painter stops and, by colour, which figure stands where. The 65 splits into 1
// minute and 5 seconds.
TEST_F(CMiniGame_CowboyTest, TheClockShowsSixtyFiveSecondsAsOneColonFive)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    int end = 0;
    // Drawn on plain black, so that a pixel in a figure's colour can only come from the painter.
    draw2D(0xFF000000u, [&] { end = game->PaintNumber(65, 100, 100, 0, true, false); });
    EXPECT_EQ(end, 142) << "a digit, the colon's step and a digit, 14 units each";
    // Each digit shows in its own colour where it stands; no zero is painted.
    auto seen = [&](int frame, int x0, int x1)
    {
        const unsigned colour = content::CDemoHud::frameColour(4, frame) & 0xFFFFFFu;
        int count = 0;
        for (int x = pixel(x0); x < pixel(x1); ++x)
            for (int y = pixel(98); y < pixel(114); ++y)
                count += Near(view().at(x, y), colour, 6);
        return count;
    };
    EXPECT_GT(seen(95, 104, 114), 4) << "the 1, four units right";
    EXPECT_GT(seen(76, 121, 131), 2) << "the colon, 7 right of the minutes";
    EXPECT_GT(seen(99, 130, 140), 4) << "the 5, two units right";
    EXPECT_EQ(seen(94, 90, 150), 0) << "no leading zero";
    EXPECT_EQ(seen(99, 100, 128), 0) << "the 5 stands after the colon";
}

// Draws the whole game several times and changes one thing in between, so that a difference in the
// picture can be put down to that change.
TEST_F(CMiniGame_CowboyTest, TheDisplayShowsTheSceneTheBalanceBarAndItsMarker)
{
    startWithoutSession();
    CMiniGame_Cowboy* game = createCowboy();
    ASSERT_NE(game, nullptr);
    // During the count-down there is no bar.
    draw(*game);
    const unsigned barSpot = view().at(pixel(240), pixel(311));
    startRiding(*game);
    game->m_Hero.m_fSide = 0.0f;
    draw(*game);
    // The bar's picture lies from 77 to 407 across; its middle (the seat's middle, x 253) is green.
    const unsigned middle = view().at(pixel(253), pixel(308));
    EXPECT_NE(middle, barSpot);
    EXPECT_GT((middle >> 8) & 0xFF, 150u) << std::hex << middle;
    // The red channel is read without a mask, so this needs pixels with nothing set above the
    // lowest 24 bits.
    EXPECT_LT(middle >> 16, 120u) << std::hex << middle;
    // Its ends are red.
    const unsigned end = view().at(pixel(82), pixel(308));
    EXPECT_GT(end >> 16, 180u) << std::hex << end;
    // The marker stands under the bar where the side puts it, and moves with it.
    const unsigned marker = content::CDemoHud::frameColour(0, 27) & 0xFFFFFFu;
    // The marker is painted 300 left of what MarkerX returns: a side of 0 gives 553, so it is
    // looked for from 253, the bar's middle. Only a strip 10 units wide is searched.
    auto markerAt = [&](int x)
    {
        int count = 0;
        for (int px = pixel(x - 300); px < pixel(x - 290); ++px)
            for (int py = pixel(318); py < pixel(324); ++py)
                count += Near(view().at(px, py), marker, 8);
        return count;
    };
    EXPECT_GT(markerAt(CMiniGame_Cowboy::MarkerX(0.0f)), 3);
    game->m_Hero.m_fSide = -80.0f;
    draw(*game);
    EXPECT_GT(markerAt(CMiniGame_Cowboy::MarkerX(-80.0f)), 3);
    // For -80 MarkerX gives 688, so the new strip starts at 388, far from the old one at 253. A
    // marker left behind would show here.
    EXPECT_EQ(markerAt(CMiniGame_Cowboy::MarkerX(0.0f)), 0);

    // The rocking horse stands lit in the middle of the picture: hiding it changes what is seen there.
    const int cx = CMenuScreenView::WIDTH / 2, cy = 630; // about (0, 110, 0), the horse's back
    const unsigned withHorse = view().at(cx, cy);
    // Hiding the top also hides the rider, who is its child.
    game->m_HorseTop.m_pNode->setVisible(false);
    game->m_HorseBase.m_pNode->setVisible(false);
    draw(*game);
    EXPECT_NE(view().at(cx, cy), withHorse);
    EXPECT_GT(((withHorse >> 16) & 0xFF) + ((withHorse >> 8) & 0xFF) + (withHorse & 0xFF), 60u)
        << "lit, not black: " << std::hex << withHorse;
}
