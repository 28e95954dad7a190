#include "game/sfx/CSfxFootSmokeParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::vector3df;

const char* const g_chSfxFootSmokeParticleTextureName_land[3] = {
    "sfx/particle_footsmoke_1.tga", "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_3.tga"};

namespace
{
const vector3df kTilt[3] = {vector3df(0.0f, 0.16f, 0.16f), vector3df(0.1f, 0.16f, 0.5f), vector3df(-0.1f, 0.16f, 0.5f)};
} // namespace

CSfxFootSmokeParticle::CSfxFootSmokeParticle() : ISfxParticle(3)
{
    m_nLife = 30;
    m_nEmitFrames = 6;
    m_fSpeed = 0.3f;
    m_nMinRate = 5;
    m_nMaxRate = 6;
}

void CSfxFootSmokeParticle::RebuildNode(int /*k*/, irr::scene::IParticleSystemSceneNode* node)
{
    const irr::video::SColor clear(0, 255, 255, 255);
    SSfxEmitterParam e;
    e.Box = irr::core::aabbox3df(-50.0f, 0.0f, 0.0f, 50.0f, 60.0f, -60.0f);
    e.MinRate = m_nMinRate;
    e.MaxRate = m_nMaxRate;
    e.MinColor = e.MaxColor = clear;
    e.MinLife = 600;
    e.MaxLife = 800;
    SetBoxEmitter(node, e);
    AddFadeOut(node, irr::video::SColor(0, 200, 200, 200), 1000);
    AddSize(node, 150.0f, 0.0f, 100, 400);
}

void CSfxFootSmokeParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
        RebuildNode(k, CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                                  g_chSfxFootSmokeParticleTextureName_land[k], 100.0f, 100.0f));
}

void CSfxFootSmokeParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    // A stop took the emitters and affectors away: they come back as Load made them.
    RestoreStoppedNodes();
    SetRates(m_nMinRate, m_nMaxRate);
    ISfxParticle::Play(position, direction, hold);
}

void CSfxFootSmokeParticle::SetDirection(const vector3df& direction)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        AimNode(k, direction + kTilt[k]);
}

void CSfxFootSmokeParticle::SetType(int type)
{
    if (type == FOOTSMOKE_TYPE_0 || type == FOOTSMOKE_TYPE_1)
    {
        m_fSpeed = 0.5f;
        m_nMinRate = 12;
        m_nMaxRate = 15;
    }
    else if (type == FOOTSMOKE_TYPE_2)
    {
        m_fSpeed = 1.2f;
        m_nMinRate = 16;
        m_nMaxRate = 20;
    }
}

void CSfxFootSmokeParticle::SetStrategy(int strategy)
{
    if (strategy != FOOTSMOKE_LAND && strategy != FOOTSMOKE_WATER)
        return;
    m_nStrategy = strategy;
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            const bool land = strategy == FOOTSMOKE_LAND;
            SetNodeTexture(node, land ? g_chSfxFootSmokeParticleTextureName_land[k] : "sfx/particle_water.tga");
            const float size = land ? 100.0f : 10.0f;
            node->setParticleSize(irr::core::dimension2d<irr::f32>(size, size));
        }
}
