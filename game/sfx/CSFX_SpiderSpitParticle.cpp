#include "game/sfx/CSFX_SpiderSpitParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/flow/CGame.h"
#include "game/system/CDevice.h"

using irr::core::vector3df;
using irr::video::SColor;

void CSFX_SpiderSpitParticle::SetTexture(const char* name, int index)
{
    if (index >= 0 && index <= 1)
        CopyTextureName(m_chTexture[index], NAME_SIZE, name);
}

void CSFX_SpiderSpitParticle::Load()
{
    if (!m_pGame)
        return;
    const int material =
        m_nType == 0 ? irr::video::EMT_TRANSPARENT_ADD_COLOR : irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const float size = k == 0 ? 40.0f : 70.0f;
        CreateNode(k, material, m_chTexture[k][0] ? m_chTexture[k] : nullptr, size, size);
    }
}

void CSFX_SpiderSpitParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    const bool fast = m_pGame && m_pGame->GetDevice() && m_pGame->GetDevice()->GetFrameClass() == 2;
    SSfxEmitterParam e;
    e.MinRate = fast ? 20 : 8;
    e.MaxRate = fast ? 25 : 10;
    e.MinColor = e.MaxColor = m_nType == 0 ? SColor(255, 0, 255, 0) : SColor(255, 255, 255, 255);
    e.MinLife = 600;
    e.MaxLife = 800;
    e.MaxAngle = 50;
    const SColor fadeTo = m_nType == 0 ? SColor(0, 0, 255, 0) : SColor(200, 100, 0, 255);
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            node->setEmitter(nullptr);
            SetPointEmitter(node, e);
            // A replay replaces the former affectors instead of piling another gravity on them.
            node->removeAllAffectors();
            AddFadeOut(node, fadeTo, 500);
            AddGravity(node, vector3df(0.0f, -0.03f, 0.0f), 1000);
        }
    ISfxParticle::Play(position, direction, hold);
}
