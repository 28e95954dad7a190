// Ropes and swing points: the catch while falling, hanging, climbing and sliding along a rope, pumping a swing point,
// and the jumps and falls off both.
#include "game/hero/CActor_Hero.h"

#include "game/common/CVectorHelper.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_SwingPoint.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
//! The hands hang this far above the feet.
constexpr float HANDS_ABOVE_FEET = 550.0f;
//! A swing point is caught only below this angle, and the hero turns on it only below this amplitude (pi / 6).
constexpr float SWING_CATCH_ANGLE = 0.5235988f;
// Past this angle on either side ProcessState_Swing plays a single end clip, whichever way the
// swing is moving.
constexpr float PI_3 = 1.0471976f;

// Property 0 splits the ropes: nonzero carries the hero along by itself, zero leaves the climbing
// to the keys. The rope must not be null.
bool IsSlideRope(CActor_Rope* rope)
{
    return rope->ReadProperty(0) != 0;
}

//! The rope's unit direction from its start to its end (zero for a rope without length).
vector3df RopeDirection(const CActor_Rope* rope)
{
    vector3df u = rope->m_vBottom - rope->m_vTop;
    const float length = u.getLength();
    // Guards the division; a rope without length keeps the zero vector, so moves along it go
    // nowhere.
    if (length > 0.0f)
        u /= length;
    return u;
}

// Only X and Z count, so a sloping rope gives the heading of its shadow on the ground. Headings
// are 16-bit here: 0x4000 is a quarter turn, 0x8000 a half.
int GroundAngle(const vector3df& v)
{
    return CVectorHelper::DegreeFromCoordinate(v.X, v.Z);
}
} // namespace

// Looks for something to grab, only in a jump that is already falling. On a catch it changes the
// state and returns true, so the caller's jump is over.
bool CActor_Hero::CheckSwingActor()
{
    if (m_nState != HERO_STATE_JUMP || m_fVSpeed >= 0.0f)
        return false;
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    if (!actors)
        return false;
    // The reach is measured from the hands over this frame's feet.
    m_vBodyPosition = m_vFootPos;
    CActorBase* actor = actors->IsHeroNearSwingActor();
    if (!actor)
        return false;
    HERO_STATE next;
    if (dynamic_cast<CActor_Rope*>(actor))
    {
        // A fall marked as coming from a ledge cannot take a rope, though it can still take a
        // swing point. Entering a jump clears the mark.
        if (m_bFromLedge)
            return false;
        next = HERO_STATE_ROPE;
    }
    else if (auto* point = dynamic_cast<CActor_SwingPoint*>(actor))
    {
        if (!(point->m_fAngle < SWING_CATCH_ANGLE))
            return false;
        next = HERO_STATE_SWING;
    }
    else
    {
        return false;
    }
    m_pLastSwingActor = m_pSwingActor;
    // Must be set before SetState, because EnterRope and EnterSwing find their actor through this
    // pointer.
    m_pSwingActor = actor;
    SetState(next, 0, 0);
    return true;
}

void CActor_Hero::EnterRope()
{
    m_fSpeed = 0.0f;
    m_nSubState = 0;
    // The cast gives null both for a missing actor and for one of another kind, so one test covers
    // both.
    auto* rope = dynamic_cast<CActor_Rope*>(m_pSwingActor);
    if (!rope)
    {
        irr::os::Printer::log("Hero: the rope state without a rope; it ends at its first step", irr::ELL_WARNING);
        return;
    }
    const vector3df hands = m_vFootPos + vector3df(0.0f, HANDS_ABOVE_FEET, 0.0f);
    // Keeps the gap between hands and grab point. ProcessState_Rope shrinks it to nothing over the
    // first frames, so he glides to the rope instead of jumping there.
    m_vGrabOffset = m_vHandOffset = rope->m_vGrabPos - hands;
    SetCurrentAnimation(IsSlideRope(rope) ? 72 : 70, true);
    // Within a quarter turn of the rope's direction he counts as facing forward: a difference of
    // 0x2000 gives 1, one of 0x5000 gives 0.
    m_bForward = std::abs(CVectorHelper::DegreeDiff(m_nFacing, GroundAngle(RopeDirection(rope)))) <= 0x3FFF ? 1 : 0;
}

void CActor_Hero::FallFromRope()
{
    if (auto* rope = dynamic_cast<CActor_Rope*>(m_pSwingActor))
        rope->EnterState(ACTOR_ROPE_FREE);
    // Starts from the body's height, since on a rope m_vPos.Y holds the ground below him.
    StartLedgeFall(m_fBodyY);
    SetCurrentAnimation(13, false);
}

// One frame on the rope. Sub-state 0 brings the hands to it, 2 is free hanging where keys are
// read, 1 turns him round, and the others play a clip out and go back to 2. Paths that leave the
// switch reach the end, which places the body; those that return early skip that for this frame.
void CActor_Hero::ProcessState_Rope()
{
    auto* rope = dynamic_cast<CActor_Rope*>(m_pSwingActor);
    if (!rope)
    {
        // The rope went away: the hero drops as from its end.
        FallFromRope();
        return;
    }
    const float f = GetTimeFactor();
    const bool slide = IsSlideRope(rope);
    const vector3df u = RopeDirection(rope);
    const int ropeAngle = GroundAngle(u);

    if (m_nKeyPressed & KEY_JUMP)
    {
        rope->EnterState(ACTOR_ROPE_FREE);
        SetState(HERO_STATE_JUMP, 0, 0);
        // Both speeds are written after SetState because entering the jump sets m_fVSpeed itself:
        // with a jump constant of 100 he leaves at 120.
        m_fSpeed = slide ? 1.2f * m_fConst[4] : 0.0f;
        m_fVSpeed = 1.2f * m_fConst[8];
        // Runs the jump's first step at once, so no frame is lost between rope and jump.
        ProcessState_Jump();
        return;
    }

    // Step S: the grab point slides on; true when the hero fell off the end.
    auto slideOn = [&]()
    {
        rope->m_vGrabPos += u * (80.0f * f);
        // The fall has already changed the state, so on true the caller must return without
        // touching the rope pose again.
        if (rope->IsGrabPositionOutOfRope())
        {
            FallFromRope();
            return true;
        }
        // Shakes the rope on frames 5, 15, 25 and so on.
        if (m_nStateFrames % 10 == 5)
            rope->AddWave(160, 30);
        return false;
    };
    auto playLoop = [this](int slot)
    {
        // Asking for the running clip again would restart it every frame.
        if (m_nCurAnim != slot)
            SetCurrentAnimation(slot, true);
    };

    switch (m_nSubState)
    {
    case 0:
    {
        const int n = GetFrameMode() == 1 ? 4 : 2;
        const int k = n - m_nStateFrames;
        // With n at 4, frame 1 leaves 3/4 of the gap, frame 4 none; frame 5 makes k negative,
        // which moves on to sub-state 2.
        m_vHandOffset = k >= 0 ? m_vGrabOffset * (static_cast<float>(k) / static_cast<float>(n)) : vector3df();
        if (slide)
        {
            // A sliding rope has one way to go, so he is turned along it however he caught it.
            m_nTargetFacing = ropeAngle;
            m_bForward = 1;
        }
        else
        {
            m_nTargetFacing = m_bForward ? ropeAngle : GroundAngle(-u);
        }
        TurnTowardsTarget(8000);
        if (k < 0)
        {
            m_nSubState = 2;
            // Cuts short whatever is left of the turn, so sub-state 2 starts with him lined up.
            m_nFacing = m_nTargetFacing;
        }
        break;
    }
    case 1:
        m_fSpeed = 0.0f;
        TurnTowardsTarget(8000);
        // Only an exact match ends the turn. The frame count then starts again, and with it the
        // rhythm of the rope's waves.
        if (m_nFacing == m_nTargetFacing)
        {
            m_nSubState = 2;
            m_nStateFrames = 0;
        }
        break;
    case 3:
    case 4:
    case 5:
        if (slide && slideOn())
            return;
        if (IsAnimationEnd())
            m_nSubState = 2;
        break;
    case 6:
        if (slide && slideOn())
            return;
        // The three clips run in order: 131 once, 132 for as long as the dash key is held, 133
        // once, then back to hanging. A key let go during 131 still shows 132 briefly.
        if (m_nCurAnim == 131)
        {
            if (IsAnimationEnd())
                SetCurrentAnimation(132, true);
        }
        else if (m_nCurAnim == 132)
        {
            if (!(m_nKeyHeld & KEY_DASH))
                SetCurrentAnimation(133, false);
        }
        else if (IsAnimationEnd())
        {
            m_nSubState = 2;
        }
        break;
    case 7:
        if (IsAnimationEnd())
            m_nSubState = 2;
        break;
    case 2:
        if (m_nKeyPressed & KEY_DASH)
        {
            m_nSubState = 6;
            SetCurrentAnimation(131, false);
            return;
        }
        if (slide)
        {
            if (!IsSoundPlaying(426))
                PlaySound(426, true);
            const int d = CVectorHelper::DegreeDiff(GetCameraViewDir(), ropeAngle);
            // True when the rope leads into the view rather than back towards the camera. Left
            // then means move 3; with the rope coming towards the camera it means 4, so the keys
            // match the screen.
            const bool acrossView = std::abs(d) < 0x4000;
            int move = 0;
            if (m_nKeyHeld & KEY_LEFT)
                move = acrossView ? 3 : 4;
            else if (m_nKeyHeld & KEY_RIGHT)
                move = acrossView ? 4 : 3;
            if (move)
            {
                m_nSubState = move;
                SetCurrentAnimation((move == 3) == (m_bForward != 0) ? 138 : 139, false);
                // This frame returns before slideOn, so the grab point is moved on here to keep
                // the slide even.
                rope->m_vGrabPos += u * (80.0f * f);
                return;
            }
            if (slideOn())
                return;
            playLoop(134);
            break;
        }
        if (m_nKeyHeld & KEY_ATTACK)
        {
            m_nSubState = 5;
            SetCurrentAnimation(135, false);
            return;
        }
        if (IsDirectionHeld())
        {
            const int toView = std::abs(CVectorHelper::DegreeDiff(GetCameraViewDir(), ropeAngle));
            // Within an eighth of a turn of the view line, either way, up and down climb the rope;
            // otherwise right and left do. A difference of 0x1000 uses up and down, 0x4000 right
            // and left.
            const bool along = toView < 0x2000 || toView > 0x6000;
            const int forwardKey = along ? KEY_UP : KEY_RIGHT;
            const int backKey = along ? KEY_DOWN : KEY_LEFT;
            float climb = 0.0f;
            // Facing the other way on the rope needs a turn first; the turn is this frame's whole move.
            if (m_bForward)
            {
                if (m_nKeyHeld & backKey)
                {
                    m_bForward = 0;
                    // Half a turn, wrapped to 16 bits: 0xC000 becomes 0x4000.
                    m_nTargetFacing = (m_nTargetFacing + 0x8000) & 0xFFFF;
                    m_nSubState = 1;
                }
                else if (m_nKeyHeld & forwardKey)
                {
                    climb = 40.0f * f;
                }
            }
            else
            {
                if (m_nKeyHeld & forwardKey)
                {
                    m_bForward = 1;
                    m_nTargetFacing = (m_nTargetFacing + 0x8000) & 0xFFFF;
                    m_nSubState = 1;
                }
                else if (m_nKeyHeld & backKey)
                {
                    // Negative because the climb is measured along the rope's direction, from
                    // m_vTop to m_vBottom, and he now goes against it.
                    climb = -40.0f * f;
                }
            }
            // Zero when a turn has just begun or the held key does not belong to this rope; the
            // hero then stays where he is.
            if (climb != 0.0f)
            {
                rope->m_vGrabPos += u * climb;
                if (rope->IsGrabPositionOutOfRope())
                {
                    FallFromRope();
                    return;
                }
                if (m_nStateFrames % 10 == 5)
                    rope->AddWave(160, 30);
                playLoop(130);
            }
            break;
        }
        playLoop(70);
        break;
    default:
        break;
    }

    // The slide's sound belongs to hanging and to the moves 3 and 4; any other sub-state, such as
    // the dash, silences it.
    if (m_nSubState != 2 && m_nSubState != 3 && m_nSubState != 4 && IsSoundPlaying(426))
        StopSound(426);

    // Hung from the grab point; the body rides the rope's wave, the feet's ground is what lies below.
    m_vPos = rope->m_vGrabPos - m_vHandOffset - vector3df(0.0f, HANDS_ABOVE_FEET, 0.0f);
    // Must be taken before m_vPos.Y is replaced by the ground's height below.
    m_fBodyY = m_vPos.Y - rope->m_fWave;
    float ground = 0.0f;
    if (m_pBackGround &&
        m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, m_fBodyY + HANDS_ABOVE_FEET, &ground, this, nullptr, nullptr, 0,
                                 nullptr))
        m_vPos.Y = ground;
    else
        m_vPos.Y = m_fBodyY;
}

void CActor_Hero::EnterSwing()
{
    SetCurrentAnimation(70, true);
    auto* point = dynamic_cast<CActor_SwingPoint*>(m_pSwingActor);
    if (!point)
    {
        irr::os::Printer::log("Hero: the swing state without a swing point; it ends at its first step",
                              irr::ELL_WARNING);
        return;
    }
    const vector3df hands = m_vFootPos + vector3df(0.0f, HANDS_ABOVE_FEET, 0.0f);
    m_vGrabOffset = m_vHandOffset = point->m_vPos - hands;
    point->EnterState(ACTOR_SWINGPOINT_SWING);
    // A run-up becomes swing: a speed of 40 gives 0.05 or 0.1 by frame mode. At 10 or less the
    // point keeps the speed it has. m_fSpeed is cleared only after this.
    if (m_fSpeed > 10.0f)
        point->m_fAngleSpeed = m_fSpeed / (GetFrameMode() == 1 ? 800.0f : 400.0f);
    point->m_nAngleY = m_nAngleY;
    m_fSpeed = 0.0f;
}

void CActor_Hero::ProcessState_Swing()
{
    auto* point = dynamic_cast<CActor_SwingPoint*>(m_pSwingActor);
    if (!point)
    {
        // The swing point went away: the hero drops into the falling part of a jump.
        StartLedgeFall(m_fBodyY);
        return;
    }
    if (m_nKeyPressed & KEY_JUMP)
    {
        // The further out the swing, the faster the leap: an angle of 0.4 gives 40. It is set
        // before SetState because the jump's entry picks its clip by this speed, and 40 is above
        // its limit of 30.
        m_fSpeed = 100.0f * point->m_fAngle;
        point->EnterState(ACTOR_SWINGPOINT_IDLE);
        SetState(HERO_STATE_JUMP, 0, 0);
        ProcessState_Jump();
        return;
    }
    CheckInputDirection();
    if (!IsDirectionHeld())
    {
        point->AccelerateSwingAngleSpeed(0);
    }
    else
    {
        // Measured before the turn below, so this frame's pumping is judged by the facing he came
        // in with.
        const int d = CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing);
        // He can turn only while the swing is small; the point takes over his heading so both keep
        // swinging in one plane.
        if (std::fabs(point->m_fPeakAngle) < SWING_CATCH_ANGLE)
        {
            TurnTowardsTarget(2000);
            point->m_nAngleY = m_nFacing;
        }
        // About 22 degrees either side still counts as pushing along the swing.
        if (std::abs(d) <= 0x0FFF)
        {
            // The stick along the swing pumps it.
            if (point->m_eState != ACTOR_SWINGPOINT_SWING)
                point->EnterState(ACTOR_SWINGPOINT_SWING);
            point->AccelerateSwingAngleSpeed(1);
        }
        else
        {
            point->AccelerateSwingAngleSpeed(0);
        }
    }

    const int n = GetFrameMode() == 1 ? 8 : 4;
    // The same glide of the hands as on a rope, over twice as many frames: with n at 8, frame 2
    // leaves 3/4 of the gap.
    const int k = n - m_nStateFrames;
    m_vHandOffset = k >= 0 ? m_vGrabOffset * (static_cast<float>(k) / static_cast<float>(n)) : vector3df();

    auto play = [this](int slot)
    {
        if (m_nCurAnim != slot)
            SetCurrentAnimation(slot, false);
    };
    // Without pumping he just hangs in the looping clip, whatever the angle.
    if (!point->m_nPump)
    {
        if (m_nCurAnim != 70)
            SetCurrentAnimation(70, true);
        return;
    }
    const float a = point->m_fAngle;
    const float w = point->m_fAngleSpeed;
    // The outer angles are tested first, then the direction of movement decides: 0.8 falling back
    // gives clip 78, 0.8 still rising gives 76. Near the middle only a positive speed starts a
    // clip; otherwise the running one plays on.
    if (a < -PI_3)
        play(71);
    else if (a < -SWING_CATCH_ANGLE)
        play(w < 0.0f ? 75 : 77);
    else if (a > PI_3)
        play(72);
    else if (a > SWING_CATCH_ANGLE)
        play(w < 0.0f ? 78 : 76);
    else if (w > 0.0f)
        play(76);
}
