// The burnt-bottom jump: fire sends the hero up into the air with his bottom alight; he steers a little and comes
// down to Wait (or onto an enemy, or into a slide). Its death waits for the landing.
#include "game/hero/CActor_Hero.h"

namespace
{
//! A barrel ahead carries the hero on by this much a frame while the run stays short of kAheadRun.
constexpr float kAheadSpeed = 50.0f;
constexpr float kAheadRun = 250.0f;
//! The hit points a burn takes.
constexpr int kBurn = 30;
//! Before this much of the clip (ms) the speed grows by (500 - t)^2 / 3000 a frame.
constexpr int kSpeedUpMs = 500;
} // namespace

void CActor_Hero::EnterHurtHip(int a, int b)
{
    const bool leavingAirborne = IsCurrentJumpLikeState();
    m_bNoFireTail = a;
    EndTrails();
    if (b != 1)
    {
        m_bUntouched = 0;
        WriteHp(m_nHP - kBurn < 0 ? 0 : m_nHP - kBurn);
        PlaySound(272);
    }
    m_fVSpeed = 0.8f * m_fConst[CONST_JUMP_SPEED];
    if (!leavingAirborne)
        m_fBodyY = m_vPos.Y;
    m_nJumpType = m_nJumpKind = m_nHipRequest = m_bFromLedge = 0;
    m_fAheadRun = 0.0f;
    m_nJumpGroundKind = m_nGroundKind;
    m_bDustPuffDone = 0;
    CheckAheadActor();
    SetCurrentAnimation(176, true);
}

void CActor_Hero::ProcessState_HurtHip()
{
    CheckInputDirection();
    TurnTowardsTarget(11000);
    const float f = GetTimeFactor();
    const bool mode1 = GetFrameMode() == 1;
    const float g = mode1 ? 2.0f * f : f;
    const float r = mode1 ? (2.0f * f - 1.0f) * 0.8f + 1.0f : 0.9f * f;

    // Across: steering towards the held direction, or carried on by a barrel ahead.
    if (IsDirectionHeld() && m_nFacing == m_nTargetFacing)
    {
        const float limit = m_fAirSpeed * f;
        if (m_nAnimTime > kSpeedUpMs)
            m_fSpeed = limit;
        else
        {
            const int t = m_nAnimTime < 0 ? 0 : m_nAnimTime;
            m_fSpeed += static_cast<float>((kSpeedUpMs - t) * (kSpeedUpMs - t) / 3000);
        }
        if (m_fSpeed > limit)
            m_fSpeed = limit;
    }
    else if (m_pAheadActor)
    {
        if (m_fAheadRun < kAheadRun)
        {
            m_fSpeed = kAheadSpeed;
            m_fAheadRun += kAheadSpeed;
        }
        else
            m_fSpeed = 0.0f;
    }

    // Up and down.
    const bool rising = m_fVSpeed > 0.0f;
    if (mode1)
    {
        m_fBodyY += r * m_fVSpeed;
        m_fVSpeed += g * m_fConst[10] * (rising ? -0.3f : -0.2f);
    }
    else
    {
        m_fBodyY += m_fVSpeed;
        m_fVSpeed += g * m_fConst[10] * (rising ? -0.5f : -0.3f);
    }
    if (m_fVSpeed < -m_fConst[CONST_JUMP_SPEED])
        m_fVSpeed = -m_fConst[CONST_JUMP_SPEED];

    if (m_fBodyY <= m_vPos.Y)
    {
        m_fBodyY = m_vPos.Y;
        // Every state it lands into puts the flame out.
        if ((m_nGroundKind == 1 || m_nGroundKind == 4) && !m_pStandActor)
            SetState(HERO_STATE_SLIDE, 0, 0);
        else if (m_pStandActor && m_pStandActor->IsActivate() && m_pStandActor->IsEnemy())
            BounceTest(3);
        else
            SetState(HERO_STATE_WAIT, 0, 0);
    }
    if (m_nHipRequest == 0)
        LandingDustTest(10.0f);
}
