// The demo's menu and result sounds for "sound.bar": back, browse, pause, unpause, coin, and the lose and stage-clear
// jingles, each a short sequence of tones of its own.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <cstdint>
#include <vector>

namespace content
{

class CDemoMenuSounds
{
public:
    //! The sound files, named as the game's sound table asks for them.
    static std::vector<CDemoBundle::SEntry> getEntries(int sampleRate);

    //! Mono samples of notes played one after another, each a tone of the given frequency and length.
    static std::vector<int16_t> notes(const std::vector<double>& frequencies, double noteSeconds, int sampleRate);
};

} // namespace content
