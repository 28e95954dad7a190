/*
 * Flies a ball whose position is a function of the time since launch: along one velocity at first,
 * then with a side velocity added. InitForCaster unpacks an accepted setup into InitForCreate,
 * which stores the launch values and enters STATE_STRAIGHT. StepStraight hands over to StepVeer
 * when the straight time is up, and a hit in either, or the end of the lifetime in the veer, leads
 * to STATE_DONE, whose entry ends the projectile.
 */
#include "game/bosses/projectiles/CActor_WeaponBossWitch.h"

#include "game/bosses/projectiles/tables/EleNetTables.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

namespace
{
const SProjectileStateRow kBallRows[] = {
    {CActor_WeaponBossWitch::STATE_STRAIGHT, nullptr, PROJECTILE_HANDLER(CActor_WeaponBossWitch, StepStraight)},
    {CActor_WeaponBossWitch::STATE_VEER, nullptr, PROJECTILE_HANDLER(CActor_WeaponBossWitch, StepVeer)},
    {CActor_WeaponBossWitch::STATE_DONE, PROJECTILE_HANDLER(CActor_WeaponBossWitch, EnterDone), nullptr},
};
} // namespace

CActor_WeaponBossWitch::CActor_WeaponBossWitch() : CActor_Projectile(ele_net_tables::LavaBallTable())
{
    SetStateTable(kBallRows, static_cast<int>(sizeof kBallRows / sizeof kBallRows[0]));
}

void CActor_WeaponBossWitch::Initialize()
{
    CActorBase::Initialize();
    InitModel();
    EnterState(STATE_IDLE);
}

void CActor_WeaponBossWitch::InitForTemp()
{
    InitModel();
    SetActive(true);
    SetVisiable(true);
}

void CActor_WeaponBossWitch::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}

void CActor_WeaponBossWitch::InitForCaster(const SCasterSetup& setup)
{
    if (!AcceptCasterSetup(setup))
        return;
    // InitForCreate takes non-const references, which cannot bind to members of a const setup, so
    // copies are passed.
    vector3df position = setup.vFrom;
    vector3df velocity = setup.vTo;
    InitForCreate(position, velocity, setup.vThird, setup.nFirst, setup.nSecond);
}

void CActor_WeaponBossWitch::InitForCreate(vector3df& position, vector3df& velocity, vector3df side, int straightTime,
                                           int lifetime)
{
    m_vStart = m_vPos = m_vPrevPos = position;
    m_vVelocity = velocity;
    m_vSideVelocity = side;
    m_nStraightTime = straightTime;
    m_nLifetime = lifetime;
    UpdateRotateAndPosition();
    SetVisiable(true);
    m_nElapsed = 0;
    EnterState(STATE_STRAIGHT);
}

bool CActor_WeaponBossWitch::CheckForAttack()
{
    return HitHeroByBox(*GetAttackBox(), m_Table.nHitType, m_Table.nDamage);
}

void CActor_WeaponBossWitch::StepStraight()
{
    m_nElapsed += FrameMs();
    // Computed afresh from the start rather than added up, so uneven frames build up no error in
    // the path.
    m_vPos = m_vStart + m_vVelocity * static_cast<float>(m_nElapsed);
    if (CheckForAttack())
    {
        EnterState(STATE_DONE);
        return;
    }
    if (m_nElapsed >= m_nStraightTime)
    {
        // The side clock starts at the switch, so the path does not jump: with a straight time of
        // 100 and frames of 40 ms the switch comes at 120, and the next update adds 40 ms of side
        // velocity, not 160.
        m_nVeerTime = 0;
        EnterState(STATE_VEER);
    }
}

void CActor_WeaponBossWitch::StepVeer()
{
    m_nElapsed += FrameMs();
    m_nVeerTime += FrameMs();
    m_vPos =
        m_vStart + m_vVelocity * static_cast<float>(m_nElapsed) + m_vSideVelocity * static_cast<float>(m_nVeerTime);
    // The lifetime runs from launch, straight part included. The blow is tried first, so the last
    // update can still hurt.
    if (CheckForAttack() || m_nElapsed >= m_nLifetime)
        EnterState(STATE_DONE);
}

void CActor_WeaponBossWitch::EnterDone()
{
    EndProjectile();
}
