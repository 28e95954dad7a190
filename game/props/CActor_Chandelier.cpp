/*
 * Runs a dropped prop through hanging, falling, landing, blinking and gone. METHOD_ACTIVATE starts
 * the fall, after which UpdateState moves through the states by height, clip end and blink count,
 * while EnterState does the one-time work of each. The movement, smoke, dummy and checkpoint block
 * come from the falling prop base, and the box is made here and removed at the end.
 */
#include "game/props/CActor_Chandelier.h"

#include "game/props/tables/TrollTables.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cstdio>

using namespace troll_tables;
using irr::core::vector3df;

bool CActor_Chandelier::s_bVisible = true;

void CActor_Chandelier::AddBox()
{
    // The test lets Load ask for the box whether or not the earlier one is still there.
    if (!m_pPhysicsGeom)
        m_pPhysicsGeom = AddOwnedGeom(m_vPos + vector3df(0, CHANDELIER_BOX_RISE, 0), CHANDELIER_BOX[0],
                                      CHANDELIER_BOX[1], CHANDELIER_BOX[2], 3, FALL_GEOM_FLAG);
}

void CActor_Chandelier::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(CHANDELIER_MODEL);
    CActorBase::AddNodeToScene();
    // The box and the dummy must both be ready before UpdateRotateAndPosition puts one at the
    // other.
    AddBox();
    FindDummy();
    StartFall();
    UpdateRotateAndPosition();
    EnterState(STATE_HANGING);
}

void CActor_Chandelier::METHOD_ACTIVATE(int /*n*/)
{
    EnterState(STATE_FALLING);
}

void CActor_Chandelier::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    switch (state)
    {
    case STATE_HANGING:
        SetCurrentAnimation(0, true);
        break;
    case STATE_FALLING:
        PlaySoundInRange(SOUND_CHANDELIER_FALL, -1.0f, false);
        break;
    case STATE_LANDING:
        SetCurrentAnimation(1, false);
        StartLandingSmoke();
        break;
    case STATE_BLINKING:
        m_nBlinkTime = 0;
        m_nBlinkCount = 0;
        StopLandingSmoke();
        break;
    case STATE_GONE:
        RemoveBodyGeom();
        // Hidden outright, since the last blink may have left the node visible.
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        SetActive(false);
        break;
    }
}

void CActor_Chandelier::UpdateState()
{
    switch (m_eState)
    {
    case STATE_FALLING:
        // The height is tested before the step, so the landing begins on the update after the
        // floor is crossed. If a step ends at 45 with the floor at 50, the chandelier lands at 45.
        if (m_vPos.Y < CHANDELIER_FLOOR)
        {
            EnterState(STATE_LANDING);
            break;
        }
        StepFall();
        UpdateAttackActor(CHANDELIER_DAMAGE);
        break;
    case STATE_LANDING:
        if (IsAnimationEnd())
            EnterState(STATE_BLINKING);
        break;
    case STATE_BLINKING:
        m_nBlinkTime += static_cast<int>(m_fFrameTime);
        if (m_nBlinkTime > CHANDELIER_BLINK_MS)
        {
            // One phase for every chandelier: it carries over from one to the next.
            if (m_pSceneNode)
                m_pSceneNode->setVisible(s_bVisible);
            s_bVisible = !s_bVisible;
            // Time beyond the limit is dropped, not carried into the next blink.
            m_nBlinkTime = 0;
            // The count rises before the test, so a limit of 10 lets the eleventh blink end it.
            if (++m_nBlinkCount > CHANDELIER_BLINKS)
                EnterState(STATE_GONE);
        }
        break;
    default:
        break;
    }
}

void CActor_Chandelier::Update()
{
    if (StartFallUpdate())
        UpdateState();
}

void CActor_Chandelier::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceGeomAtDummy(0.0f);
}

void CActor_Chandelier::Save(void* buffer, int* size)
{
    SaveFallBlock(buffer, size, m_eState);
}

void CActor_Chandelier::Load(void* buffer, int* size)
{
    if (!RestoreHanging(buffer, size, STATE_GONE))
        return;
    // A chandelier that was already gone lost its box in STATE_GONE, so it needs a new one before
    // hanging again.
    AddBox();
    EnterState(STATE_HANGING);
}
