/*
 * Drops an actor straight down and leaves it where it lands. InitForCreate places it and starts
 * the falling state, Fall then runs as that state's step until the ground is reached, and Lie is
 * the entry of the resting state. That state has no step, so nothing here moves the actor again.
 */
#include "game/bosses/projectiles/CActor_DropWeapon.h"

#include "game/bosses/projectiles/tables/ThrownTables.h"

using irr::core::vector3df;
using namespace thrown_tables;

namespace
{
const SProjectileStateRow RAKE_ROWS[] = {
    {CActor_DropWeapon::STATE_FALLING, nullptr, PROJECTILE_HANDLER(CActor_DropWeapon, Fall)},
    {CActor_DropWeapon::STATE_LYING, PROJECTILE_HANDLER(CActor_DropWeapon, Lie), nullptr},
};
} // namespace

CActor_DropWeapon::CActor_DropWeapon() : CActor_Projectile(RakeTable())
{
    SetStateTable(RAKE_ROWS, sizeof RAKE_ROWS / sizeof RAKE_ROWS[0]);
}

void CActor_DropWeapon::Initialize()
{
    InitPlaced();
}

void CActor_DropWeapon::InitForTemp()
{
    InitModel();
    SetActive(true);
}

void CActor_DropWeapon::InitForCaster(const SCasterSetup& setup)
{
    if (AcceptCasterSetup(setup))
        InitForCreate(setup.vFrom, setup.vTo);
}

void CActor_DropWeapon::InitForCreate(const vector3df& start, const vector3df& /*target*/)
{
    m_vPos = m_vPrevPos = start;
    SetVisiable(true);
    CActorBase::UpdateRotateAndPosition();
    m_vVelocity.set(0.0f, RAKE_FIRST_SPEED, 0.0f);
    m_bLanded = false;
    EnterState(STATE_FALLING);
}

void CActor_DropWeapon::Fall()
{
    m_vVelocity.X = m_vVelocity.Z = 0.0f;
    m_vVelocity.Y -= RAKE_PULL;
    // Downward speed is negative, so this holds it at RAKE_FASTEST once the pull has taken it past
    // that.
    if (m_vVelocity.Y < RAKE_FASTEST)
        m_vVelocity.Y = RAKE_FASTEST;
    float ground = 0.0f;
    const bool found = GroundBelow(m_vPos.X, m_vPos.Z, &ground);
    m_vPos.Y += m_vVelocity.Y;
    // Without ground below there is nothing to land on: it falls on.
    if (found && m_vPos.Y <= ground + REST_ABOVE_GROUND)
    {
        // A fast step may end below the ground, so the height is set anew: with ground at 100 and
        // a step ending at 60 it rests at 100 + REST_ABOVE_GROUND.
        m_vPos.Y = ground + REST_ABOVE_GROUND;
        EnterState(STATE_LYING);
    }
}

void CActor_DropWeapon::Lie()
{
    m_bLanded = true;
    SetCurrentAnimation(RAKE_LAND_CLIP, false);
}

void CActor_DropWeapon::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    UpdateForCameraClip();
}
