// The hero's state machine: entering a state, one frame of the current state, and the hero's whole frame.
#include "game/hero/CActor_Hero.h"

#include "game/camera/CGameCamera.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cstdio>

// Runs the hero's state machine and his whole frame. Update reads the controls, lets UpdateState
// run the current state's step through ProcessState, and then moves and draws him from the speed
// and heights that step left. A change of state goes through SetState, which may refuse or replace
// the request, calls EnterState for the clip and starting values while m_nState still names the
// old state, and only then stores the new number. EndStateFrame closes each step by advancing the
// state's clocks and checking for death. TakesCompanionState is a separate filter that logs and
// refuses states outside a short list.
bool CActor_Hero::TakesCompanionState(int state, bool swerves, const char* who)
{
    switch (state)
    {
    case HERO_STATE_WAIT:
    case HERO_STATE_PREWAIT:
    case HERO_STATE_RUN:
    case HERO_STATE_HIT:
    case HERO_STATE_JUMP:
    case HERO_STATE_STOP:
    case HERO_STATE_SLIDE:
    case HERO_STATE_DIE:
    case HERO_STATE_HURT:
        return true;
    case HERO_STATE_CART_SWERVE_L:
    case HERO_STATE_CART_SWERVE_R:
        // The two swerve states pass only when the caller says it can swerve; otherwise they leave
        // the switch and end in the warning and false.
        if (swerves)
            return true;
        break;
    default:
        break;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%s: state %d has no step here; it stays as it is", who, state);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return false;
}

// Lists the states in which m_fBodyY is treated as a height of its own, apart from m_vPos.Y. A
// state missing here has its body height reset to m_vPos.Y when a jump, a hurt or a death begins
// from it.
bool CActor_Hero::IsJumpLikeState(int state)
{
    switch (state)
    {
    case 6:
    case 11:
    case 13:
    case 15:
    case 19:
    case 26:
    case 27:
    case 35:
    case 36:
    case 37:
    case 41:
    case 43:
    case 45:
        return true;
    default:
        return false;
    }
}

bool CActor_Hero::IsCurrentJumpLikeState() const
{
    // On the flying stage the broom carries him in every state (MoveHero_Fly keeps the body at the flight's height):
    // a throw or a catch drawn at the ground's height would leave him out of the picture.
    return m_bFlyStage || IsJumpLikeState(m_nState);
}

// A different set from IsJumpLikeState, and one that ignores the flying stage. A strike-out counts
// only in sub-state 0, its flight; sub-state 1 is the slide after landing.
bool CActor_Hero::IsAirborne() const
{
    switch (m_nState)
    {
    case HERO_STATE_JUMP:
    case HERO_STATE_HIPATTACK:
    case HERO_STATE_SWING:
    case HERO_STATE_CLIMBWALL:
    case HERO_STATE_HURTHIP:
        return true;
    case HERO_STATE_STRIKEOUT:
        return m_nSubState == 0;
    default:
        return false;
    }
}

void CActor_Hero::EndTrails()
{
    RemoveTrailEffectSoever();
}

void CActor_Hero::SetState(HERO_STATE state, int a, int b)
{
    // Debug mode is final as far as this method goes: once m_nState holds it, every later request
    // is dropped here, death included.
    if (m_nState == HERO_STATE_DEBUGMODE)
        return;
    // A number outside the hero's states changes nothing.
    if (state < HERO_STATE_WAIT || state > HERO_STATE_DEBUGMODE)
        return;
    // A hold without its prop, or a mirror taken from its front, is a plain Wait.
    if (!CanEnterHold(state, a))
    {
        // The parameters belonged to the refused hold, so they are cleared with it and Wait starts
        // plain.
        state = HERO_STATE_WAIT;
        a = b = 0;
    }
    // The flying stage accepts six states and silently drops the rest. Wait is not among them, so
    // a hold that was turned into Wait above changes nothing there.
    if (m_bFlyStage && state != HERO_STATE_DIE && state != HERO_STATE_FLY && state != HERO_STATE_SPINUP &&
        state != HERO_STATE_HURT && state != HERO_STATE_CATCH && state != HERO_STATE_THROWAPPLE)
        return;
    if (state == HERO_STATE_THRASH && !CanEnterThrash())
        return;
    // The rate is reset before EnterState, so an entry may still set its own. This also clears a
    // rate left by the old state, such as the doubled one of a strike-out's landing. Wall climbing
    // is entered with the current rate.
    if (state != HERO_STATE_CLIMBWALL)
        SetAnimSpeed(1.0f);
    ZoomAndFreezeFor(state);
    m_nStep1 = m_nStep2 = m_nStepCycle = 0;
    // m_nSubState still belongs to the state being left, because EnterState has not run yet. Sound
    // 275 therefore survives a change into the hip attack only when the old sub-state was 3.
    if (state != HERO_STATE_SPIN && !(state == HERO_STATE_HIPATTACK && m_nSubState == 3))
        StopSound(275);
    if (state != HERO_STATE_ROPE && IsSoundPlaying(426))
        StopSound(426);
    if (state != HERO_STATE_SLIDE)
    {
        if (IsSoundPlaying(273))
            StopSound(273);
        if (IsSoundPlaying(274))
            StopSound(274);
    }
    // Must run before m_nState is overwritten: entries look at the old state, for example Run
    // picks another clip after a jump and Die another one on a rope. An entry must not call
    // SetState itself, since the next line would overwrite the state it chose.
    EnterState(state, a, b);
    m_nState = m_nLastState = state;
    // Steps count from this zero; the rope and swing states use it to draw the hands to the grab
    // point over their first frames.
    m_nStateFrames = 0;
    EnterStateEffects(state, a);
}

// Called on every accepted change with both switches worked out afresh, so the next state turns
// zoom and freeze off again without the old state having to undo them.
void CActor_Hero::ZoomAndFreezeFor(HERO_STATE state)
{
    // A slide zooms only on ground kind 4, judged once at entry; a change of ground during the
    // slide does not come back here.
    const bool zoom = state == HERO_STATE_CELEBERATE || state == HERO_STATE_HOLDCHEST ||
                      (state == HERO_STATE_SLIDE && m_nGroundKind == 4);
    const bool freeze = state == HERO_STATE_CELEBERATE;
    if (CGameCamera* camera = GetCamera())
        camera->EnableZoom(zoom ? 1 : 0, 0);
    CGameObjectManager* objects = GetGameObjectManager();
    if (objects && objects->m_pActorObjects)
        objects->m_pActorObjects->EnableFreeze(freeze ? 1 : 0, freeze ? this : nullptr);
}

// Sets the clip, speeds and flags a state begins with. The meaning of a and b depends on the
// state: for a jump they are its type and kind, for a hurt a nonzero a keeps him moving. Called
// from SetState after its checks, so it does not test again whether the state is allowed.
void CActor_Hero::EnterState(HERO_STATE state, int a, int b)
{
    // Taken from the old state. If he was already off the ground, m_fBodyY is kept; otherwise it
    // starts at m_vPos.Y. Hurt in a jump with the body at 300 over a position at 0, he goes on
    // from 300 instead of snapping down to 0.
    const bool leavingAirborne = IsCurrentJumpLikeState();
    switch (state)
    {
    case HERO_STATE_WAIT:
        if (m_pDizzyNode)
            m_pDizzyNode->setVisible(false);
        m_bDizzyShown = 0;
        m_nSubState = 0;
        m_fSpeed = 0.0f;
        SetCurrentAnimation(0, true);
        break;
    case HERO_STATE_RUN:
        if (m_pDizzyNode)
            m_pDizzyNode->setVisible(false);
        m_bDizzyShown = 0;
        if (m_nState == HERO_STATE_JUMP)
            SetCurrentAnimation(36, false);
        else
            SetCurrentAnimation(1, true);
        break;
    case HERO_STATE_TURN:
        m_fSpeed = 0.0f;
        SetCurrentAnimation(1, true);
        break;
    case HERO_STATE_HIT:
        m_fSpeed = 0.0f;
        m_fRunHold = 0.0f;
        // SetState does not clear m_nStateTime, so the hit starts its own clock here.
        m_nStateTime = 0;
        m_bHitLanded = 0;
        m_bAttackQueued = 0;
        // m_nCombo picks the blow: 0 gives clip 4, 1 gives clip 5, and any other value gives clip
        // 6, so a counter past 2 still has a blow to play.
        if (m_nCombo == 0)
        {
            // Only the first blow drops the faced target; the later ones of a combo keep it.
            m_pFaceTarget = nullptr;
            SetCurrentAnimation(4, false);
            PlaySound(283);
        }
        else if (m_nCombo == 1)
        {
            SetCurrentAnimation(5, false);
            PlaySound(284);
        }
        else
        {
            SetCurrentAnimation(6, false);
            PlaySound(285);
        }
        m_bFaceTarget = 1;
        CheckForceFaceForHit();
        break;
    case HERO_STATE_JUMP:
        m_fVSpeed = m_fConst[8];
        m_bPadLaunch = 0;
        m_nSubState = 0;
        m_nJumpType = a;
        m_nJumpKind = b;
        m_nHipRequest = 0;
        m_bFromLedge = 0;
        if (!leavingAirborne)
            m_fBodyY = m_vPos.Y;
        m_fAheadRun = 0.0f;
        m_nJumpGroundKind = m_nGroundKind;
        // b wins over a. Such a jump starts in sub-state 1 with its own launch speed, and that
        // sub-state is what makes CheckNeedDie hold back a death until it is over.
        if (b)
        {
            m_nSubState = 1;
            m_fVSpeed = m_fConst[9];
            m_fSpeed = 20.0f;
            SetCurrentAnimation(18, false);
        }
        else if (a)
        {
            SetCurrentAnimation(21, false);
        }
        else
        {
            CheckAheadActor();
            // The clip follows the speed he enters with: 31 gives clip 40, exactly 30 still gives
            // clip 12. A caller that wants its launch speed to count here must set m_fSpeed before
            // SetState.
            SetCurrentAnimation(m_fSpeed > 30.0f ? 40 : 12, false);
        }
        PlaySound(269);
        StopSound(273);
        StopSound(274);
        break;
    case HERO_STATE_STOP:
        SetCurrentAnimation(3, false);
        m_fSpeed = m_fStopSpeed;
        break;
    case HERO_STATE_DASHBRAKE:
        SetCurrentAnimation(1, true);
        break;
    case HERO_STATE_DASH:
        m_bDashStart = 1;
        m_nDashRelease = 0;
        SetCurrentAnimation(2, true);
        break;
    case HERO_STATE_DIE:
        PlaySound(271);
        if (!leavingAirborne)
            m_fBodyY = m_vPos.Y;
        m_fSpeed = 0.0f;
        // The flying stage is asked first, then the state being left: 113 in flight, 140 when he
        // dies on a rope, 8 otherwise.
        SetCurrentAnimation(m_bFlyStage ? 113 : (m_nState == HERO_STATE_ROPE ? 140 : 8), false);
        EndTrails();
        m_pBindWitch = nullptr;
        break;
    case HERO_STATE_FAINT:
        m_fSpeed = 0.0f;
        // Taken from the real-time clock, unlike m_nStateTime, which adds up frame times.
        m_nFaintStart = GetRealTimeMs();
        SetCurrentAnimation(10, false);
        break;
    case HERO_STATE_HURT:
        if (!leavingAirborne)
            m_fBodyY = m_vPos.Y;
        // In flight only the clip changes and m_fSpeed is left alone; on the ground a decides
        // between walking on and standing still.
        if (m_bFlyStage)
            SetCurrentAnimation(112, false);
        else if (a)
        {
            m_fSpeed = m_fWalkSpeed;
            SetCurrentAnimation(37, false);
        }
        else
        {
            m_fSpeed = 0.0f;
            // The two ground tests are joined before the choice is made: kinds 1 and 4 both give
            // clip 32, every other kind gives clip 10.
            SetCurrentAnimation(m_nGroundKind == 1 || m_nGroundKind == 4 ? 32 : 10, false);
        }
        EndTrails();
        break;
    case HERO_STATE_STAGGER:
        // The negative speed is set once; the stagger's step does not touch it and only waits for
        // the clip to end.
        m_fSpeed = -5.0f;
        SetCurrentAnimation(24, false);
        break;
    case HERO_STATE_RECOIL:
        SetCurrentAnimation(33, false);
        if (!leavingAirborne)
            m_fBodyY = m_vPos.Y;
        EndTrails();
        ShowAttackFailMark();
        break;
    case HERO_STATE_HURTFEET:
    {
        EndTrails();
        SetCurrentAnimation(a ? 176 : 44, false);
        // Burnt feet take 10 hit points whatever the difficulty, never below 0.
        m_bUntouched = 0;
        // With 14 points left this writes 4, with 6 it writes 0. Hurt feet are not among the
        // states CheckNeedDie waits for, so at 0 the next EndStateFrame turns them into Die.
        WriteHp(m_nHP - 10 < 0 ? 0 : m_nHP - 10);
        PlaySound(272);
        // The speed is only ever lowered to the run speed for this frame length; a slower hero
        // keeps his own.
        const float cap = m_fRunSpeed * GetTimeFactor();
        if (m_fSpeed > cap)
            m_fSpeed = cap;
        break;
    }
    case HERO_STATE_WAITWITHWEAPON:
    case HERO_STATE_PICKWEAPON:
    case HERO_STATE_RUNWITHWEAPON:
    case HERO_STATE_WEAPONATTACK:
        EnterWeaponState(state, a);
        break;
    case HERO_STATE_HURTHIP:
        EnterHurtHip(a, b);
        break;
    case HERO_STATE_STRIKEOUT:
        EnterStrikeOut(a);
        break;
    // climbing, ropes and swings
    case HERO_STATE_CLIMBWALL:
        EnterClimbWall();
        break;
    case HERO_STATE_ROPE:
        EnterRope();
        break;
    case HERO_STATE_SWING:
        EnterSwing();
        break;
    // balance beams, ledges and the spin
    case HERO_STATE_BALANCE:
        EnterBalance();
        break;
    case HERO_STATE_SPIN:
        EnterSpin(a);
        break;
    // pushing and holding
    case HERO_STATE_PUSH:
        EnterPush(a, b);
        break;
    case HERO_STATE_HOLDMIRROR:
        EnterHoldMirror(a);
        break;
    case HERO_STATE_HOLDCHEST:
        EnterHoldChest();
        break;
    case HERO_STATE_HOLDWRENCH:
        m_fSpeed = 0.0f;
        m_nSubState = 0;
        SetCurrentAnimation(81, false);
        break;
    case HERO_STATE_HOLDBESOM:
        EnterHoldBesom(a);
        break;
    // the flying stage and the hip attack
    case HERO_STATE_HIPATTACK:
        EnterHipAttack(a);
        break;
    case HERO_STATE_FLY:
    case HERO_STATE_SPINUP:
    case HERO_STATE_THROWAPPLE:
        EnterFlyState(state, b);
        break;
    // slide, roar, thrash and the catch
    case HERO_STATE_SLIDE:
        EnterSlide();
        break;
    case HERO_STATE_ROAR:
        EnterRoar();
        break;
    case HERO_STATE_THRASH:
        EnterThrash(a, b);
        break;
    case HERO_STATE_CATCH:
        EnterCatch();
        break;
    // bound, whirled, celebrating, debug mode
    case HERO_STATE_BEBOUND:
    case HERO_STATE_WHIRL:
    case HERO_STATE_CELEBERATE:
    case HERO_STATE_DEBUGMODE:
        EnterBoundState(state, a, b);
        break;
    // States without a case, such as HERO_STATE_PREWAIT, keep the clip and speed they arrive with.
    default:
        break;
    }
}

// Returns true once it has asked for Die. Without force, death waits while he is already dying, in
// a hip attack, in a hurt hip or in a jump of sub-state 1; EndStateFrame asks again every frame,
// so it comes as soon as that state is left.
bool CActor_Hero::CheckNeedDie(int force)
{
    if (m_nHP > 0)
        return false;
    // A burnt-bottom jump that took the last hit points dies on landing.
    if (!force && (m_nState == HERO_STATE_DIE || m_nState == HERO_STATE_HIPATTACK || m_nState == HERO_STATE_HURTHIP ||
                   (m_nState == HERO_STATE_JUMP && m_nSubState == 1)))
        return false;
    // With force this also runs while he is already dying, which starts the death clip and sound
    // again.
    SetState(HERO_STATE_DIE, 0, 0);
    return true;
}

void CActor_Hero::UpdateState()
{
    ProcessState();
    EndStateFrame();
}

// Runs one step, chosen by the state at the moment of the call. If that step changes the state,
// the new one waits for the next frame, unless the step calls it directly as the jumps off a rope
// or swing do.
void CActor_Hero::ProcessState()
{
    const float f = GetTimeFactor();
    switch (m_nState)
    {
    case HERO_STATE_TURN:
        ProcessState_Turn();
        break;
    case HERO_STATE_DASH:
        ProcessState_Dash();
        break;
    case HERO_STATE_FAINT:
        ProcessState_Faint();
        break;
    case HERO_STATE_HURTFEET:
        ProcessState_HurtFeet();
        break;
    case HERO_STATE_PICKWEAPON:
        ProcessState_PickWeapon();
        break;
    case HERO_STATE_WAITWITHWEAPON:
        ProcessState_WaitWithWeapon();
        break;
    case HERO_STATE_RUNWITHWEAPON:
        ProcessState_RunWithWeapon();
        break;
    case HERO_STATE_WEAPONATTACK:
        ProcessState_WeaponAttack();
        break;
    case HERO_STATE_HURTHIP:
        ProcessState_HurtHip();
        break;
    case HERO_STATE_STRIKEOUT:
        ProcessState_StrikeOut();
        break;
    // climbing, ropes and swings
    case HERO_STATE_CLIMBWALL:
        ProcessState_ClimbWall();
        break;
    case HERO_STATE_ROPE:
        ProcessState_Rope();
        break;
    case HERO_STATE_SWING:
        ProcessState_Swing();
        break;
    // balance beams, ledges and the spin
    case HERO_STATE_BALANCE:
        ProcessState_Balance();
        break;
    case HERO_STATE_SPIN:
        ProcessState_Spin();
        break;
    // pushing and holding
    case HERO_STATE_PUSH:
        ProcessState_Push();
        break;
    case HERO_STATE_HOLDMIRROR:
        ProcessState_HoldMirror();
        break;
    case HERO_STATE_HOLDCHEST:
        ProcessState_HoldChest();
        break;
    case HERO_STATE_HOLDWRENCH:
        ProcessState_HoldWrench();
        break;
    case HERO_STATE_HOLDBESOM:
        ProcessState_HoldBesom();
        break;
    // the flying stage and the hip attack
    case HERO_STATE_HIPATTACK:
        ProcessState_HipAttack();
        break;
    case HERO_STATE_FLY:
        ProcessState_Fly();
        break;
    case HERO_STATE_SPINUP:
        ProcessState_SpinUp();
        break;
    case HERO_STATE_THROWAPPLE:
        ProcessState_ThrowApple();
        break;
    // slide, roar, thrash and the catch
    case HERO_STATE_SLIDE:
        ProcessState_Slide();
        break;
    case HERO_STATE_ROAR:
        ProcessState_Roar();
        break;
    case HERO_STATE_THRASH:
        ProcessState_Thrash();
        break;
    case HERO_STATE_CATCH:
        ProcessState_Catch();
        break;
    // bound, whirled, celebrating, debug mode
    case HERO_STATE_BEBOUND:
        ProcessState_BeBound();
        break;
    case HERO_STATE_WHIRL:
        ProcessState_Whirl();
        break;
    case HERO_STATE_CELEBERATE:
        ProcessState_Celeberate();
        break;
    case HERO_STATE_DEBUGMODE:
        ProcessState_DebugMode();
        break;
    case HERO_STATE_DASHBRAKE:
        TurnTowardsTarget(11000);
        // At a time factor of 1 a speed of 60 goes to 35, then 10, then -15, which is set to 0 and
        // ends the brake on the third frame.
        m_fSpeed -= 25.0f * f;
        if (m_fSpeed <= 0.0f)
        {
            m_fSpeed = 0.0f;
            SetState(HERO_STATE_WAIT, 0, 0);
        }
        break;
    case HERO_STATE_RECOIL:
        // Drives him backwards at 40 times the time factor, set anew each frame until the clip
        // ends.
        m_fSpeed = -50.0f * 0.8f * f;
        // The body sinks 50 a frame but never below the ground point: from 120 over ground at 0 it
        // goes 70, 20, 0. This brings down a hero who recoiled in mid-air.
        m_fBodyY = m_fBodyY - 50.0f < m_vGroundPoint.Y ? m_vGroundPoint.Y : m_fBodyY - 50.0f;
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    case HERO_STATE_STAGGER:
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    default:
        ProcessCommonState();
        break;
    }
}

// Handles the same nine states TakesCompanionState accepts without swerves, so the two lists are
// best changed together. A state with no case does nothing this frame.
void CActor_Hero::ProcessCommonState()
{
    switch (m_nState)
    {
    case HERO_STATE_WAIT:
        ProcessState_Wait();
        break;
    case HERO_STATE_PREWAIT:
        ProcessState_PreWait();
        break;
    case HERO_STATE_RUN:
        ProcessState_Run();
        break;
    case HERO_STATE_HIT:
        ProcessState_Hit();
        break;
    case HERO_STATE_JUMP:
        ProcessState_Jump();
        break;
    case HERO_STATE_STOP:
        ProcessState_Stop();
        break;
    case HERO_STATE_SLIDE:
        ProcessState_Slide();
        break;
    case HERO_STATE_DIE:
        ProcessState_Die();
        break;
    case HERO_STATE_HURT:
        ProcessState_Hurt();
        break;
    default:
        break;
    }
}

void CActor_Hero::EndStateFrame()
{
    // The sum is cut to a whole number every frame, so fractions are lost: frames of 16.7 give 16,
    // 32, 48 and not 50.
    m_nStateTime = static_cast<int>(static_cast<float>(m_nStateTime) + m_fFrameTime);
    // Counted after the step. A state entered during a step was set to 0 and so sees 1 in its own
    // first step.
    ++m_nStateFrames;
    // Protection is counted in frames, not in time.
    if (m_nInvincible > 0)
        --m_nInvincible;
    // Comes last, so hit points lost during this step lead to Die in the same frame.
    CheckNeedDie(0);
}

// Says whether the hero should respawn now and uses up the request: true comes once for each time
// m_bDeathHandled is set, and only while the black screen reports the closed level.
bool CActor_Hero::TakeRespawnDue()
{
    // The hero's own screen goes first, then the game's; with neither there is no respawn and the
    // request stays.
    CBlackScreen* black = m_pBlackScreen ? m_pBlackScreen : (m_pGame ? m_pGame->GetBlackScreen() : nullptr);
    if (!m_bDeathHandled || !black || black->GetBackState() != BLACK_STATE_LEVEL_CLOSE)
        return false;
    // The same closed screen also starts a pending stage change: the new stage places the hero, not a respawn.
    const CGameObjectManager* objects = GetGameObjectManager();
    if (objects && objects->IsSceneChangePending())
        return false;
    // Cleared here because the screen can stay closed for several frames, and each of them would
    // respawn him again.
    m_bDeathHandled = 0;
    return true;
}

// The order matters: controls before the state's step, the step before the movement that uses its
// speed, and the skin's placement after both. The respawn sits between, so the skin is drawn at
// the new place.
void CActor_Hero::Update()
{
    // 1. the base step: events, previous position, animation
    CActorBase::Update();
    // 2.
    m_vPrevFootPos = m_vFootPos;
    m_bInView = 1;
    // 3.-4.
    const bool rotateMove = m_bInCinematic && m_bRotateMove;
    // This branch does not call UpdateState, so the state's frame count, its time and the
    // protection frames are not advanced by EndStateFrame here, and its death check does not run.
    if (m_bInCinematic)
    {
        StopSound(273);
        StopSound(274);
        StopSound(426);
        SetAnimSpeed(1.0f);
        m_nGroundKind = -1;
        // A rotate-move of the cinematic replaces the glide while it turns the hero.
        if (rotateMove)
        {
            UpdateRotateMove();
        }
        else
        {
            // The besom is taken up and ridden in cinematics: its step runs under them.
            if (m_nState == HERO_STATE_HOLDBESOM)
                ProcessState_HoldBesom();
            UpdateCinematic();
        }
    }
    else
    {
        // Must precede UpdateState, whose steps read the keys held and pressed.
        UpdateControlInfo();
        UpdateState();
        UpdateSlowDown();
        // The flying stage moves along the camera's route instead of on the ground.
        if (m_nState != HERO_STATE_DEBUGMODE)
            m_bFlyStage ? MoveHero_Fly() : MoveHero();
    }
    // 5. the respawn once the black screen has closed
    if (TakeRespawnDue())
        Die(m_nState == HERO_STATE_DIE ? 0 : 1, 1);
    // 6. the rotate-move has placed and turned the skin itself this frame
    if (!rotateMove)
    {
        // A bound hero is placed by a method of its own instead of by the normal one.
        if (m_nDragonBind != 0)
            UpdateRotateAndPosition_InBind();
        else
            UpdateRotateAndPosition();
    }
    // 7.
    AddSmokeEffect();
    UpdateTrailEffect();
    UpdateEffect();
    // 8.
    if (IsKeyPressed(22))
        SetState(HERO_STATE_DEBUGMODE, 0, 0);
}
