#include "game/sfx/CSfxJumpSmokeParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::aabbox3df;
using irr::core::vector3df;

const char* const g_chSfxJumpSmokeParticleTextureName_land[8] = {
    "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_1.tga", "sfx/particle_footsmoke_2.tga",
    "sfx/particle_footsmoke_1.tga", "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_1.tga",
    "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_1.tga"};
const char* const g_chSfxJumpSmokeParticleTextureName_water[8] = {
    "sfx/particle_water.tga", "sfx/particle_water.tga", "sfx/particle_water.tga", "sfx/particle_water.tga",
    "sfx/particle_water.tga", "sfx/particle_water.tga", "sfx/particle_water.tga", "sfx/particle_water.tga"};

namespace
{
struct STypeRow
{
    aabbox3df Box;
    int Rate;
};
const STypeRow kTypes[3] = {
    {aabbox3df(-80.0f, 0.0f, 0.0f, 80.0f, 50.0f, -50.0f), 10},
    {aabbox3df(-160.0f, 0.0f, 0.0f, 160.0f, 100.0f, -100.0f), 20},
    {aabbox3df(-200.0f, 0.0f, 0.0f, 250.0f, 100.0f, 400.0f), 20},
};
} // namespace

CSfxJumpSmokeParticle::CSfxJumpSmokeParticle() : ISfxParticle(8), m_Box(kTypes[0].Box)
{
    m_nLife = 25;
    m_nEmitFrames = 3;
    m_fSpeed = 0.33f;
    m_nMinRate = 10;
    m_nMaxRate = 10;
}

SSfxEmitterParam CSfxJumpSmokeParticle::RingEmitter(const aabbox3df& box, int minRate, int maxRate)
{
    SSfxEmitterParam e;
    e.Box = box;
    e.MinRate = minRate;
    e.MaxRate = maxRate;
    e.MinColor = e.MaxColor = irr::video::SColor(0, 255, 255, 255);
    e.MinLife = 500;
    e.MaxLife = 600;
    return e;
}

vector3df CSfxJumpSmokeParticle::RingPoint(int k, float a, float b)
{
    const vector3df ring[8] = {vector3df(a, 0, 0),  vector3df(b, 0, -b), vector3df(0, 0, -a), vector3df(-b, 0, -b),
                               vector3df(-a, 0, 0), vector3df(-b, 0, b), vector3df(0, 0, a),  vector3df(b, 0, b)};
    return ring[k & 7];
}

void CSfxJumpSmokeParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node = CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                                                                g_chSfxJumpSmokeParticleTextureName_land[k], 100, 100);
        SetBoxEmitter(node, RingEmitter(aabbox3df(-150.0f, 0.0f, 0.0f, 150.0f, 50.0f, -50.0f), m_nMinRate, m_nMaxRate));
        AddFadeOut(node, irr::video::SColor(0, 200, 200, 200), 1200);
        AddSize(node, 200.0f, 0.0f, 200, 600);
    }
}

void CSfxJumpSmokeParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            node->setEmitter(nullptr);
            SetBoxEmitter(node, RingEmitter(m_Box, m_nMinRate, m_nMaxRate));
        }
    ISfxParticle::Play(position, direction, hold);
}

void CSfxJumpSmokeParticle::SetPosition(const vector3df& position)
{
    const float a = m_nType == JUMPSMOKE_TYPE_2 ? 280.0f : 100.0f;
    const float b = m_nType == JUMPSMOKE_TYPE_2 ? 200.0f : 70.0f;
    for (int k = 0; k < m_nNodeCount; ++k)
        if (GetNode(k))
            GetNode(k)->setPosition(position + RingPoint(k, a, b));
}

void CSfxJumpSmokeParticle::SetDirection(const vector3df& /*direction*/)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        AimNode(k, RingPoint(k, 100.0f, 70.0f) + vector3df(0.0f, 1.0f, 0.0f));
}

void CSfxJumpSmokeParticle::SetType(int type)
{
    m_nType = type;
    if (type < JUMPSMOKE_TYPE_0 || type > JUMPSMOKE_TYPE_2)
        return;
    m_Box = kTypes[type].Box;
    m_nMinRate = m_nMaxRate = kTypes[type].Rate;
}

void CSfxJumpSmokeParticle::SetStrategy(int strategy)
{
    if (strategy != JUMPSMOKE_LAND && strategy != JUMPSMOKE_WATER)
        return;
    m_nStrategy = strategy;
    const char* const* table = strategy == JUMPSMOKE_LAND ? g_chSfxJumpSmokeParticleTextureName_land
                                                          : g_chSfxJumpSmokeParticleTextureName_water;
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            SetNodeTexture(node, table[k]);
            node->setParticleSize(irr::core::dimension2d<irr::f32>(100.0f, 100.0f));
        }
}
