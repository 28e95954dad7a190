// The glow about a chest that waits to be lifted: the gift's glints, golden.
#pragma once

#include "game/sfx/CSfxBonusParticle.h"

class CSfxChestHaloParticle : public CSfxBonusParticle
{
public:
    void Load() override;
};
