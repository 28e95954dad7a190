// The demo's sounds of the hero for "sound.bar": footsteps walking and running on every ground, landings, the jump,
// the punches and their swings, the bounce attack, hurt and death, and the collectible jingle; each short, mono and
// of its own.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <vector>

namespace content
{

class CDemoHeroSounds
{
public:
    //! The sound files, named as the game's sound table asks for them.
    static std::vector<CDemoBundle::SEntry> getEntries(int sampleRate);
};

} // namespace content
