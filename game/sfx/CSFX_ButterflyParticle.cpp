#include "game/sfx/CSFX_ButterflyParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"

using irr::core::aabbox3df;
using irr::core::vector3df;
using irr::video::SColor;

const char* const g_chSFX_ButterflyParticleTextureName_land[4] = {
    "sfx/particle_catkins.bmp", "sfx/particle_catkins.bmp", "sfx/particle_bonus_blue.tga",
    "sfx/particle_bonus_blue.tga"};

namespace
{
struct SButterflyRow
{
    aabbox3df Box;
    vector3df Direction;
    int MinRate, MaxRate;
    SColor EvenColor, OddColor;
    int MinLife, MaxLife, MaxAngle;
    SColor FadeTo;
};

const SColor kWhite(255, 255, 255, 255);
const aabbox3df kSmall(-10.0f, -10.0f, -10.0f, 10.0f, 10.0f, 10.0f);
const SButterflyRow kRows[4] = {
    {kSmall, vector3df(0, 0.4f, 0), 5, 8, SColor(255, 0, 255, 255), kWhite, 500, 600, 400, SColor(0, 200, 200, 200)},
    {kSmall, vector3df(0, 0.4f, 0), 5, 8, kWhite, kWhite, 1000, 1500, 100, SColor(0, 200, 200, 200)},
    {kSmall, vector3df(0.6f, 0.6f, 0.6f), 100, 180, kWhite, kWhite, 250, 300, 100, SColor(0, 200, 200, 200)},
    {aabbox3df(-100.0f, 0.0f, -100.0f, 100.0f, 100.0f, 100.0f), vector3df(1.6f, 1.6f, 1.6f), 10, 30,
     SColor(255, 255, 0, 255), SColor(255, 255, 0, 255), 250, 300, 100, SColor(0, 0, 0, 255)},
};

const SButterflyRow& Row(int type)
{
    return kRows[type >= 0 && type <= 3 ? type : 0];
}
} // namespace

void CSFX_ButterflyParticle::Load()
{
    if (!m_pGame)
        return;
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const bool even = (k & 1) == 0;
        const float size = m_nType == 3 ? (even ? 100.0f : 50.0f) : (even ? 30.0f : 20.0f);
        const char* texture =
            m_nType == 1 || m_nType == 3 ? "sfx/particle_pobo.tga" : g_chSFX_ButterflyParticleTextureName_land[k];
        CreateNode(k, irr::video::EMT_TRANSPARENT_ADD_COLOR, texture, size, size);
    }
}

void CSFX_ButterflyParticle::Play(const vector3df& position, const vector3df& direction, bool hold)
{
    const SButterflyRow& row = Row(m_nType);
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        irr::scene::IParticleSystemSceneNode* node = GetNode(k);
        if (!node)
            continue;
        SSfxEmitterParam e;
        e.Box = row.Box;
        e.Direction = row.Direction;
        e.MinRate = row.MinRate;
        e.MaxRate = row.MaxRate;
        e.MinColor = e.MaxColor = (k & 1) == 0 ? row.EvenColor : row.OddColor;
        e.MinLife = row.MinLife;
        e.MaxLife = row.MaxLife;
        e.MaxAngle = row.MaxAngle;
        node->setEmitter(nullptr);
        SetBoxEmitter(node, e);
        // A replay replaces the former affectors instead of piling another gravity on them.
        node->removeAllAffectors();
        AddFadeOut(node, row.FadeTo, 500);
        AddGravity(node, vector3df(0.0f, -0.3f, 0.0f), 500);
    }
    ISfxParticle::Play(position, direction, hold);
}
