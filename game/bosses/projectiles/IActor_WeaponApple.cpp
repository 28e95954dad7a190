/*
 * Gives the arc-flying projectile a heavier flight and a burst that goes on hurting after landing.
 * The state rows keep the base's flying step and final state but put this class's handlers on
 * launch and landing. Landing hides the apple and plays the burst sprite, and the projectile stays
 * alive until that sprite reports its end.
 */
#include "game/bosses/projectiles/IActor_WeaponApple.h"

#include "game/bosses/projectiles/tables/ParabolaTables.h"
#include "game/level/CAIManager.h"
#include "game/sfx/SSfx3DSprite.h"

namespace
{
using Parabola = IActor_WeaponParabola;

const SProjectileStateRow APPLE_ROWS[] = {
    {Parabola::STATE_FLYING, PROJECTILE_HANDLER(IActor_WeaponApple, EnterFlyingApple),
     PROJECTILE_HANDLER(Parabola, StepFlying)},
    {Parabola::STATE_LANDED, PROJECTILE_HANDLER(IActor_WeaponApple, EnterBurst),
     PROJECTILE_HANDLER(IActor_WeaponApple, StepBurst)},
    {Parabola::STATE_GONE, PROJECTILE_HANDLER(Parabola, EnterGone), nullptr},
};
} // namespace

IActor_WeaponApple::IActor_WeaponApple()
    : IActor_WeaponParabola(parabola_tables::APPLE, parabola_tables::APPLE_GRAVITY, LANDING_LANDED)
{
    SetStateTable(APPLE_ROWS, static_cast<int>(sizeof APPLE_ROWS / sizeof APPLE_ROWS[0]));
}

void IActor_WeaponApple::InitForAll()
{
    IActor_WeaponParabola::InitForAll();
    m_pEffect = AddSprite(parabola_tables::APPLE_EFFECT_MODEL);
    if (m_pEffect && m_pAIManager && m_pAIManager->Is2GDevice())
    {
        const float s = parabola_tables::APPLE_EFFECT_SMALL_SCALE;
        m_pEffect->SetScale(irr::core::vector3df(s, s, s));
    }
}

void IActor_WeaponApple::EnterFlyingApple()
{
    EnterFlying();
    // Has to follow EnterFlying, so that the launch made with the apple's own gravity is the one
    // that stands.
    AimAndLaunch(parabola_tables::APPLE_GRAVITY);
}

void IActor_WeaponApple::EnterBurst()
{
    EnterLanded();
    PlaySprite(m_pEffect, m_vPos);
    if (m_pEffect && m_pEffect->m_pTimeline && m_pEffect->m_pTimeline->getClipCount() > 0)
        m_pEffect->m_pTimeline->setClip(0);
    // Only the apple's model is hidden; the burst is a sprite of its own and stays in view.
    SetVisiable(false);
}

void IActor_WeaponApple::StepBurst()
{
    // A burst without a clip never reports its end: it ends at once rather than hurting for ever.
    if (!m_pEffect || !m_pEffect->m_pTimeline || m_pEffect->m_bFinished)
    {
        EnterState(STATE_GONE);
        return;
    }
    // The box stands about the apple's resting place and does not grow with the burst. The test
    // repeats on each step, with the burst's own hit type and damage in place of the apple's.
    HitHeroByBox(BoxAt(m_vPos), parabola_tables::APPLE_EFFECT_HIT_TYPE, parabola_tables::APPLE_EFFECT_DAMAGE);
}
