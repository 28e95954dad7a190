/*
 * Sends a whirlwind along linked way points until it strikes the hero or the path ends.
 * InitForCreate checks the first way point and sets up the trace motion made in the constructor;
 * StepRunning then follows that motion and tests for a hit on each update. A missing way point, a
 * hit and the end of the path all lead to the finished state, which ends the projectile.
 */
#include "game/bosses/projectiles/CActor_WeaponWindmil.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/bosses/projectiles/tables/WindAndLightTables.h"

#include <cstdio>

using namespace wind_light_tables;

namespace
{
const SProjectileStateRow WHIRLWIND_ROWS[] = {
    {CActor_WeaponWindmil::STATE_RUNNING, nullptr, PROJECTILE_HANDLER(CActor_WeaponWindmil, StepRunning)},
    {CActor_WeaponWindmil::STATE_FINISHED, PROJECTILE_HANDLER(CActor_WeaponWindmil, EnterFinished), nullptr},
};
} // namespace

CActor_WeaponWindmil::CActor_WeaponWindmil() : CActor_Projectile(WHIRLWIND_TABLE)
{
    SetStateTable(WHIRLWIND_ROWS, static_cast<int>(sizeof WHIRLWIND_ROWS / sizeof WHIRLWIND_ROWS[0]));
    CreateMotion(EAAI_DECIDED_TRACE_MOVE, nullptr);
}

void CActor_WeaponWindmil::InitForTemp()
{
    InitModel();
    SetActive(true);
}

void CActor_WeaponWindmil::Initialize()
{
    CActorBase::Initialize();
    InitModel();
    m_nState = STATE_IDLE;
}

void CActor_WeaponWindmil::InitForCreate(int wayPointId, float speed)
{
    m_nWayPoint = wayPointId;
    m_fSpeed = speed;
    // Checked before the motion is set up, so a bad id goes straight to the finished state and the
    // motion is left untouched.
    if (!FindWayPoint(wayPointId))
    {
        char line[96];
        std::snprintf(line, sizeof line, "way point %d does not exist: the whirlwind does not run", wayPointId);
        LogProjectile(line);
        EnterState(STATE_FINISHED);
        return;
    }
    // Set directly instead of through EnterState; the running row has no entry handler that this
    // would skip.
    m_nState = STATE_RUNNING;
    SAIDecidedTraceMoveParam param;
    param.pObjects = GetGameObjectManager();
    param.nFirstWayPoint = wayPointId;
    param.fSpeed = speed;
    param.nTripType = WHIRLWIND_TRIP;
    if (m_pMotion)
        m_pMotion->Initialize(&param);
    SetCurrentAnimation(0, true);
}

void CActor_WeaponWindmil::InitForCaster(const SCasterSetup& setup)
{
    if (AcceptCasterSetup(setup))
        InitForCreate(setup.nFirst, setup.vThird.X);
}

int CActor_WeaponWindmil::CheckForAttack()
{
    return HitHeroByBox(*GetAttackBox(), m_Table.nHitType, m_Table.nDamage) ? 1 : 0;
}

void CActor_WeaponWindmil::StepRunning()
{
    SAIDecidedTraceMoveState state;
    m_vPos = StepMotion(&state);
    const int struck = CheckForAttack();
    // The hit test has already run by now, so the step that finishes the path can still strike the
    // hero.
    if (struck || state.bFinished)
        EnterState(STATE_FINISHED);
}

void CActor_WeaponWindmil::EnterFinished()
{
    EndProjectile();
}

void CActor_WeaponWindmil::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    // Without this test an ended whirlwind would be shown again on its next placement.
    if (!IsEnded())
        SetVisiable(true);
}
