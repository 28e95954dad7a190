// The rodeo mini-game's models and music: the rider (the hero's skinned model with a clip table of its own: riding,
// leaning, coming back, falling off both ways and holding on), the rocking horse's top and its fixed base, and the
// rodeo tune.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMiniGameCowboy
{
public:
    static constexpr const char* RIDER_FILE = "Actors/garvo_anim.bdae";
    static constexpr const char* HORSE_TOP_FILE = "Actors/trojan_t.bdae";
    static constexpr const char* HORSE_BASE_FILE = "Actors/trojan_d.bdae";
    static constexpr const char* MUSIC_FILE = "Sound/music/m_carnival_rodeo.wav";
    //! The clip table runs to the highest clip the game plays; the numbers it does not play repeat the rest motion.
    static constexpr int CLIP_COUNT = 200;
    //! The top of the saddle in the horse top's space (the rider's node stands 150 up, its seat on the saddle).
    static constexpr float SADDLE_TOP = 152.0f;
    //! Key colours: the horse's white coat, its red saddle and the base's gold pivot.
    static constexpr std::array<uint8_t, 3> COAT = {{236, 232, 220}};
    static constexpr std::array<uint8_t, 3> SADDLE = {{196, 40, 40}};
    static constexpr std::array<uint8_t, 3> GOLD = {{226, 176, 48}};

    //! The clips the game plays, each with its length (ms) and whether it loops.
    struct SRiderClip
    {
        int Index;
        int32_t Length;
        bool Loops;
    };
    static const std::vector<SRiderClip>& riderClips();
    //! Where clip index lies on the time line (start, end in ms); the unplayed numbers give the rest motion's.
    static std::pair<int32_t, int32_t> clipRange(int index);

    static std::vector<uint8_t> buildRider();
    static std::vector<uint8_t> buildHorseTop();
    static std::vector<uint8_t> buildHorseBase();
    static std::vector<uint8_t> buildHorseTexture();
    //! The rodeo tune: a quick two-step over 16 bars, stereo, played once.
    static std::vector<int16_t> rodeoTune(int rate);
    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! Music 301 at rate.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
