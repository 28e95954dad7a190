/*
 * Moves one box between the staircase's bottom and top as a small state machine. The group calls
 * the Process method that matches m_eState, with the distance for this update. m_nSteps counts the
 * steps the box stands above the bottom, m_nMoved how far it is into the current one. The first
 * and last boxes also write the group's state, which is how the whole row changes phase.
 */
#include "game/props/CActor_RiseAndFallPlat.h"

#include "game/props/CActor_RiseAndFallPlat_Group.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>

void CActor_RiseAndFallPlat::StartWaiting()
{
    m_eState = STATE_WAIT;
    m_nMoved = 0;
    m_fWaitTime = 0.0f;
}

void CActor_RiseAndFallPlat::PlaceNode()
{
    if (m_pNode)
        m_pNode->setPosition(m_vPos);
}

void CActor_RiseAndFallPlat::ProcessWait(float ms)
{
    m_fWaitTime += ms;
    if (!(m_fWaitTime > static_cast<float>(m_pGroup->m_nWait)))
        return;
    m_fWaitTime = 0.0f;
    m_nMoved = 0;
    m_eState = m_bGoUp ? STATE_RISE : STATE_FALL;
    // The last box has waited out its first step, so the climb is over. For STATE_ALL_FALL the
    // group turns the STATE_RISE just set into a fall within the same update; STATE_STOPPED
    // freezes the row.
    if (m_nPlace == PLACE_LAST && m_nSteps == 1)
        m_pGroup->m_eGroupState = m_pGroup->m_bLoop ? CActor_RiseAndFallPlat_Group::STATE_ALL_FALL
                                                    : CActor_RiseAndFallPlat_Group::STATE_STOPPED;
}

void CActor_RiseAndFallPlat::ProcessRise(float step)
{
    const CActor_RiseAndFallPlat_Group& g = *m_pGroup;
    const int top = g.m_nTop;
    // Tested before the step's end, so the topmost step leaves the box idle and not in another
    // wait.
    if (m_vPos.Y + step >= static_cast<float>(top))
    {
        m_vPos.Y = static_cast<float>(top);
        m_bGoUp = 0;
        m_eState = STATE_IDLE;
        m_nMoved = 0;
        if (m_nSteps < g.m_nBoxCount)
            ++m_nSteps;
    }
    else if (static_cast<float>(m_nMoved) + step < static_cast<float>(g.m_nStepHeight))
    {
        m_vPos.Y += step;
        m_nMoved = static_cast<int>(static_cast<float>(m_nMoved) + step);
    }
    else
    {
        // Adds only the rest of the step: with a height of 50, 48 moved and a step of 5, Y gains
        // 2.
        m_vPos.Y += static_cast<float>(g.m_nStepHeight - m_nMoved);
        if (m_nSteps < g.m_nBoxCount)
            ++m_nSteps;
        if (m_nSteps == 1 && m_nPlace == PLACE_FIRST)
            m_pGroup->m_eGroupState = CActor_RiseAndFallPlat_Group::STATE_CASCADE;
        StartWaiting();
    }
    PlaceNode();
}

void CActor_RiseAndFallPlat::ProcessFall(float step)
{
    const CActor_RiseAndFallPlat_Group& g = *m_pGroup;
    const int depth = g.m_nBoxCount * g.m_nStepHeight;
    // Measured from the top: with top and depth both 300 and Y at 20, 280 plus a step of 25 passes
    // 300, so Y becomes exactly 0.
    if (step + static_cast<float>(static_cast<int>(std::fabs(static_cast<float>(g.m_nTop) - m_vPos.Y))) >=
        static_cast<float>(depth))
    {
        m_vPos.Y = static_cast<float>(g.m_nTop - depth);
        m_bGoUp = 1;
        if (m_nSteps > 0)
            --m_nSteps;
        m_eState = STATE_IDLE;
        m_nMoved = 0;
        // Down again: the first box starts the next climb at once.
        if (m_nPlace == PLACE_FIRST)
            StartWaiting();
    }
    else if (static_cast<float>(m_nMoved) + step < static_cast<float>(g.m_nStepHeight))
    {
        m_vPos.Y -= step;
        m_nMoved = static_cast<int>(static_cast<float>(m_nMoved) + step);
    }
    else
    {
        m_vPos.Y -= static_cast<float>(g.m_nStepHeight - m_nMoved);
        if (m_nSteps > 0)
            --m_nSteps;
        StartWaiting();
    }
    PlaceNode();
}
