/*
 * Surrounds a point with eight dust nodes, each with its own fixed outward jet. Load creates the
 * nodes with emitters and affectors, and Play swaps in new emitters before handing over to the
 * base class. Placement borrows the jump smoke's ring, while the jets come from a separate table
 * under the same node index. A set play flag suspends the frame stepping.
 */
#include "game/sfx/CSfxRollSmokeParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/common/CRandom.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"

using irr::core::aabbox3df;
using irr::core::vector3df;

const char* const g_chSfxRollSmokeParticleTextureName[3] = {
    "sfx/particle_footsmoke_1.tga", "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_3.tga"};

namespace
{
// Indexed by node number, so the table must keep as many entries as the constructor asks nodes
// for. The 5 in Y lifts each jet slightly.
const vector3df kBlow[8] = {vector3df(100, 5, 0),   vector3df(70, 5, -70), vector3df(-30, 5, 100),
                            vector3df(-70, 5, -70), vector3df(-100, 5, 0), vector3df(-70, 5, 70),
                            vector3df(30, 5, 100),  vector3df(70, 5, 70)};
} // namespace

CSfxRollSmokeParticle::CSfxRollSmokeParticle() : ISfxParticle(8)
{
    m_nLife = 25;
    m_nEmitFrames = 5;
    m_fSpeed = 0.53f;
    // Both Load and Play build their emitters from these rates, so a change here reaches the two
    // of them.
    m_nMinRate = 12;
    m_nMaxRate = 12;
}

void CSfxRollSmokeParticle::Load()
{
    // Without a game no node is created, and the loops in Play and SetPosition then skip the empty
    // slots.
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node =
            CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                       g_chSfxRollSmokeParticleTextureName[CRandom::Random(0, 2)], 200.0f, 200.0f);
        SetBoxEmitter(node, CSfxJumpSmokeParticle::RingEmitter(aabbox3df(-150.0f, 0.0f, 0.0f, 150.0f, 50.0f, -50.0f),
                                                               m_nMinRate, m_nMaxRate));
        AddFadeOut(node, irr::video::SColor(0, 200, 200, 200), 1200);
        AddSize(node, 200.0f, 0.0f, 200, 600);
    }
}

void CSfxRollSmokeParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            node->setParticleSize(irr::core::dimension2d<irr::f32>(300.0f, 300.0f));
            // The old emitter is dropped before its replacement is set. Affectors are not added
            // again here, so replays do not pile them up.
            node->setEmitter(nullptr);
            SetBoxEmitter(node, CSfxJumpSmokeParticle::RingEmitter(aabbox3df(-80.0f, 0.0f, 0.0f, 80.0f, 50.0f, -50.0f),
                                                                   m_nMinRate, m_nMaxRate));
        }
    ISfxParticle::Play(position, direction, hold);
}

void CSfxRollSmokeParticle::Update()
{
    if (m_bPlayFlag)
        return;
    StepFrames();
}

void CSfxRollSmokeParticle::SetPosition(const vector3df& position)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (GetNode(k))
        {
            vector3df u = CSfxJumpSmokeParticle::RingPoint(k, 100.0f, 70.0f);
            // The diagonal points are slightly shorter than the axis points, about 99 against 100.
            // Normalising puts all eight on one circle: point 1, (70, 0, -70), becomes about (354,
            // 0, -354).
            u.normalize();
            GetNode(k)->setPosition(position + u * 500.0f);
        }
}

void CSfxRollSmokeParticle::SetDirection(const vector3df& /*direction*/)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        AimNode(k, kBlow[k]);
}
