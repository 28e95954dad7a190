// The companion hero's state machine: entering a state and the frame of Wait, PreWait, Run, Jump, Slide, Hurt and
// Die (Hit and Stop are the core hero's).
#include "game/hero/CActor_HeroMule.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>

namespace
{
//! The ready/go hint that PreWait waits on.
constexpr int kReadyHint = 24;
} // namespace

// --- entering a state ---------------------------------------------------------------------------------------------

void CActor_HeroMule::SetState(HERO_STATE state, int a, int b)
{
    // A witch's bind, a hold or a celebration asked of the companion is refused.
    if (!TakesCompanionState(state, false, "Mule"))
        return;
    switch (state)
    {
    case HERO_STATE_WAIT:
    case HERO_STATE_PREWAIT:
        m_fSpeed = 0.0f;
        m_nSubState = 0;
        SetCurrentAnimation(0, true);
        break;
    case HERO_STATE_RUN:
        SetSlowDown(1.0f);
        SetCurrentAnimation(4, true);
        break;
    case HERO_STATE_JUMP:
        EnterJump(a, b);
        break;
    case HERO_STATE_SLIDE:
        SetCurrentAnimation(16, false);
        m_nSlideFrames = 0;
        m_bSliding = 1;
        m_nSlideStep = 0;
        m_nSideSpeed = 0;
        PlaySound(327);
        break;
    case HERO_STATE_DIE:
        PlaySound(326);
        m_fSpeed = 0.0f;
        m_nSideSpeed = 0;
        SetCurrentAnimation(25, false);
        break;
    case HERO_STATE_HURT:
        SetSlowDown(1.0f);
        SetCurrentAnimation(15, false);
        break;
    default:
        break;
    }
    CommitCompanionState(state, a, b);
}

void CActor_HeroMule::EnterJump(int a, int b)
{
    // 1.-3.
    EnterCompanionJump(a, b);
    m_bBoostJump = a != 0 ? 1 : 0;
    m_nSlideStep = 2;
    if (a == 0)
    {
        // 4.
        m_bBoostJumpScale = 0;
        m_nBoostJumpCount = 0;
        SetCurrentAnimation(11, false);
    }
    else
    {
        // 5. a chain holds while boosted jumps come within 3000 ms of real time of each other
        if (GetRealTimeMs() - m_nBoostJumpTime > BOOST_CHAIN_MS)
            m_nBoostJumpCount = 0;
        ++m_nBoostJumpCount;
        m_fSpeed = 120.0f;
        if (m_nBoostJumpCount == 2 || m_nBoostJumpCount == 3)
        {
            m_bBoostJumpScale = 1;
            SetAnimSpeed(1.0f);
            SetCurrentAnimation(m_nBoostJumpCount == 2 ? 23 : 24, true);
        }
        else
        {
            m_bBoostJumpScale = 0;
            SetCurrentAnimation(11, true);
        }
    }
    // 6.
    PlaySound(324);
}

// --- the frame ----------------------------------------------------------------------------------------------------

void CActor_HeroMule::ProcessState()
{
    // Only the states every hero has: a state of the hero's own set by another actor has no step on the mule.
    ProcessCommonState();
}

// --- shared steps -------------------------------------------------------------------------------------------------

void CActor_HeroMule::FaceCameraHeading()
{
    m_nTargetFacing = (GetCameraControlDir() + CVectorHelper::DegreeFromDir(0)) & 0xFFFF;
    StickRotationAngleToTarget(8000);
}

bool CActor_HeroMule::IsClipDone() const
{
    // A looping clip is done each time it comes round; one without length at once.
    if (m_bAnimEnd)
        return true;
    const int len = GetCurrentClipLength();
    if (len <= 0)
        return true;
    return m_bAnimLoop && m_nAnimTime / len != m_nPrevAnimTime / len;
}

void CActor_HeroMule::UpdateIdleAnimations()
{
    if (m_nCurAnim == 0)
    {
        if (static_cast<float>(m_nAnimTime) > 3999.9998f)
        {
            const bool first = m_nSubState == 0;
            m_nSubState = CRandom::Random(1);
            SetCurrentAnimation(first ? 1 : 2, false);
        }
    }
    else if (m_bAnimEnd)
        SetCurrentAnimation(0, true);
}

void CActor_HeroMule::SteerByKeys(bool jumping)
{
    const int side = m_nKeyHeld & (KEY_LEFT | KEY_RIGHT);
    if (side)
    {
        // The hold counts from 1 on the first frame of the key up to 20.
        if (!(m_nKeyHeldPrev & side))
            m_fSideHold = 1.0f;
        else
            m_fSideHold = m_fSideHold + 1.0f > 20.0f ? 20.0f : m_fSideHold + 1.0f;
        const float sign = side == KEY_LEFT ? -1.0f : 1.0f;
        m_fRoll = sign * 0.03f * m_fSideHold;
        if (jumping)
            m_nSideSpeed = side == KEY_LEFT ? -30 : 30;
        else
        {
            const int s = static_cast<int>(6.0f * m_fSideHold);
            m_nSideSpeed = side == KEY_LEFT ? (-s < -30 ? -s : -30) : (s > 30 ? s : 30);
        }
        return;
    }
    if (jumping && !m_bBoostJump)
    {
        if (m_nSubState == 1 && m_nCurAnim != 12)
            SetCurrentAnimation(12, true);
        else if (m_nSubState == 2 && m_nCurAnim != 13)
            SetCurrentAnimation(13, true);
    }
    if (jumping)
        m_nSideSpeed = 0;
    m_fSideHold = 0.0f;
    m_fRoll *= 0.8f;
}

void CActor_HeroMule::SteerByTilt()
{
    const double tilt = GetTilt();
    double side = tilt * 280.0 * 0.8 + static_cast<double>(m_nSideSpeed) * 0.2;
    side = side > 140.0 ? 140.0 : side < -140.0 ? -140.0 : side;
    m_nSideSpeed = static_cast<int>(side);
    m_fRoll = static_cast<float>(tilt > 0.7 ? 0.7 : tilt < -0.7 ? -0.7 : tilt);
}

void CActor_HeroMule::SetSlowDown(float factor)
{
    if (CGamePlay* play = GetPlay())
        play->SetSlowDownFactor(factor);
}

void CActor_HeroMule::ShowLight(bool on)
{
    if (m_pLightNode)
        m_pLightNode->setVisible(on);
}

// --- the states ---------------------------------------------------------------------------------------------------

void CActor_HeroMule::ProcessState_Wait()
{
    if (!LeaveCompanionWait(KEY_UP))
        UpdateIdleAnimations();
}

void CActor_HeroMule::ProcessState_PreWait()
{
    // 1.
    StandStill();
    UpdateIdleAnimations();
    // 2. the ready hint first, then the countdown once the player has closed it
    HUD* hud = GetHUD();
    const bool hintOpen = hud && hud->m_bHintAnimation;
    if (!hintOpen && !m_bReadyGoStarted)
    {
        if (!hud || hud->m_nHintType == kReadyHint)
        {
            if (CGamePlay* play = GetPlay())
                play->StartReadyGO();
            m_bReadyGoStarted = 1;
        }
        else
            hud->SetTextOutActive(true, kReadyHint, -1, -1, 30);
    }
    // 3.
    CGamePlay* play = GetPlay();
    if (m_bReadyGoStarted && !(play && play->IsCountdownShowing()))
        SetState(HERO_STATE_RUN, 0, 0);
}

void CActor_HeroMule::ProcessState_Run()
{
    // 1.
    TurnCameraYaw(1500);
    // 2.-3. a jump keeps the frame's side speed; the steps below still run (as the jump's first frame)
    if (!TakeJump())
        SteerByKeys(false);
    // 4.
    SteerByTilt();
    // 5.-6.
    if (m_bManualRun)
    {
        if (!(m_nKeyHeld & KEY_UP))
        {
            SetState(HERO_STATE_WAIT, 0, 0);
            ProcessState_Wait();
            return;
        }
        m_nSideSpeed = 0;
        m_fSpeed = m_fRunSpeed;
    }
    else
    {
        const float f = GetTimeFactor();
        m_fSpeed = m_fRunSpeed * f;
        m_nSideSpeed = static_cast<int>(static_cast<float>(m_nSideSpeed) * f);
    }
    // 7.
    FaceCameraHeading();
}

void CActor_HeroMule::ProcessState_Jump()
{
    const bool mode1 = GetFrameMode() == 1;
    const float f = GetCurFrameUseTimeScaleFactor();
    const bool ordinary = m_nJumpType == 0;
    const bool held = (m_nKeyHeld & KEY_JUMP) != 0;
    // 1.
    TurnCameraYaw(1500);
    FaceCameraHeading();
    CheckInputDirection();
    // 2.-3.
    SteerByKeys(true);
    SteerByTilt();
    // 4.
    if (m_bBoostJump)
    {
        m_nBoostJumpTime = GetRealTimeMs();
        m_fSpeed = 120.0f * f;
    }
    // 5.
    switch (m_nSubState)
    {
    case 0:
        if (held && ordinary)
            m_fVSpeed += m_fConst[11] * -0.7f;
        else if (mode1)
            m_fVSpeed += m_fConst[10] * f * -1.4f;
        else
            m_fVSpeed -= m_fConst[10] * f;
        m_fBodyY += m_fVSpeed;
        if (m_fVSpeed < m_fConst[16] || (!ordinary && IsClipDone()))
        {
            m_nSubState = 1;
            if (ordinary)
                SetCurrentAnimation(12, false);
        }
        m_bDustPuffDone = 0;
        break;
    case 1:
        m_fBodyY += m_fVSpeed;
        if (held && ordinary)
            m_fVSpeed += m_fConst[10] * (mode1 ? -0.9f : -0.8f);
        else if (mode1)
            m_fVSpeed += m_fConst[10] * f * -1.5f;
        else
            m_fVSpeed -= m_fConst[10] * f;
        if (m_bBoostJumpScale)
        {
            // The top of a chained jump: slow motion and the camera's swing; the third shows the light.
            m_bBoostJumpScale = 0;
            if (CGameCamera* camera = GetCamera())
                camera->StartSwing(250, 1000);
            SetSlowDown(9.0f);
            if (m_nBoostJumpCount == 3)
                ShowLight(true);
        }
        if (m_fVSpeed < 0.0f && IsClipDone())
        {
            m_nSubState = 2;
            if (ordinary)
                SetCurrentAnimation(13, false);
        }
        if (m_fVSpeed < -m_fConst[8])
            m_fVSpeed = -m_fConst[8];
        if (m_fBodyY <= GroundHeight())
        {
            m_fBodyY = GroundHeight();
            m_nSubState = 3;
            SetCurrentAnimation(14, false);
            // A stomp: the enemy takes it when it can; the mule bounces either way.
            if (BounceTest(3, false))
                return;
        }
        if (m_fVSpeed < 0.0f && m_fBodyY - GroundHeight() < 10.0f && !m_bDustPuffDone)
        {
            m_bDustPuff = 1;
            m_bDustPuffDone = 1;
        }
        break;
    case 2:
        ShowLight(false);
        SetSlowDown(1.0f);
        m_fBodyY += m_fVSpeed;
        if (held && ordinary)
            m_fVSpeed += m_fConst[10] * (mode1 ? -0.8f : -0.7f);
        else if (mode1)
            m_fVSpeed += m_fConst[10] * 0.9f * f * -1.5f;
        else
            m_fVSpeed += m_fConst[10] * -0.9f * f;
        if (m_fVSpeed < -m_fConst[8])
            m_fVSpeed = -m_fConst[8];
        if (m_fBodyY <= GroundHeight())
        {
            m_fBodyY = GroundHeight();
            m_nSubState = 3;
            SetCurrentAnimation(14, false);
        }
        break;
    case 3:
        ShowLight(false);
        m_fBodyY = GroundHeight();
        if (m_nAnimTime > 0)
        {
            if (m_nKeyPressed & KEY_JUMP)
                SetState(HERO_STATE_JUMP, 0, 0);
            else
            {
                SetAnimSpeed(1.0f);
                SetState(HERO_STATE_RUN, 0, 0);
                ProcessState_Run();
            }
        }
        CheckNeedDie(1);
        break;
    default:
        break;
    }
}

void CActor_HeroMule::ProcessState_Slide()
{
    ++m_nSlideFrames;
    const bool mode1 = GetFrameMode() == 1;
    switch (m_nSlideStep)
    {
    case 0:
        if (m_nSlideFrames > (mode1 ? 15 : 7))
        {
            m_nSlideStep = 1;
            SetCurrentAnimation(20, true);
            SetAnimSpeed(0.7f);
        }
        break;
    case 1:
        // Key 1 ends the loop early, but the end clip waits for the loop to come round.
        if (m_nSlideFrames > (mode1 ? 80 : 40) || (m_nKeyHeld & KEY_ATTACK) || m_bSlideEnd)
            m_bSlideEnd = 1;
        if (m_bSlideEnd && IsClipDone())
        {
            m_nSlideStep = 2;
            SetCurrentAnimation(17, false);
            m_bSlideEnd = 0;
        }
        break;
    default:
        if (m_bAnimEnd)
        {
            SetAnimSpeed(1.0f);
            SetState(HERO_STATE_RUN, 0, 0);
            ProcessState_Run();
            m_bSliding = 0;
            m_nSlideFrames = 0;
        }
        break;
    }
}

void CActor_HeroMule::ProcessState_Hurt()
{
    if (m_bAnimEnd)
    {
        SetState(HERO_STATE_RUN, 0, 0);
        ProcessState_Run();
    }
}

void CActor_HeroMule::ProcessState_Die()
{
    // The black screen with lives left, else the game-over menu: as the core hero's death.
    CActor_Hero::ProcessState_Die();
}
