// The sparkle around a gift pickup: three nodes of soft coloured glints.
#pragma once

#include "game/sfx/ISfxParticle.h"

//! The three glint textures, one drawn at random for each node.
extern const char* const g_chSfxBonusParticleTextureName[3];

class CSfxBonusParticle : public ISfxParticle
{
public:
    CSfxBonusParticle() : ISfxParticle(3) {}

    void Load() override;
    void Unload() override { ISfxParticle::Unload(); }
    //! The emitters move at three tenths of the direction.
    void SetDirection(const irr::core::vector3df& direction) override;
};
