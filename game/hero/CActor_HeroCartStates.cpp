// The cart hero's states: their entries, the frame's dispatch with the foot-step and rolling sounds, and the state
// steps Wait, PreWait, Run, the two swerves, Jump, Slide, Hurt and Die.
#include "game/hero/CActor_HeroCart.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/hud/HUD.h"

namespace
{
//! The foot-step sounds and the running clip's time each starts after.
const int kStepSound[4][2] = {{320, 100}, {321, 300}, {322, 600}, {323, 800}};
} // namespace

// Clips, sounds and speeds are set up first and CommitCompanionState comes last. A refused state
// returns before either, so the running state keeps its clip, speed and lean.
void CActor_HeroCart::SetState(HERO_STATE state, int a, int b)
{
    if (!TakesCompanionState(state, true, "Cart"))
        return;
    switch (state)
    {
    case HERO_STATE_PREWAIT:
        // Facing and target are set together, so the cart stands along the route at once with no
        // turn left to play. The rest of the entry is shared with Wait.
        m_nTargetFacing = m_nFacing = GetCameraControlDir();
        [[fallthrough]];
    case HERO_STATE_WAIT:
        m_nSideSpeed = 0;
        m_fSpeed = 0.0f;
        m_nSubState = 0;
        SetCurrentAnimation(15, true);
        SetCurrentAnimation_Part(0, true);
        break;
    case HERO_STATE_RUN:
        // m_nSideSpeed is deliberately not cleared here: after a swerve, ProcessState_Run fades
        // what is left of it.
        SetCurrentAnimation(0, true);
        SetCurrentAnimation_Part(0, true);
        break;
    case HERO_STATE_JUMP:
        EnterCompanionJump(a, b);
        SetCurrentAnimation(7, false);
        PlaySound(324);
        break;
    case HERO_STATE_SLIDE:
        SetCurrentAnimation(12, false);
        m_nSideSpeed = 0;
        PlaySound(327);
        break;
    case HERO_STATE_DIE:
        m_fSpeed = 0.0f;
        m_nSideSpeed = 0;
        SetCurrentAnimation(14, false);
        SetCurrentAnimation_Part(6, false);
        PlaySound(326);
        PlaySound(CRandom::Random(100) > 49 ? 368 : 367);
        break;
    case HERO_STATE_HURT:
        // A cart hit on the ground starts level with m_vPos.Y. One hit in a jump-like state keeps
        // its height, and SinkBody brings it down during Hurt.
        if (!IsCurrentJumpLikeState())
            m_fBodyY = m_vPos.Y;
        SetCurrentAnimation(11, false);
        SetCurrentAnimation_Part(9, false);
        PlaySound(325);
        break;
    case HERO_STATE_CART_SWERVE_L:
    case HERO_STATE_CART_SWERVE_R:
        SetCurrentAnimation(0, true);
        break;
    default:
        break;
    }
    CommitCompanionState(state, a, b);
    // Each accepted entry levels the lean. A swerve therefore gets its lean only from its own
    // step, which is why callers run ProcessState_ExcurLeft or ProcessState_ExcurRight right after
    // entering.
    m_fTargetLean = 0.0f;
}

// The two swerves are the cart's own states and are picked out before the common dispatch. Sounds
// come after the step, so they follow a state changed in this same frame.
void CActor_HeroCart::ProcessState()
{
    // 1.
    if (m_nState == HERO_STATE_CART_SWERVE_L)
        ProcessState_ExcurLeft();
    else if (m_nState == HERO_STATE_CART_SWERVE_R)
        ProcessState_ExcurRight();
    else
        ProcessCommonState();
    // 2.-3.
    UpdateCartSounds();
}

void CActor_HeroCart::UpdateCartSounds()
{
    // A step sound starts when the clip's time is past its mark and it is not already playing. At
    // 350 ms, 320 and 321 may start while 322 and 323 still wait.
    if (m_nCurAnim == 0 && m_nState != HERO_STATE_WAIT && m_nState != HERO_STATE_PREWAIT)
        for (const auto& step : kStepSound)
            if (!IsSoundPlaying(step[0]) && m_nAnimTime > step[1])
                PlaySound(step[0]);
    // Waiting, jumping and dying are silent, as are cinematics and float states 1 and 2. The loop
    // is started or stopped only when this wish differs from what is playing, so it is not
    // restarted each frame.
    const bool rolling = !m_bInCinematic && m_nFloatState != 1 && m_nFloatState != 2 &&
                         (m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_SLIDE || m_nState == HERO_STATE_HURT ||
                          m_nState == HERO_STATE_CART_SWERVE_L || m_nState == HERO_STATE_CART_SWERVE_R);
    const bool playing = IsSoundPlaying(SOUND_ROLL);
    if (rolling && !playing)
        PlaySound(SOUND_ROLL, true);
    else if (!rolling && playing)
        StopSound(SOUND_ROLL);
}

// --- shared steps -------------------------------------------------------------------------------------------------

void CActor_HeroCart::RampCartSpeed()
{
    CGameCamera* camera = GetCamera();
    if (m_nAccelerateTime > 0)
    {
        // The step is per frame and not scaled by time: from 180 the cap of 320 is reached after
        // 14 frames.
        m_fCartSpeed = m_fCartSpeed + 10.0f > CART_SPEED_MAX ? CART_SPEED_MAX : m_fCartSpeed + 10.0f;
        m_nAccelerateTime -= static_cast<int>(m_fFrameTime);
        if (m_nAccelerateTime <= 0)
        {
            // The boost flag and the camera effect end with the timer, while the speed itself then
            // needs further frames to fall back to 180.
            m_nAccelerateTime = 0;
            m_bSpeedUp = 0;
            if (camera)
                camera->EnableFOVAnimation(0);
        }
        return;
    }
    // The floor also lifts: a speed below 180, such as the field's initial 0, becomes 180 in one
    // frame.
    m_fCartSpeed = m_fCartSpeed - 10.0f < CART_SPEED_MIN ? CART_SPEED_MIN : m_fCartSpeed - 10.0f;
    if (m_fCartSpeed <= CART_SPEED_MIN)
    {
        m_bSpeedUp = 0;
        if (camera)
            camera->EnableFOVAnimation(0);
    }
}

void CActor_HeroCart::FaceAlongRoute()
{
    m_nTargetFacing = GetCameraControlDir();
    TurnTowardsTarget(8000);
}

void CActor_HeroCart::LeanByTilt(int side, float angle)
{
    // Full swerve is reached 30 degrees from level. A left swerve at angle 70 gives v = 20 * 1.5 =
    // 30, so lean and sideways speed are 30 * -120 / 45 = -80.
    const float v = (side < 0 ? 90.0f - angle : angle - 90.0f) * 1.5f;
    if (v > 45.0f)
    {
        m_fTargetLean = static_cast<float>(side * SIDE_SPEED_MAX);
        m_nSideSpeed = side * SIDE_SPEED_MAX;
    }
    else
    {
        m_fTargetLean = v * static_cast<float>(side * SIDE_SPEED_MAX) / 45.0f;
        m_nSideSpeed = static_cast<int>(m_fTargetLean);
    }
}

void CActor_HeroCart::LeaveToSwerveOrRun(bool firstStep)
{
    // Only the left key is tested here; the right key and the tilt are picked up by Run's step, in
    // this frame with firstStep set, otherwise in the next.
    if (m_nKeyHeld & KEY_LEFT)
    {
        SetState(HERO_STATE_CART_SWERVE_L, 0, 0);
        ProcessState_ExcurLeft();
        return;
    }
    SetState(HERO_STATE_RUN, 0, 0);
    if (firstStep)
        ProcessState_Run();
}

void CActor_HeroCart::SinkBody()
{
    // The clamp stops the body on the ground: at 130 over ground at 100 it goes to 100, not 80. A
    // body already below the ground is raised to it at once.
    m_fBodyY = m_fBodyY - 50.0f < m_vGroundPoint.Y ? m_vGroundPoint.Y : m_fBodyY - 50.0f;
}

// --- the states ---------------------------------------------------------------------------------------------------

void CActor_HeroCart::ProcessState_Wait()
{
    LeaveCompanionWait(KEY_DIRECTIONS);
}

void CActor_HeroCart::ProcessState_PreWait()
{
    StandStill();
    FaceAlongRoute();
    // Two hints in turn, then ready/go; a stage without the HUD goes straight to ready/go.
    HUD* hud = GetHUD();
    if ((!hud || !hud->m_bHintAnimation) && !m_bReadyGoStarted)
    {
        // A hint type other than 15 means hint 15 is still to be shown; once it is 15 and no hint
        // animation runs, ready/go starts. m_bReadyGoStarted keeps that to a single start.
        if (!hud || hud->m_nHintType == 15)
        {
            StartReadyGo();
            m_bReadyGoStarted = 1;
        }
        else
            hud->SetTextOutActive(true, 15, -1, -1, 30);
    }
    // Both tests are needed, because the overlay is also not running before it has been started.
    // Without a play session the cart can start running in the same frame.
    if (m_bReadyGoStarted && !IsReadyGoRunning())
        SetState(HERO_STATE_RUN, 0, 0);
}

void CActor_HeroCart::ProcessState_Run()
{
    RampCartSpeed();
    const int part = m_bSpeedUp ? 1 : 0;
    if (m_nPartClip != part)
        SetCurrentAnimation_Part(part, true);
    // A jump taken here has already changed the state, so the rest of Run's step must not touch
    // speed or clips.
    if (TakeJump())
        return;
    const float angle = GetTiltAngle();
    // Left is tested first, so it wins when both keys are held, or when the right key is held with
    // a tilt to the left.
    if ((m_nKeyHeld & KEY_LEFT) || angle < 90.0f)
    {
        SetState(HERO_STATE_CART_SWERVE_L, 0, 0);
        ProcessState_ExcurLeft();
        return;
    }
    if ((m_nKeyHeld & KEY_RIGHT) || angle > 90.0f)
    {
        SetState(HERO_STATE_CART_SWERVE_R, 0, 0);
        ProcessState_ExcurRight();
        return;
    }
    TurnCameraYaw(1500);
    m_fSpeed = m_fCartSpeed * GetTimeFactor();
    // The leftover sideways speed fades by 40 a frame and stops at 0 without changing sign: 120,
    // 80, 40, 0.
    if (m_nSideSpeed > 0)
        m_nSideSpeed = m_nSideSpeed - 40 < 0 ? 0 : m_nSideSpeed - 40;
    else if (m_nSideSpeed < 0)
        m_nSideSpeed = m_nSideSpeed + 40 > 0 ? 0 : m_nSideSpeed + 40;
    FaceAlongRoute();
    if (m_nCurAnim != 0)
        SetCurrentAnimation(0, true);
}

void CActor_HeroCart::ProcessState_ExcurLeft()
{
    RampCartSpeed();
    if (TakeJump())
        return;
    const float angle = GetTiltAngle();
    // This is the exact opposite of Run's test for entering the left swerve, so with an unchanged
    // reading the two steps cannot call each other endlessly. Run may still pass on to the right
    // swerve in this frame.
    if (!(m_nKeyHeld & KEY_LEFT) && angle >= 90.0f)
    {
        SetState(HERO_STATE_RUN, 0, 0);
        ProcessState_Run();
        return;
    }
    TurnCameraYaw(1500);
    m_fSpeed = m_fCartSpeed * GetTimeFactor();
    LeanByTilt(-1, angle);
    FaceAlongRoute();
    // The riders lean once the swerve passes 60.
    if (m_nPartClip == 3)
    {
        if (m_fTargetLean > -60.0f)
            SetCurrentAnimation_Part(0, true);
    }
    else if (m_fTargetLean < -60.0f)
        SetCurrentAnimation_Part(3, true);
}

void CActor_HeroCart::ProcessState_ExcurRight()
{
    RampCartSpeed();
    if (TakeJump())
        return;
    const float angle = GetTiltAngle();
    if (!(m_nKeyHeld & KEY_RIGHT) && angle <= 90.0f)
    {
        SetState(HERO_STATE_RUN, 0, 0);
        ProcessState_Run();
        return;
    }
    TurnCameraYaw(1500);
    m_fSpeed = m_fCartSpeed * GetTimeFactor();
    LeanByTilt(1, angle);
    FaceAlongRoute();
    // Mirror of the left swerve with rider clip 2: the riders lean once the angle exceeds 105.
    if (m_nPartClip == 2)
    {
        if (m_fTargetLean < 60.0f)
            SetCurrentAnimation_Part(0, true);
    }
    else if (m_fTargetLean > 60.0f)
        SetCurrentAnimation_Part(2, true);
}

void CActor_HeroCart::ProcessState_Jump()
{
    const float factor = GetTimeFactor();
    const bool mode1 = GetFrameMode() == 1;
    // e scales the change of vertical speed and f the change of height. In frame mode 1 a factor
    // of 0.5 gives e = 1 and f = 1; in other modes a factor of 1 gives e = 1 and f = 0.9.
    const float e = mode1 ? 2.0f * factor : factor;
    const float f = mode1 ? (2.0f * factor - 1.0f) * 0.8f + 1.0f : 0.9f * factor;
    const bool held = (m_nKeyHeld & KEY_JUMP) != 0;
    const bool boosted = m_nAccelerateTime > 0;
    const float g = m_fConst[10];
    const float fastest = -m_fConst[8];
    // 1.-2.
    TurnCameraYaw(1500);
    FaceAlongRoute();
    CheckInputDirection();
    // In the air only the keys steer, at full sideways speed at once. After release it fades by 10
    // a frame, 12 frames from 120, much slower than on the ground.
    if (m_nKeyHeld & KEY_LEFT)
        m_nSideSpeed = -SIDE_SPEED_MAX;
    else if (m_nKeyHeld & KEY_RIGHT)
        m_nSideSpeed = SIDE_SPEED_MAX;
    else if (m_nSideSpeed > 0)
        m_nSideSpeed = m_nSideSpeed - 10 < 0 ? 0 : m_nSideSpeed - 10;
    else if (m_nSideSpeed < 0)
        m_nSideSpeed = m_nSideSpeed + 10 > 0 ? 0 : m_nSideSpeed + 10;
    // 3.
    switch (m_nSubState)
    {
    case 0:
        // While rising, the speed changes before the height moves; the later phases move the
        // height first, with the previous frame's speed.
        if (held)
            m_fVSpeed += m_fConst[11] * -0.7f * e;
        else
            m_fVSpeed -= e * g;
        m_fBodyY += f * m_fVSpeed;
        if (m_fVSpeed < m_fConst[16] || (m_nJumpType != 0 && m_bAnimEnd))
        {
            m_nSubState = 1;
            SetCurrentAnimation(8, false);
            SetCurrentAnimation_Part(5, false);
        }
        m_bDustPuffDone = 0;
        break;
    case 1:
        // Per unit of e, g counts 1.0 here, 0.8 with jump held, 0.5 boosted and 0.4 with both.
        m_fBodyY += f * m_fVSpeed;
        // The boost lets the cart hang longer at the top of its arc.
        if (boosted)
            m_fVSpeed += g * (held ? -0.4f : -0.5f) * e;
        else if (held)
            m_fVSpeed += g * -0.8f * e;
        else
            m_fVSpeed -= e * g;
        // The falling clip needs both a downward speed and the end of clip 8. The ground test
        // below still runs, so a landing in the same frame replaces it.
        if (m_fVSpeed < 0.0f && m_bAnimEnd)
        {
            m_nSubState = 2;
            SetCurrentAnimation(9, false);
            SetCurrentAnimation_Part(6, false);
        }
        if (m_fVSpeed < fastest)
            m_fVSpeed = fastest;
        if (m_fBodyY <= m_vPos.Y)
        {
            m_fBodyY = m_vPos.Y;
            m_nSubState = 3;
            SetCurrentAnimation(10, false);
            SetCurrentAnimation_Part(7, false);
            if (BounceTest(3, false))
                return;
        }
        LandingDustTest(10.0f);
        break;
    case 2:
        m_fBodyY += f * m_fVSpeed;
        // The late fall has weaker pulls: 0.9 of g, 0.7 with jump held, 0.4 boosted and 0.2 with
        // both.
        if (boosted)
            m_fVSpeed += g * (held ? -0.2f : -0.4f) * e;
        else
            m_fVSpeed += g * (held ? -0.7f : -0.9f) * e;
        if (m_fVSpeed < fastest)
            m_fVSpeed = fastest;
        if (m_fBodyY <= m_vPos.Y)
        {
            m_nSubState = 3;
            m_fBodyY = m_vPos.Y;
            SetCurrentAnimation(10, false);
            SetCurrentAnimation_Part(7, false);
            PlaySound(365);
        }
        break;
    case 3:
        m_fBodyY = m_vPos.Y;
        // A landing clip that is missing ends at once with its clock held at 0: the end lets the cart go on too.
        if (m_nAnimTime > 0 || m_bAnimEnd)
        {
            // Only a fresh press jumps again; holding the key through the landing does not.
            if (m_nKeyPressed & KEY_JUMP)
                SetState(HERO_STATE_JUMP, 0, 0);
            else
                LeaveToSwerveOrRun(true);
        }
        // This runs even when the lines above have already left the jump for another state.
        CheckNeedDie(1);
        break;
    default:
        break;
    }
}

void CActor_HeroCart::ProcessState_Slide()
{
    // The slide cannot be steered or cut short by this step. It leaves m_fSpeed as it stands, and
    // the entry has cleared the sideways speed.
    if (m_bAnimEnd)
        LeaveToSwerveOrRun(false);
}

void CActor_HeroCart::ProcessState_Hurt()
{
    // 1.-2.
    SinkBody();
    TurnCameraYaw(1500);
    m_fSpeed = m_fCartSpeed * GetTimeFactor();
    // 3.
    const float angle = GetTiltAngle();
    bool leaning = true;
    if ((m_nKeyHeld & KEY_LEFT) || angle < 90.0f)
        LeanByTilt(-1, angle);
    else if ((m_nKeyHeld & KEY_RIGHT) || angle > 90.0f)
        LeanByTilt(1, angle);
    else
    {
        // Without key or tilt only the lean is levelled; m_nSideSpeed keeps its value, and the
        // target facing is not renewed.
        m_fTargetLean = 0.0f;
        leaning = false;
    }
    if (leaning)
        FaceAlongRoute();
    // 4.
    if (m_bAnimEnd)
    {
        // Invincibility is set as the hurt clip ends, before the state is left, with twice the
        // count in frame mode 1.
        m_nInvincible = GetFrameMode() == 1 ? 40 : 20;
        LeaveToSwerveOrRun(false);
    }
}

void CActor_HeroCart::ProcessState_Die()
{
    m_fSpeed = 0.0f;
    m_nSideSpeed = 0;
    // The entry to Die does not clear the float state, so a cart that dies while floating drops
    // out of it here.
    m_nFloatState = 0;
    // The sinking body and the hand-over to the black screen or the game-over menu are the hero's.
    CActor_Hero::ProcessState_Die();
}
