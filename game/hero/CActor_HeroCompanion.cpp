// The steps the companions played as the hero (the mule and the cart) share: standing and leaving Wait, entering a
// jump and taking a state after their own entries.
#include "game/hero/CActor_Hero.h"

bool CActor_Hero::TakeJump()
{
    if (!(m_nKeyPressed & KEY_JUMP))
        return false;
    SetState(HERO_STATE_JUMP, 0, 0);
    ProcessState_Jump();
    return true;
}

void CActor_Hero::StandStill()
{
    m_fSpeed = 0.0f;
    m_vVelocity.set(0, 0, 0);
    TurnCameraYaw(1500);
}

bool CActor_Hero::LeaveCompanionWait(int runKeys)
{
    if (TakeJump())
        return true;
    if (m_nKeyHeld & runKeys)
    {
        SetState(HERO_STATE_RUN, 0, 0);
        ProcessState_Run();
        return true;
    }
    StandStill();
    return false;
}

void CActor_Hero::EnterCompanionJump(int a, int b)
{
    m_nSubState = 0;
    m_fVSpeed = m_fConst[8];
    if (m_nState != HERO_STATE_JUMP)
        m_fBodyY = m_vPos.Y;
    m_nJumpType = a;
    m_nJumpKind = b;
    CheckAheadActor();
}

void CActor_Hero::CommitCompanionState(HERO_STATE state, int a, int b)
{
    if (state == HERO_STATE_HIT || state == HERO_STATE_STOP)
        EnterState(state, a, b);
    m_nState = m_nLastState = state;
    m_nStateFrames = 0;
}
