// The way-point patrol.
#include "game/actors/ai/CActor_AITacticPatrolDecided.h"

#include "game/actors/ai/AIMath.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <cmath>

void CActor_AITacticPatrolDecided::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAITacticPatrolDecidedParam*>(param);
    m_pOwner = m_Param.pOwner;
    m_pTarget = m_Param.pTarget;
    m_vPos = m_Param.vStart;
    m_nFacing = m_Param.nStartFacing & 0xFFFF;
    m_nState = m_nPrevState = 0;
    m_Out = SAITacticState();
    m_nPointCount = 0;
    CGameObjectManager* objects = m_pOwner ? m_pOwner->GetGameObjectManager() : nullptr;
    CGameObjectManager_WayPoint* points = objects ? objects->m_pWayPoints : nullptr;
    const CGameObject_WayPoint* first =
        points && m_Param.nFirstWayPoint >= 0 ? points->GetWayPointFromID(m_Param.nFirstWayPoint) : nullptr;
    for (const CGameObject_WayPoint* w = first; w && m_nPointCount < MAX_POINTS; w = w->GetLinkWayPoint())
    {
        if (m_nPointCount > 0 && w == first)
            break;
        m_aPoints[m_nPointCount++].set(static_cast<float>(w->m_Record.Pos[0]), static_cast<float>(w->m_Record.Pos[1]),
                                       static_cast<float>(w->m_Record.Pos[2]));
    }
    // The first turn heads for the first way point.
    m_nCurrent = m_Param.fWalkSpeed < 0.0f ? (m_nPointCount > 1 ? 1 : 0) : m_nPointCount - 1;
    if (m_nCurrent < 0)
        m_nCurrent = 0;
    StartTurn();
}

void CActor_AITacticPatrolDecided::StartTurn()
{
    if (m_nPointCount > 0)
    {
        m_nCurrent = m_Param.fWalkSpeed < 0.0f ? (m_nCurrent + m_nPointCount - 1) % m_nPointCount
                                               : (m_nCurrent + 1) % m_nPointCount;
        StartTurnTo(m_aPoints[m_nCurrent]);
    }
    SetState(STATE_TURN);
}

void CActor_AITacticPatrolDecided::Update(int ms)
{
    m_Out.fStep = 0.0f;
    if (m_nPointCount >= 2)
    {
        if (m_nState == STATE_TURN)
        {
            if (StepTurn(ms, FromHundredths(m_Param.fTurnSpeed)))
            {
                m_nWalked = 0;
                m_nLegLength = AIMath::TruncToInt(m_vPos.getDistanceFrom(m_aPoints[m_nCurrent]));
                SetState(STATE_WALK);
            }
        }
        else if (m_nState == STATE_WALK)
        {
            const float step = static_cast<float>(ms) * std::fabs(FromHundredths(m_Param.fWalkSpeed));
            const float total = static_cast<float>(m_nWalked) + step;
            m_nWalked = AIMath::TruncToInt(total);
            const bool arrived = m_nWalked >= m_nLegLength;
            const float move = arrived ? static_cast<float>(m_nWalked - m_nLegLength) : step;
            m_Out.fStep = move;
            const float moved = MoveBy(move);
            if (arrived || moved < 2.0f)
                StartTurn();
        }
    }
    m_Out.bNotice = TargetNearerThan(m_Param.fNoticeDistance) ? 1 : 0;
}

void CActor_AITacticPatrolDecided::GetAIStateData(IAIStateData* state)
{
    FillState(state, m_Out);
}
