#include "game/props/CActor_Smoke2.h"

#include "game/props/tables/FallTables.h"
#include "game/sfx/CSFX_Smoke2Particle.h"

void CActor_Smoke2::Initialize()
{
    CActorBase::Initialize();
    if (!m_pParticle)
        m_pParticle = new CSFX_Smoke2Particle();
    // The smoke's node stays as the play leaves it: shown.
    StartParticle(irr::core::vector3df(0.0f, fall_tables::SMOKE2_DIRECTION_Y, 0.0f), false);
}

void CActor_Smoke2::Update()
{
    if (!m_bNoCameraClip)
        ShowParticleWhileSeen();
}
