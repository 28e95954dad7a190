#include "game/sfx/CSFX_FountainParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::vector3df;
using irr::video::SColor;

CSFX_FountainParticle::CSFX_FountainParticle() : ISfxParticle(2)
{
}

void CSFX_FountainParticle::SetTextureName(const char* name, int index)
{
    if (index >= 0 && index <= 1)
        CopyTextureName(m_chTextureName[index], TEXTURE_NAME_SIZE, name);
}

void CSFX_FountainParticle::Load()
{
    if (!m_pGame)
        return;
    CreateNode(0, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL, m_chTextureName[0], 300.0f, 300.0f);
    CreateNode(1, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL, m_chTextureName[1], 170.0f, 170.0f);
}

void CSFX_FountainParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node = GetNode(k);
        if (!node)
            continue;
        SSfxEmitterParam e;
        e.Direction = vector3df(0.0f, 1.6f, 0.0f);
        e.MinRate = 50;
        e.MaxRate = 60;
        e.MinColor = e.MaxColor = SColor(255, 255, 255, 255);
        e.MinLife = 3600;
        e.MaxLife = 3800;
        e.MaxAngle = 5;
        node->setEmitter(nullptr);
        SetPointEmitter(node, e);
        // A replay replaces the former affectors instead of piling another gravity on them.
        node->removeAllAffectors();
        AddGravity(node, vector3df(0.0f, -0.9f, 0.0f), 2000);
        AddSize(node, k == 0 ? 300.0f : 500.0f, 100.0f, 500, 1500);
    }
    ISfxParticle::Play(position, direction, hold);
    m_bPlaying = true;
    m_nFrame = 0;
}
