/*
 * Sets up a fountain particle aimed from the actor to its look-at point and shows it only while
 * seen.
 */
#include "game/props/CActor_Effect.h"

#include "game/actors/ai/AIMath.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSFX_FountainParticle.h"

using namespace fall_tables;

irr::core::vector3df CActor_Effect::FountainDirection()
{
    const int strength = ReadProperty(0);
    const float s =
        static_cast<float>(strength) < FOUNTAIN_LEAST_STRENGTH ? FOUNTAIN_LEAST_STRENGTH : static_cast<float>(strength);
    // The strength becomes the vector's length: a property of 5 gives length 5, while 0 or a
    // negative value is raised to the least strength.
    return AIMath::NormalizedUnlessZero(m_vLookAt - m_vPos) * s;
}

void CActor_Effect::Initialize()
{
    CActorBase::Initialize();
    // A repeated initialisation restarts the existing particle instead of allocating another.
    if (!m_pParticle)
    {
        auto* fountain = new CSFX_FountainParticle();
        fountain->SetTextureName(FOUNTAIN_TEXTURE, 0);
        fountain->SetTextureName(FOUNTAIN_TEXTURE, 1);
        m_pParticle = fountain;
    }
    StartParticle(FountainDirection(), true);
}

void CActor_Effect::Update()
{
    ShowParticleWhileSeen();
}
