#include "game/sfx/CSFX_SkullDieParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::vector3df;
using irr::video::SColor;

const char* const g_chSFX_SkullDieParticleTextureName[2] = {"sfx/particle_skulldie.tga", "sfx/particle_skulldie.tga"};

void CSFX_SkullDieParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const float size = k == 0 ? 300.0f : 170.0f;
        CreateNode(k, irr::video::EMT_TRANSPARENT_ADD_COLOR, g_chSFX_SkullDieParticleTextureName[k], size, size);
    }
}

void CSFX_SkullDieParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    SSfxEmitterParam e;
    e.Box = irr::core::aabbox3df(-60.0f, 20.0f, -60.0f, 60.0f, 30.0f, 60.0f);
    e.Direction.set(0.0f, 0.6f, 0.0f);
    e.MinRate = 12;
    e.MaxRate = 13;
    e.MinColor = e.MaxColor = SColor(255, 0, 100, 250);
    e.MinLife = 3600;
    e.MaxLife = 5800;
    e.MaxAngle = 10;
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            node->setEmitter(nullptr);
            SetBoxEmitter(node, e);
            // A replay replaces the former affectors instead of piling more on them.
            node->removeAllAffectors();
            AddFadeOut(node, SColor(255, 0, 10, 10), 1000);
            AddSpin(node, 30000, 100.0f);
        }
    ISfxParticle::Play(position, direction, hold);
    m_bPlaying = true;
    m_nFrame = 0;
}

void CSFX_SkullDieParticle::Update()
{
    if (!m_bPlaying)
        return;
    ++m_nFrame;
    if (m_nFrame > EMIT_UPDATES)
    {
        // The embers already out fly on without emitter, fading or spin.
        ISfxParticle::Stop();
        m_bPlaying = true;
        ShowNodes(true);
    }
    if (m_nFrame > LAST_UPDATE)
    {
        m_nFrame = 0;
        m_bPlaying = false;
        ShowNodes(false);
    }
}
