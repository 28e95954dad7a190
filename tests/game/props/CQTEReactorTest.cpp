// The quick-time reactor through the HUD's real interaction button and strokes: a script's start builds the button at
// its position, the player's strokes decide, one script a result; a cancel, a cancel after the result, and a reactor
// that goes while the HUD holds it.
#include "tests/game/hud/HUDFixture.h"

#include "game/hud/CPointTracer.h"
#include "game/hud/CPointTracerManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_QTEReactor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

int QteFinger = 0;
constexpr int SUCCESS_SCRIPT = 5;
constexpr int FAIL_SCRIPT = 6;
constexpr int QX = 100, QY = 60; // the button position the script gives

//! The reactor with the scripts it runs recorded.
class CScriptedReactor : public CActor_QTEReactor
{
public:
    void OnTriggerEvent(int script) override
    {
        m_Scripts.push_back(script);
        CActor_QTEReactor::OnTriggerEvent(script);
    }
    std::vector<int> m_Scripts;
};

class CQTEReactorTest : public HUDFixture
{
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        if (HasFatalFailure())
            return;
        hud().Init();
        m_Hero.m_pHUD = m_pHud.get();
        m_Events[0] = {0, 0, SUCCESS_SCRIPT, 9};
        m_Events[1] = {0, 0, 77, 3}; // another key
        m_Events[2] = {0, 0, FAIL_SCRIPT, 10};
        m_Record.m_pManager = &m_Objects;
        m_Record.m_Record.Type = 232;
        m_Record.m_Record.Active = 1;
        m_Record.m_Record.EventCount = 3;
        m_Record.m_pEvents = m_Events;
    }
    void TearDown() override
    {
        m_Record.m_pEvents = nullptr;
        m_Hero.m_pHUD = nullptr;
        HUDFixture::TearDown();
    }

    std::unique_ptr<CScriptedReactor> MakeReactor()
    {
        auto reactor = std::make_unique<CScriptedReactor>();
        reactor->m_pLevelObject = &m_Record;
        reactor->Initialize();
        return reactor;
    }
    //! What the level script's call does: method 8 with its three ints.
    static void Call(CActor_QTEReactor& reactor, int kind, int x = QX, int y = QY)
    {
        int args[3] = {kind, x, y};
        reactor.ExecuteMethod(8, 3, args);
    }
    //! One frame of the HUD's 2D pass, then the touch queue empties.
    void Step()
    {
        hud().DrawInteractionButton();
        events().Clear();
    }

    _ExportDefine_Event m_Events[3] = {};
    CGameObject_Actor m_Record;
};

TEST_F(CQTEReactorTest, SetUpReadsTheSuccessAndFailureScriptsOfKeys9And10)
{
    auto reactor = MakeReactor();
    EXPECT_EQ(reactor->m_nSuccessScript, SUCCESS_SCRIPT);
    EXPECT_EQ(reactor->m_nFailScript, FAIL_SCRIPT);
    EXPECT_EQ(reactor->m_nResult, -1);
    EXPECT_EQ(reactor->m_bPending, 0);
    EXPECT_TRUE(reactor->IsActivate());
    EXPECT_TRUE(reactor->IsVisiable());
    reactor->Update();
    EXPECT_EQ(reactor->m_bInView, 1);
    EXPECT_TRUE(reactor->m_Scripts.empty()) << "nothing started, nothing to report";
}

TEST_F(CQTEReactorTest, AStartedSwipeDoneByThePlayerRunsTheSuccessScriptOnce)
{
    auto reactor = MakeReactor();
    Call(*reactor, POINT_TRACER_SWIPE_DOWN_LEFT);
    EXPECT_EQ(reactor->m_nTracerType, POINT_TRACER_SWIPE_DOWN_LEFT);
    EXPECT_EQ(reactor->m_fButtonX, 100.0f);
    EXPECT_EQ(reactor->m_fButtonY, 60.0f);
    EXPECT_EQ(reactor->m_bPending, 1);
    ASSERT_EQ(hud().m_pInteractionActor, reactor.get());
    ASSERT_NE(hud().m_pTracerManager, nullptr);
    // The swipe's stroke runs from (197, -5) to (30, 157) off the button.
    const CPointTracer* stroke = hud().m_pTracerManager->GetStroke(0);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->m_fTargetStartX, QX + 197.0f);
    EXPECT_EQ(stroke->m_fTargetEndY, QY + 157.0f);

    touch(QX + 197, QY - 5, &QteFinger);
    Step();
    lift(QX + 30, QY + 157, &QteFinger);
    Step();
    EXPECT_TRUE(reactor->m_Scripts.empty());
    Step(); // the frame after the last stroke: the HUD writes the result and updates the reactor
    EXPECT_EQ(reactor->m_nResult, 0);
    EXPECT_EQ(reactor->m_bPending, 0);
    EXPECT_EQ(reactor->m_Scripts, std::vector<int>{SUCCESS_SCRIPT});
    for (int i = 0; i < 30 && hud().m_pInteractionActor; ++i)
        Step();
    EXPECT_EQ(hud().m_pInteractionActor, nullptr);
    reactor->Update();
    EXPECT_EQ(reactor->m_Scripts, std::vector<int>{SUCCESS_SCRIPT}) << "one script a result";
}

TEST_F(CQTEReactorTest, AMissedTapRunsTheFailureScript)
{
    auto reactor = MakeReactor();
    Call(*reactor, POINT_TRACER_TAP);
    touch(QX + 400, QY + 400, &QteFinger);
    Step();
    lift(QX + 400, QY + 400, &QteFinger);
    Step();
    EXPECT_EQ(reactor->m_nResult, 1);
    EXPECT_EQ(reactor->m_Scripts, std::vector<int>{FAIL_SCRIPT});
}

TEST_F(CQTEReactorTest, ACancelFailsARunningEventAtTheNextUpdateAndLeavesAResultThatCameIn)
{
    auto reactor = MakeReactor();
    Call(*reactor, POINT_TRACER_TWO_SWIPES);
    ASSERT_EQ(hud().m_pInteractionActor, reactor.get());
    Call(*reactor, -1);
    EXPECT_EQ(reactor->m_nResult, 1);
    EXPECT_EQ(hud().m_pInteractionActor, nullptr) << "the button stops";
    EXPECT_TRUE(reactor->m_Scripts.empty());
    reactor->Update();
    EXPECT_EQ(reactor->m_Scripts, std::vector<int>{FAIL_SCRIPT});
    reactor->Update();
    EXPECT_EQ(reactor->m_Scripts.size(), 1u);

    // A cancel without a start pending runs nothing.
    auto idle = MakeReactor();
    Call(*idle, -1);
    idle->Update();
    EXPECT_TRUE(idle->m_Scripts.empty());

    // A success that came in stays a success.
    auto done = MakeReactor();
    Call(*done, POINT_TRACER_TAP);
    done->m_nResult = 0; // as the HUD writes it
    Call(*done, -1);
    EXPECT_EQ(done->m_nResult, 0);
    done->Update();
    EXPECT_EQ(done->m_Scripts, std::vector<int>{SUCCESS_SCRIPT});
}

TEST_F(CQTEReactorTest, AReactorThatGoesWhileTheHUDHoldsItIsForgotten)
{
    auto other = MakeReactor();
    auto held = MakeReactor();
    Call(*held, POINT_TRACER_TAP);
    ASSERT_EQ(hud().m_pInteractionActor, held.get());
    other.reset();
    EXPECT_EQ(hud().m_pInteractionActor, held.get()) << "another reactor leaves the HUD's alone";
    held.reset();
    EXPECT_EQ(hud().m_pInteractionActor, nullptr);
    Step(); // nothing left to draw or update
}

} // namespace
