// The enemies' sounds for "sound.bar": a voice, a swing or a blow for every sound id the enemy kinds play, each
// short, mono and of its own.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <vector>

namespace content
{

class CDemoEnemySounds
{
public:
    //! The sound files, named as the game's sound table asks for them.
    static std::vector<CDemoBundle::SEntry> getEntries(int sampleRate);
};

} // namespace content
