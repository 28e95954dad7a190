// The whack-a-mole holes and heads on a flat level with the real hero, the play session's flag and a HUD, on a
// virtual clock stepped with the frames: no head while the game is off, a head's rise, six seconds up and sinking,
// the hits of the four kinds on the HUD's score, the bomb, and a hole whose head could not be made.
#include "tests/game/enemies/StateEnemyStage.h"

#include "game/common/CRandom.h"
#include "game/enemies/CActor_Instance.h"
#include "game/enemies/CActor_MiniActor.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "platform/CVirtualClock.h"

#include <algorithm>
#include <vector>

namespace
{
using irr::core::vector3df;
using state_stage::FRAME_MODES;
using Head = CActor_Instance;
using Hole = CActor_MiniActor;

//! The virtual clock goes in before the level, so that the holes start their waits on it.
struct SMoleClock
{
    SMoleClock()
    {
        platform::setSystemClock(&Clock);
        Clock.advance(100000);
    }
    ~SMoleClock() { platform::setSystemClock(nullptr); }
    SMoleClock(const SMoleClock&) = delete;
    SMoleClock& operator=(const SMoleClock&) = delete;
    platform::CVirtualClock Clock;
};

//! A hole (design id 1) at the middle of the stage, the hero 1500 south of it, and the hero's HUD keeping the score
//! over a play session whose flag the test sets as the HUD's countdown does.
struct SMoleStage : SMoleClock, state_stage::CStateEnemyStage
{
    explicit SMoleStage(int mode, CActorBase::Factory temporary = nullptr)
        : state_stage::CStateEnemyStage(Plan(), mode, temporary)
    {
        hole = dynamic_cast<Hole*>(Actor(1));
        Hud.m_pGamePlay = &Play;
        if (hero)
            hero->m_pHUD = &Hud;
    }
    ~SMoleStage()
    {
        if (hero)
            hero->m_pHUD = nullptr;
    }
    static state_stage::SStagePlan Plan()
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, 242, 0, 0, {}));
        plan.Models = {Hole::SCENE_FILE, Head::SCENE_FILES[0], Head::SCENE_FILES[1], Head::SCENE_FILES[2],
                       Head::SCENE_FILES[3]};
        return plan;
    }
    //! One frame on the clock: the frame's time passes, then the level's frame.
    void Step()
    {
        Clock.advance(static_cast<unsigned int>(FrameMs()));
        Frame();
    }
    void SetGame(bool on) { Play.m_bTrollHint = on; }
    //! A head of kind made by the game's own maker and put up in the hole, as the hole would.
    Head* MakeHead(int kind)
    {
        Head::s_nType = kind;
        auto* head = dynamic_cast<Head*>(Actors()->CreateTempActor(Hole::HEAD_SPAWN_ID));
        if (!head || !hole)
            return head;
        head->m_nKind = kind;
        head->m_pHole = hole;
        hole->m_pHead = head;
        hole->m_eState = Hole::STATE_HEAD_UP;
        return head;
    }
    unsigned int Now() const { return Clock.nowMs(); }

    //! The session goes with the level's device still there.
    CGamePlay Play;
    HUD Hud;
    Hole* hole = nullptr;
};

//! The kind a draw of the hole's generator gives, from the generator's state after the draw (its upper 16 bits,
//! taken into 1 to 15).
int KindAfterDraw(unsigned int state)
{
    const int r = 1 + static_cast<int>((state >> 16) % 15u);
    return r == 1 ? 0 : r <= 4 ? 1 : r <= 11 ? 2 : 3;
}
} // namespace

TEST(CActorWhackAMoleTest, KindsAreDrawnOneToFifteen)
{
    // 1 gold, 2-4 bomb, 5-11 plain, 12-15 friend: 1, 3, 7 and 4 chances in 15.
    const int expected[16] = {-1, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
    int count[4] = {};
    for (int r = 1; r <= 15; ++r)
    {
        EXPECT_EQ(Hole::KindOfDraw(r), expected[r]) << r;
        ++count[Hole::KindOfDraw(r)];
    }
    EXPECT_EQ(count[0], 1);
    EXPECT_EQ(count[1], 3);
    EXPECT_EQ(count[2], 7);
    EXPECT_EQ(count[3], 4);
}

TEST(CActorWhackAMoleTest, WhileTheGameIsOffNoHeadComesAndTheWaitStartsOverEachUpdate)
{
    for (const state_stage::SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SMoleStage level(m.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        ASSERT_NE(level.hole, nullptr);
        ASSERT_NE(level.hole->m_pSceneNode, nullptr);
        EXPECT_EQ(level.hole->m_pSceneNode->getScale(), vector3df(2.0f, 2.0f, 2.0f));
        EXPECT_EQ(level.hole->m_eState, Hole::STATE_WAITING);
        EXPECT_GE(level.hole->m_nWaitTime, 0);
        EXPECT_LE(level.hole->m_nWaitTime, 20000);
        // A hole that would pop a head up at once while the game ran.
        level.hole->m_nWaitTime = 0;
        for (int i = 0; i < 50; ++i)
        {
            level.Step();
            ASSERT_EQ(level.hole->m_pHead, nullptr);
            ASSERT_EQ(level.hole->m_nWaitStart, level.Now());
        }
        EXPECT_EQ(level.hole->m_eState, Hole::STATE_WAITING);
        EXPECT_FALSE(level.hole->IsVisiable());
        EXPECT_FALSE(level.hole->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        // The hole itself has no box: it is never hit.
        EXPECT_EQ(level.hole->GetBeAttackBox(), nullptr);
        EXPECT_EQ(level.hole->GetAttackBox(), nullptr);
        // The game on: the wait of 0 has passed by the next update.
        level.SetGame(true);
        level.Step();
        EXPECT_NE(level.hole->m_pHead, nullptr);
        EXPECT_TRUE(level.hole->IsVisiable());
    }
}

TEST(CActorWhackAMoleTest, AHeadRisesInSeventeenUpdatesStaysSixSecondsSinksInSeventeenAndTheHoleWaitsAgain)
{
    for (const state_stage::SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SMoleStage level(m.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        ASSERT_NE(level.hole, nullptr);
        CRandom generator;
        level.Step();
        level.hole->m_nWaitTime = 1000;
        level.SetGame(true);
        // More than 1000 ms after the wait began: 34 frames of 30 ms, 17 of 60.
        int waited = 0;
        while (!level.hole->m_pHead && waited < 100)
        {
            level.Step();
            ++waited;
        }
        EXPECT_EQ(waited, m.Ms == 30 ? 34 : 17);
        Head* head = level.hole->m_pHead;
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(level.hole->m_eState, Hole::STATE_HEAD_UP);
        EXPECT_EQ(head->m_pHole, level.hole);
        EXPECT_EQ(head->m_nKind, KindAfterDraw(generator.GetState()));
        EXPECT_EQ(Head::s_nType, head->m_nKind);
        EXPECT_EQ(head->m_vPos, level.hole->m_vPos);
        // Made and stepped in the same frame: 30 up already; the hole opened from the head's depth before the step.
        EXPECT_EQ(head->GetState(), Head::STATE_RISING);
        EXPECT_EQ(head->m_nDepth, 470);
        EXPECT_TRUE(level.hole->IsVisiable());
        EXPECT_TRUE(level.hole->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        if (head->m_nKind == Head::KIND_BOMB)
            level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        for (int j = 1; j <= 15; ++j)
        {
            level.Step();
            ASSERT_EQ(head->m_nDepth, 470 - 30 * j);
            EXPECT_NEAR(level.hole->m_pSceneNode->getScale().X, 0.12f * static_cast<float>(j), 1e-5f);
            // Hittable while less than 200 down: from 170 on.
            EXPECT_EQ(head->IsAttackAble(ATTACKTER_TYPE_COMBAT), head->m_nDepth < 200) << head->m_nDepth;
            ASSERT_EQ(head->GetState(), Head::STATE_RISING);
        }
        level.Step();
        ASSERT_EQ(head->GetState(), Head::STATE_UP);
        EXPECT_EQ(head->m_nDepth, 0);
        ASSERT_NE(head->m_pSceneNode, nullptr);
        EXPECT_TRUE(head->m_pSceneNode->isVisible());
        EXPECT_EQ(head->m_pSceneNode->getPosition(), level.hole->m_vPos);
        // Up for more than 6000 ms: 201 frames of 30 ms, 101 of 60.
        int up = 0;
        while (head->GetState() == Head::STATE_UP && up < 400)
        {
            level.Step();
            ++up;
        }
        EXPECT_EQ(up, m.Ms == 30 ? 201 : 101);
        ASSERT_EQ(head->GetState(), Head::STATE_SINKING);
        EXPECT_EQ(level.hole->m_pSceneNode->getScale(), vector3df(2.0f, 2.0f, 2.0f));
        int sinking = 0;
        while (head->GetState() == Head::STATE_SINKING && sinking < 40)
        {
            level.Step();
            ++sinking;
        }
        EXPECT_EQ(sinking, 17);
        EXPECT_EQ(head->m_nDepth, 500);
        ASSERT_EQ(head->GetState(), Head::STATE_GONE);
        // Gone in its next update, which frees the hole; the head is then deleted.
        level.Step();
        EXPECT_EQ(level.hole->m_pHead, nullptr);
        EXPECT_EQ(level.hole->m_eState, Hole::STATE_HEAD_UP);
        const unsigned int before = level.Now();
        level.Step();
        EXPECT_EQ(level.hole->m_eState, Hole::STATE_WAITING);
        EXPECT_EQ(level.hole->m_nWaitStart, before + static_cast<unsigned int>(m.Ms));
        EXPECT_EQ(level.hole->m_nWaitTime, static_cast<int>((generator.GetState() >> 16) % 20001u));
        EXPECT_FALSE(level.hole->IsVisiable());
    }
}

TEST(CActorWhackAMoleTest, EachKindOfHeadHasItsOwnModelWithThreeClips)
{
    SMoleStage level(1);
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.hole->m_pSceneNode, nullptr);
    for (int kind = Head::KIND_GOLD; kind < Head::KIND_COUNT; ++kind)
    {
        SCOPED_TRACE(kind);
        Head* head = level.MakeHead(kind);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->m_nKind, kind);
        ASSERT_NE(head->m_pTimeline, nullptr);
        EXPECT_EQ(head->m_pTimeline->getClipCount(), 3);
        // Rising plays clip 1, the friend's own 2.
        EXPECT_EQ(head->m_nCurAnim, kind == Head::KIND_FRIEND ? 2 : 1);
        ASSERT_NE(head->m_pSceneNode, nullptr);
        EXPECT_EQ(head->m_pSceneNode->getScale(), vector3df(1.0f, 1.0f, 1.0f));
        // A head is made in play and keeps no checkpoint record; nor does its hole.
        int size = -1;
        head->Save(nullptr, &size);
        EXPECT_EQ(size, 0);
        size = -1;
        level.hole->Save(nullptr, &size);
        EXPECT_EQ(size, 0);
        level.hole->m_pHead = nullptr;
        level.hole->m_eState = Hole::STATE_WAITING;
    }
}

TEST(CActorWhackAMoleTest, TheGameEndingSendsAnUpHeadDownAtOnce)
{
    SMoleStage level(1);
    ASSERT_TRUE(level.m_bLoaded);
    level.SetGame(true);
    Head* head = level.MakeHead(Head::KIND_PLAIN);
    ASSERT_NE(head, nullptr);
    for (int i = 0; i < 17; ++i)
        level.Step();
    ASSERT_EQ(head->GetState(), Head::STATE_UP);
    level.Step();
    EXPECT_EQ(head->GetState(), Head::STATE_UP);
    level.SetGame(false);
    level.Step();
    EXPECT_EQ(head->GetState(), Head::STATE_SINKING);
}

TEST(CActorWhackAMoleTest, HitsScoreByKindNeverBelowZeroAndAGoneHeadScoresNoMore)
{
    struct SCase
    {
        int kind;
        int scoreBefore, scoreAfter;
        int shown;
        bool gained;
        bool knockedBack, fainted;
    };
    const SCase cases[] = {
        {Head::KIND_GOLD, 10, 30, 20, true, false, false},   {Head::KIND_PLAIN, 10, 15, 5, true, false, false},
        {Head::KIND_FRIEND, 25, 15, 10, false, true, false}, {Head::KIND_FRIEND, 4, 0, 10, false, true, false},
        {Head::KIND_BOMB, 10, 10, -1, false, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " score " << c.scoreBefore);
        SMoleStage level(1);
        ASSERT_TRUE(level.m_bLoaded);
        level.SetGame(true);
        Head* head = level.MakeHead(c.kind);
        ASSERT_NE(head, nullptr);
        for (int i = 0; i < 17; ++i)
            level.Step();
        ASSERT_EQ(head->GetState(), Head::STATE_UP);
        level.Hud.m_nTrollScore = c.scoreBefore;
        level.Hud.m_bScoreActive = false;
        level.hero->m_States.clear();
        // Struck by a box over the hole, as the hero's blows are.
        irr::core::aabbox3df blow(vector3df(-100.0f, 100.0f, -100.0f), vector3df(100.0f, 300.0f, 100.0f));
        ATTACK_PARAM hit;
        hit.Type = ATTACK_TYPE_HERO_PUNCH;
        hit.Damage = 10;
        hit.Attacker = level.hero;
        EXPECT_EQ(level.Actors()->CheckAttckByAttackBox(&blow, level.hero, &hit, nullptr, -1, -1), 2);
        EXPECT_EQ(head->GetState(), Head::STATE_GONE);
        EXPECT_EQ(level.Hud.m_nTrollScore, c.scoreAfter);
        EXPECT_EQ(level.Hud.m_bScoreActive, c.shown >= 0);
        if (c.shown >= 0)
        {
            EXPECT_EQ(level.Hud.m_nScoreAmount, c.shown);
            EXPECT_EQ(level.Hud.m_bScoreGained, c.gained);
        }
        const auto asked = [&](int state)
        {
            return std::any_of(level.hero->m_States.begin(), level.hero->m_States.end(),
                               [state](const hero_test::CTestHero::SStateRequest& r) { return r.State == state; });
        };
        EXPECT_EQ(asked(Head::HERO_KNOCKED_BACK), c.knockedBack);
        EXPECT_EQ(asked(HERO_STATE_FAINT), c.fainted);
        // A second blow before it has gone scores nothing.
        EXPECT_FALSE(head->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_EQ(head->BeAttacked(&hit), 1);
        EXPECT_EQ(level.Hud.m_nTrollScore, c.scoreAfter);
        level.Step();
        EXPECT_EQ(level.hole->m_pHead, nullptr);
    }
}

TEST(CActorWhackAMoleTest, OnlyAHeadLessThan200DownIsHit)
{
    for (int rises : {9, 10})
    {
        SCOPED_TRACE(rises);
        SMoleStage level(1);
        ASSERT_TRUE(level.m_bLoaded);
        level.SetGame(true);
        Head* head = level.MakeHead(Head::KIND_PLAIN);
        ASSERT_NE(head, nullptr);
        for (int i = 0; i < rises + 1; ++i)
            level.Step();
        // 500 less 30 for each of its updates.
        EXPECT_EQ(head->m_nDepth, 500 - 30 * (rises + 1));
        irr::core::aabbox3df blow(vector3df(-100.0f, 100.0f, -100.0f), vector3df(100.0f, 300.0f, 100.0f));
        ATTACK_PARAM hit;
        hit.Damage = 10;
        level.Hud.m_nTrollScore = 0;
        level.Actors()->CheckAttckByAttackBox(&blow, level.hero, &hit, nullptr, -1, -1);
        const bool struck = head->m_nDepth < 200;
        EXPECT_EQ(head->GetState(), struck ? Head::STATE_GONE : Head::STATE_RISING);
        EXPECT_EQ(level.Hud.m_nTrollScore, struck ? 5 : 0);
    }
}

TEST(CActorWhackAMoleTest, TheBombGoesOffByItselfWhenTheHeroComesWithin200)
{
    SMoleStage level(1);
    ASSERT_TRUE(level.m_bLoaded);
    level.SetGame(true);
    level.Hold(vector3df(0.0f, 0.0f, -250.0f));
    Head* head = level.MakeHead(Head::KIND_BOMB);
    ASSERT_NE(head, nullptr);
    for (int i = 0; i < 20; ++i)
        level.Step();
    ASSERT_EQ(head->GetState(), Head::STATE_UP);
    EXPECT_TRUE(level.hero->m_States.empty() ||
                std::none_of(level.hero->m_States.begin(), level.hero->m_States.end(),
                             [](const hero_test::CTestHero::SStateRequest& r) { return r.State == HERO_STATE_FAINT; }));
    level.Hold(vector3df(0.0f, 0.0f, -150.0f));
    level.hero->m_States.clear();
    level.Step();
    EXPECT_EQ(head->GetState(), Head::STATE_GONE);
    EXPECT_TRUE(std::any_of(level.hero->m_States.begin(), level.hero->m_States.end(),
                            [](const hero_test::CTestHero::SStateRequest& r) { return r.State == HERO_STATE_FAINT; }));
    EXPECT_EQ(level.Hud.m_nTrollScore, 0);
}

TEST(CActorWhackAMoleTest, AHoleWhoseHeadCannotBeMadeWaitsItsTimeAgain)
{
    SMoleStage level(1);
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.hole, nullptr);
    // Every actor slot taken: no head can be made.
    CActorsManager* actors = level.Actors();
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
    {
        auto* filler = new CActorBase();
        filler->m_bActive = 1;
        actors->m_ppActors[actors->m_nActorCount++] = filler;
        ++actors->m_nTempCount;
    }
    level.Step();
    level.hole->m_nWaitTime = 40;
    level.SetGame(true);
    const unsigned int started = level.Now();
    level.Step();
    EXPECT_EQ(level.hole->m_nWaitStart, started) << "30 ms is not past the wait";
    // The second frame (60 > 40) tries: no head, and the wait begins again from there.
    level.Step();
    EXPECT_EQ(level.hole->m_pHead, nullptr);
    EXPECT_EQ(level.hole->m_eState, Hole::STATE_WAITING);
    EXPECT_EQ(level.hole->m_nWaitStart, level.Now());
    EXPECT_EQ(level.hole->m_nWaitTime, 40);
    const unsigned int again = level.Now();
    level.Step();
    EXPECT_EQ(level.hole->m_nWaitStart, again);
    level.Step();
    EXPECT_EQ(level.hole->m_nWaitStart, level.Now());
    EXPECT_EQ(level.hole->m_pHead, nullptr);
    // A slot freed: the next try makes its head.
    actors->m_ppActors[actors->m_nActorCount - 1]->SetActive(false);
    for (int i = 0; i < 4 && !level.hole->m_pHead; ++i)
        level.Step();
    EXPECT_NE(level.hole->m_pHead, nullptr);
    EXPECT_EQ(level.hole->m_eState, Hole::STATE_HEAD_UP);
}
