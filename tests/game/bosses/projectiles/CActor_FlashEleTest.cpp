// Lightning bolts made through the actor manager on the projectile stage with the real hero, in both frame modes: a
// strike at the hero waits, warns over where he stood when the warning began and falls there, splashing and sounding
// once where it meets the ground and hurting a hero who stayed; without ground below it neither splashes nor sounds
// but still hurts; ring bolts hurt within 300 horizontally at any height, 4 thick at their first strike and 5 after;
// another type keeps the state; a pause freezes them; another actor cuts a strike short; the foot moves out from a
// centre.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

namespace
{

using ele_stage::CEleStage;
using irr::core::vector3df;

CActor_FlashEle* FlashMake(CEleStage& s)
{
    return dynamic_cast<CActor_FlashEle*>(s.Actors()->CreateTempActor(10001));
}

//! Updates until a timer of whole frames passes ms: ms / frame + 1.
int FlashPast(int ms, int frame)
{
    return ms / frame + 1;
}

//! Falling updates until the head, sinking 600 a 1/15 s (270 a 30 ms frame, 540 a 60 ms frame), has passed below
//! the target from `above` over it: the strike ends in the update that starts below the target, the (k)th with
//! above - step (k - 1) < 0.
int FlashFallUpdates(float above, int frame)
{
    const float step = 600.0f * static_cast<float>(frame) / 66.666664f;
    int k = 1;
    while (above - step * static_cast<float>(k - 1) >= 0.0f)
        ++k;
    return k;
}

bool FlashShown(const SSfx3DSprite* sprite)
{
    return sprite && sprite->m_pNode && sprite->m_pNode->isVisible();
}

TEST(CActor_FlashEleTest, AStrikeAtTheHeroFallsWhereHeStoodWhenItsWarningBegan)
{
    struct SCase
    {
        const char* What;
        bool Stays; //!< else he steps 600 away once the warning has begun
    };
    const SCase cases[] = {{"he stays on the mark", true}, {"he leaves the mark", false}};
    const vector3df mark(300.0f, 0.0f, -600.0f);
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            const int ms = s.FrameMs();
            s.Script(vector3df(-500.0f, 0.0f, -600.0f), 0);
            CActor_FlashEle* bolt = FlashMake(s);
            ASSERT_NE(bolt, nullptr);
            bolt->Active_Init(vector3df(0, 5000, 0), vector3df(), 1000.0f, 1000.0f, CActor_FlashEle::FLASH_AT_HERO);
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WAIT);
            // Waiting 1000 ms: the warning starts in the update whose timer passes it (1020 ms in both modes).
            s.Steps(FlashPast(1000, ms) - 1);
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WAIT);
            s.Script(mark, 0);
            s.Step();
            ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WARN);
            EXPECT_EQ(bolt->m_vTarget, mark);
            EXPECT_EQ(bolt->m_vHead, mark + vector3df(0.0f, 4000.0f, 0.0f));
            EXPECT_FLOAT_EQ(bolt->m_fLength, 5.0f);
            // The warning mark lies on the ground below the head, the bolt not yet shown.
            ASSERT_TRUE(FlashShown(bolt->m_pHint));
            EXPECT_EQ(bolt->m_pHint->m_pNode->getPosition(), mark);
            EXPECT_FALSE(FlashShown(bolt->m_pBolt));
            if (!c.Stays)
                s.Script(mark + vector3df(600.0f, 0.0f, 0.0f), 0);
            s.Steps(FlashPast(1000, ms) - 1);
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WARN);
            s.Step();
            ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
            // Shown at the head, 4 thick and 5 x 800 long, its +z turned straight down.
            ASSERT_TRUE(FlashShown(bolt->m_pBolt));
            irr::scene::ISceneNode* node = bolt->m_pBolt->m_pNode;
            EXPECT_EQ(node->getScale(), vector3df(4.0f, 4.0f, 5.0f));
            const vector3df down = node->getRotation() * vector3df(0.0f, 0.0f, 1.0f);
            EXPECT_NEAR(down.Y, -1.0f, 1e-5f);
            EXPECT_EQ(ele_stage::CountHeard(448), 0);
            // Its first fall reaches the ground at once (its lower end at the mark): the splash, the sound, the blow.
            s.Step();
            EXPECT_NEAR(bolt->m_vHead.Y, 4000.0f - 600.0f * static_cast<float>(ms) / 66.666664f, 1e-2f);
            EXPECT_EQ(bolt->m_bGroundEffect, 1);
            EXPECT_TRUE(FlashShown(bolt->m_pGround));
            EXPECT_EQ(bolt->m_pGround->m_pNode->getPosition(), mark);
            EXPECT_EQ(ele_stage::CountHeard(448), 1);
            EXPECT_EQ(s.hero->m_nHP, c.Stays ? 90 : 100);
            // The strike is over in the falling update that starts below the mark: all hidden, done.
            const int falls = FlashFallUpdates(4000.0f, ms);
            s.Steps(falls - 2);
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
            s.Step();
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_DONE);
            for (const SSfx3DSprite* sprite : {bolt->m_pHint, bolt->m_pBolt, bolt->m_pGround})
                EXPECT_FALSE(FlashShown(sprite));
            EXPECT_EQ(ele_stage::CountHeard(448), 1);
            EXPECT_TRUE(bolt->IsActivate()) << "ready for a new set-up";
        }
}

TEST(CActor_FlashEleTest, WithoutGroundBelowItNeitherSplashesNorSoundsButStillStrikes)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        // Far beyond the stage, where nothing lies below; the hero is put there every frame.
        const vector3df mark(9000.0f, 0.0f, 9000.0f);
        s.Script(mark, 0);
        CActor_FlashEle* bolt = FlashMake(s);
        ASSERT_NE(bolt, nullptr);
        bolt->Active_Init(vector3df(), vector3df(), 0.0f, 0.0f, CActor_FlashEle::FLASH_AT_HERO);
        s.Step(); // the wait of 0 is passed: warning
        ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WARN);
        EXPECT_EQ(bolt->m_pHint->m_pNode->getPosition(), mark) << "the mark stands at the target";
        s.Step(); // falling
        ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
        s.Step();
        EXPECT_EQ(bolt->m_bGroundEffect, 0);
        EXPECT_FALSE(FlashShown(bolt->m_pGround));
        EXPECT_EQ(s.hero->m_nHP, 90);
        s.Steps(FlashFallUpdates(4000.0f, s.FrameMs()));
        EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_DONE);
        EXPECT_EQ(ele_stage::CountHeard(448), 0);
    }
}

TEST(CActor_FlashEleTest, ARingBoltHurtsAHeroWithin300AtAnyHeight)
{
    struct SCase
    {
        const char* What;
        vector3df Offset; //!< the hero from the struck point
        bool Hit;
    };
    const SCase cases[] = {
        {"250 aside", {250.0f, 0.0f, 0.0f}, true},
        {"2000 above, 290 aside", {0.0f, 2000.0f, 290.0f}, true},
        {"212 and 212 aside (299.8)", {212.0f, 0.0f, 212.0f}, true},
        {"300 aside", {300.0f, 0.0f, 0.0f}, false},
        {"350 aside", {0.0f, 0.0f, 350.0f}, false},
    };
    const vector3df target(-300.0f, 0.0f, 300.0f);
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.Script(target + c.Offset, 0);
            CActor_FlashEle* bolt = FlashMake(s);
            ASSERT_NE(bolt, nullptr);
            bolt->Active_Init(target + vector3df(0.0f, 2000.0f, 0.0f), target, 500.0f, 0.0f,
                              CActor_FlashEle::FLASH_RING);
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_READY);
            bolt->EnterState(CActor_FlashEle::FLASH_WARN);
            s.Step(); // a warning of 0 ends in its first update
            ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
            s.Step();
            EXPECT_EQ(s.hero->m_nHP, c.Hit ? 70 : 100);
            EXPECT_EQ(ele_stage::CountHeard(448), 0) << "ring bolts strike without the sound";
        }
}

TEST(CActor_FlashEleTest, ARingBoltIsFourThickAtItsFirstStrikeAndFiveAfter)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Script(vector3df(0.0f, 0.0f, -1800.0f), 0);
        CActor_FlashEle* bolt = FlashMake(s);
        ASSERT_NE(bolt, nullptr);
        const vector3df target(1500.0f, 0.0f, 1500.0f);
        struct SStrike
        {
            bool SetUpFirst;
            float Thickness;
        };
        // Set up, strike, strike again; set up again and strike.
        const SStrike strikes[] = {{true, 4.0f}, {false, 5.0f}, {false, 5.0f}, {true, 4.0f}};
        for (const SStrike& strike : strikes)
        {
            if (strike.SetUpFirst)
                bolt->Active_Init(target + vector3df(0.0f, 2000.0f, 0.0f), target, 0.0f, 0.0f,
                                  CActor_FlashEle::FLASH_RING);
            else
                bolt->ResetFootAnimPos(vector3df(), target.getLength());
            bolt->EnterState(CActor_FlashEle::FLASH_WARN);
            s.Step();
            ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
            // 2000 over 800: 2.5 long.
            EXPECT_EQ(bolt->m_pBolt->m_pNode->getScale(), vector3df(strike.Thickness, strike.Thickness, 2.5f));
            s.Steps(FlashFallUpdates(2000.0f, s.FrameMs()));
            ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_READY);
        }
    }
}

TEST(CActor_FlashEleTest, AnotherTypeStoresItsValuesAndKeepsTheState)
{
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_FlashEle* bolt = FlashMake(s);
    ASSERT_NE(bolt, nullptr);
    bolt->Active_Init(vector3df(0, 2000, 0), vector3df(), 500.0f, 500.0f, CActor_FlashEle::FLASH_RING);
    ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_READY);
    bolt->Active_Init(vector3df(1, 2, 3), vector3df(4, 5, 6), 70.0f, 80.0f, 7);
    EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_READY);
    EXPECT_EQ(bolt->m_nFlashType, 7);
    EXPECT_EQ(bolt->m_vHead, vector3df(1, 2, 3));
    EXPECT_EQ(bolt->m_vTarget, vector3df(4, 5, 6));
    EXPECT_EQ(bolt->m_fWait, 70.0f);
    EXPECT_EQ(bolt->m_fDuration, 80.0f);
    // A rising bolt starts 200 below its head and climbs 100 a 1/15 s (45 a 30 ms frame) until above its target,
    // hurting nothing: from 0 - 200 to above 100 takes 7 updates (7 x 45 = 315 > 300).
    s.Script(vector3df(), 0);
    bolt->Active_Init(vector3df(), vector3df(0.0f, 100.0f, 0.0f), 0.0f, 0.0f, CActor_FlashEle::FLASH_RISING);
    EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_RISE);
    EXPECT_EQ(bolt->m_vHead.Y, -200.0f);
    EXPECT_EQ(bolt->m_pBolt->m_pNode->getScale(), vector3df(3.0f, 1.0f, 3.0f));
    s.Steps(6);
    EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_RISE);
    s.Step();
    EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_DONE);
    EXPECT_EQ(s.hero->m_nHP, 100);
}

TEST(CActor_FlashEleTest, WhileThePlayIsPausedNoBoltAdvances)
{
    // The play session of a game of its own (no engine device: the session holds no driver past the test).
    for (int frame : {30, 60})
    {
        SCOPED_TRACE(frame);
        CGame game;
        game.EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        CGamePlay* play = game.GetGamePlay();
        ASSERT_NE(play, nullptr);
        CActor_FlashEle bolt;
        bolt.InitForTemp();
        bolt.m_fFrameTime = static_cast<float>(frame);
        bolt.Active_Init(vector3df(), vector3df(), 1000.0f, 1000.0f, CActor_FlashEle::FLASH_AT_HERO);
        for (int i = 0; i < 3; ++i)
            bolt.Update();
        const float timer = 3.0f * static_cast<float>(frame);
        EXPECT_EQ(bolt.m_fTimer, timer);
        play->SetPaused(true);
        for (int i = 0; i < 40; ++i)
            bolt.Update();
        EXPECT_EQ(bolt.m_fTimer, timer);
        EXPECT_EQ(bolt.GetState(), CActor_FlashEle::FLASH_WAIT);
        play->SetPaused(false);
        bolt.Update();
        EXPECT_EQ(bolt.m_fTimer, timer + static_cast<float>(frame));
    }
}

TEST(CActor_FlashEleTest, AStrikeCutShortVanishesAndStrikesNoMore)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df mark(0.0f, 0.0f, 600.0f);
        s.Script(mark, 0);
        CActor_FlashEle* bolt = FlashMake(s);
        ASSERT_NE(bolt, nullptr);
        bolt->Active_Init(vector3df(), vector3df(), 0.0f, 0.0f, CActor_FlashEle::FLASH_AT_HERO);
        s.Steps(3); // wait, warn, first fall: a blow
        ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
        EXPECT_EQ(s.hero->m_nHP, 90);
        bolt->EnterState(CActor_FlashEle::FLASH_DONE);
        for (const SSfx3DSprite* sprite : {bolt->m_pHint, bolt->m_pBolt, bolt->m_pGround})
            EXPECT_FALSE(FlashShown(sprite));
        // He could be hit again now, and stands on the mark: nothing strikes.
        s.hero->m_nInvincible = 0;
        s.hero->SetState(HERO_STATE_WAIT, 0, 0);
        s.Steps(5);
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_DONE);
    }
}

TEST(CActor_FlashEleTest, TheFootMovesOutFromTheCentreAtItsHeight)
{
    struct SCase
    {
        const char* What;
        vector3df Target;
        float Distance;
        vector3df Want;
    };
    const vector3df centre(100.0f, 50.0f, -200.0f);
    const SCase cases[] = {
        // (300, 400) aside of the centre is the direction (0.6, 0.8): 1000 out is (600, 800).
        {"aside and above", centre + vector3df(300.0f, 70.0f, 400.0f), 1000.0f, centre + vector3df(600, 0, 800)},
        {"aside and below", centre + vector3df(0.0f, -300.0f, -50.0f), 400.0f, centre + vector3df(0, 0, -400)},
        {"straight above", centre + vector3df(0.0f, 900.0f, 0.0f), 1000.0f, centre},
    };
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_FlashEle* bolt = FlashMake(s);
    ASSERT_NE(bolt, nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        bolt->m_vTarget = c.Target;
        bolt->ResetFootAnimPos(centre, c.Distance);
        EXPECT_NEAR(bolt->m_vTarget.X, c.Want.X, 1e-3f);
        EXPECT_NEAR(bolt->m_vTarget.Y, c.Want.Y, 1e-3f);
        EXPECT_NEAR(bolt->m_vTarget.Z, c.Want.Z, 1e-3f);
        EXPECT_EQ(bolt->m_vHead, bolt->m_vTarget + vector3df(0.0f, 2000.0f, 0.0f));
    }
}

} // namespace
