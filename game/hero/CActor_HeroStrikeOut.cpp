// Struck away by a heavy blow: the hero flies up and back from where the blow came, falls with half gravity, slides
// back a little on landing and waits.
#include "game/hero/CActor_Hero.h"

namespace
{
//! The constants of the flight: the speed it is thrown back at and the gravity.
constexpr int kConstBack = 0;
constexpr int kConstGravity = 10;
//! Clips: flying (looping) and landing (once, at twice the rate).
constexpr int kFlyClip = 16;
constexpr int kLandClip = 33;
constexpr float kLandRate = 2.0f;
//! The slide back on landing, a 1/15 s.
constexpr float kLandSlide = 40.0f;
} // namespace

void CActor_Hero::EnterStrikeOut(int a)
{
    m_nSubState = 0;
    m_fVSpeed = m_fConst[CONST_JUMP_SPEED];
    if (!IsCurrentJumpLikeState())
        m_fBodyY = m_vPos.Y;
    m_nStrikeDir = a & 0xFFFF;
    SetCurrentAnimation(kFlyClip, true);
}

void CActor_Hero::ProcessState_StrikeOut()
{
    const float f = GetTimeFactor();
    if (m_nSubState == 0)
    {
        const bool mode1 = GetFrameMode() == 1;
        const float g = mode1 ? 2.0f * f : f;
        if (mode1)
            m_fBodyY += ((2.0f * f - 1.0f) * 0.8f + 1.0f) * m_fVSpeed;
        else
            m_fBodyY += m_fVSpeed;
        if (m_fVSpeed > 0.0f)
            m_fVSpeed -= g * m_fConst[kConstGravity];
        else
            m_fVSpeed += g * m_fConst[kConstGravity] * -0.5f;
        if (m_fVSpeed < -m_fConst[CONST_JUMP_SPEED])
            m_fVSpeed = -m_fConst[CONST_JUMP_SPEED];
        // Backwards along the blow's direction (the movement step reads m_nStrikeDir).
        m_fSpeed = -m_fConst[kConstBack] * f;
        if (m_fBodyY <= m_vPos.Y)
        {
            m_fBodyY = m_vPos.Y;
            SetCurrentAnimation(kLandClip, false);
            SetAnimSpeed(kLandRate);
            m_nSubState = 1;
        }
        return;
    }
    m_fBodyY = m_vPos.Y;
    m_fSpeed = -kLandSlide * f;
    if (m_bAnimEnd)
    {
        SetAnimSpeed(1.0f);
        m_fSpeed = 0.0f;
        SetState(HERO_STATE_WAIT, 0, 0);
    }
}
