#include "game/sfx/CSfxChestHaloParticle.h"

void CSfxChestHaloParticle::Load()
{
    CSfxBonusParticle::Load();
    for (int i = 0; i < m_nNodeCount; ++i)
        SetNodeTexture(GetNode(i), g_chSfxBonusParticleTextureName[1]);
}
