/*
 * Moves a hanging object as a pendulum and carries the hero who swings on it. While visible, each
 * update steps the angle, places the object below m_vPivot from angle plus sway, turns the node
 * and then moves the hero so that his hand stays on it. EnterState switches between idle, held and
 * swing, resets the sway and plays the grab and release sounds. The steps do not use the frame
 * time, so the constants come from a PENDULUM row chosen by frame mode.
 */
#include "game/props/CActor_SwingPoint.h"

#include "game/audio/CVazManager.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/props/tables/SwingTables.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::vector3df;
using namespace swing_tables;

namespace
{
float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

float CActor_SwingPoint::GetSwingSize() const
{
    return SWING_SIZE;
}

int CActor_SwingPoint::FrameMode() const
{
    // Row 0 is for the 15 Hz mode; any other mode, or no AI manager, takes row 1.
    return m_pAIManager && m_pAIManager->GetAIFPSMode() == AI_FPS_MODE_15HZ ? 0 : 1;
}

bool CActor_SwingPoint::HeroHolds(int state) const
{
    const CActor_Hero* hero = GetHero();
    // Both must match: the hero may be in the same state on another swing point.
    return hero && hero->m_nState == state && hero->m_pSwingActor == this;
}

void CActor_SwingPoint::PlaySwingSound(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(id, false, 0.0f);
}

void CActor_SwingPoint::StopSwingSound(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopSound(id, false, 0.0f);
}

void CActor_SwingPoint::Initialize()
{
    CActorBase::Initialize();
    m_vPos.Y += SWING_LENGTH;
    m_fLength = SWING_LENGTH;
    // With a length of 100 and a placed height of 0, m_vPos.Y is 100 and the pivot 200. At angle 0
    // UpdateSwing gives 200 - 100 = 100, the raised position again.
    m_vPivot.set(m_vPos.X, m_vPos.Y + SWING_LENGTH, m_vPos.Z);
    m_fAngle = 0.0f;
    const char* model = m_nType == TYPE_LAMP     ? MODEL_LAMP
                        : m_nType == TYPE_VINE   ? MODEL_VINE
                        : m_nType == TYPE_LEAVES ? MODEL_LEAVES
                                                 : MODEL_RING;
    // The model's own animator gives the leaves their timeline (the first animator's, clip 0 looping).
    LoadPropModel(model);
    AddNodeToScene();
    SetCurrentAnimation(0, true);
    UpdateRotateAndPosition();
    EnterState(ACTOR_SWINGPOINT_IDLE);
}

void CActor_SwingPoint::EnterState(ACTOR_SWINGPOINT_STATE s)
{
    // Compares with the old state, so it has to come before m_eState is stored. Entering the same
    // state again is silent, and the lamp has its own sounds.
    if (m_nType != TYPE_LAMP && s != m_eState)
    {
        if (s == ACTOR_SWINGPOINT_SWING)
            PlaySwingSound(SOUND_GRAB);
        else if (m_eState == ACTOR_SWINGPOINT_SWING)
            PlaySwingSound(SOUND_RELEASE);
    }
    m_eState = s;
    m_fSwayAngle = 0.0f;
    m_fSwayVelocity = 0.0f;
    switch (s)
    {
    case ACTOR_SWINGPOINT_HELD:
        // Looked up once and kept; if the hero or his node is missing, the next hold tries again.
        if (!m_pHandNode)
        {
            CActor_Hero* hero = GetHero();
            if (hero && hero->m_pSceneNode)
                m_pHandNode = hero->m_pSceneNode->getSceneNodeFromName(HAND_NODE);
        }
        break;
    case ACTOR_SWINGPOINT_SWING:
    {
        if (m_nType == TYPE_LAMP && HeroHolds(HERO_STATE_SWING))
            PlaySwingSound(SOUND_LAMP_MEDIUM);
        m_fAngleSpeed = PENDULUM[FrameMode()].fGrabSpeed;
        m_nHalfSwings = 0;
        m_nPump = 0;
        m_fPeakAngle = SWING_START_PEAK;
        // Remembers that the lamp's sound may need stopping, on going idle or on leaving the view.
        m_bSwingSound = 1;
        break;
    }
    case ACTOR_SWINGPOINT_IDLE:
        m_nPump = 0;
        // Replaces the zero set above, so an idle object starts to sway by itself.
        m_fSwayVelocity = SWING_SWAY_START;
        if (m_bSwingSound)
        {
            StopSwingSound(SOUND_LAMP_MEDIUM);
            m_bSwingSound = 0;
        }
        break;
    }
}

void CActor_SwingPoint::Update()
{
    if (m_bVisible)
        UpdateSwing();
    // Read before the camera test overwrites it, so that the update in which the object leaves the
    // view can be told.
    const int wasInView = m_bInView;
    UpdateForCameraClip();
    if (wasInView && !m_bInView && m_bSwingSound)
    {
        StopSwingSound(SOUND_LAMP_MEDIUM);
        m_bSwingSound = 0;
    }
    if (!m_bVisible)
        return;
    if (m_fHeroDistance < SWING_MEET_DISTANCE && m_pGame)
        m_pGame->MeetSwingPoint();
    CActorBase::Update();
}

void CActor_SwingPoint::StepPendulum()
{
    const SPendulum& k = PENDULUM[FrameMode()];
    if (m_eState == ACTOR_SWINGPOINT_IDLE)
    {
        // The sway is always pushed back towards zero, an angle of exactly 0 counting as positive.
        m_fSwayVelocity += m_fSwayAngle < 0.0f ? k.fSwayStep : -k.fSwayStep;
        m_fSwayAngle += m_fSwayVelocity;
    }
    if (m_eState == ACTOR_SWINGPOINT_HELD)
        return;
    // The pull towards rest depends on the last peak, not on the current angle, and the clamp
    // keeps it within bounds for very small and very large swings.
    const float base = Clamp(m_fPeakAngle / SWING_BASE_DIVISOR, SWING_BASE_MIN, SWING_BASE_MAX);
    const float before = m_fAngleSpeed;
    if (m_fAngle > 0.0f)
    {
        // While pumped, fPumpAlong applies on the way out from the rest point and fPumpBack on the
        // way back to it, in place of the base pull.
        if (m_nPump)
            m_fAngleSpeed -= m_fAngleSpeed > 0.0f ? k.fPumpAlong : k.fPumpBack;
        else
            m_fAngleSpeed -= base / k.fBaseDivisor;
        m_fAngleSpeed = Clamp(m_fAngleSpeed, -k.fSpeedLimit, k.fSpeedLimit);
        m_fAngle += m_fAngleSpeed;
        // A speed going from positive to zero or below marks the turning point, and the angle
        // there is the new peak.
        if (before > 0.0f && m_fAngleSpeed <= 0.0f)
            m_fPeakAngle = m_fAngle;
        if (m_fAngle <= 0.0f)
        {
            ++m_nHalfSwings;
            // The speed is negative on this crossing, so adding to it slows an unpumped swing.
            // With a peak of 0.6 and a divisor of 60, a speed of -0.05 becomes -0.04.
            if (!m_nPump)
                m_fAngleSpeed += std::fabs(m_fPeakAngle) / k.fPeakDivisor;
        }
    }
    else if (m_fAngle < 0.0f)
    {
        // On this side the signs are reversed: a negative speed is the one leading away from the
        // rest point.
        if (m_nPump)
            m_fAngleSpeed += m_fAngleSpeed < 0.0f ? k.fPumpAlong : k.fPumpBack;
        else
            m_fAngleSpeed += base / k.fBaseDivisor;
        m_fAngleSpeed = Clamp(m_fAngleSpeed, -k.fSpeedLimit, k.fSpeedLimit);
        m_fAngle += m_fAngleSpeed;
        if (before > 0.0f && m_fAngleSpeed <= 0.0f)
            m_fPeakAngle = m_fAngle;
        if (m_fAngle >= 0.0f)
        {
            ++m_nHalfSwings;
            if (!m_nPump)
                m_fAngleSpeed -= std::fabs(m_fPeakAngle) / k.fPeakDivisor;
        }
    }
    else
    {
        // At exactly 0 neither side pulls, so the speed alone carries the angle off the rest
        // point, as after a grab at rest.
        m_fAngle += m_fAngleSpeed;
    }
    // Snaps a nearly still, unpumped swing to a full stop. The check for idle below keeps an idle
    // object from entering idle again on each update, which would reset its sway every time.
    if (std::fabs(m_fAngle) < SWING_REST && std::fabs(m_fAngleSpeed) < SWING_REST && !m_nPump)
    {
        m_fAngle = m_fAngleSpeed = 0.0f;
        if (HeroHolds(HERO_STATE_SWING))
            EnterState(ACTOR_SWINGPOINT_HELD);
        else if (m_eState != ACTOR_SWINGPOINT_IDLE)
            EnterState(ACTOR_SWINGPOINT_IDLE);
    }
    m_fAngle = Clamp(m_fAngle, -SWING_ANGLE_LIMIT, SWING_ANGLE_LIMIT);
}

void CActor_SwingPoint::UpdateSwing()
{
    // Kept before the step, because SetSwingAnimationByAngle finds a pass through the rest point
    // by comparing both angles.
    m_fPrevAngle = m_fAngle;
    StepPendulum();
    const float phi = m_fAngle + m_fSwayAngle;
    // With a length of 100, an angle of 0 hangs 100 below the pivot; 60 degrees hangs 50 below it
    // and 86.6 to the side along the facing.
    m_vPos.Y = m_vPivot.Y - m_fLength * std::cos(phi);
    const vector3df across = CVectorHelper::Vec3FromDegreeAndLen(m_fLength * std::sin(phi), m_nAngleY);
    m_vPos.X = m_vPivot.X + across.X;
    m_vPos.Z = m_vPivot.Z + across.Z;
    UpdateRotateAndPosition();
    CarryHero();
}

void CActor_SwingPoint::CarryHero()
{
    CActor_Hero* hero = GetHero();
    const bool held = hero && hero->m_pSwingActor == this;
    if (m_eState == ACTOR_SWINGPOINT_IDLE)
        return;
    // Also covers a missing hero, so the code below may use the pointer.
    if (!held)
    {
        EnterState(ACTOR_SWINGPOINT_IDLE);
        return;
    }
    if (hero->m_nState != HERO_STATE_SWING)
    {
        EnterState(ACTOR_SWINGPOINT_IDLE);
        return;
    }
    // Subtracting the hand offset puts the hand, not the body, on the object: at x 500 with an
    // offset of 20 the hero stands at 480.
    const float px = m_vPos.X - hero->m_vHandOffset.X;
    const float pz = m_vPos.Z - hero->m_vHandOffset.Z;
    float ground = 0.0f;
    const bool found = m_pBackGround && m_pBackGround->GetHeight(px, pz, hero->m_fBodyY + SWING_GROUND_QUERY_RISE,
                                                                 &ground, hero, nullptr, nullptr, 0, nullptr);
    // Only whether ground was found matters; its height is not used.
    if (found)
    {
        hero->m_vPos.X = px;
        hero->m_vPos.Z = pz;
        hero->m_fBodyY = m_vPos.Y - hero->m_vHandOffset.Y - SWING_HERO_DROP;
        hero->UpdateRotateAndPosition();
        return;
    }
    // Nothing below to fall onto: the hero lets go, carrying the swing into his jump.
    hero->m_fSpeed = m_fAngle * SWING_LET_GO_SPEED;
    EnterState(ACTOR_SWINGPOINT_IDLE);
    hero->SetState(HERO_STATE_JUMP, 0, 0);
}

void CActor_SwingPoint::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    const float phi = m_fAngle + m_fSwayAngle;
    SetSwingAnimationByAngle(phi);
    if (!m_pSceneNode)
        return;
    // The model looks back along the facing and swings about its own x axis.
    const double yaw = (static_cast<double>(m_nAngleY) * 2.0 * 3.14159265358979 / 65536.0 + 3.14159265358979) * 0.5;
    // The yaw above is already halved for the quaternion: a facing of 0 gives pi / 2 and so (0, 1,
    // 0, 0), a half turn about y.
    const irr::core::quaternion turn(0.0f, static_cast<float>(std::sin(yaw)), 0.0f, static_cast<float>(std::cos(yaw)));
    const irr::core::quaternion swing(std::sin(phi * 0.5f), 0.0f, 0.0f, std::cos(phi * 0.5f));
    m_pSceneNode->setRotation(turn * swing);
}

void CActor_SwingPoint::SetSwingAnimationByAngle(float angle)
{
    // These use the swing angle without the sway, so an idle object that only sways makes no
    // passing sound. At rest, with both angles 0, neither is true.
    const bool up = m_fPrevAngle < 0.0f && m_fAngle >= 0.0f;
    const bool down = m_fPrevAngle > 0.0f && m_fAngle <= 0.0f;
    const float speed = std::fabs(m_fAngleSpeed);
    const bool held = HeroHolds(HERO_STATE_SWING);
    if (m_nType == TYPE_LEAVES)
    {
        if (!m_pTimeline)
            return;
        // Cutting towards zero puts small angles of either sign in band 0. Bands 0 to 10 take the
        // clips of the same number and bands -1 to -10 take clips 12 to 21, so -3 gives 14; angles
        // further out keep clip 10 or 21.
        const int c = static_cast<int>(angle * 10.0f / LEAVES_CLIP_STEP);
        const int clip = c < -10 ? 21 : (c > 10 ? 10 : (c < 0 ? 11 - c : c));
        // Set only on a change, so that a clip plays on while the angle stays in its band.
        if (m_pTimeline->getCurrentClipIndex() != clip)
            m_pTimeline->setClip(clip);
        return;
    }
    if (!up && !down)
        return;
    if (m_nType == TYPE_LAMP)
    {
        // Tested from the highest limit down, so one pass plays at most one lamp sound, and a slow
        // pass none.
        if (speed > LAMP_BIG_ABOVE)
            PlaySwingSound(SOUND_LAMP_BIG);
        else if (speed > LAMP_MEDIUM_ABOVE)
            PlaySwingSound(SOUND_LAMP_MEDIUM);
        else if (speed > LAMP_SMALL_ABOVE)
            PlaySwingSound(SOUND_LAMP_SMALL);
        // Played on top of the lamp's own sound, and only while the hero swings on this lamp.
        if (held && speed > HELD_VOICE_ABOVE)
            PlaySwingSound(up ? SOUND_HANG_UP : SOUND_HANG_DOWN);
        return;
    }
    if (held && speed > HELD_VOICE_ABOVE)
        PlaySwingSound(up ? SOUND_SWING_UP : SOUND_SWING_DOWN);
}
