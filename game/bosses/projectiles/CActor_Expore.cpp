/*
 * Shows a burst model at a given point, plays one clip and ends itself when the clip is over.
 */
#include "game/bosses/projectiles/CActor_Expore.h"

#include "game/bosses/projectiles/tables/ThrownTables.h"

using irr::core::vector3df;
using namespace thrown_tables;

namespace
{
const SProjectileStateRow CHIPS_ROWS[] = {
    {CActor_Expore::STATE_PLAYING, nullptr, PROJECTILE_HANDLER(CActor_Expore, Play)},
};
} // namespace

CActor_Expore::CActor_Expore() : CActor_Projectile(ChipsTable())
{
    SetStateTable(CHIPS_ROWS, sizeof CHIPS_ROWS / sizeof CHIPS_ROWS[0]);
}

void CActor_Expore::Initialize()
{
    InitPlaced();
}

void CActor_Expore::InitForTemp()
{
    InitModel();
    SetActive(true);
}

void CActor_Expore::InitForCaster(const SCasterSetup& setup)
{
    // A setup that is not accepted starts nothing.
    if (AcceptCasterSetup(setup))
        InitForCreate(setup.vFrom, setup.vTo);
}

void CActor_Expore::InitForCreate(const vector3df& start, const vector3df& /*target*/)
{
    // Both positions get the start, so no movement is left over from an earlier place.
    m_vPos = m_vPrevPos = start;
    SetVisiable(true);
    CActorBase::UpdateRotateAndPosition();
    // Play waits for the clip's end, so it must run without looping.
    SetCurrentAnimation(CHIPS_CLIP, false);
    EnterState(STATE_PLAYING);
}

void CActor_Expore::Play()
{
    if (!IsAnimationEnd())
        return;
    EndProjectile();
    RemoveSceneNode();
}
