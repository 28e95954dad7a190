// The trace move along way points.
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"

#include "game/actors/ai/AIMath.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"

#include <algorithm>

namespace
{
// Copies a linked chain of way points into a fixed array and then travels it leg by leg.
// m_nCurrent is the node last reached and m_nLegTime the time spent since, so time by speed gives
// the distance into the leg, and passing the leg's length moves on to the next node. The trip type
// picks straight or spline legs and what happens at the last node. The spline and leg lengths are
// derived from the node array and must be rebuilt whenever its order changes, as Reset does.
irr::core::vector3df PositionOf(const CGameObject_WayPoint* w)
{
    return irr::core::vector3df(static_cast<float>(w->m_Record.Pos[0]), static_cast<float>(w->m_Record.Pos[1]),
                                static_cast<float>(w->m_Record.Pos[2]));
}

// Lengths are whole units, so nodes less than one unit apart give 0 and their leg is passed in one
// update.
int LegLength(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    return AIMath::TruncToInt(a.getDistanceFrom(b));
}
} // namespace

void CActor_AIDecidedTraceMove::BuildSpline()
{
    m_Spline.Init();
    for (int i = 0; i < m_nNodeCount; ++i)
        m_Spline.AddNode(m_aNodes[i]);
    if (m_nNodeCount > 1)
        m_Spline.BuildSpline(1);
}

void CActor_AIDecidedTraceMove::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIDecidedTraceMoveParam*>(param);
    m_bDone = 0;
    m_bForward = 1;
    m_nPauseTimer = 0;
    m_nLegTime = 0;
    m_nNodeCount = 0;
    m_nClosingLeg = 0;
    m_vPos = m_vStep = m_vMotion = irr::core::vector3df();
    CGameObjectManager_WayPoint* points = m_Param.pObjects ? m_Param.pObjects->m_pWayPoints : nullptr;
    const CGameObject_WayPoint* w =
        points && m_Param.nFirstWayPoint >= 0 ? points->GetWayPointFromID(m_Param.nFirstWayPoint) : nullptr;
    // The node limit also ends a chain that links back to itself, which would otherwise never run
    // out.
    while (w && m_nNodeCount < MAX_NODES)
    {
        m_aNodes[m_nNodeCount] = PositionOf(w);
        // Entry i is the leg that arrives at node i, so entry 0 has no leg and stays 0.
        m_aLegLength[m_nNodeCount] =
            m_nNodeCount > 0 ? LegLength(m_aNodes[m_nNodeCount - 1], m_aNodes[m_nNodeCount]) : 0;
        ++m_nNodeCount;
        w = w->GetLinkWayPoint();
    }
    m_nFirst = 0;
    m_nCurrent = 0;
    m_nLast = m_nNodeCount > 0 ? m_nNodeCount - 1 : 0;
    if (m_nNodeCount > 0)
        m_vPos = m_aNodes[0];
    if (m_nNodeCount < 2)
    {
        if (m_Param.nFirstWayPoint >= 0)
            irr::os::Printer::log("trace move: a chain of fewer than two way points has no leg", irr::ELL_WARNING);
        m_bDone = 1;
    }
    // The way from the last node back to the first has no slot in the array, so the loop keeps its
    // length apart.
    if (m_Param.nTripType == 4 && m_nNodeCount > 1)
        m_nClosingLeg = LegLength(m_aNodes[m_nLast], m_aNodes[0]);
    BuildSpline();
}

void CActor_AIDecidedTraceMove::Reset()
{
    m_nLegTime = 0;
    if (m_Param.nTripType == 1 || m_Param.nTripType == 3)
    {
        m_nPauseTimer = 0;
        m_bForward = m_bForward ? 0 : 1;
        // Reversing the nodes lets the way back run with rising indices through the same code as
        // the way out.
        std::reverse(m_aNodes, m_aNodes + m_nNodeCount);
        // Leg i runs from node i-1 to node i; after the reversal the lengths run the other way.
        for (int i = 1; i < m_nNodeCount; ++i)
            m_aLegLength[i] = LegLength(m_aNodes[i - 1], m_aNodes[i]);
        BuildSpline();
    }
    m_nCurrent = m_nFirst;
    if (m_nNodeCount > 0)
        m_vPos = m_aNodes[m_nFirst];
}

void CActor_AIDecidedTraceMove::MoveTo(const irr::core::vector3df& pos)
{
    // The direction needs the old position, so it is taken before m_vPos is overwritten.
    if (!(pos == m_vPos))
        m_vMotion = AIMath::NormalizedUnlessZero(pos - m_vPos);
    m_vPos = pos;
}

void CActor_AIDecidedTraceMove::Update(int ms)
{
    if (m_nNodeCount < 2)
        return;
    const int type = m_Param.nTripType;
    if (type == 2)
    {
        if (m_bDone || m_nCurrent >= m_nLast)
            return;
        AIMath::AddMs(m_nLegTime, ms);
        const irr::core::vector3df& from = m_aNodes[m_nCurrent];
        const irr::core::vector3df& to = m_aNodes[m_nCurrent + 1];
        const int length = m_aLegLength[m_nCurrent + 1];
        const float d = static_cast<float>(m_nLegTime) * m_Param.fSpeed;
        const irr::core::vector3df unit = AIMath::NormalizedUnlessZero(to - from);
        m_vStep = unit * d;
        // A leg of length 0 is passed at once.
        if (length <= 0 || d / static_cast<float>(length) > 1.0f)
        {
            MoveTo(to);
            // Distance beyond the node is dropped. At speed 0.1 on a leg of 100 with 16 ms frames,
            // 1008 ms gives 100.8, so the body lands on the node and the next leg starts from 0.
            m_nLegTime = 0;
            ++m_nCurrent;
            if (m_nCurrent >= m_nLast)
                m_bDone = 1;
        }
        else
            MoveTo(from + unit * d);
        return;
    }
    // At the last node type 0 ends, type 1 turns at once and type 3 waits first. Type 4 is left
    // out because it still has its closing leg to travel.
    if (m_nCurrent >= m_nLast && type != 4)
    {
        if (type == 0)
        {
            m_bDone = 1;
            return;
        }
        if (type == 3)
        {
            // Reset clears this timer for the next rest, and the update that completes the rest
            // also starts moving.
            AIMath::AddMs(m_nPauseTimer, ms);
            if (m_nPauseTimer < REST_TIME)
                return;
        }
        Reset();
    }
    AIMath::AddMs(m_nLegTime, ms);
    const bool closing = type == 4 && m_nCurrent >= m_nLast;
    const int next = closing ? 0 : m_nCurrent + 1;
    const int length = closing ? m_nClosingLeg : m_aLegLength[next];
    // Speed 50 for 200 ms gives 20 units; on a spline leg of length 80 that is passed on as the
    // fraction 0.25.
    const float d = static_cast<float>(m_nLegTime) * m_Param.fSpeed / 500.0f;
    const irr::core::vector3df unit = AIMath::NormalizedUnlessZero(m_aNodes[next] - m_aNodes[m_nCurrent]);
    m_vStep = unit * d;
    if (length <= 0 || d / static_cast<float>(length) > 1.0f)
    {
        // After the closing leg the loop is back at node 0 and goes on without a Reset.
        m_nCurrent = closing ? 0 : m_nCurrent + 1;
        m_nLegTime = 0;
        MoveTo(m_aNodes[m_nCurrent]);
    }
    else if (closing)
        MoveTo(m_aNodes[m_nLast] + unit * d);
    else
        MoveTo(m_Spline.GetPosition(m_nCurrent, 0, d / static_cast<float>(length)));
}

// The caller must pass a SAIDecidedTraceMoveState, as the cast is unchecked. The end of the trip
// is reported in bFinished, while bDone is written as 0.
void CActor_AIDecidedTraceMove::GetAIStateData(IAIStateData* state)
{
    SAIDecidedTraceMoveState* out = static_cast<SAIDecidedTraceMoveState*>(state);
    out->bDone = 0;
    out->vPos = m_vPos;
    out->vOffset = m_vStep;
    out->vVelocity = m_vMotion;
    out->bFinished = m_bDone;
    out->bForward = m_bForward;
}
