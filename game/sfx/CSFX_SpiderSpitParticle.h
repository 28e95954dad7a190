// The dripping trail of a flying projectile (spider silk, witch light), in two looks chosen by the type.
#pragma once

#include "game/sfx/ISfxParticle.h"

class CSFX_SpiderSpitParticle : public ISfxParticle
{
public:
    static constexpr int NAME_SIZE = 128;

    CSFX_SpiderSpitParticle() : ISfxParticle(2) {}

    void Load() override;
    //! A new point emitter, fade-out and gravity on both nodes (replacing a former Play's), then the base's start.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    void Update() override {}

    //! Texture name of node index (0 or 1; other indices are ignored). A name that does not fit the 128
    //! characters with its terminator is refused with a log line.
    void SetTexture(const char* name, int index);

    char m_chTexture[2][NAME_SIZE] = {};
    //! 0 spider silk (additive, green), other values the witch light; written by the owner before Load.
    int m_nType = 0;
};
