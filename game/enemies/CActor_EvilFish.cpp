/*
 * Drives a fish that waits, leaps along a short ring of points and rights itself in the water
 * before the next leap. A visible update runs the state's step first, which may move m_vPos or
 * change the state. The pose code then reads that state and the fall since the previous position
 * to spin, pitch and bob the fish, and places the node and geom last. The two halves meet in
 * m_bPitchDone: the fish cannot leave the water until the pose code has set it.
 */
#include "game/enemies/CActor_EvilFish.h"

#include "game/actors/ai/AIMath.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <iterator>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
using Fish = CActor_EvilFish;

const SActorStateRow FISH_STATES[] = {
    {Fish::STATE_WAIT, nullptr, ACTOR_STATE_HANDLER(Fish, StepWait)},
    {Fish::STATE_LEAP, ACTOR_STATE_HANDLER(Fish, EnterLeap), ACTOR_STATE_HANDLER(Fish, StepLeap)},
    {Fish::STATE_IN_WATER, ACTOR_STATE_HANDLER(Fish, EnterInWater), ACTOR_STATE_HANDLER(Fish, StepInWater)},
};

constexpr float FISH_PI = 3.14159265f;
constexpr float FISH_HALF_PI = 1.57079633f;
constexpr int CLIP_SWIM = 0;

// Drops the fraction, so 16.9 counts as 16. The leap and the wait clock both take their time from
// here and so round alike.
int FishFrameMs(float frameTime)
{
    return AIMath::TruncToInt(frameTime);
}
} // namespace

CActor_EvilFish::CActor_EvilFish()
{
    m_States.Set(FISH_STATES, static_cast<int>(std::size(FISH_STATES)));
}

CActor_EvilFish::~CActor_EvilFish()
{
    RemoveBodyGeom();
}

void CActor_EvilFish::Initialize()
{
    CActorBase::Initialize();
    // The node and the geom are made only when absent, so a second call does not double them.
    if (!m_pSceneNode && m_pSceneManager)
        m_pSceneNode = m_pSceneManager->loadColladaScene(SCENE_FILE);
    if (!m_pSceneNode)
    {
        irr::os::Printer::log("fish: no model", SCENE_FILE, irr::ELL_WARNING);
        SetActive(false);
        return;
    }
    m_pSceneNode->setScale(vector3df(SCALE, SCALE, SCALE));
    AddNodeToScene();
    if (!m_pPhysicsGeom)
        m_pPhysicsGeom =
            AddOwnedGeom(m_vPos - vector3df(0.0f, GEOM_DROP, 0.0f), GEOM_WIDTH, GEOM_HEIGHT, GEOM_WIDTH, 4, 3);
    m_nWaitTime = PROPERTY_GET(2);
    m_nTriggerDistance = PROPERTY_GET(1);
    m_fLeapHeight = static_cast<float>(PROPERTY_GET(3));
    m_nPointCount = 0;
    // The limit also ends a chain that links back on itself: a closed pair A, B is stored as A, B,
    // A, B.
    for (CGameObject_WayPoint* point = FindWayPoint(m_nWayPoint2); point && m_nPointCount < MAX_LEAP_POINTS;
         point = point->GetLinkWayPoint())
        m_vLeapPoints[m_nPointCount++] = point->GetPosition();
    CActorBase::SetCurrentAnimation(CLIP_SWIM, true);
    UpdateRotateAndPosition();
    EnterState(STATE_WAIT);
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_EvilFish::EnterState(int state)
{
    m_eFishState = state;
    m_nWaitClock = 0;
    m_States.Enter(this, state);
}

void CActor_EvilFish::UpdateState()
{
    m_States.Step(this, m_eFishState);
}

void CActor_EvilFish::Update()
{
    UpdateForCameraClip();
    // Out of view, neither the leap nor the wait clock is stepped; both resume where they stopped.
    if (!IsVisiable())
        return;
    CActorBase::Update();
    UpdateState();
    UpdateRotateAndPosition();
}

void CActor_EvilFish::StepWait()
{
    // A chain of fewer than two points has nowhere to leap to: the fish stays waiting.
    const CActorBase* hero = GetStageHero();
    if (m_nPointCount >= 2 && hero && (hero->m_vPos - m_vPos).getLength() < static_cast<float>(m_nTriggerDistance))
        EnterState(STATE_LEAP);
}

void CActor_EvilFish::Spray()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (SSfx3DSprite* spray = fx ? fx->GetSprayEffectSprite() : nullptr)
        spray->Restart(m_vPos, false);
}

void CActor_EvilFish::EnterLeap()
{
    vector3df velocity;
    // Aims from the fish's present position, as the bobbing may have moved it off the point where
    // it last landed.
    m_Motion.CalcAimAt1(m_vPos, m_vLeapPoints[m_nToIndex], velocity, GRAVITY, m_fLeapHeight / 100.0f, AIM_HEIGHT, true,
                        true);
    SAIParabolaMoveParam p;
    p.vStart = m_vPos;
    // The velocity is handed over in two parts: (3, 0, 4) becomes direction (0.6, 0, 0.8) and
    // factor 5.
    p.vDirection = AIMath::NormalizedUnlessZero(velocity);
    p.fFactor = velocity.getLength();
    m_Motion.Initialize(&p);
    m_fPitch = 0.0f;
    // Still true from the last stay in the water; left so, the next leap would have no nose-down
    // turn.
    m_bPitchDone = false;
    Spray();
}

void CActor_EvilFish::StepLeap()
{
    CheckAttack();
    if (m_Motion.Update_Check(FishFrameMs(m_fFrameTime)))
    {
        // Landing snaps to the point itself, so errors of the arc do not add up. The return keeps
        // the motion's position from overwriting it.
        m_vPos = m_vLeapPoints[m_nToIndex];
        EnterState(STATE_IN_WATER);
        return;
    }
    IAIStateData state;
    m_Motion.GetAIStateData(&state);
    m_vPos = state.vPos;
}

void CActor_EvilFish::EnterInWater()
{
    // Righting starts from the full half turn, even if the fall was too short to finish the pitch.
    m_fPitch = FISH_PI;
    m_bPitchDone = false;
    // StepWait starts no leap with fewer than two points, so the divisor is not zero here. With
    // three points the target runs 1, 2, 0, 1.
    m_nFromIndex = (m_nFromIndex + 1) % m_nPointCount;
    m_nToIndex = (m_nToIndex + 1) % m_nPointCount;
    Spray();
    PlaySoundInRange(SPLASH_SOUND, SPLASH_SOUND_RANGE, false);
}

void CActor_EvilFish::StepInWater()
{
    m_nWaitClock += FishFrameMs(m_fFrameTime);
    if (m_nWaitClock > m_nWaitTime && m_bPitchDone)
        EnterState(STATE_LEAP);
}

// --- the bite, the node ------------------------------------------------------------------------------------------

irr::core::aabbox3df* CActor_EvilFish::GetAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // Works on a copy, so ordering the edges leaves the geom's own box alone. The next call
    // overwrites the box returned.
    m_AttackBox = m_pPhysicsGeom->m_Box;
    m_AttackBox.repair();
    return &m_AttackBox;
}

void CActor_EvilFish::CheckAttack()
{
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = GetAttackBox();
    if (box && TargetTouches(hero, *box, ATTACKTER_TYPE_MECHANISM))
        HitTarget(hero, ATTACK_TYPE_NORMAL, BITE_DAMAGE);
}

// Moves the pose on by one step per call, not by elapsed time, so an extra call in a frame speeds
// up spin, pitch and bob.
void CActor_EvilFish::UpdateRotateAndPosition()
{
    const bool leaping = m_eFishState == STATE_LEAP;
    const float drop = m_vPrevPos.Y - m_vPos.Y;
    // The mask wraps at a full turn: 65000 + 5000 = 70000 becomes 4464.
    if (leaping && drop < SINKING)
        m_nAngleY = (m_nAngleY + SPIN_STEP) & 0xFFFF;
    // A quaternion takes half the angle: 16384 is a quarter turn, so half is pi / 4.
    const double half = static_cast<double>(m_nAngleY) * 2.0 * AIMath::PI / 65536.0 * 0.5;
    const quaternion q(0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half)));
    quaternion rotation = q;
    if ((leaping && drop > SINKING) || m_eFishState == STATE_IN_WATER)
    {
        if (!m_bPitchDone && leaping)
        {
            m_fPitch += PITCH_DOWN_STEP;
            if (m_fPitch > FISH_PI)
            {
                m_fPitch = FISH_PI;
                m_bPitchDone = true;
            }
        }
        else if (!m_bPitchDone)
        {
            m_fPitch -= PITCH_UP_STEP;
            if (m_fPitch < 0.0f)
            {
                m_fPitch = 0.0f;
                m_bPitchDone = true;
                m_vPos.Y += BOB;
            }
            else
                m_vPos.Y += m_fPitch > FISH_HALF_PI ? -BOB : BOB;
        }
        // The same axis across the first leap for every leap; two points at one place give none, and no pitch.
        const vector3df axis = AIMath::NormalizedUnlessZero(
            vector3df(m_vLeapPoints[1].Z - m_vLeapPoints[0].Z, 0.0f, m_vLeapPoints[0].X - m_vLeapPoints[1].X));
        // The axis is level and square to the first leap: from (0, 0, 0) to (100, 0, 0) it is (0,
        // 0, -1).
        if (axis.getLengthSQ() > 0.0f)
        {
            const float s = std::sin(m_fPitch * 0.5f);
            rotation = AIMath::Hamilton(quaternion(axis.X * s, axis.Y * s, axis.Z * s, std::cos(m_fPitch * 0.5f)), q);
        }
    }
    if (m_pSceneNode)
    {
        m_pSceneNode->setRotation(rotation);
        m_pSceneNode->setPosition(m_vPos);
    }
    PlaceBodyGeom(m_vPos - vector3df(0.0f, GEOM_DROP, 0.0f), static_cast<float>(m_nAngleY) * 360.0f / 65536.0f);
}
