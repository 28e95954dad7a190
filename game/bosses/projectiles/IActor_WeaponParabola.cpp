/*
 * Flies a projectile along an arc through a table of states. Begin does the one-time set-up, keeps
 * start, target and spread, and enters the first state; entering flight works out the launch
 * velocity, and each flying step moves, tests for a hit, then for the landing. Derived kinds list
 * these handlers in tables of their own and override the virtual set-up, hit test and hit
 * reaction.
 */
#include "game/bosses/projectiles/IActor_WeaponParabola.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/bosses/projectiles/tables/ParabolaTables.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
using Parabola = IActor_WeaponParabola;

// The landed row has no step, so nothing here leads out of that state; a kind that should vanish
// after landing must see to it itself, as the fire stone does in UpdateState.
const SProjectileStateRow PARABOLA_ROWS[] = {
    {Parabola::STATE_FLYING, PROJECTILE_HANDLER(Parabola, EnterFlying), PROJECTILE_HANDLER(Parabola, StepFlying)},
    {Parabola::STATE_BLINKING, PROJECTILE_HANDLER(Parabola, EnterBlinking), PROJECTILE_HANDLER(Parabola, StepBlinking)},
    {Parabola::STATE_LANDED, PROJECTILE_HANDLER(Parabola, EnterLanded), nullptr},
    {Parabola::STATE_GONE, PROJECTILE_HANDLER(Parabola, EnterGone), nullptr},
};
} // namespace

// InitForAll is left to SetUpOnce, since a virtual call from this constructor would not reach a
// derived override.
IActor_WeaponParabola::IActor_WeaponParabola(const SProjectileTable& table, float gravity, int landing)
    : CActor_Projectile(table), m_fGravity(gravity), m_nLandingMode(landing)
{
    float g = gravity;
    CreateMotion(EAAI_PARABOLA_MOVE, &g);
    SetStateTable(PARABOLA_ROWS, static_cast<int>(sizeof PARABOLA_ROWS / sizeof PARABOLA_ROWS[0]));
}

void IActor_WeaponParabola::SetUpOnce()
{
    if (m_bSetUp)
        return;
    // Set before the call, so a set-up that comes back here does not start again.
    m_bSetUp = true;
    InitForAll();
}

void IActor_WeaponParabola::InitForAll()
{
    InitModel();
}

void IActor_WeaponParabola::Initialize()
{
    CActorBase::Initialize();
    SetUpOnce();
    // Assigned directly, so no enter handler runs; the rows above have none for idle.
    m_nState = STATE_IDLE;
}

void IActor_WeaponParabola::InitForCaster(const SCasterSetup& setup)
{
    if (!AcceptCasterSetup(setup))
        return;
    // Copies, because InitForCreate takes non-const references and the set-up is const.
    vector3df from = setup.vFrom, to = setup.vTo;
    InitForCreate(from, to, setup.vThird);
}

void IActor_WeaponParabola::Begin(const vector3df& start, const vector3df& target, const vector3df& spread,
                                  const vector3df& at, int state)
{
    SetUpOnce();
    SetActive(true);
    m_vStart = start;
    m_vTarget = target;
    m_vSpread = spread;
    m_vPos = m_vPrevPos = at;
    SetVisiable(true);
    UpdateRotateAndPosition();
    // Comes last: entering flight aims from the start, target and spread stored above, and would
    // otherwise use those of an earlier throw.
    EnterState(state);
}

void IActor_WeaponParabola::InitForCreate(vector3df& start, vector3df& target, vector3df spread)
{
    Begin(start, target, spread, start, STATE_FLYING);
}

int IActor_WeaponParabola::LandingState() const
{
    switch (m_nLandingMode)
    {
    case LANDING_BLINKING:
        return STATE_BLINKING;
    case LANDING_LANDED:
        return STATE_LANDED;
    default:
        return STATE_GONE;
    }
}

// --- flight ------------------------------------------------------------------------------------------------------

void IActor_WeaponParabola::AimAndLaunch(float gravity)
{
    vector3df velocity;
    const float unused = 0.0f;
    CActor_AIParabolaMove::CalcAimAt(m_vStart, m_vTarget, m_vSpread, unused, velocity, gravity, true);
    LaunchParabola(m_vStart, velocity);
}

void IActor_WeaponParabola::EnterFlying()
{
    AimAndLaunch(parabola_tables::AIM_GRAVITY);
}

bool IActor_WeaponParabola::CheckForAttack()
{
    // Called for its effect on m_AttackBox, which the hit test reads next.
    GetAttackBox();
    return HitHeroByBox(m_AttackBox, m_Table.nHitType, m_Table.nDamage);
}

// Landing is tested from the first step on, so a launch that does not rise above the target's
// height lands at once.
void IActor_WeaponParabola::StepFlying()
{
    m_vPos = StepMotion();
    TrailPoint(m_vPos);
    if (CheckForAttack())
    {
        ProcessAttacking();
        EnterState(STATE_GONE);
    }
    // A projectile that hit has ended: it lands only while it still flies (else a landed kind would go on hurting).
    if (m_nState == STATE_FLYING && !(m_vPos.Y > m_vTarget.Y))
    {
        // With the target at height 100, a step ending at 96 rests at 110. The height is set
        // before the state is entered, so the landing handler sees the final place.
        m_vPos.Y = m_vTarget.Y + parabola_tables::LAND_ABOVE_TARGET;
        EnterState(LandingState());
    }
}

// --- landed ------------------------------------------------------------------------------------------------------

void IActor_WeaponParabola::EnterLanded()
{
    FadeTrail();
}

void IActor_WeaponParabola::EnterBlinking()
{
    m_fBlinkTime = 0.0f;
    EnterLanded();
}

void IActor_WeaponParabola::StepBlinking()
{
    m_fBlinkTime += m_fFrameTime;
    if (m_fBlinkTime > parabola_tables::BLINK_MS)
    {
        EnterState(STATE_GONE);
        return;
    }
    // Each period starts hidden: at 100 ms the model is hidden, at 400 shown, at 700 (100 into the
    // second period) hidden again. Five periods fit before the end.
    SetVisiable(std::fmod(m_fBlinkTime, parabola_tables::BLINK_PERIOD_MS) > parabola_tables::BLINK_HIDDEN_MS);
}

void IActor_WeaponParabola::EnterGone()
{
    EndProjectile();
}
