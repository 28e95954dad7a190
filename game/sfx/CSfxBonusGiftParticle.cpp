#include "game/sfx/CSfxBonusGiftParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/EMaterialTypes.h"
#include "game/common/CRandom.h"

using irr::core::aabbox3df;
using irr::core::vector3df;
using irr::video::SColor;

// The flag-set draw picks from 2 to 4, so the table carries the two bonus colours beyond the blue as well.
const char* const CSfxBonusGiftParticle::s_TextureNames[TEXTURE_COUNT] = {
    "sfx/HP_effect_1.tga", "sfx/HP_effect_2.tga", "sfx/particle_bonus_blue.tga", "sfx/particle_bonus_yellow.tga",
    "sfx/particle_bonus_red.tga"};

void CSfxBonusGiftParticle::Load()
{
    if (!m_pGame)
        return;
    const SColor clear(0, 255, 255, 255);
    const SSfxEmitterParam e{aabbox3df(-20.0f, -70.0f, -10.0f, 20.0f, 30.0f, 10.0f),
                             vector3df(0.0f, 0.0f, 0.0f),
                             24,
                             26,
                             clear,
                             clear,
                             300,
                             350,
                             0};
    for (int k = 0; k < m_nNodeCount; ++k)
    {
        const int texture = m_nTextureFlag == 0 ? CRandom::Random(0, 1) : CRandom::Random(2, 4);
        irr::scene::IParticleSystemSceneNode* node =
            CreateNode(k, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL, s_TextureNames[texture], 200.0f, 200.0f);
        SetBoxEmitter(node, e);
        AddSize(node, 69.0f, 0.0f, 0, 400);
        AddSpin(node, 1000, 0.0f);
    }
}

void CSfxBonusGiftParticle::SetDirection(const vector3df& direction)
{
    ISfxParticle::SetDirection(direction * 0.3f);
}
