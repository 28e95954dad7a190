// The dancing mini-game's content: the dancing hero (the hero's skinned model with five clips of its own in one
// file), the instrument sounds, the jingle and the game's texts.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoHeroPoses.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoDancing
{
public:
    static constexpr const char* MODEL_FILE = "Actors/garvo_anim_dance.bdae";
    //! Clip 0 the idle bounce (loops), 1 to 4 the dances of the burp, the bray, the laugh and the fart.
    static constexpr int CLIP_COUNT = 5;
    //! Clip i's length in ms; the clips lie one after another on the time line, CLIP_GAP apart.
    static const int CLIP_MS[CLIP_COUNT];
    static constexpr int CLIP_GAP = 10;

    //! Where the game draws the dancer (at a fifth of his size, his origin's height) and the stage he dances on (the
    //! height of its floor, the stage model's y = 0): the model stands him that far above his own origin, so that
    //! his feet are on the floor and the whole of him shows above it.
    static constexpr float DANCER_SCALE = 0.2f;
    static constexpr float DANCER_Y = 50.0f;
    static constexpr float STAGE_FLOOR_Y = 250.0f;
    static constexpr float STANDS_ABOVE_ORIGIN = (STAGE_FLOOR_Y - DANCER_Y) / DANCER_SCALE;

    //! The pose of clip at t ms into it, standing on the ground at the model's origin.
    static CDemoHeroPoses::SPose poseOf(int clip, float t);
    //! The hero's scene with the five clips.
    static std::vector<uint8_t> buildModel();
    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The instrument sounds 313 to 318 and the jingle 300 at rate.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
    //! Id and UTF-8 text pairs of a language (0 English .. 7).
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
