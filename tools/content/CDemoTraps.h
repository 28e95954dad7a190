// The traps of the demo bundle: the iron balls on their chain, the long and short spears with the short one's flash,
// the rotating shields and the fire dragon, as meshes in key colours of their own with the nodes and clips the game
// reads, the chain and trail textures, their sounds, and a stage that places every one of them.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoTraps
{
public:
    //! The stage (of no level) on level ground at GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 29;
    static constexpr int GROUND_Y = 0;
    //! The hero's start (x, z), looking along +z.
    static constexpr int HERO_AT[2] = {0, -1600};
    //! Actor ids, in the design's order.
    static constexpr int SWING_BALL_ID = 1;  //!< type 100 swinging from a pivot 800 above it, 45 degrees each way
    static constexpr int CIRCLE_BALL_ID = 2; //!< type 197 circling with radius 500, 3 degrees per 10 ms
    static constexpr int TIMED_SPEAR_ID = 3; //!< type 178 on its own cycle
    static constexpr int TRIG_SPEAR_ID = 4;  //!< type 180 waiting for the script
    static constexpr int SHORT_SPEAR_ID = 5; //!< type 192 up from the floor
    static constexpr int SHIELDS3_ID = 6;    //!< type 117 with three blades on a way-point chain
    static constexpr int SHIELD1_ID = 7;     //!< type 117 with one blade, turning on the spot
    static constexpr int DRAGON_ID = 8;      //!< type 260 flying its chain after the script's delay
    //! Places (x, y, z) and properties.
    static constexpr int SWING_BALL_AT[3] = {-1200, 300, 0};
    static constexpr int SWING_BALL[4] = {0, 800, 45, 0};
    static constexpr int CIRCLE_BALL_AT[3] = {1200, 300, 0};
    static constexpr int CIRCLE_BALL[4] = {1, 500, 3, 0};
    static constexpr int TIMED_SPEAR_AT[3] = {-1900, 100, 1000};
    static constexpr int TIMED_SPEAR[4] = {600, 1200, 40, 0};
    static constexpr int TRIG_SPEAR_AT[3] = {-400, -1900, 1400};
    static constexpr int TRIG_SPEAR[4] = {0, 0, 40, 1};
    static constexpr int SHORT_SPEAR_AT[3] = {600, -300, 1000};
    static constexpr int SHORT_SPEAR[4] = {1, 400, 800, 600};
    static constexpr int SHIELDS3_AT[3] = {-800, 0, 1800};
    static constexpr int SHIELDS3[4] = {1, 400, 20, 3};
    static constexpr int SHIELD1_AT[3] = {1400, 0, 1800};
    static constexpr int SHIELD1[4] = {0, 300, 0, 1};
    static constexpr int DRAGON_AT[3] = {1800, 800, 3200};
    static constexpr int DRAGON[1] = {150};
    //! The script's delay before the dragon flies (ms) and the triggered spear's opening (timer units).
    static constexpr int DRAGON_DELAY = 1500;
    static constexpr int TRIG_SPEAR_OPENING = 600;
    //! Way points (after the camera routes' 0 to 10): the shields' chain of two and the dragon's chain of three.
    static constexpr int SHIELD_CHAIN = 11;
    static constexpr int DRAGON_CHAIN = 13;
    //! The chain's texture: links in the key colour with dark gaps.
    static constexpr std::array<uint8_t, 3> CHAIN_KEY = {{230, 170, 40}};
    //! Clip lengths (ms): the shields' rest, start and turn; the dragon's six (rest, three unused, fly, breathe).
    static constexpr int SHIELD_CLIPS[3] = {600, 800, 400};
    static constexpr int DRAGON_CLIPS[6] = {1200, 500, 500, 500, 900, 1000};
    //! Where the shields' blade dummies sit in the model (distance from the hub, height).
    static constexpr float BLADE_REACH = 400.0f;
    static constexpr float BLADE_HEIGHT = 120.0f;

    static std::vector<uint8_t> buildBall(bool red);
    //! The long spear along its axis from the origin, 2000 long, its point at the far end.
    static std::vector<uint8_t> buildLongSpear(int axis, int sense);
    //! The short spear, its point at the origin and its shaft 900 down.
    static std::vector<uint8_t> buildShortSpear();
    //! The flash at a spear's point: a star that grows and fades in one clip.
    static std::vector<uint8_t> buildSpearFlash(bool down);
    //! The hub with one or three blades, "Dummy01" to "Dummy03" at the blade tips, and the three clips.
    static std::vector<uint8_t> buildShields(int blades);
    //! The dragon with its six clips.
    static std::vector<uint8_t> buildDragon();
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The shields' blue trail texture, for sfx.bar beside the other trails.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getEffects();
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage29/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
