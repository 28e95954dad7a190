/*
 * Blows smoke outward from sixteen nodes on a circle of radius 600. Load creates the nodes bare;
 * Play gives them emitters and affectors and then starts the effect through the base class.
 * SetPosition and SetDirection share the same angle per node, so with an upward direction each jet
 * points straight away from the centre. Aiming works on emitters, so it has an effect only once
 * Play has created them.
 */
#include "game/sfx/CSfxShockSmokeParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/common/CRandom.h"

#include <cmath>

using irr::core::vector3df;

const char* const g_chSfxShcokSmokeParticleTextureName[2] = {"sfx/particle_footsmoke_2.tga",
                                                             "sfx/particle_footsmoke_1.tga"};

namespace
{
const double kPi = 3.14159265358979323846;

// Sixteen steps of pi / 8 close the full circle, so node 8 lies opposite node 0. A different node
// count needs a different step.
double Angle(int k)
{
    return static_cast<double>(k) * kPi / 8.0;
}
} // namespace

CSfxShockSmokeParticle::CSfxShockSmokeParticle() : ISfxParticle(16)
{
    m_nLife = FIXED_LIFE;
    m_nEmitFrames = 3;
    m_fSpeed = 0.33f;
    m_nMinRate = 20;
    m_nMaxRate = 20;
}

void CSfxShockSmokeParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
        CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL,
                   g_chSfxShcokSmokeParticleTextureName[CRandom::Random(0, 1)], 600.0f, 600.0f);
}

void CSfxShockSmokeParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    // Replaces the constructor's 0.33 and is not put back. SetDirection multiplies by this value,
    // so it is set before the base class starts the effect.
    m_fSpeed = 0.9f;
    SSfxEmitterParam e;
    e.Box = irr::core::aabbox3df(-200.0f, 100.0f, -200.0f, 200.0f, 130.0f, 200.0f);
    // A placeholder pointing up, which SetDirection overwrites when it aims the node.
    e.Direction.set(0.0f, 0.1f, 0.0f);
    e.MinRate = e.MaxRate = 12;
    e.MinColor = e.MaxColor = irr::video::SColor(255, 250, 250, 150);
    e.MinLife = 1500;
    e.MaxLife = 1600;
    e.MaxAngle = 50;
    for (int k = 0; k < m_nNodeCount; ++k)
        if (irr::scene::IParticleSystemSceneNode* node = GetNode(k))
        {
            // Emitter and affectors are cleared first; otherwise every replay would stack another
            // fade and another size affector on the node.
            node->setEmitter(nullptr);
            node->removeAllAffectors();
            SetBoxEmitter(node, e);
            AddFadeOut(node, irr::video::SColor(255, 0, 0, 0), 500);
            AddSize(node, 300.0f, 500.0f, 10, 800);
        }
    // Comes after the loop because SetDirection skips nodes that have no emitter yet.
    ISfxParticle::Play(position, direction, hold);
}

void CSfxShockSmokeParticle::SetPosition(const vector3df& position)
{
    for (int k = 0; k < m_nNodeCount; ++k)
        if (GetNode(k))
        {
            const double t = Angle(k);
            GetNode(k)->setPosition(position + vector3df(static_cast<float>(-600.0 * std::sin(t)), 100.0f,
                                                         static_cast<float>(600.0 * std::cos(t))));
        }
}

void CSfxShockSmokeParticle::SetDirection(const vector3df& direction)
{
    vector3df axis = direction;
    // The rotation below needs a unit axis. A zero direction stays zero, and every node then blows
    // along +z.
    axis.normalize();
    const float a = axis.X, b = axis.Y, c = axis.Z;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node = GetNode(k);
        if (!node || !node->getEmitter())
            continue;
        // The rotation is written with the sine and cosine of half the angle, as in a quaternion.
        // For axis (0, 1, 0) and node 4 the angle is pi / 2 and the result is (-1, 0, 0), matching
        // that node's offset of -600 in X.
        const float s = static_cast<float>(std::sin(Angle(k) / 2.0));
        const float t = static_cast<float>(std::cos(Angle(k) / 2.0));
        const vector3df turned(2 * s * s * a * c - 2 * s * t * b, 2 * s * s * b * c + 2 * s * t * a,
                               1 - 2 * s * s * (a * a + b * b));
        node->getEmitter()->setDirection(turned * m_fSpeed);
    }
}
