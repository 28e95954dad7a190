/*
 * Moves a thrown stone along a ballistic arc, tries it against the hero as it flies, then lets it
 * rest and blink before it ends. InitForCaster hands an accepted setup to InitForCreate, which
 * computes the launch velocity and enters STATE_FLYING. Fly advances the arc until the hero or the
 * ground stops it; the ground leads to STATE_LANDED, where Land stops the ribbon and Lie counts
 * the rest without trying any hit.
 */
#include "game/bosses/projectiles/CActor_Stone.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/bosses/projectiles/tables/ThrownTables.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"

using irr::core::vector3df;
using namespace thrown_tables;

namespace
{
const SProjectileStateRow STONE_ROWS[] = {
    {CActor_Stone::STATE_FLYING, nullptr, PROJECTILE_HANDLER(CActor_Stone, Fly)},
    {CActor_Stone::STATE_LANDED, PROJECTILE_HANDLER(CActor_Stone, Land), PROJECTILE_HANDLER(CActor_Stone, Lie)},
};
} // namespace

CActor_Stone::CActor_Stone() : CActor_Projectile(StoneTable())
{
    SetStateTable(STONE_ROWS, sizeof STONE_ROWS / sizeof STONE_ROWS[0]);
}

void CActor_Stone::Initialize()
{
    InitPlaced();
}

void CActor_Stone::InitForTemp()
{
    InitModel();
    SetActive(true);
}

void CActor_Stone::InitForCaster(const SCasterSetup& setup)
{
    if (AcceptCasterSetup(setup))
        InitForCreate(setup.vFrom, setup.vTo, setup.vThird);
}

void CActor_Stone::InitForCreate(const vector3df& start, const vector3df& target, vector3df spread)
{
    m_vPos = m_vPrevPos = start;
    SetVisiable(true);
    CActorBase::UpdateRotateAndPosition();
    // Kept without the aim's rise, because Fly falls back on this height as the ground: a target
    // at Y 100 gives ground 100, not 100 plus STONE_AIM_RISE.
    m_vTarget = target;
    m_vAimPoint = vector3df(target.X, target.Y + STONE_AIM_RISE, target.Z);
    vector3df v;
    CActor_AIParabolaMove::CalcAimAt(start, m_vAimPoint, spread, STONE_AIM_SPEED, v, STONE_GRAVITY, true);
    LaunchParabola(start, v);
    m_bLanded = false;
    m_nLandedFrames = 0;
    EnterState(STATE_FLYING);
}

void CActor_Stone::Fly()
{
    vector3df p = StepMotion();
    float ground = 0.0f;
    // Without ground below, the height it was thrown at serves: it must come to rest somewhere.
    if (!GroundBelow(p.X, p.Z, &ground))
        ground = m_vTarget.Y;
    if (p.Y <= ground + REST_ABOVE_GROUND)
    {
        // One step can carry the stone below the ground, so it is lifted back to its resting
        // height before the position is stored.
        p.Y = ground + REST_ABOVE_GROUND;
        EnterState(STATE_LANDED);
    }
    // The box is still the one about the previous position; a landing stone still hits.
    if (HitHeroByBox(BoxAt(m_vPos), m_Table.nHitType, m_Table.nDamage))
        EndProjectile();
    m_vPos = p;
}

void CActor_Stone::Land()
{
    m_bLanded = true;
    StopEffects();
}

void CActor_Stone::Lie()
{
    ++m_nLandedFrames;
    // The first update here counts as 1, so the stone still lies in update STONE_LIE_UPDATES and
    // ends in the next.
    if (m_nLandedFrames > STONE_LIE_UPDATES)
        EndProjectile();
    else if (m_nLandedFrames >= STONE_BLINK_FROM)
        SetVisiable(m_nLandedFrames % STONE_BLINK_PERIOD > STONE_BLINK_SHOWN_ABOVE);
}

void CActor_Stone::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    UpdateForCameraClip();
    TrailPoint(m_vPos);
}

void CActor_Stone::StopEffects()
{
    FadeTrail();
    // The flag drops only once the ribbon has left the manager, so a repeated call does not remove
    // it twice.
    if (m_pTrail && m_bTrailRegistered)
        if (CSpecialFXManager* fx = GetEffects())
        {
            fx->RemoveTrailSfx(m_pTrail);
            m_bTrailRegistered = false;
        }
}
