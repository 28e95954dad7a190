#include "game/sfx/CSfxCastleDoorParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/common/CRandom.h"

using irr::core::vector3df;

const char* const g_chSfxCastleDoorParticleTextureName[3] = {
    "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_2.tga"};

CSfxCastleDoorParticle::CSfxCastleDoorParticle() : ISfxParticle(2)
{
    m_nLife = 25;
    m_nEmitFrames = 3;
    m_fSpeed = 0.3f;
    m_nMinRate = 320;
    m_nMaxRate = 350;
}

void CSfxCastleDoorParticle::RebuildNode(int /*k*/, irr::scene::IParticleSystemSceneNode* node)
{
    SSfxEmitterParam e;
    e.Box = irr::core::aabbox3df(-700.0f, -100.0f, -200.0f, 700.0f, 100.0f, 200.0f);
    e.Direction.set(0.0f, -0.01f, 0.0f);
    e.MinRate = 320;
    e.MaxRate = 350;
    e.MinColor = e.MaxColor = irr::video::SColor(0, 255, 255, 255);
    e.MinLife = 1000;
    e.MaxLife = 1200;
    SetBoxEmitter(node, e);
    AddSize(node, 200.0f, 0.0f, 0, 400);
    AddSpin(node, 1000, 0.0f);
}

void CSfxCastleDoorParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
        RebuildNode(k, CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                                  g_chSfxCastleDoorParticleTextureName[CRandom::Random(0, 2)], 300.0f, 300.0f));
}

void CSfxCastleDoorParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    // A stop took the emitters and affectors away: they come back as Load made them.
    RestoreStoppedNodes();
    SetRates(m_nMinRate, m_nMaxRate);
    ISfxParticle::Play(position, direction, hold);
}

void CSfxCastleDoorParticle::SetPosition(const vector3df& position)
{
    ISfxParticle::SetPosition(position + vector3df(0.0f, -50.0f, 0.0f));
}

void CSfxCastleDoorParticle::SetDirection(const vector3df& direction)
{
    vector3df d = direction;
    d.normalize();
    AimNode(0, vector3df(d.X, d.Y + 0.2f, d.Z));
    AimNode(1, vector3df(-d.X, 0.2f - d.Y, -d.Z));
}
