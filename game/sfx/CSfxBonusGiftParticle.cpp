#include "game/sfx/CSfxBonusGiftParticle.h"

void CSfxBonusGiftParticle::Load()
{
    CSfxBonusParticle::Load();
    if (m_nTextureFlag < 0 || m_nTextureFlag > 2)
        return;
    for (int i = 0; i < m_nNodeCount; ++i)
        SetNodeTexture(GetNode(i), g_chSfxBonusParticleTextureName[m_nTextureFlag]);
}
