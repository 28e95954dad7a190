// The hanging props' and small hazards' content of the demo bundle: the ring, the hanging lamp, the vine and the
// swinging leaves (whose 22 clips flex the blades by the swing's angle), the fire vent, the candlestick and the
// swinging flag (their "Dummy01" where the game sets their boxes), the second rope texture, the sounds of the hanging
// lamp, of the hero's grab, hang and swing and of the fire vent, and a stage that places them.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoDoors.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoSwingProps
{
public:
    //! The stage (of no level), on level ground at GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 36;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it, in the design's order, and their places (x, z) on the ground (the swing points hang 1000
    //! above theirs).
    static constexpr int RING_ID = 1;
    static constexpr int RING_AT[2] = {-1400, 200};
    static constexpr int LAMP_ID = 2;
    static constexpr int LAMP_AT[2] = {-1400, 1400};
    static constexpr int VINE_ID = 3;
    static constexpr int VINE_AT[2] = {-300, 1400};
    static constexpr int LEAVES_ID = 4;
    static constexpr int LEAVES_AT[2] = {800, 1400};
    static constexpr int VENT_ID = 5; //!< started by the stage's entry script, bursting over and over
    static constexpr int VENT_AT[2] = {1600, -1600};
    static constexpr int CANDLE_ID = 6;
    static constexpr int CANDLE_AT[2] = {1500, 300};
    static constexpr int FLAG_ID = 7;
    static constexpr int FLAG_AT[2] = {-1400, -900};
    //! The vent's start delay and pause unit (ms; it pauses three units between bursts).
    static constexpr int VENT_DELAY = 200;
    static constexpr int VENT_PAUSE_UNIT = 300;
    //! Where "Dummy01" rests in the candlestick's and the flag's models (y).
    static constexpr int CANDLE_DUMMY_Y = 550;
    static constexpr int FLAG_DUMMY_Y = 640;
    //! Clip lengths (ms): the candlestick's knock, the flag's knock, each of the leaves' flexes.
    static constexpr int CANDLE_KNOCK_MS = 400;
    static constexpr int FLAG_KNOCK_MS = 600;
    static constexpr int LEAVES_FLEX_MS = 300;
    //! The leaves' flex of clip k (degrees about x): 6 per band of the swing's angle, as the game picks the clip.
    static float leavesFlex(int clip);

    //! The models by file name, in their key colours.
    static const std::vector<CDemoDoors::SModel>& models();
    //! "Actors/rope2.tga": a twisted hemp rope in a key colour of its own, its strands slanting across the width so
    //! that the texture joins itself along the rope's length.
    static std::vector<uint8_t> buildRope2Texture();
    //! The models, their textures and the second rope texture, for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The lamp's three swing creaks (big, medium, small), the grab and release of a vine, the two hang and two swing
    //! breaths, and the vent's roar of fire.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage36/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
