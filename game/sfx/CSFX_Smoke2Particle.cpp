#include "game/sfx/CSFX_Smoke2Particle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::aabbox3df;
using irr::core::vector3df;
using irr::video::SColor;

namespace
{
const char* const SMOKE2_TEXTURE = "sfx/particle_footsmoke_2.tga";

SSfxEmitterParam Smoke2Emitter(const aabbox3df& box, int minRate, int maxRate)
{
    SSfxEmitterParam e;
    e.Box = box;
    e.Direction = vector3df(0.0f, 0.3f, 0.0f);
    e.MinRate = minRate;
    e.MaxRate = maxRate;
    e.MinColor = e.MaxColor = SColor(0, 255, 255, 255);
    e.MinLife = 5000;
    e.MaxLife = 6000;
    e.MaxAngle = 0;
    return e;
}
} // namespace

// Both boxes run from their first corner to the second as given, z falling: the emitter spans the same space either
// way round.
CSFX_Smoke2Particle::CSFX_Smoke2Particle() : ISfxParticle(1), m_EmitterBox(-1.0f, 0.0f, 0.0f, 1.0f, 1.0f, -1.0f)
{
    m_nMinRate = 2;
    m_nMaxRate = 3;
}

void CSFX_Smoke2Particle::Load()
{
    if (!m_pGame)
        return;
    irr::scene::IParticleSystemSceneNode* node =
        CreateNode(0, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL, SMOKE2_TEXTURE, 200.0f, 200.0f);
    if (!node)
        return;
    SetBoxEmitter(node, Smoke2Emitter(aabbox3df(-150.0f, 0.0f, 0.0f, 150.0f, 50.0f, -50.0f), m_nMinRate, m_nMaxRate));
    AddFadeOut(node, SColor(0, 200, 200, 200), 5000);
    AddSize(node, 2000.0f, 100.0f, 3000, 2000);
}

void CSFX_Smoke2Particle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    if (irr::scene::IParticleSystemSceneNode* node = GetNode(0))
    {
        node->setEmitter(nullptr);
        SetBoxEmitter(node, Smoke2Emitter(m_EmitterBox, m_nMinRate, m_nMaxRate));
    }
    ISfxParticle::Play(position, direction, hold);
}
