// The sparkle of the hero's gift ring: the gift's glints, all in the colour its texture flag names.
#pragma once

#include "game/sfx/CSfxBonusParticle.h"

class CSfxBonusGiftParticle : public CSfxBonusParticle
{
public:
    //! The glints' colour: 0 blue, 1 yellow, 2 red; other flags keep the gift's random colours.
    void SetTextrueFlag(int flag) { m_nTextureFlag = flag; }
    void Load() override;

    int m_nTextureFlag = 0;
};
