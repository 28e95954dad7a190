/*
 * Sets up one drifting particle effect by the actor's type and keeps it shown while seen. The
 * constructor makes the effect, Initialize gives it textures, colour and direction before starting
 * it, and Update only handles its showing.
 */
#include "game/props/CActor_Catkins.h"

#include "game/flow/CGame.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSFX_CatkinsParticle.h"
#include "game/system/CDevice.h"

using namespace fall_tables;

CActor_Catkins::CActor_Catkins()
{
    m_pParticle = new CSFX_CatkinsParticle();
}

bool CActor_Catkins::IsCatkinsPlatform() const
{
    return m_pGame && m_pGame->GetDevice() && m_pGame->GetDevice()->GetFrameClass() == CATKINS_PLATFORM_CODE;
}

void CActor_Catkins::Initialize()
{
    CActorBase::Initialize();
    if (!IsCatkinsPlatform())
        return;
    // The cast holds because the constructor stored a CSFX_CatkinsParticle in this base pointer.
    auto* catkins = static_cast<CSFX_CatkinsParticle*>(m_pParticle);
    float up = CATKINS_DIRECTION_Y;
    if (m_nType == CATKINS_LEAVES_TYPE)
    {
        catkins->SetTextureName(LEAF_TEXTURES[0], 0);
        catkins->SetTextureName(LEAF_TEXTURES[1], 1);
        catkins->m_bColourMode = false;
        // Leaves use the same vertical amount with its sign turned, so they travel the opposite
        // way.
        up = -up;
    }
    else
    {
        catkins->SetTextureName(CATKINS_TEXTURE, 0);
        catkins->SetTextureName(CATKINS_TEXTURE, 1);
        catkins->m_bColourMode = true;
        // A type that the table does not list keeps the colour type the particle already has.
        for (const SCatkinsKind& kind : CATKINS_KINDS)
            if (kind.nType == m_nType)
                catkins->m_nColourType = kind.nColour;
    }
    StartParticle(irr::core::vector3df(0.0f, up, 0.0f), true);
}

void CActor_Catkins::Update()
{
    if (IsCatkinsPlatform())
        ShowParticleWhileSeen();
}
