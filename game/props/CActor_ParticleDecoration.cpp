/*
 * Ties one looped particle effect to its actor's life and visibility. The effect must be in
 * m_pParticle before StartParticle runs; after that, ShowParticleWhileSeen switches the nodes when
 * the view changes, with m_bParticleShown as the state both share.
 */
#include "game/props/CActor_ParticleDecoration.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/sfx/ISfxParticle.h"

CActor_ParticleDecoration::~CActor_ParticleDecoration()
{
    if (m_pParticle)
        m_pParticle->Unload();
    delete m_pParticle;
}

void CActor_ParticleDecoration::StartParticle(const irr::core::vector3df& direction, bool hideAfter)
{
    if (!m_pParticle)
        return;
    m_pParticle->m_pGame = m_pGame;
    m_pParticle->Load();
    m_pParticle->Play(m_vPos, direction, true);
    // Follows the hiding below: with hideAfter the flag starts false, so the first sighting shows
    // the nodes.
    m_bParticleShown = !hideAfter;
    if (hideAfter)
        m_pParticle->ShowNodes(false);
}

void CActor_ParticleDecoration::ShowParticleWhileSeen()
{
    if (!m_pParticle)
        return;
    // No manager or no camera counts as not seen, so shown nodes are hidden.
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const bool seen = camera && camera->IsActorInView(this);
    if (seen && !m_bParticleShown)
    {
        m_pParticle->ShowNodes(true);
        m_bParticleShown = true;
    }
    else if (!seen && m_bParticleShown)
    {
        m_pParticle->ShowNodes(false);
        m_bParticleShown = false;
    }
}
