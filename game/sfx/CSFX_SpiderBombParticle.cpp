#include "game/sfx/CSFX_SpiderBombParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::vector3df;
using irr::video::SColor;

const char* const g_chSFX_SpiderBombParticleTextureName_land[2] = {"sfx/particle_spiderspit.tga",
                                                                   "sfx/particle_spiderspit.tga"};

CSFX_SpiderBombParticle::CSFX_SpiderBombParticle() : ISfxParticle(2)
{
    m_nLife = 10;
}

void CSFX_SpiderBombParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const float size = k == 0 ? 80.0f : 50.0f;
        CreateNode(k, irr::video::EMT_TRANSPARENT_ADD_COLOR, g_chSFX_SpiderBombParticleTextureName_land[k], size, size);
    }
}

void CSFX_SpiderBombParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    SSfxEmitterParam e;
    e.Box = irr::core::aabbox3df(-20.0f, -20.0f, -20.0f, 20.0f, 20.0f, 20.0f);
    e.Direction.set(0.0f, 3.2f, 0.0f);
    e.MinRate = e.MaxRate = 15;
    e.MinColor = e.MaxColor = SColor(255, 0, 255, 0);
    e.MinLife = 400;
    e.MaxLife = 500;
    e.MaxAngle = 80;
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            node->setEmitter(nullptr);
            SetBoxEmitter(node, e);
            // A replay replaces the former affectors instead of piling another gravity on them.
            node->removeAllAffectors();
            AddFadeOut(node, SColor(0, 0, 255, 0), 200);
            AddGravity(node, vector3df(0.0f, -10.6f, 0.0f), 1000);
        }
    ISfxParticle::Play(position, direction, hold);
}

void CSFX_SpiderBombParticle::Update()
{
    if (!m_bPlaying)
        return;
    if (++m_nFrame > m_nLife)
    {
        m_bPlaying = false;
        m_nFrame = 0;
    }
}
