#include "game/sfx/CSFX_CatkinsParticle.h"

#include "game/flow/CGame.h"
#include "game/system/CDevice.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::aabbox3df;
using irr::core::vector3df;
using irr::video::SColor;

CSFX_CatkinsParticle::CSFX_CatkinsParticle() : ISfxParticle(2)
{
}

void CSFX_CatkinsParticle::SetTextureName(const char* name, int index)
{
    if (index >= 0 && index <= 1)
        CopyTextureName(m_chTextureName[index], TEXTURE_NAME_SIZE, name);
}

void CSFX_CatkinsParticle::Load()
{
    if (!m_pGame)
        return;
    CreateNode(0, irr::video::EMT_TRANSPARENT_ADD_COLOR, m_chTextureName[0], 50.0f, 50.0f);
    CreateNode(1, irr::video::EMT_TRANSPARENT_ADD_COLOR, m_chTextureName[1], 30.0f, 30.0f);
}

void CSFX_CatkinsParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    const bool code2 = m_pGame && m_pGame->GetDevice() && m_pGame->GetDevice()->GetFrameClass() == 2;
    SColor colour(255, 255, 255, 255);
    if (m_bColourMode && m_nColourType == 1)
        colour = SColor(255, 228, 0, 0);
    else if (m_bColourMode && m_nColourType == 2)
        colour = SColor(255, 155, 62, 0);
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node = GetNode(k);
        if (!node)
            continue;
        SSfxEmitterParam e;
        e.Box = aabbox3df(-600.0f, 20.0f, -600.0f, 600.0f, 30.0f, 600.0f);
        e.Direction = vector3df(0.0f, 0.2f, 0.0f);
        e.MinRate = code2 ? 2 : 0;
        e.MaxRate = code2 ? 3 : 1;
        e.MinColor = e.MaxColor = colour;
        e.MinLife = 6000;
        e.MaxLife = 8000;
        e.MaxAngle = 60;
        node->setEmitter(nullptr);
        SetBoxEmitter(node, e);
        // A replay replaces the former affectors instead of piling another drift on them.
        node->removeAllAffectors();
        AddFadeOut(node, SColor(0, 200, 200, 200), 500);
        AddRotation(node, vector3df(5.1f, 5.1f, 5.1f), position);
        AddSpin(node, 1000, 0.0f);
        AddAttraction(node, position, 1.0f);
    }
    ISfxParticle::Play(position, direction, hold);
}
