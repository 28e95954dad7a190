// Catkins or leaves drifting over a wide patch round one point: two nodes with a texture name each, tinted by a
// colour variant when the colour mode is on; played once and left running, its owner shows and hides the nodes.
#pragma once

#include "game/sfx/ISfxParticle.h"

class CSFX_CatkinsParticle : public ISfxParticle
{
public:
    static constexpr int TEXTURE_NAME_SIZE = 128;

    CSFX_CatkinsParticle();

    void Load() override;
    //! Each node gets a new box emitter (the rates by the device's platform code, the start colour by the colour
    //! mode and variant) and, in place of a former Play's, a fade-out, a turn and a pull about the play position
    //! and a spin; then the base start.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Nothing: the catkins never end by themselves.
    void Update() override {}

    //! Copies the name into texture name 0 or 1 when it fits with its terminator (a longer one is refused with a log
    //! line); other indices change nothing.
    void SetTextureName(const char* name, int index);

    char m_chTextureName[2][TEXTURE_NAME_SIZE] = {};
    //! 0 white, 1 red, 2 amber (read only with the colour mode on).
    int m_nColourType = 0;
    bool m_bColourMode = false;
};
