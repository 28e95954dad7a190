#include "game/sfx/CSfxChestHaloParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/common/CRandom.h"

#include <cmath>

using irr::core::aabbox3df;
using irr::core::vector3df;
using irr::video::SColor;

const char* const g_chSfxChestHaloParticleTextureName[3] = {
    "sfx/particle_bonus_blue.tga", "sfx/particle_bonus_yellow.tga", "sfx/particle_bonus_red.tga"};

CSfxChestHaloParticle::CSfxChestHaloParticle() : ISfxParticle(NODE_COUNT)
{
    m_fSpeed = 0.05f;
}

void CSfxChestHaloParticle::Load()
{
    if (!m_pGame)
        return;
    const SColor clear(0, 255, 255, 255);
    const SSfxEmitterParam e{aabbox3df(-10.0f, -10.0f, -10.0f, 10.0f, 10.0f, 10.0f),
                             vector3df(0.0f, -0.01f, 0.0f),
                             6,
                             8,
                             clear,
                             clear,
                             600,
                             800,
                             0};
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node =
            CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                       g_chSfxChestHaloParticleTextureName[CRandom::Random(0, 2)], 20.0f, 20.0f);
        SetBoxEmitter(node, e);
        AddSize(node, 100.0f, 0.0f, 0, 400);
        AddSpin(node, 1000, 0.0f);
    }
}

void CSfxChestHaloParticle::SetPosition(const vector3df& position)
{
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node = GetNode(k);
        if (!node)
            continue;
        // Angle, sine and cosine in double; only the offsets are rounded to float.
        const double angle = k * pi / 8.0;
        const float dx = static_cast<float>(RADIUS * std::cos(angle));
        const float dz = static_cast<float>(RADIUS * std::sin(angle));
        node->setPosition(vector3df(position.X + dx, position.Y, position.Z + dz));
    }
}

void CSfxChestHaloParticle::SetDirection(const vector3df& /*direction*/)
{
    ISfxParticle::SetDirection(vector3df(0.0f, m_fSpeed, 0.0f));
}
