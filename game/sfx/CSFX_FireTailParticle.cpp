#include "game/sfx/CSFX_FireTailParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::vector3df;

const irr::core::aabbox3df* CSFX_FireTailParticle::GetBoundingBox()
{
    irr::scene::IParticleSystemSceneNode* node = GetNode(0);
    if (!m_bPlaying || !node)
        return nullptr;
    const vector3df p = node->getPosition();
    m_HitBox = irr::core::aabbox3df(p - vector3df(200.0f, 200.0f, 200.0f), p + vector3df(200.0f, 200.0f, 200.0f));
    return &m_HitBox;
}

void CSFX_FireTailParticle::Load()
{
    if (m_pGame)
        CreateNode(0, irr::video::EMT_TRANSPARENT_ADD_COLOR, "sfx/particle_firetail.tga", 200.0f, 200.0f);
}

void CSFX_FireTailParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    if (irr::scene::IParticleSystemSceneNode* node = GetNode(0))
    {
        SSfxEmitterParam e;
        e.MinRate = 300;
        e.MaxRate = 350;
        e.MinColor = e.MaxColor = irr::video::SColor(255, 255, 79, 28);
        e.MinLife = 400;
        e.MaxLife = 500;
        e.MaxAngle = 40;
        node->setEmitter(nullptr);
        SetPointEmitter(node, e);
        node->removeAllAffectors();
        AddFadeOut(node, irr::video::SColor(0, 0, 255, 0), 200);
    }
    ISfxParticle::Play(position, direction, hold);
}

void CSFX_FireTailParticle::Stop()
{
    StopEmitting();
}
