#include "game/sfx/CSfxBaleFireParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/common/CRandom.h"

using irr::core::vector3df;

namespace
{
// Node 0 is the big slow glow, nodes 1 to 6 the flames.
int MinRate(int k)
{
    return k == 0 ? 3 : 20;
}
int MaxRate(int k)
{
    return k == 0 ? 5 : 24;
}
} // namespace

CSfxBaleFireParticle::CSfxBaleFireParticle() : ISfxParticle(7)
{
    m_nLife = 40;
    m_nEmitFrames = 30;
    m_fSpeed = 0.6f;
    m_nMinRate = 10;
    m_nMaxRate = 10;
}

const irr::core::aabbox3df* CSfxBaleFireParticle::GetBoundingBox()
{
    const vector3df& p = m_vFirePos;
    m_HitBox = irr::core::aabbox3df(p.X - 250.0f, p.Y - 60.0f, p.Z - 250.0f, p.X + 250.0f, p.Y + 210.0f, p.Z + 250.0f);
    return &m_HitBox;
}

void CSfxBaleFireParticle::RebuildNode(int k, irr::scene::IParticleSystemSceneNode* node)
{
    SSfxEmitterParam e;
    e.Box = irr::core::aabbox3df(-150.0f, -10.0f, -150.0f, 150.0f, 10.0f, 150.0f);
    e.Direction.set(0.0f, -0.01f, 0.0f);
    e.MinRate = MinRate(k);
    e.MaxRate = MaxRate(k);
    e.MinColor = irr::video::SColor(255, 255, 79, 28);
    e.MaxColor = irr::video::SColor(255, 255, 255, 255);
    e.MinLife = 500;
    e.MaxLife = 800;
    e.MaxAngle = 20;
    SetBoxEmitter(node, e);
    AddFadeOut(node, irr::video::SColor(255, 0, 0, 0), 1000);
}

void CSfxBaleFireParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const float size = k == 0 ? 300.0f : static_cast<float>(CRandom::Random(150, 200));
        irr::scene::IParticleSystemSceneNode* node = CreateNode(
            k, irr::video::EMT_TRANSPARENT_ADD_COLOR, k == 0 ? "sfx/flare2.bmp" : "sfx/flare1.bmp", size, size);
        if (!node)
            continue;
        node->setRenderingLayer(999);
        RebuildNode(k, node);
    }
}

void CSfxBaleFireParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    // A pooled fire handed out again while burning was stopped: it gets its emitters back as Load made them.
    RestoreStoppedNodes();
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
            if (irr::scene::IParticleEmitter* emitter = node->getEmitter())
            {
                emitter->setMinParticlesPerSecond(static_cast<irr::u32>(MinRate(k)));
                emitter->setMaxParticlesPerSecond(static_cast<irr::u32>(MaxRate(k)));
            }
    ISfxParticle::Play(position, direction, hold);
    m_vFirePos = position;
}

void CSfxBaleFireParticle::Update()
{
    if (m_nOwnerDriven == 1)
        return;
    if (StepFrames())
        m_bStopped = true;
}

void CSfxBaleFireParticle::SetDirection(const vector3df& /*direction*/)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (GetNode(k) && GetNode(k)->getEmitter())
            GetNode(k)->getEmitter()->setDirection(vector3df(0.0f, m_fSpeed, 0.0f));
}
