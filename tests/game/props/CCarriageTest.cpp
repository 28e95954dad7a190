// The bouncing carriage, the crash carriage and its small carriages on the content-built carriages stage with the
// real hero, in both frame modes: the spring's one shot and who sets it off, the launch by the frame mode's jump
// speed, the collapse and its restore; the crash carriage's trigger, count and interval, its touch, a missing
// target; the small carriages thrown (landing 10 over the target, bursting 200 over it) or rolled (bursting within
// 420, or past a target they never come near), their touch; the status blocks.
#include "tests/engine/io/IoTestHelpers.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/CActor_Carriage.h"
#include "game/props/CActor_CarriageWheel.h"
#include "game/props/CActor_CrashCarriage.h"
#include "game/props/CActor_RollBarrel.h"
#include "game/props/CActor_RollBarrelEmitter.h"
#include "game/props/tables/CarriageTables.h"
#include "game/sfx/SSfx3DSprite.h"
#include "tools/content/CDemoCarriages.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using content::CDemoCarriages;
using irr::core::vector3df;

// Each lookup goes back to the stage by id and casts, so it gives null when the actor is missing
// or of another class; the tests assert on that before they use the pointer. The mode passed in
// sets the frame time: 1 runs at 30 ms a frame, 0 at 60.
struct SCarriageStage : enemy_play::CEnemyPlayStage
{
    explicit SCarriageStage(int mode) : CEnemyPlayStage(CDemoCarriages::STAGE, mode) {}
    CActor_Carriage* Carriage() const { return dynamic_cast<CActor_Carriage*>(Actor(CDemoCarriages::CARRIAGE_ID)); }
    CActor_CrashCarriage* Crash() const
    {
        return dynamic_cast<CActor_CrashCarriage*>(Actor(CDemoCarriages::CRASH_CARRIAGE_ID));
    }
    //! The newest small carriage in the actor table, or null.
    CActor_CarriageWheel* LastWheel() const
    {
        // Walking down from the highest used slot makes the first match the latest one, which
        // holds as long as new actors are added at the end of the table.
        CActorsManager* actors = m_AI.GetActorsManager();
        for (int i = actors->m_nActorCount - 1; i >= 0; --i)
            if (auto* wheel = dynamic_cast<CActor_CarriageWheel*>(actors->FindActor(i)))
                return wheel;
        return nullptr;
    }
    // This counts the boxes of the whole stage, so only the difference between two readings tells
    // anything about one actor.
    int GeomCount() const { return m_AI.GetBackGround()->m_pPhysics->m_nGeomCount; }
    //! The hero far from everything, waiting and fresh.
    void HeroAway() { HoldHero(vector3df(-1800, 50, -1800), vector3df(0, 0, 100)); }
};

// Counts the jump requests with A equal to 1 that the test hero has recorded. The record keeps
// growing, so a test clears m_States before the step it measures; other requests, such as the
// return to HERO_STATE_WAIT, do not add to the count.
int LaunchesAsked(const hero_test::CTestHero& hero)
{
    int n = 0;
    for (const auto& r : hero.m_States)
        if (r.State == HERO_STATE_JUMP && r.A == 1)
            ++n;
    return n;
}

TEST(CCarriageTest, TheBouncingCarriageStandsWithItsBoxItsHintItsWreckAndItsFlash)
{
    SCarriageStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Carriage* carriage = s.Carriage();
    ASSERT_NE(carriage, nullptr);
    EXPECT_NE(carriage->m_pSceneNode, nullptr);
    ASSERT_NE(carriage->m_pBrokenNode, nullptr);
    ASSERT_NE(carriage->m_pHintNode, nullptr);
    ASSERT_NE(carriage->m_pBounceEffect, nullptr);
    EXPECT_EQ(carriage->m_nState, CActor_Carriage::STATE_STAND);
    EXPECT_FLOAT_EQ(carriage->m_fScale, 1.0f);
    // The wreck is there from the start and only hidden; the collapse shows it and hides the
    // standing model.
    EXPECT_FALSE(carriage->m_pBrokenNode->m_pNode->isVisible());
    EXPECT_FLOAT_EQ(carriage->m_pHintNode->m_pNode->getScale().X, 1.5f);
    EXPECT_EQ(carriage->m_nCurAnim, 0);
    EXPECT_TRUE(carriage->m_bAnimLoop);
    // 300 to every side of (-1200, 0, 1200); its touch box 200 further.
    ASSERT_NE(carriage->m_pPhysicsGeom, nullptr);
    EXPECT_NEAR(carriage->m_pPhysicsGeom->m_Box.getExtent().X, 600.0f, 1e-2f);
    const irr::core::aabbox3df* touch = carriage->GetAttackBox();
    ASSERT_NE(touch, nullptr);
    // From the centre (-1200, 0, 1200): -1200 - 300 - 200 = -1700 here, 0 + 300 + 200 = 500 for
    // the top and 1200 + 500 = 1700 on z.
    EXPECT_NEAR(touch->MinEdge.X, -1700.0f, 1e-2f);
    EXPECT_NEAR(touch->MaxEdge.Y, 500.0f, 1e-2f);
    EXPECT_NEAR(touch->MaxEdge.Z, 1700.0f, 1e-2f);
    // The content's clips: idle and bounce; the wreck's collapse and the flash, each once; the crash carriage's
    // three.
    ASSERT_NE(carriage->m_pTimeline, nullptr);
    EXPECT_EQ(carriage->m_pTimeline->getClipCount(), 2);
    EXPECT_EQ(carriage->m_pTimeline->getClipLength(1), CDemoCarriages::CARRIAGE_CLIPS[1]);
    ASSERT_NE(carriage->m_pBrokenNode->m_pTimeline, nullptr);
    EXPECT_EQ(carriage->m_pBrokenNode->m_pTimeline->getClipLength(0), CDemoCarriages::BROKEN_CLIP);
    ASSERT_NE(carriage->m_pBounceEffect->m_pTimeline, nullptr);
    EXPECT_EQ(carriage->m_pBounceEffect->m_pTimeline->getClipLength(0), CDemoCarriages::BOUNCE_EFFECT_CLIP);
    CActor_CrashCarriage* crash = s.Crash();
    ASSERT_NE(crash, nullptr);
    ASSERT_NE(crash->m_pTimeline, nullptr);
    EXPECT_EQ(crash->m_pTimeline->getClipCount(), 3);
    for (int clip = 0; clip < 3; ++clip)
        EXPECT_EQ(crash->m_pTimeline->getClipLength(clip), CDemoCarriages::CRASH_CLIPS[clip]) << clip;
    // It is not for blows.
    EXPECT_FALSE(carriage->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    // Being active and showing the hint are checked only after one whole frame of the stage,
    // unlike the values above, which hold right after loading.
    s.Frame();
    EXPECT_TRUE(carriage->IsActivate());
    EXPECT_TRUE(carriage->m_pHintNode->m_pNode->isVisible());
}

// Drives UpdateState by hand for one rider at a time, with the carriage as the hero's stand actor.
// That isolates the standing trigger from the touch, which goes through UpdateAttack.
TEST(CCarriageTest, WhoStandingOnTheCarriageSetsItOffAndHowFarTheSpringThrowsHim)
{
    struct SRider
    {
        HERO_STATE State;
        int SubState;
        int Form;
        bool SetsOff;
    };
    // A jump counts only in sub-state 2 and with form 0. Form 1 blocks the jump but not the run,
    // so the form alone does not decide; the hip attack never sets it off here.
    const SRider riders[] = {
        {HERO_STATE_WAIT, 0, 0, true},       {HERO_STATE_RUN, 0, 0, true},   {HERO_STATE_JUMP, 2, 0, true},
        {HERO_STATE_JUMP, 0, 0, false},      {HERO_STATE_JUMP, 1, 0, false}, {HERO_STATE_JUMP, 2, 1, false},
        {HERO_STATE_HIPATTACK, 0, 0, false}, {HERO_STATE_RUN, 0, 1, true},
    };
    for (int mode : {1, 0})
        for (const SRider& r : riders)
        {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << " state " << r.State << " sub " << r.SubState << " form " << r.Form);
            // Every case gets its own stage, because a carriage that has sprung stays collapsed
            // and would spoil the next rider.
            SCarriageStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            CActor_Carriage* carriage = s.Carriage();
            ASSERT_NE(carriage, nullptr);
            s.HeroAway();
            // The fields are written directly instead of through SetState, so that just these
            // three values differ between the cases. The record is cleared last, leaving only what
            // UpdateState itself asks for.
            s.hero->m_nState = r.State;
            s.hero->m_nSubState = r.SubState;
            s.hero->m_nFormFlag = r.Form;
            s.hero->m_pStandActor = carriage;
            s.hero->m_States.clear();
            carriage->UpdateState();
            EXPECT_EQ(LaunchesAsked(*s.hero), r.SetsOff ? 1 : 0);
            EXPECT_EQ(carriage->m_nState, r.SetsOff ? CActor_Carriage::STATE_COLLAPSE : CActor_Carriage::STATE_STAND);
            if (!r.SetsOff)
                continue;
            // The jump speed of the mode's table (190 at 60 ms, 100 at 30 ms) times 1.8 or 2.2.
            EXPECT_FLOAT_EQ(s.hero->m_fVSpeed, mode == 1 ? 220.0f : 342.0f);
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
            EXPECT_EQ(carriage->m_pPhysicsGeom, nullptr) << "collapsed: no box";
            EXPECT_TRUE(carriage->m_pBrokenNode->m_pNode->isVisible());
            EXPECT_FALSE(carriage->m_pSceneNode->isVisible());
            EXPECT_TRUE(carriage->m_pBounceEffect->m_pNode->isVisible());
            // The flash is placed 700 above the carriage's own place (-1200, 0, 1200).
            EXPECT_EQ(carriage->m_pBounceEffect->m_pNode->getPosition(), vector3df(-1200, 700, 1200));
            // The one shot: standing on where it was, nothing more.
            s.hero->SetState(HERO_STATE_WAIT, 0, 0);
            // Both ways of setting it off are tried again, the standing one and the touch. The
            // hero is back in a state that would count, so only the carriage's own state can hold
            // the second launch back.
            carriage->UpdateState();
            carriage->UpdateAttack();
            EXPECT_EQ(LaunchesAsked(*s.hero), 1);
        }
}

// The launch and the collapse are separate results of the same trigger: a hero in HERO_STATE_DIE
// gets no jump request and m_nLaunches stays 0, yet the carriage is used up all the same.
TEST(CCarriageTest, ADyingHeroIsNotThrownButTheCarriageCollapses)
{
    SCarriageStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Carriage* carriage = s.Carriage();
    ASSERT_NE(carriage, nullptr);
    s.HeroAway();
    s.hero->m_nState = HERO_STATE_DIE;
    s.hero->m_pStandActor = carriage;
    s.hero->m_States.clear();
    carriage->UpdateState();
    EXPECT_EQ(LaunchesAsked(*s.hero), 0);
    EXPECT_EQ(carriage->m_nLaunches, 0);
    EXPECT_EQ(carriage->m_nState, CActor_Carriage::STATE_COLLAPSE);
}

TEST(CCarriageTest, RunningIntoItLiftsTheHeroEightHundredAndThrowsHimOnceThenTheWreckEndsIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriageStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Carriage* carriage = s.Carriage();
        ASSERT_NE(carriage, nullptr);
        // At its west face: his box (200 to either side of his feet across his facing, +z) reaches x -1700.
        s.HoldHero(vector3df(-1850, 0, 1200), vector3df(0, 0, 100));
        // With no stand actor, the touch is the only thing that can set the carriage off.
        s.hero->m_pStandActor = nullptr;
        s.hero->m_States.clear();
        const int geoms = s.GeomCount();
        carriage->UpdateAttack();
        // The lift comes with the launch: he started at height 0 and is put at 800 in the same
        // call.
        EXPECT_FLOAT_EQ(s.hero->m_vPos.Y, 800.0f);
        EXPECT_EQ(LaunchesAsked(*s.hero), 1);
        // The collision box goes in the very call that launches him, not when the wreck's clip
        // ends.
        EXPECT_EQ(s.GeomCount(), geoms - 1);
        carriage->UpdateAttack();
        EXPECT_EQ(LaunchesAsked(*s.hero), 1) << "the box is gone";
        // The wreck's collapse clip (700 ms) ends it: the carriage leaves play, the hint with it.
        int frames = 0;
        // The limit of 100 frames keeps a carriage that never leaves play from hanging the test;
        // the bounds below would then fail.
        while (carriage->IsActivate() && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        // The two bounds leave a few frames of slack over the 700 ms clip. At 30 ms that allows 24
        // to 26 frames (720 to 780), at 60 ms 12 to 14 (720 to 840).
        EXPECT_GE(frames * s.FrameMs(), CDemoCarriages::BROKEN_CLIP);
        EXPECT_LT(frames * s.FrameMs(), CDemoCarriages::BROKEN_CLIP + 3 * s.FrameMs());
        EXPECT_FALSE(carriage->IsActivate());
        EXPECT_EQ(carriage->m_pHintNode->m_pNode->getParent(), nullptr);
        EXPECT_TRUE(carriage->m_pBrokenNode->m_pNode->isVisible()) << "the wreck stays";
    }
}

// Takes a block while the carriage stands, lets it spring and leave play, then loads the block.
// The order matters: the restore has to bring back what the collapse removed, namely the box, the
// hint's place in the scene and the model's.
TEST(CCarriageTest, ARestoreTakenBeforeTheCollapseStandsTheCarriageAgainAndItSpringsOnceMore)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriageStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Carriage* carriage = s.Carriage();
        ASSERT_NE(carriage, nullptr);
        // The values start at -1, which no correct result here equals, so a number that was never
        // written cannot pass.
        int block[2] = {-1, -1};
        int sizes[3] = {-1, -1, -1};
        // With a null buffer Save only reports the size, two ints or 8 bytes, and it must match
        // the size of a real save.
        carriage->Save(nullptr, &sizes[0]);
        carriage->Save(block, &sizes[1]);
        EXPECT_EQ(sizes[0], 8);
        EXPECT_EQ(sizes[1], 8);
        // The first int tells whether the carriage is in play, the second is its state: 1 and 0
        // while it stands, 0 and 2 once the wreck's clip is over.
        EXPECT_EQ(block[0], 1);
        EXPECT_EQ(block[1], 0);
        s.HeroAway();
        s.hero->m_pStandActor = carriage;
        carriage->UpdateState();
        int frames = 0;
        while (carriage->IsActivate() && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_FALSE(carriage->IsActivate());
        int gone[2];
        carriage->Save(gone, &sizes[1]);
        EXPECT_EQ(gone[0], 0);
        EXPECT_EQ(gone[1], 2);
        // Read after the collapse, when the carriage's own box is already gone, so one more after
        // the load means that exactly one box was put back.
        const int geoms = s.GeomCount();
        carriage->Load(block, &sizes[2]);
        EXPECT_EQ(sizes[2], 8);
        EXPECT_TRUE(carriage->IsActivate());
        EXPECT_FALSE(carriage->IsVisiable()) << "until the camera shows it";
        EXPECT_EQ(carriage->m_nState, CActor_Carriage::STATE_STAND);
        EXPECT_EQ(s.GeomCount(), geoms + 1);
        EXPECT_NE(carriage->m_pPhysicsGeom, nullptr);
        EXPECT_NE(carriage->m_pHintNode->m_pNode->getParent(), nullptr);
        EXPECT_FALSE(carriage->m_pBrokenNode->m_pNode->isVisible());
        EXPECT_EQ(carriage->m_pSceneNode->getParent(), s.m_AI.GetBackGround()->m_pSceneManager->getRootSceneNode());
        // A second restore of the same block changes nothing now that it stands.
        carriage->Load(block, &sizes[2]);
        // A load that registered its box without looking at the present state would show here as
        // geoms + 2.
        EXPECT_EQ(s.GeomCount(), geoms + 1);
        // It springs again.
        s.hero->SetState(HERO_STATE_WAIT, 0, 0);
        s.hero->m_pStandActor = carriage;
        s.hero->m_States.clear();
        carriage->UpdateState();
        EXPECT_EQ(LaunchesAsked(*s.hero), 1);
    }
}

TEST(CCarriageTest, ASavedStateOutsideItsSetChangesNothing)
{
    SCarriageStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Carriage* carriage = s.Carriage();
    ASSERT_NE(carriage, nullptr);
    // Collapsed rather than standing, so that a refused load which fell back to the standing state
    // would be noticed.
    carriage->EnterState(CActor_Carriage::STATE_COLLAPSE);
    // The values lie just past the last state, just before the first and far outside.
    for (int bad : {3, -1, 1000})
    {
        SCOPED_TRACE(bad);
        // A fresh logger for each value keeps an earlier warning from passing for this one.
        iotest::CCapturingLogger log;
        int block[2] = {1, bad};
        int size = 0;
        carriage->Load(block, &size);
        // The size is reported even when the saved state is refused.
        EXPECT_EQ(size, 8);
        EXPECT_EQ(carriage->m_nState, CActor_Carriage::STATE_COLLAPSE);
        EXPECT_TRUE(log.has("saved state outside 0 to 2", irr::ELL_WARNING));
    }
}

TEST(CCarriageTest, TheCrashCarriageSendsItsCountTheIntervalApartFromTheUpdateTheHeroComesNear)
{
    // Count 3, interval 500: the first at once, then the timer climbs from 0 by the frame time until it reaches 500:
    // 17 updates of 30 ms (510), 9 of 60 (540).
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriageStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_CrashCarriage* crash = s.Crash();
        ASSERT_NE(crash, nullptr);
        EXPECT_TRUE(crash->m_bHasTarget);
        EXPECT_EQ(crash->m_vTarget, vector3df(300, 0, -300));
        EXPECT_EQ(crash->m_nTriggerDistance, 1500);
        EXPECT_EQ(crash->m_nWheelCount, 3);
        EXPECT_EQ(crash->m_nInterval, 500);
        EXPECT_EQ(crash->m_nWheelType, 1);
        // Set by hand because this test calls the crash carriage's Update itself instead of
        // running whole frames of the stage.
        crash->m_bNoCameraClip = 1;
        crash->SetVisiable(true);
        // 1500 across (on z) is not below 1500; 1499 is.
        s.HoldHero(vector3df(1500, 50, -1800), vector3df(0, 0, 100));
        // Update takes its time step from this field, and it is set once for all the updates that
        // follow.
        crash->m_fFrameTime = static_cast<float>(s.FrameMs());
        crash->Update();
        EXPECT_EQ(crash->m_nState, CActor_CrashCarriage::STATE_WAIT);
        // Now 1499 away on z (-1799 against -300) but 5000 up, which shows that height does not
        // count in the distance.
        s.HoldHero(vector3df(1500, 5000, -1799), vector3df(0, 0, 100));
        std::vector<int> sentAt;
        // The third is due at update 35 at 30 ms and at update 19 at 60 ms, so the updates left
        // over show that no fourth follows.
        for (int update = 1; update <= 60; ++update)
        {
            const int sent = crash->m_nSent;
            crash->Update();
            if (update == 1)
            {
                EXPECT_EQ(crash->m_nState, CActor_CrashCarriage::STATE_CRASH);
                EXPECT_EQ(crash->m_nCurAnim, 1);
            }
            // The count is compared before and after each update, which gives the number of the
            // update as well as the number sent.
            if (crash->m_nSent != sent)
            {
                sentAt.push_back(update);
                CActor_CarriageWheel* wheel = s.LastWheel();
                ASSERT_NE(wheel, nullptr);
                EXPECT_EQ(wheel->m_nMoveType, CActor_CarriageWheel::TYPE_THROW);
                EXPECT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_THROWN);
                // It starts 200 above the crash carriage's place (1500, 0, -300).
                EXPECT_EQ(wheel->m_vStart, vector3df(1500, 200, -300));
                EXPECT_EQ(wheel->m_vTarget, vector3df(300, 0, -300));
            }
        }
        // 16 x 30 and 8 x 60 are both 480, still short of 500, so the next update sends. The
        // updates are 1, 18 and 35 in mode 1, and 1, 10 and 19 in mode 0.
        const int apart = mode == 1 ? 17 : 9;
        EXPECT_EQ(sentAt, (std::vector<int>{1, 1 + apart, 1 + 2 * apart}));
    }
}

TEST(CCarriageTest, TheCrashCarriageHurtsTheHeroInItsGrownBoxAndWithoutATargetSendsNothing)
{
    SCarriageStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_CrashCarriage* crash = s.Crash();
    ASSERT_NE(crash, nullptr);
    // Its box: 200 across and 600 up and down of (1500, 0, -300), grown by 50: x from 1250.
    const irr::core::aabbox3df* box = crash->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->MinEdge.X, 1250.0f, 1e-2f);
    EXPECT_NEAR(box->MaxEdge.Y, 650.0f, 1e-2f);
    // Facing +z his box reaches 70 ahead of his feet: at z -621 it stops 1 short of the grown box (z from -550);
    // at -620 it touches it, which counts.
    s.HoldHero(vector3df(1500, 0, -621), vector3df(0, 0, 100));
    // UpdateAttack is called by itself, so no movement or trigger comes between placing the hero
    // and the test of the two boxes.
    crash->UpdateAttack();
    EXPECT_EQ(s.hero->m_nHP, 100);
    s.HoldHero(vector3df(1500, 0, -620), vector3df(0, 0, 100));
    crash->UpdateAttack();
    EXPECT_EQ(s.hero->m_nHP, 90) << "a rolling blow of 10";

    // A record whose way point does not exist.
    iotest::CCapturingLogger log;
    CGameObject_Actor record;
    record.m_pManager = s.m_AI.GetGameObjectManager();
    record.m_Record.Type = 125;
    record.m_Record.Active = 1;
    record.m_Record.Pos[0] = -500;
    record.m_Record.Pos[2] = 1500;
    record.m_Record.LookAt[2] = 1600;
    record.m_Record.WayPoint[0] = 999;
    record.m_Record.WayPoint[1] = -1;
    record.m_Record.PropertyCount = 6;
    record.m_pProperties = new int[6]{0, 5000, 100, 3, 500, 0};
    std::unique_ptr<CActorBase> actor(CActorBase::CreateActor(&record));
    auto* lost = dynamic_cast<CActor_CrashCarriage*>(actor.get());
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->m_bHasTarget);
    EXPECT_TRUE(log.has("no target way point", irr::ELL_WARNING));
    lost->m_bNoCameraClip = 1;
    lost->SetVisiable(true);
    s.HoldHero(vector3df(-500, 50, 1000), vector3df(0, 0, 100));
    // 40 updates of 30 ms run past update 35, by which the stage's own crash carriage has sent its
    // third in this mode, so a count of 0 is not just a matter of waiting longer.
    for (int update = 0; update < 40; ++update)
    {
        lost->m_fFrameTime = 30.0f;
        lost->Update();
    }
    EXPECT_EQ(lost->m_nState, CActor_CrashCarriage::STATE_CRASH) << "it crashes";
    EXPECT_EQ(lost->m_nSent, 0) << "and sends nothing";
    // The actor is declared after the record and so is destroyed first; clearing the pointer keeps
    // the record from holding an actor that is already gone.
    record.m_pActor = nullptr;
}

TEST(CCarriageTest, AThrownSmallCarriageLandsTenOverTheTargetAndBurstsTwoHundredOverIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriageStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.HeroAway();
        CActor_CarriageWheel* wheel = CActor_CarriageWheel::CreateTempWheel(&s.m_AI);
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->m_nHP, 0);
        EXPECT_TRUE(wheel->IsActivate());
        vector3df start(1500, 200, -300), target(300, 0, -300);
        // The type has to be set before InitForCreate, which picks the starting state from it;
        // without this call the small carriage rolls, as in the next test.
        wheel->SetType(CActor_CarriageWheel::TYPE_THROW);
        wheel->InitForCreate(start, target, 1.0f);
        ASSERT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_THROWN);
        // Turned from +z towards the target: (-1200, -200, 0) over its length 1216.55.
        const vector3df forward = wheel->m_pSceneNode->getRotation() * vector3df(0, 0, 1);
        const float length = std::sqrt(1200.0f * 1200.0f + 200.0f * 200.0f);
        EXPECT_NEAR(forward.X, -1200.0f / length, 1e-5f);
        EXPECT_NEAR(forward.Y, -200.0f / length, 1e-5f);
        EXPECT_NEAR(forward.Z, 0.0f, 1e-5f);
        EXPECT_GT(wheel->m_vThrow.Y, 0.0f) << "thrown up";
        float lastY = wheel->m_vPos.Y;
        int updates = 0;
        // The height is kept from before each update, because arriving moves the small carriage up
        // to the burst height and hides how low it had come.
        while (wheel->m_nState == CActor_CarriageWheel::STATE_THROWN && updates < 500)
        {
            lastY = wheel->m_vPos.Y;
            wheel->m_fFrameTime = static_cast<float>(s.FrameMs());
            wheel->Update();
            ++updates;
        }
        ASSERT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_ARRIVED);
        EXPECT_GT(lastY, 10.0f) << "still above 10 the update before";
        // The target lies at height 0, so the burst is at 0 + 200, although the landing itself is
        // noticed at 10.
        EXPECT_FLOAT_EQ(wheel->m_vPos.Y, 200.0f);
        // Landed within the aim's spread (50) around the target across.
        EXPECT_LT(std::fabs(wheel->m_vPos.X - 300.0f), 200.0f);
        // Arriving and going are two steps: the update that lands it leaves it in STATE_ARRIVED,
        // and the next one takes it out of play.
        wheel->Update();
        EXPECT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_GONE);
        EXPECT_FALSE(wheel->IsActivate());
    }
}

TEST(CCarriageTest, ARolledSmallCarriageBurstsWithinFourTwentyOrOnceItHasCoveredTheWayAcross)
{
    // Rolled at 1 a ms from (0, 200, 0) along +x to (2000, 0, 0): within 420 once 2000 - x < sqrt(420^2 - 200^2)
    // = 369.3, x > 1630.7: 30 x 55 = 1650, 60 x 28 = 1680. A target 1000 higher is never within reach: it bursts
    // once x reaches 2000 across: 30 x 67 = 2010, 60 x 34 = 2040.
    struct SRoll
    {
        float TargetY;
        int Updates[2]; // 60 ms, 30 ms
        bool Logged;
    };
    // The pairs are indexed by the mode, hence 60 ms first. One update earlier, 27 x 60 and 54 x
    // 30 both give x = 1620, short of 1630.7.
    const SRoll rolls[] = {{0.0f, {28, 55}, false}, {1000.0f, {34, 67}, true}};
    for (const SRoll& r : rolls)
        for (int mode : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << "target y " << r.TargetY << " mode " << mode);
            SCarriageStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.HeroAway();
            iotest::CCapturingLogger log;
            CActor_CarriageWheel* wheel = CActor_CarriageWheel::CreateTempWheel(&s.m_AI);
            ASSERT_NE(wheel, nullptr);
            vector3df start(0, 200, 0), target(2000, r.TargetY, 0);
            wheel->InitForCreate(start, target, 1.0f);
            ASSERT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_ROLLING);
            int updates = 0;
            while (wheel->m_nState == CActor_CarriageWheel::STATE_ROLLING && updates < 200)
            {
                wheel->m_fFrameTime = static_cast<float>(s.FrameMs());
                wheel->Update();
                ++updates;
            }
            EXPECT_EQ(updates, r.Updates[mode]);
            EXPECT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_ARRIVED);
            // At 1 a ms, x equals the time that has passed, so the burst happens where it has
            // rolled to and does not move it on to the target.
            EXPECT_FLOAT_EQ(wheel->m_vPos.X, static_cast<float>(updates * s.FrameMs()));
            // It rolls level: the height stays at the start's 200 whether the target is at 0 or at
            // 1000.
            EXPECT_FLOAT_EQ(wheel->m_vPos.Y, 200.0f);
            EXPECT_EQ(log.has("never came within reach", irr::ELL_WARNING), r.Logged);
        }
}

TEST(CCarriageTest, TheHeroTouchingASmallCarriageTakesTenAndItBurstsButNotStandingOnIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SCarriageStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.HeroAway();
        CActor_CarriageWheel* wheel = CActor_CarriageWheel::CreateTempWheel(&s.m_AI);
        ASSERT_NE(wheel, nullptr);
        vector3df start(0, 200, 0), target(2000, 0, 0);
        wheel->InitForCreate(start, target, 1.0f);
        // His box (feet to 300 up) meets its 200 around (0, 200, 0).
        s.HoldHero(vector3df(300, 0, 0), vector3df(0, 0, 100));
        s.hero->m_pStandActor = wheel;
        wheel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 100) << "standing on it";
        EXPECT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_ROLLING);
        s.hero->m_pStandActor = nullptr;
        wheel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(wheel->m_nState, CActor_CarriageWheel::STATE_BROKEN);
        // Cleared so that the unchanged 90 below comes from the burst small carriage and not from
        // the hero being invincible after the first blow.
        s.hero->m_nInvincible = 0;
        wheel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90) << "a burst one hurts nobody";
        wheel->Update();
        EXPECT_FALSE(wheel->IsActivate());
        EXPECT_FALSE(wheel->IsVisiable());
        // Any blow bursts one on its way: 1 when it breaks.
        CActor_CarriageWheel* other = CActor_CarriageWheel::CreateTempWheel(&s.m_AI);
        ASSERT_NE(other, nullptr);
        other->InitForCreate(start, target, 1.0f);
        ATTACK_PARAM blow;
        // A blow of 0 damage is enough, so the burst does not depend on how hard it is hit.
        blow.Damage = 0;
        EXPECT_EQ(other->BeAttacked(&blow), 1);
        EXPECT_EQ(other->m_nState, CActor_CarriageWheel::STATE_BROKEN);
    }
}

TEST(CCarriageTest, WithEverySlotTakenTheCrashCarriageSkipsThatSmallCarriageWithALogLine)
{
    SCarriageStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_CrashCarriage* crash = s.Crash();
    ASSERT_NE(crash, nullptr);
    CActorsManager* actors = s.m_AI.GetActorsManager();
    iotest::CCapturingLogger log;
    // The table is filled with roll barrels up to MAX_ACTORS. The assertion ends the loop if a
    // slot cannot be filled, since the count would then stop growing.
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
        ASSERT_NE(actors->CreateTempActor(carriage_tables::ROLL_BARREL_SPAWN_ID), nullptr);
    // Entering the state directly leaves out the trigger distance, so the hero's place plays no
    // part.
    crash->EnterState(CActor_CrashCarriage::STATE_CRASH);
    crash->m_fFrameTime = 30.0f;
    crash->UpdateEmitter();
    // A skipped one still uses up its turn, so a full table does not lead to a late or repeated
    // try for it.
    EXPECT_EQ(crash->m_nSent, 1) << "counted as sent";
    EXPECT_TRUE(log.has("this one is skipped", irr::ELL_WARNING));
}

TEST(CCarriageTest, ScalesOfZeroOrLessCountAsAHundred)
{
    SCarriageStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    for (int percent : {0, -20, 200})
    {
        SCOPED_TRACE(percent);
        // The expected factor: 0 and -20 both give 1.0, and 200 gives 2.0, so that the box is 1200
        // wide for type 85 and 2400 high for type 125.
        const float scale = percent > 0 ? percent / 100.0f : 1.0f;
        for (int type : {85, 125})
        {
            iotest::CCapturingLogger log;
            CGameObject_Actor record;
            record.m_pManager = s.m_AI.GetGameObjectManager();
            record.m_Record.Type = type;
            record.m_Record.Active = 1;
            record.m_Record.Pos[0] = 1000;
            record.m_Record.Pos[2] = 1500;
            record.m_Record.LookAt[2] = 1600;
            record.m_Record.WayPoint[0] = CDemoCarriages::CRASH_TARGET;
            record.m_Record.WayPoint[1] = -1;
            record.m_Record.PropertyCount = 6;
            // The scale in percent sits at index 1 for type 85 and at index 2 for type 125, where
            // index 1 gets a plain 1000 instead.
            record.m_pProperties = new int[6]{0, type == 85 ? percent : 1000, percent, 1, 500, 0};
            std::unique_ptr<CActorBase> actor(CActorBase::CreateActor(&record));
            ASSERT_NE(actor, nullptr);
            ASSERT_NE(actor->m_pPhysicsGeom, nullptr);
            const vector3df size = actor->m_pPhysicsGeom->m_Box.getExtent();
            if (type == 85)
            {
                EXPECT_FLOAT_EQ(dynamic_cast<CActor_Carriage*>(actor.get())->m_fScale, scale);
                EXPECT_NEAR(size.X, 600.0f * scale, 1e-2f);
            }
            else
            {
                EXPECT_FLOAT_EQ(dynamic_cast<CActor_CrashCarriage*>(actor.get())->m_fScale, scale);
                EXPECT_NEAR(size.Y, 1200.0f * scale, 1e-2f);
            }
            EXPECT_EQ(log.has("scale of 0 or less", irr::ELL_WARNING), percent <= 0);
            record.m_pActor = nullptr;
        }
    }
}

TEST(CCarriageTest, EveryClassReportsOneBlockSize)
{
    SCarriageStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // Pairs each actor with the size in bytes it must report. Only the bouncing carriage stores
    // anything; the rest report 0.
    std::vector<std::pair<CActorBase*, int>> kinds = {{s.Carriage(), 8},
                                                      {s.Crash(), 0},
                                                      {s.Actor(CDemoCarriages::BONUS_BARREL_ID), 0},
                                                      {s.Actor(CDemoCarriages::EMITTER_ID), 0}};
    // The small carriage and the roll barrel are made here as temporary actors instead of being
    // looked up by an id of the stage.
    kinds.push_back({CActor_CarriageWheel::CreateTempWheel(&s.m_AI), 0});
    kinds.push_back({CActor_RollBarrel::CreateTempRollBarrel(&s.m_AI), 0});
    for (const auto& kind : kinds)
    {
        ASSERT_NE(kind.first, nullptr);
        SCOPED_TRACE(kind.first->m_nType);
        // In play and in state 0 is a block the bouncing carriage accepts, and four ints leave
        // room beyond its 8 bytes.
        int block[4] = {1, 0, 0, 0};
        // Starting at -1 tells a reported 0 from a size that was never written.
        int saveNull = -1, save = -1, load = -1;
        kind.first->Save(nullptr, &saveNull);
        kind.first->Save(block, &save);
        kind.first->Load(block, &load);
        EXPECT_EQ(saveNull, kind.second);
        EXPECT_EQ(save, kind.second);
        EXPECT_EQ(load, kind.second);
    }
}

} // namespace
