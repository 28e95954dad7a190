// Actors on a content-built stage through the level world: placed records, event scripts and triggers, way-point
// chains (open, ring, lone point) for the trace move and the way-point patrol, the camera clip and the hero's
// distance.
#include "game/actors/CActorBase.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/actors/ai/CActor_AITacticPatrolDecided.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CCinematicManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/CDesignReader.h"
#include "tools/content/CCinematicWriter.h"
#include "tools/content/CDesignFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using content::CDesignFileWriter;
using content::SDesignElement;
using irr::core::vector3df;

namespace
{
constexpr int SCRIPT_COUNT = 6;
//! Script i sets application variable VAR + i to 1.
constexpr int VAR = 20;

content::SDesignWayPoint Point(int id, int x, int z, int link)
{
    content::SDesignWayPoint w;
    w.Record.ID = id;
    w.Record.Pos[0] = x;
    w.Record.Pos[2] = z;
    w.Record.Link = link;
    std::snprintf(w.Record.Name, sizeof w.Record.Name, "wp%d", id);
    return w;
}

std::vector<uint8_t> Stage()
{
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    content::SDesignActor a;
    a.Record.Type = 21; // a bare actor kind
    a.Record.Active = 1;
    a.Record.LookAt[2] = 100;
    a.Record.Animation = 4;
    a.Events = {{0, 0, 0, 4}, {0, 0, 1, 4}, {0, 0, 2, 5}, {3, 0, 3, 1}, {3, 0, 4, 2}, {3, 9, 5, 1}, {2, 6, 5, 1}};
    a.Properties = {5, 6, 7};
    actors.Actors.push_back(a);
    content::SDesignActor hero;
    hero.Record.Type = 1;
    hero.Record.Active = 1;
    hero.Record.Pos[0] = 300;
    hero.Record.Pos[2] = 400;
    actors.Actors.push_back(hero);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    // Open chain 0-1-2, ring 3-4-5, lone point 6.
    points.WayPoints = {Point(0, 0, 0, 1),    Point(1, 100, 0, 2),     Point(2, 100, 100, -1), Point(3, 0, 0, 4),
                        Point(4, 1000, 0, 5), Point(5, 1000, 1000, 3), Point(6, 50, 50, -1)};

    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    _ExportDefine_Trigger t = {};
    t.Shape = 0;
    t.Pos[0] = 1000;
    t.Size[0] = 100;
    t.Size[2] = 100;
    triggers.Triggers.push_back(t);

    SDesignElement application;
    application.Type = DESIGN_ELEMENT_APPLICATION;
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    for (int i = 0; i < SCRIPT_COUNT; ++i)
    {
        content::SDesignScript s;
        s.ID = i;
        s.Lines = {CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, VAR + i, 2, {1})};
        scripts.Scripts.push_back(s);
    }
    return CDesignFileWriter::write({actors, points, triggers, application, scripts});
}

class CActorStageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_Driver.InitializeAIManagerByStep(), 0);
        m_pObjects = m_Driver.GetGameObjectManager();
        const std::vector<uint8_t> bytes = Stage();
        ASSERT_TRUE(m_pObjects->LoadDesign(bytes.data(), static_cast<long>(bytes.size()), "actors.lev"));
        m_pRecord = m_pObjects->GetActorObject(0);
        ASSERT_NE(m_pRecord, nullptr);
        m_pActor.reset(CActorBase::CreateActor(m_pRecord));
        ASSERT_NE(m_pActor, nullptr);
    }
    void TearDown() override
    {
        if (m_pRecord)
            m_pRecord->m_pActor = nullptr;
    }

    int Var(int script) { return m_pObjects->GetApplication()->GetMyProperty(VAR + script); }
    void ClearVars()
    {
        for (int i = 0; i < SCRIPT_COUNT; ++i)
            m_pObjects->GetApplication()->SetMyProperty(VAR + i, 0);
    }
    //! Moves the actor to x and runs one base frame.
    void Step(float x)
    {
        m_pActor->m_vPos.X = x;
        m_pActor->m_fFrameTime = 30.0f;
        m_pActor->Update();
    }

    CAIManager m_Driver{nullptr};
    CGameObjectManager* m_pObjects = nullptr;
    CGameObject_Actor* m_pRecord = nullptr;
    std::unique_ptr<CActorBase> m_pActor;
};
} // namespace

TEST_F(CActorStageTest, PlacedActorTakesTheRecordOver)
{
    EXPECT_EQ(m_pRecord->m_pActor, m_pActor.get());
    EXPECT_EQ(m_pActor->m_pLevelObject, m_pRecord);
    EXPECT_EQ(m_pActor->m_pAIManager, &m_Driver);
    EXPECT_EQ(m_pActor->m_nScriptOnActivate, 1); // the later key-4 entry wins
    EXPECT_EQ(m_pActor->m_nScriptOnDeactivate, 2);
    EXPECT_EQ(m_pActor->m_nScriptOnDestroyed, -1);
    EXPECT_EQ(m_pActor->m_nCurAnim, 4);
    EXPECT_EQ(m_pActor->m_bActive, 1);
    ASSERT_EQ(m_pActor->m_nPropertyCount, 3);
    EXPECT_EQ(m_pActor->PROPERTY_GET(2), 7);
    EXPECT_EQ(m_pRecord->m_pProperties, nullptr); // the actor frees them now
    // Script access through the record; indices outside the array are refused.
    m_pRecord->SetMyProperty(1, 60);
    EXPECT_EQ(m_pRecord->GetMyProperty(1), 60);
    m_pRecord->SetMyProperty(3, 1);
    m_pRecord->SetMyProperty(-1, 1);
    EXPECT_EQ(m_pRecord->GetMyProperty(3), 0);
    EXPECT_EQ(m_pRecord->GetMyProperty(-1), 0);
}

TEST_F(CActorStageTest, ActivationScriptsRunEachTime)
{
    int on[16] = {1};
    m_pRecord->ExecuteMethod(0, 1, on);
    EXPECT_EQ(Var(1), 1);
    EXPECT_EQ(Var(0), 0);
    ClearVars();
    m_pRecord->ExecuteMethod(0, 1, on); // already active: runs again
    EXPECT_EQ(Var(1), 1);
    int off[16] = {0};
    m_pRecord->ExecuteMethod(0, 1, off);
    EXPECT_EQ(Var(2), 1);
    EXPECT_EQ(m_pActor->m_bActive, 0);
    ClearVars();
    m_pActor->SetActive(true);
    m_pActor->SetActive(false);
    for (int i = 0; i < SCRIPT_COUNT; ++i)
        EXPECT_EQ(Var(i), 0) << i;
    int pos[16] = {100, 200};
    m_pActor->m_vPos.Y = 33.0f;
    m_pRecord->ExecuteMethod(2, 2, pos);
    EXPECT_EQ(m_pActor->m_vPos, vector3df(100, 33, -200));
}

TEST_F(CActorStageTest, TriggerEventsCompareWithThePreviousFrame)
{
    Step(0.0f);
    Step(1000.0f); // entered
    EXPECT_EQ(Var(3), 1);
    EXPECT_EQ(Var(5), 0); // the entry naming a missing trigger is skipped
    ClearVars();
    Step(1000.0f); // still inside
    EXPECT_EQ(Var(3), 0);
    Step(0.0f); // left
    EXPECT_EQ(Var(4), 1);
    ClearVars();
    // In and out between two frames: nothing.
    m_pActor->m_vPos.X = 1000.0f;
    Step(0.0f);
    EXPECT_EQ(Var(3) + Var(4), 0);
    // A running cinematic holds the events back.
    m_Driver.GetCinematicManager()->m_bRun = 1;
    Step(1000.0f);
    EXPECT_EQ(Var(3), 0);
    m_Driver.GetCinematicManager()->m_bRun = 0;
    // So does one that waits for a hero that may not be interrupted.
    {
        struct CBusyHero : CActorBase
        {
            bool IsCinematicCanRun() override { return false; }
        } hero;
        CActorBase* const stageHero = m_pObjects->m_pHero;
        m_pObjects->m_pHero = &hero;
        const std::vector<uint8_t> element = content::CCinematicWriter::records({{0, 5, {}}});
        CDesignReader reader(element.data(), element.size(), "cinematic");
        CCinematicManager* cinematics = m_Driver.GetCinematicManager();
        cinematics->SetCount(1);
        ASSERT_TRUE(cinematics->LoadFromFile(reader));
        cinematics->StartCinematic(0, false, true, false, false);
        ASSERT_TRUE(cinematics->IsWaiting());
        Step(0.0f);
        Step(1000.0f);
        EXPECT_EQ(Var(3), 0);
        m_pObjects->m_pHero = stageHero;
        cinematics->SetCount(0);
        // Without the wait the same steps fire.
        Step(0.0f);
        Step(1000.0f);
        EXPECT_EQ(Var(3), 1);
        ClearVars();
    }
    // A run-time actor never fires, even inside a trigger.
    m_pActor->m_bTempActor = 1;
    Step(0.0f);
    Step(1000.0f);
    EXPECT_EQ(Var(3), 0);
}

TEST_F(CActorStageTest, EventScriptIdsByKindKeyAndTarget)
{
    CGameObject_Trigger* trigger = m_pObjects->m_pTriggers->GetTriggerFromID(0);
    EXPECT_EQ(m_pActor->GetEventScriptID(3, 1, nullptr), 3);
    EXPECT_EQ(m_pActor->GetEventScriptID(3, 1, trigger), 3);
    EXPECT_EQ(m_pActor->GetEventScriptID(3, 2, trigger), 4);
    EXPECT_EQ(m_pActor->GetEventScriptID(2, 1, m_pObjects->m_pWayPoints->GetWayPointFromID(6)), 5);
    EXPECT_EQ(m_pActor->GetEventScriptID(2, 1, m_pObjects->m_pWayPoints->GetWayPointFromID(0)), -1);
    EXPECT_EQ(m_pActor->GetEventScriptID(0, 4, nullptr), 0); // the first matching entry
    EXPECT_EQ(m_pActor->GetEventScriptID(0, 9, nullptr), -1);
}

TEST_F(CActorStageTest, CameraClipOnlyOnAChangeAndHeroDistance)
{
    // Without a hero the distance is left as it was.
    m_pActor->m_fHeroDistance = 77.0f;
    m_pActor->CalculateToHeroDistance();
    EXPECT_EQ(m_pActor->m_fHeroDistance, 77.0f);
    CActorBase hero;
    hero.m_vPos.set(300, 0, 400);
    m_pObjects->m_pHero = &hero;
    m_pActor->m_vPos.set(0, 0, 0);
    m_pActor->CalculateToHeroDistance();
    EXPECT_FLOAT_EQ(m_pActor->m_fHeroDistance, 500.0f);

    // A route node seen by the camera shows the actor; the flag only changes on a change.
    CGameCamera* camera = m_Driver.GetGameCamera();
    int visible = 0;
    _CameraWayPointNode node;
    node.pWayPoint = m_pObjects->m_pWayPoints->GetWayPointFromID(6);
    ASSERT_NE(node.pWayPoint, nullptr);
    node.vPos.set(static_cast<float>(node.pWayPoint->m_Record.Pos[0]),
                  static_cast<float>(node.pWayPoint->m_Record.Pos[1]),
                  static_cast<float>(node.pWayPoint->m_Record.Pos[2]));
    node.pVisible = &visible;
    camera->m_Routes[0].nNodeCount = 1;
    camera->m_Routes[0].pFirst = &node;
    camera->m_nRouteCount = 1;
    m_pActor->InitiaForCameraClip();
    EXPECT_EQ(m_pActor->m_pRouteNode[0], &node);
    EXPECT_EQ(m_pActor->m_pRouteNode[1], nullptr);
    m_pActor->m_bVisible = 0;
    m_pActor->UpdateForCameraClip();
    EXPECT_EQ(m_pActor->m_bInView, 0);
    visible = 1;
    m_pActor->UpdateForCameraClip();
    EXPECT_EQ(m_pActor->m_bInView, 1);
    EXPECT_EQ(m_pActor->m_bVisible, 1);
    m_pActor->m_bVisible = 0; // only a change calls SetVisiable
    m_pActor->UpdateForCameraClip();
    EXPECT_EQ(m_pActor->m_bVisible, 0);
    // Skipping the clip test leaves even the hero distance alone.
    m_pActor->m_bNoCameraClip = 1;
    visible = 0;
    hero.m_vPos.set(0, 0, 10);
    m_pActor->UpdateForCameraClip();
    EXPECT_EQ(m_pActor->m_bInView, 1);
    EXPECT_FLOAT_EQ(m_pActor->m_fHeroDistance, 500.0f);
    camera->m_nRouteCount = 0;
    camera->m_Routes[0].nNodeCount = 0;
    camera->m_Routes[0].pFirst = nullptr;
    m_pObjects->m_pHero = nullptr;
}

namespace
{
SAIDecidedTraceMoveState Trace(CActor_AIDecidedTraceMove& move, CGameObjectManager* objects, int first, float speed,
                               int type)
{
    SAIDecidedTraceMoveParam p;
    p.pObjects = objects;
    p.nFirstWayPoint = first;
    p.fSpeed = speed;
    p.nTripType = type;
    move.Initialize(&p);
    SAIDecidedTraceMoveState s;
    move.GetAIStateData(&s);
    return s;
}
} // namespace

TEST_F(CActorStageTest, TraceMoveChains)
{
    CActor_AIDecidedTraceMove move;
    SAIDecidedTraceMoveState s = Trace(move, m_pObjects, 0, 1.0f, 2);
    EXPECT_EQ(move.m_nNodeCount, 3);
    EXPECT_EQ(s.bFinished, 0);
    // Straight legs at 1 unit per ms: the 100-long leg ends in the update after which its time exceeds 100 ms.
    move.Update(100);
    EXPECT_EQ(move.m_nCurrent, 0);
    move.Update(1);
    EXPECT_EQ(move.m_nCurrent, 1);
    move.Update(101);
    move.GetAIStateData(&s);
    EXPECT_EQ(s.bFinished, 1);
    EXPECT_EQ(s.vPos, vector3df(100, 0, 100));

    // The same leg on the spline at 1 unit per 500 ms takes 50000 ms.
    Trace(move, m_pObjects, 0, 1.0f, 0);
    move.Update(50000);
    EXPECT_EQ(move.m_nCurrent, 0);
    move.Update(1);
    EXPECT_EQ(move.m_nCurrent, 1);

    // A ring stops at 32 nodes.
    Trace(move, m_pObjects, 3, 1.0f, 4);
    EXPECT_EQ(move.m_nNodeCount, CActor_AIDecidedTraceMove::MAX_NODES);

    // No leg: a lone point, a missing id and no id at all stay where they start and are done.
    for (int first : {6, 99, -1})
    {
        s = Trace(move, m_pObjects, first, 5.0f, 0);
        move.Update(1000);
        move.GetAIStateData(&s);
        EXPECT_EQ(s.bFinished, 1) << first;
        EXPECT_EQ(s.vPos, first == 6 ? vector3df(50, 0, 50) : vector3df()) << first;
        EXPECT_TRUE(std::isfinite(s.vPos.X));
    }
}

TEST_F(CActorStageTest, TraceMoveRestsThenReverses)
{
    CActor_AIDecidedTraceMove move;
    Trace(move, m_pObjects, 0, 500.0f, 3); // 1 unit per ms
    move.Update(101);
    move.Update(101);
    ASSERT_EQ(move.m_nCurrent, 2);
    move.Update(2999);
    EXPECT_EQ(move.m_nCurrent, 2);
    EXPECT_EQ(move.m_bForward, 1);
    move.Update(1); // the rest ends: the chain turns round
    EXPECT_EQ(move.m_bForward, 0);
    EXPECT_EQ(move.m_aNodes[0], vector3df(100, 0, 100));
}

namespace
{
class CWalker : public CActor_Enemy
{
public:
    void SetCurrentAnimation(int index, bool loop) override
    {
        m_nLastAnim = index;
        CActorBase::SetCurrentAnimation(index, loop);
    }
    int m_nLastAnim = 0;
};

//! The way points the patrol heads for, in order, over some updates.
std::vector<int> Visits(CActor_AITacticPatrolDecided& patrol, int updates)
{
    std::vector<int> seen;
    for (int i = 0; i < updates; ++i)
    {
        patrol.Update(30);
        if (patrol.m_nState == CActor_AITacticPatrolDecided::STATE_TURN &&
            (seen.empty() || seen.back() != patrol.m_nCurrent))
            seen.push_back(patrol.m_nCurrent);
    }
    return seen;
}
} // namespace

TEST_F(CActorStageTest, WayPointPatrolWrapsAnOpenChainAndWalksBackwards)
{
    CWalker owner;
    owner.m_pLevelObject = m_pRecord;
    SAITacticPatrolDecidedParam p;
    p.nFirstWayPoint = 0;
    p.fWalkSpeed = 100.0f; // 1 unit per ms
    p.fTurnSpeed = 1000.0f;
    p.pOwner = &owner;
    CActor_AITacticPatrolDecided patrol;
    patrol.Initialize(&p);
    EXPECT_EQ(patrol.m_nPointCount, 3);
    EXPECT_EQ(patrol.m_nCurrent, 0);
    EXPECT_EQ(owner.m_nLastAnim, 12003);
    // 100, 100 and 141 long legs at 1 unit per ms: a round in about 0.35 s.
    const std::vector<int> forward = Visits(patrol, 20);
    ASSERT_GE(forward.size(), 4u);
    EXPECT_EQ(std::vector<int>(forward.begin(), forward.begin() + 4), (std::vector<int>{1, 2, 0, 1}));

    CWalker back;
    back.m_pLevelObject = m_pRecord;
    p.pOwner = &back;
    p.fWalkSpeed = -100.0f;
    CActor_AITacticPatrolDecided reverse;
    reverse.Initialize(&p);
    EXPECT_EQ(reverse.m_nCurrent, 0);
    const std::vector<int> seen = Visits(reverse, 60);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[1], 1);
}
