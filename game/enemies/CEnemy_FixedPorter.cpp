/*
 * Runs an enemy that walks a route until it is hit, then jumps, falls and leaves play, all as rows
 * of a state table stepped by the base class. It waits for the hero, then alternates between
 * turning to a leg and walking it. A hit starts a jump shared by two states, and the sign and zero
 * of m_fRiseSpeed tell rising, falling and landed apart. During the jump m_vPos stays put and only
 * m_fBodyHeight moves, so the drawing code adds the two. Loading a record undoes the removal and
 * puts it back to waiting on the rest of its leg.
 */
#include "game/enemies/CEnemy_FixedPorter.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/common/CVectorHelper.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using irr::core::vector3df;

namespace
{
using Porter = CEnemy_FixedPorter;

// Value 3 has no row. The fall needs no entry because StepHit leaves its height and speed ready,
// and the last state has no step, so it stays gone until Load.
const SActorStateRow PORTER_STATES[] = {
    {Porter::STATE_WAIT, ACTOR_STATE_HANDLER(Porter, EnterWait), ACTOR_STATE_HANDLER(Porter, StepWait)},
    {Porter::STATE_WALK, ACTOR_STATE_HANDLER(Porter, EnterWalk), ACTOR_STATE_HANDLER(Porter, StepWalk)},
    {Porter::STATE_TURN, ACTOR_STATE_HANDLER(Porter, EnterTurn), ACTOR_STATE_HANDLER(Porter, StepTurn)},
    {Porter::STATE_HIT, ACTOR_STATE_HANDLER(Porter, EnterHit), ACTOR_STATE_HANDLER(Porter, StepHit)},
    {Porter::STATE_FALL, nullptr, ACTOR_STATE_HANDLER(Porter, StepFall)},
    {Porter::STATE_GONE, ACTOR_STATE_HANDLER(Porter, EnterGone), nullptr},
};

constexpr int PORTER_CLIP_WALK = 0;
constexpr int PORTER_CLIP_JUMP = 1;

} // namespace

CEnemy_FixedPorter::CEnemy_FixedPorter()
{
    SetStateTable(PORTER_STATES, static_cast<int>(std::size(PORTER_STATES)));
    // From the jump on the body is hit no more: a later hit would start the jump again from wherever it is.
    RefuseHits(STATE_HIT, STATE_GONE);
}

// The speed has to be read before SetLeg, which hands it to the line, and StartRoute has to come
// before SetLeg, which needs the way points.
void CEnemy_FixedPorter::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
    m_nWakeDistance = PROPERTY_GET(5);
    m_nSpeed = PROPERTY_GET(7);
    m_fScale = ReadScale(6);
    if (PROPERTY_GET(6) != 0)
        ApplyScale(m_fScale);
    StartRoute();
    SetLeg();
    EnterState(STATE_WAIT);
}

// With either way point missing the previous line parameters stay as they were, so the callers
// test m_pToWayPoint before they use the line.
void CEnemy_FixedPorter::SetLeg()
{
    if (m_pFromWayPoint && m_pToWayPoint)
        SetParam(m_pFromWayPoint->GetPosition(), m_pToWayPoint->GetPosition(), static_cast<float>(m_nSpeed));
}

bool CEnemy_FixedPorter::UpdatePos()
{
    return StepLine(GetCurFrameUseTimeScaleFactor());
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_FixedPorter::EnterWait()
{
    CActorBase::SetCurrentAnimation(PORTER_CLIP_WALK, true);
}

// The wait ends in a turn even without a leg: EnterTurn then aims at the present angle and the
// walk state keeps it in place.
void CEnemy_FixedPorter::StepWait()
{
    if (HeroWithin(static_cast<float>(m_nWakeDistance)))
        EnterState(STATE_TURN);
}

void CEnemy_FixedPorter::EnterWalk()
{
    CActorBase::SetCurrentAnimation(PORTER_CLIP_WALK, true);
}

void CEnemy_FixedPorter::StepWalk()
{
    // Without a leg (no chain, or the end of an open one) the porter keeps its place and still hurts by touch.
    if (m_pToWayPoint)
    {
        const bool arrived = UpdatePos();
        m_vPos = m_vLinePos;
        // The new leg must be set before the turn is entered, because EnterTurn takes its angle
        // from the line's start and end.
        if (arrived && NextLeg())
        {
            SetLeg();
            EnterState(STATE_TURN);
        }
    }
    // Touch is tested here and not in the waiting or turning step, so the porter hurts by contact
    // only in its walk state.
    ContactAttack();
}

void CEnemy_FixedPorter::EnterTurn()
{
    if (m_pToWayPoint)
        m_nTargetAngle =
            CVectorHelper::DegreeFromCoordinate(m_vLineEnd.X - m_vLineStart.X, m_vLineEnd.Z - m_vLineStart.Z);
    else
        m_nTargetAngle = m_nAngleY;
    CActorBase::SetCurrentAnimation(PORTER_CLIP_WALK, true);
}

// Both conditions must hold: the walk clip is at its end and the angle matches exactly. At 1024
// per update a quarter turn (16384) takes 16 updates, and the walk may start later still, at the
// next clip end.
void CEnemy_FixedPorter::StepTurn()
{
    StickRotationAngleToTarget(TURN_STEP);
    if (m_bAnimEnd && CVectorHelper::DegreeDiff(m_nAngleY, m_nTargetAngle) == 0)
        EnterState(STATE_WALK);
}

void CEnemy_FixedPorter::EnterHit()
{
    m_eEnemyState = ENEMY_STATE_DIE;
    // Entered again at the landing: the geom is gone by then and stays forgotten.
    RemoveBodyGeom();
    CActorBase::SetCurrentAnimation(PORTER_CLIP_JUMP, true);
}

// One state serves the rise and the landing. BeAttacked enters it with speed 50, StepFall with
// exactly 0, so the comparison with zero is exact and the rise, which only gains speed, cannot
// meet it.
void CEnemy_FixedPorter::StepHit()
{
    if (m_fRiseSpeed == 0.0f)
    {
        // Landed: gone once the jump's clip has played through again.
        if (m_bAnimEnd)
        {
            m_nMoveSpeed = 0;
            EnterState(STATE_GONE);
        }
        return;
    }
    const float f = GetCurFrameUseTimeScaleFactor();
    // Height is added before the speed grows. With a factor of 1 the heights run 50, 110, 180,
    // 260, 350, 450, while the speed climbs from 50 to its cap of 100.
    m_fBodyHeight += f * m_fRiseSpeed;
    m_fRiseSpeed = std::min(m_fRiseSpeed + RISE_GAIN * f, m_fMaxRiseSpeed);
    const CActorBase* hero = Hero();
    // A missing hero counts as far away, so the rise still ends. Squared lengths are compared,
    // which spares a square root.
    const bool heroFar = !hero || (hero->m_vPos - m_vPos).getLengthSQ() > HERO_LEASH * HERO_LEASH;
    if (m_fBodyHeight > m_fRiseLimit || heroFar)
    {
        EnterState(STATE_FALL);
        // The fall starts with a small downward speed instead of zero, which would read as landed
        // in Jumping and StepHit.
        m_fRiseSpeed = -RISE_GAIN * f;
    }
}

void CEnemy_FixedPorter::StepFall()
{
    const float f = GetCurFrameUseTimeScaleFactor();
    // The ground is looked up first, since the landing test below uses its result. With a factor
    // of 1 the body drops 10, 30, 50 and so on, up to 400 per step.
    FindGroundBelow();
    m_fBodyHeight += f * m_fRiseSpeed;
    m_fRiseSpeed = std::max(m_fRiseSpeed - FALL_GAIN * f, -FALL_TOP_FACTOR * m_fMaxRiseSpeed);
    // The body height is over the position: the ground found under the porter (its own height without any).
    const float ground = m_bGroundBelow ? m_fGroundHeight - m_vPos.Y : 0.0f;
    if (m_fBodyHeight <= ground)
    {
        // Zero speed is the landing mark, and it makes StepHit wait for the clip's end instead of
        // rising again.
        m_fRiseSpeed = 0.0f;
        EnterState(STATE_HIT);
    }
}

void CEnemy_FixedPorter::EnterGone()
{
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    FinalRemoval();
    RemoveSceneNode();
}

// --- frame, hits, record -----------------------------------------------------------------------------------------

bool CEnemy_FixedPorter::Jumping() const
{
    return (m_eState == STATE_HIT || m_eState == STATE_FALL) && m_fRiseSpeed != 0.0f;
}

// The base places the node at m_vPos first, and only then is it lifted by the body height. The
// shadow gets the height over the ground: position 100, body 250 and ground 80 give 270.
void CEnemy_FixedPorter::UpdateRotateAndPosition()
{
    CEnemy_StateDriven::UpdateRotateAndPosition();
    if (!Jumping())
        return;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(vector3df(m_vPos.X, m_vPos.Y + m_fBodyHeight, m_vPos.Z));
    const float h = m_bGroundBelow ? m_vPos.Y + m_fBodyHeight - m_fGroundHeight : SHADOW_FADE_HEIGHT;
    PlaceShadow(h, SHADOW_FADE_HEIGHT);
}

// The return value is 1 whether the hit counts or not. The remaining hit points are not looked at:
// one accepted hit of whatever damage starts the jump.
int CEnemy_FixedPorter::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    SubtractHitPoints(hit->Damage);
    m_fMaxRiseSpeed = RISE_TOP;
    m_fRiseSpeed = RISE_START;
    m_fBodyHeight = 0.0f;
    EnterState(STATE_HIT);
    return 1;
}

irr::core::aabbox3df* CEnemy_FixedPorter::GetAttackBox()
{
    return AttackBoxAround(CONTACT_HALF_WIDTH, CONTACT_BELOW, CONTACT_ABOVE);
}

// The jump's height and speed are not recorded, which is why Load resets them.
void CEnemy_FixedPorter::Save(void* buffer, int* size)
{
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SPorterRecord))))
        return;
    SPorterRecord record;
    record.fX = m_vPos.X;
    record.fY = m_vPos.Y;
    record.fZ = m_vPos.Z;
    record.nFromWayPoint = WayPointId(m_pFromWayPoint);
    record.nToWayPoint = WayPointId(m_pToWayPoint);
    std::memcpy(buffer, &record, sizeof record);
}

void CEnemy_FixedPorter::Load(void* buffer, int* size)
{
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SPorterRecord))))
        return;
    SPorterRecord record;
    std::memcpy(&record, buffer, sizeof record);
    if (!IsActivate())
        AddNodeToScene();
    PlaceFromRecord(record.fX, record.fY, record.fZ);
    m_pFromWayPoint = FindWayPoint(record.nFromWayPoint);
    // The end is looked up only when the start was found, so half a leg is never kept.
    m_pToWayPoint = m_pFromWayPoint ? FindWayPoint(record.nToWayPoint) : nullptr;
    // The rest of the saved leg: from where it was saved on to the leg's end, not back from the leg's start.
    if (m_pToWayPoint)
        SetParam(m_vPos, m_pToWayPoint->GetPosition(), static_cast<float>(m_nSpeed));
    // Whatever jump it was in is over, and it blocks again.
    m_fRiseSpeed = 0.0f;
    m_fBodyHeight = 0.0f;
    // EnterHit and EnterGone changed this state and the body geom was removed, so both are put
    // back before the porter is active again.
    m_eEnemyState = ENEMY_STATE_NONE;
    AddBodyGeom(m_Body);
    SetActive(true);
    SetVisiable(true);
    // The state may still be the jump's here. The speed cleared above makes Jumping false, so the
    // node is drawn at the loaded position and not lifted.
    UpdateRotateAndPosition();
    EnterState(STATE_WAIT);
}
