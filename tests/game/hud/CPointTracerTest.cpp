// Quick-time strokes frame by frame through the game's touch queue: the codes of each kind, the tap, strokes that
// miss, fingers that were already down or belong to another touch, and the HUD's interaction button.
#include "tests/game/hud/HUDFixture.h"

#include "game/hud/CPointTracer.h"
#include "game/hud/CPointTracerManager.h"
#include "game/props/CActor_QTEReactor.h"
#include "game/sprite/ASpriteInstance.h"

namespace
{
// Only the addresses matter: each stands for one finger's identity in the touch queue, so the
// values are not read.
int F1 = 0, F2 = 0;
constexpr float BX = 100.f, BY = 60.f; // the button position

//! A reactor that records how the HUD finished the event.
class CTestReactor : public CActor_QTEReactor
{
public:
    //! A started event of a kind at the test's button position.
    explicit CTestReactor(int kind)
    {
        m_nTracerType = kind;
        m_fButtonX = BX;
        m_fButtonY = BY;
        // Set as for an event already running; the success test expects it back at 0 once the HUD
        // has finished the event.
        m_bPending = 1;
    }
    void Update() override
    {
        ++m_nUpdates;
        // Copied before the base update runs, so a test sees the result exactly as the HUD left
        // it, whatever the base class does with it afterwards.
        m_nSeenResult = m_nResult;
        CActor_QTEReactor::Update();
    }
    int m_nUpdates = 0;
    // Neither 0 (success) nor 1 (failure), so a reactor that was never updated cannot pass for
    // either.
    int m_nSeenResult = -2;
};

class CPointTracerTest : public HUDFixture
{
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        m_pBank = m_pGame->GetSprite(HUD::BANK_QTE);
        ASSERT_NE(m_pBank, nullptr);
        m_pGuide = std::make_unique<ASpriteInstance>(m_pBank);
    }
    void TearDown() override
    {
        // The manager was handed the guide as a raw pointer and the guide is built on the game's
        // bank, so they go in that order, before the fixture itself is torn down.
        m_Manager.reset();
        m_pGuide.reset();
        HUDFixture::TearDown();
    }

    void start(POINT_TRACER_MANAGER_TYPE kind)
    {
        // Replaces the manager of an earlier call, but the guide stays the same object and queued
        // touches are not cleared.
        m_Manager = std::make_unique<CPointTracerManager>();
        m_Manager->Initialize(kind, irr::core::vector2df(BX, BY), m_pBank, m_pGuide.get());
    }
    //! One frame of the manager, then the queue empties.
    int frame()
    {
        const int code = m_Manager->UpdateTracerManager();
        // Without this the next update would meet the same touches again. Touches for a frame must
        // therefore be queued before calling this.
        events().Clear();
        return code;
    }
    //! A swipe of one finger over three frames, relative to the button; returns the three codes.
    std::vector<int> swipe(float x0, float y0, float x1, float y1, void* finger = &F1)
    {
        std::vector<int> codes;
        touch(BX + x0, BY + y0, finger);
        codes.push_back(frame());
        move((2 * BX + x0 + x1) / 2 - BX, (2 * BY + y0 + y1) / 2 - BY, finger);
        codes.push_back(frame());
        lift(BX + x1, BY + y1, finger);
        codes.push_back(frame());
        return codes;
    }

    ASprite* m_pBank = nullptr;
    std::unique_ptr<ASpriteInstance> m_pGuide;
    std::unique_ptr<CPointTracerManager> m_Manager;
};
} // namespace

TEST_F(CPointTracerTest, InitialisationBuildsTheStrokesOfEachKind)
{
    struct SCase
    {
        POINT_TRACER_MANAGER_TYPE kind;
        // The guide's animation numbers: the one it waits in at first, and the one for a failure.
        int strokes, first, fail;
        float sx, sy, ex, ey; // stroke 0, relative to the button
    };
    const SCase cases[] = {
        {POINT_TRACER_TWO_SWIPES, 2, 0, 15, 197, -5, 30, 157},
        {POINT_TRACER_SWIPE_DOWN_LEFT, 1, 0, 14, 197, -5, 30, 157},
        {POINT_TRACER_SWIPE_DOWN_RIGHT, 1, 8, 16, 30, -5, 197, 157},
        {POINT_TRACER_TAP, 1, 11, 17, 36, 156, 36, 156},
    };
    for (const SCase& c : cases)
    {
        start(c.kind);
        ASSERT_EQ(m_Manager->GetStrokeCount(), c.strokes) << c.kind;
        EXPECT_EQ(m_Manager->m_nFirstAnim, c.first);
        EXPECT_EQ(m_Manager->m_nFailAnim, c.fail);
        const CPointTracer* s = m_Manager->GetStroke(0);
        EXPECT_EQ(s->m_fTargetStartX, BX + c.sx);
        EXPECT_EQ(s->m_fTargetStartY, BY + c.sy);
        EXPECT_EQ(s->m_fTargetEndX, BX + c.ex);
        EXPECT_EQ(s->m_fTargetEndY, BY + c.ey);
        EXPECT_EQ(m_pGuide->GetAnim(), c.first);
        EXPECT_EQ(m_pGuide->GetLoops(), 0xFFFFFF);
    }
    // The loop ended on the tap, which has a single stroke, so index 1 is out of range.
    EXPECT_EQ(m_Manager->GetStroke(1), nullptr);
    start(POINT_TRACER_TWO_SWIPES);
    EXPECT_EQ(m_Manager->GetStroke(1)->m_fTargetStartX, BX + TracerPos[4]);
    // A kind outside the table gives no strokes, and the manager reports itself done on its first
    // update.
    start(static_cast<POINT_TRACER_MANAGER_TYPE>(9));
    EXPECT_EQ(m_Manager->GetStrokeCount(), 0);
    EXPECT_EQ(m_Manager->UpdateTracerManager(), CPointTracerManager::MANAGER_DONE);
}

TEST_F(CPointTracerTest, TwoSwipesGiveZeroesThenOneWhileTheLastSuccessPlaysThenTwo)
{
    start(POINT_TRACER_TWO_SWIPES);
    EXPECT_EQ(frame(), 0) << "no touch yet";
    EXPECT_EQ(swipe(197, -5, 30, 157), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_Manager->GetCurrentStroke(), 1);
    EXPECT_EQ(m_pGuide->GetAnim(), 1) << "stroke 0's success animation";
    // Lets the success animation play out; the stroke is already counted, so the code stays 0
    // meanwhile.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frame(), 0);
    EXPECT_EQ(m_pGuide->GetAnim(), 2) << "back to waiting, now for stroke 1";
    // The frame that lifts the last stroke still gives 0; 1 begins with the frame after it.
    EXPECT_EQ(swipe(30, -5, 197, 157), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_pGuide->GetAnim(), 3);
    int code = frame();
    EXPECT_EQ(code, 1);
    int frames = 1;
    // The limit turns a manager stuck at 1 into a failed test instead of an endless loop.
    while (code == 1 && frames < 50)
    {
        code = frame();
        ++frames;
    }
    EXPECT_EQ(code, 2);
}

TEST_F(CPointTracerTest, ATapNearItsPointSucceeds)
{
    start(POINT_TRACER_TAP);
    // The tap lands at (156, 196) for a point at (136, 216): 20 units off on each axis, about 28
    // in all, and still accepted.
    touch(BX + 36 + 20, BY + 156 - 20, &F1);
    EXPECT_EQ(frame(), 0);
    lift(BX + 36 + 20, BY + 156 - 20, &F1);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(m_Manager->GetCurrentStroke(), 1);
    EXPECT_TRUE(m_Manager->GetStroke(0)->m_bSucceeded);
    EXPECT_EQ(m_pGuide->GetAnim(), 12);
}

TEST_F(CPointTracerTest, EndingSixtyUnitsOffFails)
{
    start(POINT_TRACER_SWIPE_DOWN_LEFT);
    // Lifts at x 190 where the target is 130, with y exact, so the distance alone causes the
    // failure.
    const std::vector<int> codes = swipe(197, -5, 30 + 60, 157);
    EXPECT_EQ(codes.back(), -1);
    EXPECT_EQ(m_pGuide->GetAnim(), 14);
    // A failure moves the current index to the stroke count, so no stroke is left to follow.
    EXPECT_EQ(m_Manager->GetCurrentStroke(), m_Manager->GetStrokeCount());

    start(POINT_TRACER_TWO_SWIPES);
    EXPECT_EQ(swipe(197, -5, 30, 157 + 60).back(), -1);
    EXPECT_EQ(m_pGuide->GetAnim(), 14) << "the two-swipe kind failing its first stroke";
    start(POINT_TRACER_TWO_SWIPES);
    swipe(197, -5, 30, 157);
    // This swipe begins right after the first, without waiting for the success animation. Failing
    // here shows 15, the kind's own failure animation, where failing the first stroke shows 14.
    EXPECT_EQ(swipe(30, -5, 197 + 60, 157).back(), -1);
    EXPECT_EQ(m_pGuide->GetAnim(), 15);
}

TEST_F(CPointTracerTest, AFingerAlreadyDownIsNotFollowed)
{
    touch(BX + 197, BY - 5, &F1);
    events().Clear(); // that touch began before the stroke became current
    start(POINT_TRACER_SWIPE_DOWN_LEFT);
    move(BX + 100, BY + 80, &F1);
    EXPECT_EQ(frame(), 0);
    // The lift is exactly on the target (130, 217), so only the touch-down missed by the stroke
    // keeps it from succeeding.
    lift(BX + 30, BY + 157, &F1);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(m_Manager->GetCurrentStroke(), 0);
    EXPECT_EQ(m_Manager->GetStroke(0)->m_pTouch, nullptr);
}

TEST_F(CPointTracerTest, ASecondFingerElsewhereChangesNoResult)
{
    start(POINT_TRACER_SWIPE_DOWN_LEFT);
    touch(BX + 197, BY - 5, &F1);
    frame();
    move(BX + 100, BY + 80, &F1);
    frame();
    // The followed finger lifts on its target; another finger lands far away after it in the same frame.
    lift(BX + 30, BY + 157, &F1);
    // Queued after the lift and far from the target, so a stroke that took the newest position of
    // any finger would fail here.
    touch(400, 20, &F2);
    frame();
    EXPECT_EQ(m_Manager->GetCurrentStroke(), 1) << "the stroke ends where its own finger lifted";
    EXPECT_TRUE(m_Manager->GetStroke(0)->m_bSucceeded);
}

TEST_F(CPointTracerTest, InteractionButtonFinishesAStrokeAndRunsTheReactor)
{
    hud().Init();
    CTestReactor reactor(POINT_TRACER_SWIPE_DOWN_LEFT);
    hud().StartInteractionButton(&reactor);
    ASSERT_NE(hud().m_pTracerManager, nullptr);
    auto step = [&]
    {
        // Drawing the button is what advances the strokes, so one draw counts as one frame.
        hud().DrawInteractionButton();
        events().Clear();
    };
    touch(BX + 197, BY - 5, &F1);
    step();
    // No move comes between touch and lift: the two ends alone complete a swipe.
    lift(BX + 30, BY + 157, &F1);
    step();
    EXPECT_EQ(reactor.m_nUpdates, 0);
    step(); // the frame after the last stroke
    EXPECT_EQ(reactor.m_nUpdates, 1);
    EXPECT_EQ(reactor.m_nSeenResult, 0);
    EXPECT_EQ(reactor.m_bPending, 0);
    for (int i = 0; i < 20 && hud().m_pInteractionActor; ++i)
        step();
    EXPECT_EQ(hud().m_pInteractionActor, nullptr) << "forgotten once the final animation is over";
    // The frames of the closing animation must not run the reactor a second time.
    EXPECT_EQ(reactor.m_nUpdates, 1);

    // A null reactor is accepted and leaves no event active.
    hud().StartInteractionButton(nullptr);
    EXPECT_EQ(hud().m_pInteractionActor, nullptr);
}

TEST_F(CPointTracerTest, InteractionButtonReportsAFailedStroke)
{
    hud().Init();
    CTestReactor reactor(POINT_TRACER_TAP);
    hud().StartInteractionButton(&reactor);
    // Far from the tap's point at (136, 216), so the lift in the same place misses.
    touch(300, 300, &F1);
    hud().DrawInteractionButton();
    events().Clear();
    lift(300, 300, &F1);
    hud().DrawInteractionButton();
    events().Clear();
    // Unlike a success, which reaches the reactor one frame after the lift, a failure reaches it
    // in the lift's own frame.
    EXPECT_EQ(reactor.m_nUpdates, 1);
    EXPECT_EQ(reactor.m_nSeenResult, 1);
}
