/*
 * Waits for the hero to come near, then plays its crash and sends out small carriages one by one
 * towards a way point. The state update runs before the emitter, so the crash and the first
 * carriage fall in the same update. The emitter keeps its own count and timer and can go on
 * sending after the crash clip has ended. Contact damage is tested separately from both, on every
 * visible update.
 */
#include "game/props/CActor_CrashCarriage.h"

#include "game/actors/ai/AIMath.h"
#include "game/audio/CVazManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_CarriageWheel.h"
#include "game/props/CActor_RollBarrel.h"
#include "game/props/tables/CarriageTables.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;
using namespace carriage_tables;

void CActor_CrashCarriage::Initialize()
{
    CActorBase::Initialize();
    m_nTriggerDistance = ReadProperty(1);
    m_fScale = ReadScaleProperty(2);
    m_nWheelCount = ReadProperty(3);
    m_nInterval = ReadProperty(4);
    m_nWheelType = ReadProperty(5);
    const CGameObject_WayPoint* target = FindWayPoint(m_nWayPoint1);
    m_bHasTarget = target != nullptr;
    if (target)
        m_vTarget = target->GetPosition();
    else
        irr::os::Printer::log("crash carriage: no target way point, it sends nothing", irr::ELL_WARNING);
    LoadPropModel(CRASH_CARRIAGE_MODEL);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(m_fScale, m_fScale, m_fScale));
    CActorBase::AddNodeToScene();
    AddBodyGeom(CRASH_CARRIAGE_BOX[0] * m_fScale, CRASH_CARRIAGE_BOX[1] * m_fScale, CRASH_CARRIAGE_BOX[2] * m_fScale, 3,
                0x43);
    EnterState(STATE_WAIT);
}

void CActor_CrashCarriage::EnterState(ACTOR_STATE state)
{
    m_nState = state;
    switch (state)
    {
    case STATE_WAIT:
        SetCurrentAnimation(0, true);
        break;
    case STATE_CRASH:
        m_vSendTarget = m_vTarget;
        m_nSent = 0;
        // Without a target way point the crash still plays, but the emitter stays off.
        m_bSending = m_bHasTarget;
        m_nToSend = m_nWheelCount;
        // The timer starts full so that the first carriage goes at once. With interval 500 and
        // count 3, they leave at about 0, 500 and 1000 ms.
        m_nTimer = m_nInterval;
        SetCurrentAnimation(1, false);
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(CActor_RollBarrel::DrawBreakSound(), false, 0.0f);
        break;
    case STATE_CRASHED:
        SetCurrentAnimation(2, true);
        break;
    case STATE_HIDDEN:
        SetActive(true);
        SetVisiable(false);
        RemoveSceneNode();
        break;
    }
}

void CActor_CrashCarriage::Update()
{
    CActorBase::UpdateForCameraClip();
    if (!m_bVisible)
        return;
    UpdateState();
    UpdateEmitter();
    UpdateAttack();
    CActorBase::UpdateRotateAndPosition();
}

void CActor_CrashCarriage::UpdateState()
{
    if (m_nState == STATE_WAIT)
    {
        const CActorBase* hero = GetStageHero();
        if (!hero)
            return;
        // Height is ignored, and the distance must be strictly smaller, so a trigger distance of 0
        // never sets it off.
        const float dx = hero->m_vPos.X - m_vPos.X, dz = hero->m_vPos.Z - m_vPos.Z;
        if (vector3df(dx, 0.0f, dz).getLength() < static_cast<float>(m_nTriggerDistance))
            EnterState(STATE_CRASH);
    }
    else if (m_nState == STATE_CRASH && IsAnimationEnd())
        EnterState(STATE_CRASHED);
}

void CActor_CrashCarriage::UpdateEmitter()
{
    if (!m_bSending || m_nSent >= m_nToSend)
        return;
    AIMath::AddMs(m_nTimer, AIMath::TruncToInt(m_fFrameTime));
    if (m_nTimer < m_nInterval)
        return;
    // Counted before the carriage is made, so a failed creation uses up its turn and the next
    // attempt waits a full interval.
    ++m_nSent;
    m_nTimer = 0;
    CActor_CarriageWheel* wheel = CActor_CarriageWheel::CreateTempWheel(m_pAIManager);
    if (!wheel)
    {
        irr::os::Printer::log("crash carriage: no small carriage could be made, this one is skipped", irr::ELL_WARNING);
        return;
    }
    wheel->SetType(m_nWheelType == 1 ? CActor_CarriageWheel::TYPE_THROW : CActor_CarriageWheel::TYPE_ROLL);
    vector3df start(m_vPos.X, m_vPos.Y + SMALL_CARRIAGE_START_RISE, m_vPos.Z);
    wheel->InitForCreate(start, m_vSendTarget, m_fScale);
}

// Returns a pointer to a member that each call rebuilds from the current collision box, or null
// without a geom. The copy is enlarged, leaving the collision box itself unchanged.
irr::core::aabbox3df* CActor_CrashCarriage::GetAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    m_AttackBox = m_pPhysicsGeom->m_Box;
    const vector3df grow(CRASH_CARRIAGE_TOUCH_GROW, CRASH_CARRIAGE_TOUCH_GROW, CRASH_CARRIAGE_TOUCH_GROW);
    m_AttackBox.MinEdge -= grow;
    m_AttackBox.MaxEdge += grow;
    return &m_AttackBox;
}

void CActor_CrashCarriage::UpdateAttack()
{
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = GetAttackBox();
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    // The state is not considered: touching the carriage hurts before, during and after the crash.
    if (box && heroBox && BoxesOverlap(*box, *heroBox))
        HitTarget(hero, ATTACK_TYPE_ROLL, CRASH_CARRIAGE_DAMAGE);
}
