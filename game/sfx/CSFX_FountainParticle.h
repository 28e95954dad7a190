// A jet of drops that rises along its direction and falls back: two nodes with a texture name each; played once and
// left running, its owner shows and hides the nodes.
#pragma once

#include "game/sfx/ISfxParticle.h"

class CSFX_FountainParticle : public ISfxParticle
{
public:
    static constexpr int TEXTURE_NAME_SIZE = 128;

    CSFX_FountainParticle();

    void Load() override;
    //! Each node gets a new point emitter and, in place of a former Play's, a gravity and a growth; the base start
    //! then aims the emitters along the direction given (its length is the jet's strength).
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Nothing: the fountain never ends by itself.
    void Update() override {}

    //! Copies the name into texture name 0 or 1 when it fits with its terminator (a longer one is refused with a log
    //! line); other indices change nothing.
    void SetTextureName(const char* name, int index);

    char m_chTextureName[2][TEXTURE_NAME_SIZE] = {};
};
