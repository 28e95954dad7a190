/*
 * Flies a lava ball along a straight line from start to target. InitForCreate stores both points
 * and the unit direction, turns the node and enters the flying state, whose entry hands the stored
 * values to the motion and lights the tail, so they must be set before the state is entered. Each
 * flying step takes the next position from the motion, moves the tail with it and ends the ball on
 * a hit or when its distance is used up.
 */
#include "game/bosses/projectiles/CActor_WeaponLineFireStone.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/bosses/projectiles/tables/GooseFireTables.h"
#include "game/sfx/CSFX_FireTailParticle.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
const SProjectileStateRow LINE_STONE_ROWS[] = {
    {CActor_WeaponLineFireStone::STATE_FLYING, PROJECTILE_HANDLER(CActor_WeaponLineFireStone, EnterFlying),
     PROJECTILE_HANDLER(CActor_WeaponLineFireStone, StepFlying)},
    {CActor_WeaponLineFireStone::STATE_GONE, PROJECTILE_HANDLER(CActor_WeaponLineFireStone, EnterGone), nullptr},
};
} // namespace

CActor_WeaponLineFireStone::CActor_WeaponLineFireStone() : CActor_Projectile(goose_tables::LINE_STONE_TABLE)
{
    SetStateTable(LINE_STONE_ROWS, static_cast<int>(sizeof LINE_STONE_ROWS / sizeof LINE_STONE_ROWS[0]));
    CreateMotion(EAAI_CONSTANT_MOVE, nullptr);
    m_pFireTail = new CSFX_FireTailParticle();
    // A particle the base does not take on is forgotten here, which is why every later use of the
    // tail tests the pointer first.
    if (!OwnParticle(m_pFireTail))
        m_pFireTail = nullptr;
}

void CActor_WeaponLineFireStone::InitForAll()
{
    InitModel();
    LoadParticle(m_pFireTail);
}

void CActor_WeaponLineFireStone::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CActor_WeaponLineFireStone::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
    EnterState(STATE_IDLE);
}

quaternion CActor_WeaponLineFireStone::OrientationFor(const vector3df& d)
{
    // The shortest turn from -x onto d; c is the cosine between them.
    const float c = -d.X;
    if (c >= 1.0f)
        return quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    // Straight along +x the divisor s below would be 0, so a half turn about z is given instead.
    if (c <= -1.0f)
        return quaternion(0.0f, 0.0f, std::sin(static_cast<float>(AIMath::PI) / 2.0f),
                          std::cos(static_cast<float>(AIMath::PI) / 2.0f));
    // Half-angle form, needing no arccosine: d = (0, 0, 1) gives c = 0, s = 1.414 and the rotation
    // (0, -0.707, 0, 0.707).
    const float s = std::sqrt(2.0f * (1.0f + c));
    return quaternion(0.0f, -d.Z / s, d.Y / s, s / 2.0f);
}

void CActor_WeaponLineFireStone::InitForCreate(const vector3df& start, const vector3df& target, const vector3df&)
{
    m_vStart = start;
    m_vEnd = target;
    m_vPos = m_vPrevPos = start;
    m_vDirection = AIMath::NormalizedUnlessZero(target - start);
    if (m_pSceneNode)
    {
        m_pSceneNode->setPosition(m_vPos);
        m_pSceneNode->setRotation(OrientationFor(m_vDirection));
    }
    SetVisiable(true);
    EnterState(STATE_FLYING);
}

void CActor_WeaponLineFireStone::EnterFlying()
{
    SAIConstantMoveParam param;
    param.vStart = m_vStart;
    param.vDirection = m_vDirection;
    param.fSpeed = goose_tables::LINE_STONE_SPEED;
    if (m_pMotion)
        m_pMotion->Initialize(&param);
    SetCurrentAnimation(0, true);
    if (m_pFireTail)
        m_pFireTail->Play(m_vPos, m_vDirection * goose_tables::LINE_STONE_TAIL, true);
}

void CActor_WeaponLineFireStone::StepFlying()
{
    m_vPos = StepMotion();
    if (m_pFireTail)
        m_pFireTail->SetPosition(m_vPos);
    // The hit is tested before the distance, so the ball can still burn the hero on the step that
    // reaches its end.
    if (CheckForAttack())
    {
        EnterState(STATE_GONE);
        return;
    }
    // Measured from the start, so a step may carry the ball a little past the target: with a range
    // of 300 it flies on at 290 and ends at 310. A range of 0 ends on the first step.
    if ((m_vPos - m_vStart).getLength() >= (m_vEnd - m_vStart).getLength())
        EnterState(STATE_GONE);
}

void CActor_WeaponLineFireStone::EnterGone()
{
    EndProjectile();
}

void CActor_WeaponLineFireStone::StopEffects()
{
    if (m_pFireTail)
        m_pFireTail->Stop();
}

bool CActor_WeaponLineFireStone::CheckForAttack()
{
    return HitHeroByBox(*GetAttackBox(), m_Table.nHitType, m_Table.nDamage);
}

void CActor_WeaponLineFireStone::UpdateRotateAndPosition()
{
    if (m_nState != STATE_FLYING)
        return;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    SetVisiable(true);
}
