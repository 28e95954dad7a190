// The hero on balance sections of the camera's route: stepping onto a beam or a ledge, the lean and its fall, steps
// shrinking with the lean, the ends of a section, shuffling, hanging, the hop, hits, and routes that end too soon.
#include "tests/game/hero/BalanceStage.h"

#include <gtest/gtest.h>

#include "game/flow/SettingsLayout.h"

#include <cmath>
#include <cstdlib>

using namespace hero_test;

namespace
{
// Scales per-frame amounts to the length of a frame: 30 ms in mode 1 gives 0.45 and 60 ms in mode
// 0 gives 0.9. A lean push of 500 so becomes 225 or 450 a frame, and a beam step of 40 becomes 18
// or 36.
float TimeFactor(int mode)
{
    return (mode == 1 ? 30.0f : 60.0f) / 66.666664f;
}

// Facing 0 looks along the beam towards falling z, which is why the tests measure a forward step
// as the old z minus the new one. The default z of -800 lies between two flagged nodes, so a
// standing hero steps on without walking to a node first.
SBalanceStageOptions Beam(int mode, int z = -800, int facing = 0)
{
    SBalanceStageOptions o;
    o.Mode = mode;
    o.Z = z;
    o.Facing = facing;
    return o;
}

// The ledge runs along x instead of z, so a step to the right raises x. The default start of -500
// leaves room to shuffle both ways before either end near -1000 or 1000.
SBalanceStageOptions Ledge(int mode, int x = -500)
{
    SBalanceStageOptions o;
    o.Mode = mode;
    o.Route = ROUTE_LEDGE;
    o.X = x;
    o.Z = LEDGE_Z;
    o.Facing = 0x4000; // along the ledge, from its first node to its last
    return o;
}

//! The sounds the hero played in its current frame.
std::vector<int> SoundsThisFrame(const CTestHero* hero)
{
    // The hero logs pairs of frame number and sound id. Filtering by his current frame tells a
    // sound started by the last step from the same sound played earlier, so call this right after
    // the frame in question.
    std::vector<int> ids;
    for (const auto& p : hero->m_Played)
        if (p.first == hero->m_nFrame)
            ids.push_back(p.second);
    return ids;
}

bool PlayedThisFrame(const CTestHero* hero, int id)
{
    for (int s : SoundsThisFrame(hero))
        if (s == id)
            return true;
    return false;
}
} // namespace

TEST(CActor_HeroBalanceTest, StandingOnABeamBetweenFlaggedNodesStepsOntoItAtOnce)
{
    CBalanceStage s(Beam(1));
    ASSERT_TRUE(s.stage.m_bLoaded);
    ASSERT_TRUE(s.m_bRouteLoaded);
    CTestHero* hero = s.stage.hero;
    // The camera must already stand on the section's first node, because the hero's from and to
    // nodes are compared with the camera's current and next ones further down.
    ASSERT_EQ(s.camera.m_pCurNode, s.camera.m_Routes[0].pFirst->pNext);
    EXPECT_EQ(hero->m_vPos.Y, 1000.0f);
    EXPECT_EQ(s.stage.m_Game.GetSettingInt(SETTING_MEET_BALANCE), 0);

    // One frame with no key is enough for a standing hero. It also records the first meeting with
    // a balance section, both on the hero and in the settings, which is why the setting is checked
    // for 0 beforehand.
    s.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_BALANCE);
    EXPECT_EQ(hero->m_nSubState, 1);
    EXPECT_EQ(hero->m_nBalanceKind, 0);
    EXPECT_EQ(hero->m_bBalanceMet, 1);
    EXPECT_EQ(s.stage.m_Game.GetSettingInt(SETTING_MEET_BALANCE), 1);
    EXPECT_EQ(hero->m_pBalanceFrom, s.camera.m_pCurNode);
    EXPECT_EQ(hero->m_pBalanceTo, s.camera.m_pNextNode);
    EXPECT_EQ(hero->m_nCurAnim, 57);
    EXPECT_EQ(hero->m_nLean, 0);
    // The target is drawn at entry, so only its range can be checked: its size lies between 4096
    // and 8192, on either side, while the lean itself starts from 0.
    EXPECT_GE(std::abs(hero->m_nLeanTarget), 4096);
    EXPECT_LE(std::abs(hero->m_nLeanTarget), 8192);
    EXPECT_EQ(hero->m_bForward, 1);
    EXPECT_EQ(hero->m_vBalanceEntry, irr::core::vector3df(0, 1000, -800));

    // Already on the entry point: on the beam the next frame.
    s.Frame();
    EXPECT_EQ(hero->m_nSubState, 4);
    EXPECT_EQ(hero->m_vPos, irr::core::vector3df(0, 1000, -800));
}

TEST(CActor_HeroBalanceTest, ARunningHeroStepsOnOnlyWithin200OfAFlaggedNodeAhead)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CBalanceStage s(Beam(mode, 1500));
        CTestHero* hero = s.stage.hero;
        _CameraWayPointNode* first = s.camera.m_Routes[0].pFirst;
        ASSERT_EQ(s.camera.m_pCurNode, first);
        s.Frame({KEY_UP});
        ASSERT_EQ(hero->m_nState, HERO_STATE_RUN);
        // Keeps the position from before the last step. Together with the position after it this
        // brackets the entry: more than 200 away in the frame before, at most 200 in the frame
        // that changed the state.
        float before = hero->m_vPos.Z;
        for (int i = 0; i < 200 && hero->m_nState == HERO_STATE_RUN; ++i)
        {
            before = hero->m_vPos.Z;
            s.Frame();
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_BALANCE);
        // Entered in the frame that brought it within 200 of the beam's first node.
        EXPECT_GT(before, 200.0f);
        EXPECT_LE(hero->m_vPos.Z, 200.0f);
        EXPECT_EQ(hero->m_pBalanceFrom, first->pNext);
        EXPECT_EQ(hero->m_pBalanceTo, first->pNext->pNext);
        // Before the section: it walks 10 a frame to its first node, then 15 past it.
        EXPECT_EQ(hero->m_vBalanceEntry, first->pNext->vPos);
        s.Release({KEY_UP});
        const float z = hero->m_vPos.Z;
        s.Frame();
        // Within 10 of the node the next step would reach it instead of covering a full 10, so the
        // exact step is checked only from farther out.
        if (z > 10.0f)
        {
            EXPECT_NEAR(hero->m_vPos.Z, z - 10.0f, 1e-3f);
        }
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4, 40));
        EXPECT_NEAR(hero->m_vPos.Z, -15.0f, 1e-3f);
        EXPECT_EQ(hero->m_fSpeed, 0.0f);
    }
}

TEST(CActor_HeroBalanceTest, LeaningLeftToTheLimitFallsAfter30FramesThereThenDies)
{
    // Push is the lean gained per frame and AtLimit the first frame at the limit. In mode 1, 36
    // pushes of 225 give 8100 and the 37th would give 8325, cut to 8192; in mode 0, 18 pushes of
    // 450 give 8100 and the 19th is cut.
    struct SCase
    {
        int Mode, Push, AtLimit;
    };
    // 225 or 450 a press-frame reaches -8192 in the 37th or 19th frame; the 31st frame there falls.
    for (const SCase& c : {SCase{1, 225, 37}, SCase{0, 450, 19}})
    {
        SCOPED_TRACE(c.Mode);
        CBalanceStage s(Beam(c.Mode));
        CTestHero* hero = s.stage.hero;
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
        EXPECT_EQ(static_cast<int>(500.0f * TimeFactor(c.Mode)), c.Push);
        // The last pass has the hold count at 30 with the hero still balancing, and the frame
        // after the loop makes him fall. The hold counts frames, not time, so it lasts 900 ms in
        // mode 1 but 1800 ms in mode 0.
        for (int k = 1; k < c.AtLimit + 30; ++k)
        {
            // The key is pressed in the first frame only and stays down until it is released, so
            // the later frames push the lean without naming it again.
            s.Frame(k == 1 ? std::initializer_list<int>{KEY_LEFT} : std::initializer_list<int>{});
            ASSERT_EQ(hero->m_nSubState, 4) << k;
            EXPECT_EQ(hero->m_nLean, std::max(-c.Push * k, -8192)) << k;
            if (k >= c.AtLimit)
            {
                EXPECT_EQ(hero->m_nLeanTarget, -8192);
                EXPECT_EQ(hero->m_nLeanHold, k - c.AtLimit + 1);
            }
        }
        s.Frame();
        EXPECT_EQ(hero->m_nSubState, 6);
        EXPECT_EQ(hero->m_nCurAnim, 63);
        // The fall lands on the floor 1000 below and dies with no hit points left in either place.
        ASSERT_TRUE(s.RunUntil(HERO_STATE_DIE, -1, 40));
        // Hit points are kept twice, in the member and in property 0, and the fall has to empty
        // both or the two would disagree about whether he is alive.
        EXPECT_EQ(hero->m_nHP, 0);
        EXPECT_EQ(hero->PROPERTY_GET(0), 0);
        EXPECT_EQ(hero->m_vPos.Y, 0.0f);
        EXPECT_EQ(hero->m_nCurAnim, 8);
    }
}

TEST(CActor_HeroBalanceTest, ABeamFallWithNoLifeLeftOpensTheGameOverAndKeepsTheLivesAtZero)
{
    struct SCase
    {
        int Lives, Outcome;
    };
    // With 3 lives the death ends in outcome 1, with none in outcome 2. The number of lives is the
    // same afterwards in both cases, so with 0 it does not drop below zero here.
    for (const SCase& c : {SCase{3, 1}, SCase{0, 2}})
    {
        SCOPED_TRACE(c.Lives);
        CBalanceStage s(Beam(1));
        CTestHero* hero = s.stage.hero;
        s.stage.m_Game.SetSettingInt(SETTING_LIVES, c.Lives);
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
        // Leaning right to the limit this time: the other fall.
        s.Frame({KEY_RIGHT});
        // Reaching the limit takes 37 frames at 225 each and the hold another 30, so the fall
        // comes in about the 68th frame, well inside the 100 allowed.
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 6, 100));
        EXPECT_EQ(hero->m_nCurAnim, 62);
        s.Release({KEY_RIGHT});
        ASSERT_TRUE(s.RunUntil(HERO_STATE_DIE, -1, 40));
        for (int i = 0; i < 60 && hero->m_nDeathOutcome == 0; ++i)
            s.Frame();
        EXPECT_EQ(hero->m_nDeathOutcome, c.Outcome);
        EXPECT_EQ(hero->GetLives(), c.Lives);
    }
}

TEST(CActor_HeroBalanceTest, TheSameKeyLeansTheOtherWayOnceTheHeroHasTurnedAround)
{
    CBalanceStage s(Beam(1));
    CTestHero* hero = s.stage.hero;
    ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
    // The first frame drifts the lean to 180 towards its target: through the middle, down held turns him round.
    const float z = hero->m_vPos.Z;
    // With no sideways key down the lean drifts 180 a frame towards its target. That is still
    // close enough to upright for the turn to begin in this same frame.
    s.Frame({KEY_DOWN});
    EXPECT_EQ(std::abs(hero->m_nLean), 180);
    EXPECT_EQ(hero->m_nSubState, 3);
    EXPECT_EQ(hero->m_bForward, 0);
    EXPECT_EQ(hero->m_nTargetFacing, 0x8000);
    // Down is walking too, forward while he still faced forward.
    EXPECT_NEAR(hero->m_vPos.Z, z - 40.0f * TimeFactor(1) * (9000 - 180) / 9000.0f, 1e-3f);
    s.Release({KEY_DOWN});
    ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4, 20));
    EXPECT_EQ(hero->m_nFacing, 0x8000);
    const int lean = hero->m_nLean;
    s.Frame({KEY_LEFT});
    s.Frame();
    s.Frame();
    // Left stays down for three frames, so the lean rises by 3 x 225 = 675. The same key lowered
    // it while he faced forward.
    EXPECT_EQ(hero->m_nLean, lean + 3 * 225) << "walking backwards, left raises the lean";
}

TEST(CActor_HeroBalanceTest, EachNewLeanTargetKeepsTheSideTheHeroLeansTo)
{
    CBalanceStage s(Beam(1));
    CTestHero* hero = s.stage.hero;
    ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
    const int entryTarget = hero->m_nLeanTarget;
    s.Frame();
    ASSERT_EQ(std::abs(hero->m_nLean), 180);
    // The drift follows the target drawn at entry, so the lean ends up on that target's side. The
    // new target drawn near the middle must take the same sign, or he would be pulled straight
    // back across.
    EXPECT_EQ(hero->m_nLean > 0, entryTarget > 0);
    EXPECT_EQ(hero->m_nLeanTarget > 0, hero->m_nLean > 0);
    EXPECT_TRUE(PlayedThisFrame(hero, hero->m_nLeanTarget > 0 ? 415 : 416));
    // Keys swinging the lean to and fro through the middle: every new target takes the lean's side, with its sound.
    int drawn = 0;
    // Twenty frames at 225 move the lean by 4500, enough to leave the middle and return but short
    // of 8192, so no fall cuts the run short. The direction changes eight times at most and
    // exactly one of the two keys is down in a frame.
    for (int frame = 0; frame < 160; ++frame)
    {
        const bool left = (frame / 20) % 2 == 0;
        s.stage.m_Pad.KeyClick(KEY_LEFT, left);
        s.stage.m_Pad.KeyClick(KEY_RIGHT, !left);
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_BALANCE);
        // A new target is expected only within 200 of upright. That band is 400 wide and a push is
        // 225, so a swing through the middle cannot jump over it.
        if (std::abs(hero->m_nLean) > 200)
            continue;
        ++drawn;
        EXPECT_GE(std::abs(hero->m_nLeanTarget), 4096);
        EXPECT_LE(std::abs(hero->m_nLeanTarget), 8192);
        // At a lean of exactly 0 there is no side to keep, so then only the target's range and its
        // sound are checked.
        if (hero->m_nLean != 0)
            EXPECT_EQ(hero->m_nLeanTarget > 0, hero->m_nLean > 0) << frame;
        EXPECT_TRUE(PlayedThisFrame(hero, hero->m_nLeanTarget > 0 ? 415 : 416)) << frame;
    }
    EXPECT_GT(drawn, 2);
}

TEST(CActor_HeroBalanceTest, EveryStepShrinksWithTheLean)
{
    struct SCase
    {
        int Mode, Lean;
        float Upright; //!< the step at no lean: 40 x f on a beam
    };
    for (const SCase& c : {SCase{1, 8192, 40.0f * TimeFactor(1)}, SCase{0, 8192, 40.0f * TimeFactor(0)},
                           SCase{1, -4500, 40.0f * TimeFactor(1)}, SCase{0, 1000, 40.0f * TimeFactor(0)}})
    {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Lean);
        CBalanceStage s(Beam(c.Mode));
        CTestHero* hero = s.stage.hero;
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
        // Setting the target to the lean stops the drift, and clearing the hold count keeps the
        // two cases at 8192 from falling. The lean therefore holds still and the step depends on
        // it alone.
        hero->m_nLean = hero->m_nLeanTarget = c.Lean;
        hero->m_nLeanHold = 0;
        const float z = hero->m_vPos.Z;
        s.Frame({KEY_UP});
        EXPECT_EQ(hero->m_nLean, c.Lean);
        // The divisor 9000 is larger than the lean limit of 8192, so a step shrinks without
        // reaching zero. At -4500 in mode 1 it is half of 18, which is 9; at 1000 in mode 0 it is
        // 36 x 8000 / 9000 = 32.
        EXPECT_NEAR(z - hero->m_vPos.Z, c.Upright * (9000 - std::abs(c.Lean)) / 9000.0f, 1e-3f);
        EXPECT_EQ(hero->m_nCurAnim, 57);
        // At the limit the step is 808/9000 of the upright one.
        if (std::abs(c.Lean) == 8192)
            EXPECT_NEAR((z - hero->m_vPos.Z) / c.Upright, 808.0f / 9000.0f, 1e-5f);
        s.Frame({}, {KEY_UP});
        EXPECT_EQ(hero->m_nCurAnim, 56);
    }
}

TEST(CActor_HeroBalanceTest, WalkingOffEitherEndOfTheBeamStandsInWait)
{
    struct SCase
    {
        int Z, Facing;
        float End; //!< the node the hero walks past
        int Key;   //!< walking towards the camera is down: up would turn him round
    };
    for (const SCase& c : {SCase{-2800, 0, -4000.0f, KEY_UP}, SCase{-800, 0x8000, 0.0f, KEY_DOWN}})
    {
        SCOPED_TRACE(c.Z);
        CBalanceStage s(Beam(1, c.Z, c.Facing));
        CTestHero* hero = s.stage.hero;
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
        EXPECT_EQ(hero->m_bForward, c.Facing == 0 ? 1 : 0);
        // Multiplying by this sign turns both directions into a rising distance, so one pair of
        // comparisons serves both ends: -4000 becomes 4000 when walking towards falling z.
        const float way = c.Facing == 0 ? -1.0f : 1.0f;
        s.Frame({c.Key});
        std::vector<float> z;
        for (int i = 0; i < 200 && hero->m_nState == HERO_STATE_BALANCE; ++i)
        {
            // Stored before the frame runs, so the last entry is where he stood before the frame
            // that ended the section, not where that frame left him.
            z.push_back(hero->m_vPos.Z);
            // Righting the lean: the key that leans back towards the middle.
            const bool lowerLean = hero->m_nLean > 0;
            // Left lowers the lean when facing forward and raises it when facing backward. Leaning
            // to the positive side therefore needs left going forward but right going backward;
            // without this correction the lean would grow, shorten the steps and could end in a
            // fall.
            const bool left = lowerLean == (hero->m_bForward != 0);
            s.stage.m_Pad.KeyClick(KEY_LEFT, left);
            s.stage.m_Pad.KeyClick(KEY_RIGHT, !left);
            s.Frame();
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_WAIT);
        ASSERT_GE(z.size(), 2u);
        // It left the section once the camera's route had passed its last node, a step or two past it.
        EXPECT_GT(z.back() * way, c.End * way);
        // The margin is two upright steps of 18, so he may be at most 36 past the node.
        EXPECT_LT(z.back() * way, c.End * way + 2.0f * 40.0f * TimeFactor(1));
        EXPECT_GT(z.size(), 10u);
    }
}

TEST(CActor_HeroBalanceTest, ARouteEndingAtAFlaggedNodeOffersNoSectionBeyondIt)
{
    struct SCase
    {
        EBalanceRoute Route;
        bool Enters;
    };
    for (const SCase& c : {SCase{ROUTE_BEAM, true}, SCase{ROUTE_BEAM_CUT, false}})
    {
        SCOPED_TRACE(c.Route);
        // Running from the section's middle towards its last node.
        SBalanceStageOptions o = Beam(1, -900);
        o.Route = c.Route;
        CBalanceStage s(o);
        CTestHero* hero = s.stage.hero;
        s.Frame({KEY_UP});
        ASSERT_EQ(hero->m_nState, HERO_STATE_RUN);
        // The position bound ends the run for the cut route, where no section is entered and the
        // state alone would not stop the loop. On the full route the change to balancing stops it
        // first.
        for (int i = 0; i < 200 && hero->m_nState == HERO_STATE_RUN && hero->m_vPos.Z > -2300.0f; ++i)
            s.Frame();
        EXPECT_EQ(hero->m_nState == HERO_STATE_BALANCE, c.Enters);
        if (c.Enters)
            EXPECT_EQ(hero->m_pBalanceTo->pPrev, hero->m_pBalanceFrom);
        else
            EXPECT_EQ(hero->m_nState, HERO_STATE_RUN);
    }
}

TEST(CActor_HeroBalanceTest, AMissingNodeAfterTheCurrentOneEndsTheSectionAsItsEndDoes)
{
    SBalanceStageOptions o = Beam(1, -900);
    o.Route = ROUTE_BEAM_CUT;
    CBalanceStage s(o);
    CTestHero* hero = s.stage.hero;
    ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
    // The camera stands on the route's last node: no node after it.
    s.camera.m_pCurNode = s.camera.m_pNextNode;
    s.camera.m_pNextNode = nullptr;
    ASSERT_EQ(s.camera.m_pCurNode->pNext, nullptr);
    s.Frame({KEY_UP});
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    // And standing there offers no new section.
    s.Frame({}, {KEY_UP});
    // Standing between flagged nodes starts a section by itself, so an idle frame is the real
    // check here: a flagged node with none after it must not count as one.
    s.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
}

TEST(CActor_HeroBalanceTest, TiltingTheDeviceLeansAndWalksAndWinsOverTheRightKey)
{
    CBalanceStage s(Beam(1));
    CTestHero* hero = s.stage.hero;
    ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4));
    hero->m_nLean = hero->m_nLeanTarget = 6000;
    hero->m_nLeanHold = 0;
    // Tipped left (y angle 60 degrees) with right held: the tilt wins and the lean falls; x at 60 walks.
    s.Tilt(0.5, 0.5);
    const float z = hero->m_vPos.Z;
    s.Frame({KEY_RIGHT});
    EXPECT_EQ(hero->m_nLean, 6000 - 225);
    // The lean falls before the step is taken, so the step uses 5775 and not 6000: 18 x 3225 /
    // 9000 = 6.45.
    EXPECT_NEAR(z - hero->m_vPos.Z, 40.0f * TimeFactor(1) * (9000 - 5775) / 9000.0f, 1e-3f);
    // Tipped right, the key let go: the lean rises; x level: no step.
    s.Tilt(0.0, -0.5);
    const float z2 = hero->m_vPos.Z;
    s.Frame({}, {KEY_RIGHT});
    EXPECT_EQ(hero->m_nLean, 6000);
    EXPECT_EQ(hero->m_vPos.Z, z2);
    // A reading that is not a number is level: the lean drifts back to its target.
    hero->m_nLeanTarget = 5000;
    // If such a reading counted as a tilt, the lean would change by 225. A change of 180 shows the
    // plain drift towards 5000, and the unchanged z shows that no step was taken.
    s.Tilt(std::nan(""), std::nan(""));
    const float still = hero->m_vPos.Z;
    s.Frame();
    EXPECT_EQ(hero->m_nLean, 6000 - 180);
    EXPECT_EQ(hero->m_vPos.Z, still);
}

TEST(CActor_HeroBalanceTest, OnALedgeTheHeroShufflesByTheKeysTurningFirst)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CBalanceStage s(Ledge(mode));
        CTestHero* hero = s.stage.hero;
        s.Frame();
        ASSERT_EQ(hero->m_nState, HERO_STATE_BALANCE);
        EXPECT_EQ(hero->m_nBalanceKind, 1);
        EXPECT_EQ(hero->m_nCurAnim, 148);
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9));
        s.Frame();
        EXPECT_EQ(hero->m_nCurAnim, 147);
        // A ledge step is 50 times the factor, 22.5 in mode 1 and 45 in mode 0, and there is no
        // lean to shorten it.
        const float step = 50.0f * TimeFactor(mode);
        float x = hero->m_vPos.X;
        s.Frame({KEY_RIGHT});
        EXPECT_EQ(hero->m_nCurAnim, 148);
        EXPECT_TRUE(PlayedThisFrame(hero, 417));
        EXPECT_NEAR(hero->m_vPos.X - x, step, 1e-3f);
        EXPECT_EQ(hero->m_vPos.Y, 1000.0f);
        // The step clip restarts at its end, its sound with it.
        const int frames = 400 / s.stage.FrameMs() + 1;
        for (int i = 0; i < frames; ++i)
            s.Frame();
        EXPECT_EQ(hero->CountPlayed(417), 2);
        s.Frame({}, {KEY_RIGHT});
        // Left while facing forward only turns him.
        x = hero->m_vPos.X;
        s.Frame({KEY_LEFT});
        EXPECT_EQ(hero->m_bForward, 0);
        EXPECT_EQ(hero->m_vPos.X, x);
        s.Frame();
        EXPECT_EQ(hero->m_nCurAnim, 149);
        EXPECT_TRUE(PlayedThisFrame(hero, 418));
        EXPECT_NEAR(hero->m_vPos.X - x, -step, 1e-3f);
        // Only the walking direction flips when he turns. The angle the body is drawn at keeps its
        // value from the ledge.
        EXPECT_EQ(hero->m_nAngleY, 0x4000) << "the back stays to the wall";
    }
}

TEST(CActor_HeroBalanceTest, OnTheLedgeEitherEndLeavesButHangingTheStepIsTakenBack)
{
    struct SCase
    {
        int Key;
        bool Hanging;
        int State;
        int Facing;
    };
    // On the ledge the direction he left in shows in his facing, 0x4000 to the right and 0xC000 to
    // the left. While hanging, neither key ends the state and the facing stays 0x4000.
    for (const SCase& c : {SCase{KEY_RIGHT, false, HERO_STATE_WAIT, 0x4000},
                           SCase{KEY_LEFT, false, HERO_STATE_WAIT, 0xC000},
                           SCase{KEY_RIGHT, true, HERO_STATE_BALANCE, 0x4000},
                           SCase{KEY_LEFT, true, HERO_STATE_BALANCE, 0x4000}})
    {
        SCOPED_TRACE(testing::Message() << c.Key << " " << c.Hanging);
        CBalanceStage s(Ledge(1));
        CTestHero* hero = s.stage.hero;
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9));
        if (c.Hanging)
        {
            s.Frame({KEY_DOWN});
            s.Frame({}, {KEY_DOWN});
            ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9, 60));
            ASSERT_EQ(hero->m_nLedgeSide, 1);
        }
        s.Frame({c.Key});
        float last = hero->m_vPos.X;
        int still = 0;
        // Five frames in a row without movement count as stopped. A single still frame, such as
        // one spent turning, is cleared by the next step, and leaving the balance state ends the
        // loop for the cases on top of the ledge.
        for (int i = 0; i < 200 && hero->m_nState == HERO_STATE_BALANCE && still < 5; ++i)
        {
            last = hero->m_vPos.X;
            s.Frame();
            still = hero->m_vPos.X == last ? still + 1 : 0;
        }
        EXPECT_EQ(hero->m_nState, c.State);
        EXPECT_EQ(hero->m_nFacing, c.Facing);
        if (c.Hanging)
        {
            // Stopped by the section's end node (once the camera's route has passed it), still hanging.
            EXPECT_EQ(still, 5);
            EXPECT_GT(std::abs(hero->m_vPos.X), 1000.0f);
            // Two steps of 22.5 are allowed past the end at 1000, so he stops by 1045 at the
            // latest.
            EXPECT_LE(std::abs(hero->m_vPos.X), 1000.0f + 2.0f * 50.0f * TimeFactor(1));
            EXPECT_EQ(hero->m_vPos.Y, 1000.0f - 550.0f);
        }
        else
            EXPECT_GT(std::abs(hero->m_vPos.X), 1000.0f);
    }
}

TEST(CActor_HeroBalanceTest, DroppingBelowTheLedgeAndClimbingBackMoveTheBodyWithTheClip)
{
    CBalanceStage s(Ledge(1));
    CTestHero* hero = s.stage.hero;
    ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9));
    s.Frame({KEY_DOWN});
    EXPECT_EQ(hero->m_nSubState, 7);
    EXPECT_EQ(hero->m_nCurAnim, 150);
    s.Release({KEY_DOWN});
    while (hero->m_nSubState == 7)
    {
        s.Frame();
        // The frame that ends the clip also changes the sub-state and settles the body at its
        // final height, so the formula below applies only while the drop is still running.
        if (hero->m_nSubState != 7)
            break;
        // The body sinks in proportion to the clip's time and stops at 700 ms: at 210 ms it is 165
        // down, at 700 ms the full 550.
        EXPECT_NEAR(hero->m_fBodyDrop, 550.0f * std::min(hero->m_nAnimTime, 700) / 700.0f, 1e-3f);
        EXPECT_NEAR(hero->m_vPos.Y, 1000.0f - hero->m_fBodyDrop, 1e-3f);
    }
    EXPECT_EQ(hero->m_nSubState, 9);
    EXPECT_EQ(hero->m_nLedgeSide, 1);
    EXPECT_EQ(hero->m_vPos.Y, 450.0f);
    s.Frame();
    EXPECT_EQ(hero->m_nCurAnim, 151);
    EXPECT_EQ(hero->m_vPos.Y, 450.0f) << "the hanging body stays where the balance step put it";
    // Jump does nothing while hanging; up climbs back.
    s.Frame({KEY_JUMP});
    EXPECT_EQ(hero->m_nSubState, 9);
    s.Frame({KEY_UP}, {KEY_JUMP});
    EXPECT_EQ(hero->m_nSubState, 8);
    EXPECT_EQ(hero->m_nCurAnim, 154);
    s.Release({KEY_UP});
    while (hero->m_nSubState == 8)
    {
        s.Frame();
        if (hero->m_nSubState != 8)
            break;
        // Climbing runs the same line backwards, from a drop of 550 at the start to 0 at 700 ms,
        // so the body returns to exactly the ledge's height.
        EXPECT_NEAR(hero->m_fBodyDrop, 550.0f * (700 - std::min(hero->m_nAnimTime, 700)) / 700.0f, 1e-3f);
    }
    EXPECT_EQ(hero->m_nLedgeSide, 0);
    EXPECT_EQ(hero->m_vPos.Y, 1000.0f);
}

TEST(CActor_HeroBalanceTest, AHopOnTheLedgeLasts800MsOfFrameTimeInEitherMode)
{
    struct SCase
    {
        int Mode, LandFrame; //!< the first frame past 800 ms: 810 or 840
    };
    for (const SCase& c : {SCase{1, 27}, SCase{0, 14}})
    {
        SCOPED_TRACE(c.Mode);
        CBalanceStage s(Ledge(c.Mode));
        CTestHero* hero = s.stage.hero;
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9));
        s.Frame({KEY_JUMP});
        EXPECT_EQ(hero->m_nSubState, 12);
        EXPECT_EQ(hero->m_nCurAnim, 157);
        EXPECT_TRUE(PlayedThisFrame(hero, 269));
        EXPECT_EQ(hero->m_vPos.Y, 1000.0f);
        s.Release({KEY_JUMP});
        float highest = 0.0f;
        // Stops one frame before landing, at 780 ms in both modes (26 x 30 or 13 x 60), where the
        // curve still holds him 41.6 above the ledge.
        for (int n = 1; n < c.LandFrame; ++n)
        {
            s.Frame();
            const float t = static_cast<float>(n * s.stage.FrameMs());
            ASSERT_NE(hero->m_nSubState, 14) << n;
            EXPECT_FLOAT_EQ(hero->m_fHopTime, t);
            // The drop is negative while he is in the air. The curve is zero at 0 and at 800 ms
            // and peaks at 400 ms with (128000 - 64000) / 150 = 426.67.
            EXPECT_NEAR(hero->m_fBodyDrop, -(320.0f * t - 0.4f * t * t) / 150.0f, 1e-2f);
            EXPECT_NEAR(hero->m_vPos.Y, 1000.0f - hero->m_fBodyDrop, 1e-2f);
            highest = std::max(highest, hero->m_vPos.Y - 1000.0f);
            if (t > 300.0f)
                EXPECT_EQ(hero->m_nSubState, 13);
        }
        // No frame falls exactly on 400 ms, so the highest sample is slightly lower: 426.4 at 390
        // ms in mode 1 and 425.6 at 420 ms in mode 0, both inside the tolerance.
        EXPECT_NEAR(highest, 426.67f, 1.5f);
        s.Frame();
        EXPECT_EQ(hero->m_nSubState, 14);
        EXPECT_EQ(hero->m_nCurAnim, 160);
        EXPECT_TRUE(PlayedThisFrame(hero, 268));
        // The curve would put him 21.6 below the ledge at 810 ms and 89.6 below at 840 ms, so
        // landing has to set the drop to zero rather than keep the last value.
        EXPECT_EQ(hero->m_fBodyDrop, 0.0f);
        EXPECT_EQ(hero->m_vPos.Y, 1000.0f);
        // A direction ends the landing at once.
        s.Frame({KEY_RIGHT});
        EXPECT_EQ(hero->m_nSubState, 9);
    }
}

TEST(CActor_HeroBalanceTest, HitsOnABeamOrALedgeBySubState)
{
    enum EWhere
    {
        BEAM,
        LEDGE,
        HANGING,
        HOP,
        DROPPING,
    };
    struct SCase
    {
        EWhere Where;
        int SubState, Anim;
    };
    // The place decides the reaction: a clip of its own on the beam, on the ledge and while
    // hanging, and a separate sub-state for a hit in the air. During the drop below the ledge the
    // damage counts but the clip runs on, because the body's height follows it.
    for (const SCase& c : {SCase{BEAM, 5, 10}, SCase{LEDGE, 10, 155}, SCase{HANGING, 10, 156}, SCase{HOP, 15, 155},
                           SCase{DROPPING, 7, 150}})
    {
        SCOPED_TRACE(c.Where);
        CBalanceStage s(c.Where == BEAM ? Beam(1) : Ledge(1));
        CTestHero* hero = s.stage.hero;
        ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, c.Where == BEAM ? 4 : 9));
        // The setup presses and releases the key in separate frames, so that a key still held
        // cannot start another move once the hit is over.
        if (c.Where == HANGING)
        {
            s.Frame({KEY_DOWN});
            s.Frame({}, {KEY_DOWN});
            ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9, 60));
        }
        else if (c.Where == HOP)
        {
            s.Frame({KEY_JUMP});
            s.Frame({}, {KEY_JUMP});
        }
        else if (c.Where == DROPPING)
        {
            s.Frame({KEY_DOWN});
            s.Frame({}, {KEY_DOWN});
        }
        ATTACK_PARAM hit;
        hit.Type = 1;
        hit.Damage = 10;
        // Damage is taken in each of these cases, from 100 to 90 in both places hit points are
        // kept, and the hero stays in the balance state rather than going to an ordinary hit
        // state.
        EXPECT_EQ(hero->BeAttacked(&hit), 1);
        EXPECT_EQ(hero->m_nHP, 90);
        EXPECT_EQ(hero->PROPERTY_GET(0), 90);
        EXPECT_EQ(hero->m_nState, HERO_STATE_BALANCE);
        EXPECT_EQ(hero->m_nSubState, c.SubState);
        EXPECT_EQ(hero->m_nCurAnim, c.Anim);
        if (c.Where == BEAM)
        {
            ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 4, 20));
        }
        else if (c.Where == HOP)
        {
            // Back into the hop's fall once the hit's clip ends.
            ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 13, 20));
            EXPECT_EQ(hero->m_nCurAnim, 158);
        }
        else if (c.Where != DROPPING)
            ASSERT_TRUE(s.RunUntil(HERO_STATE_BALANCE, 9, 20));
    }
}
