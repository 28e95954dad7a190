// The fairground stage all four mini-games stand on: a plank floor, a striped tent wall behind it between two gilded
// poles, a painted ring on the floor ("Plane02"), a line of pennants swaying in its clip 0 (looped), and the lights
// of the mini-game scene (an ambient fill and a light from the front and above). Its front faces +z; the floor is
// y = 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMiniGameStage
{
public:
    static constexpr const char* FILE = "Actors/stage_game.bdae";
    static constexpr const char* TEXTURE_FILE = "Actors/stage_game.tga";
    static constexpr int PENNANTS = 9;
    //! The pennants' clip: one sway back and forth.
    static constexpr int32_t CLIP_MS = 2000;
    //! The wall's front face (z), its height, the floor's reach towards the front.
    static constexpr float WALL_Z = -520.0f;
    static constexpr float WALL_HEIGHT = 1300.0f;
    static constexpr float FLOOR_FRONT = 900.0f;
    //! Key colours: the floor's planks, the tent's red stripe and the ring.
    static constexpr std::array<uint8_t, 3> PLANK = {{168, 112, 60}};
    static constexpr std::array<uint8_t, 3> TENT_RED = {{200, 36, 48}};
    static constexpr std::array<uint8_t, 3> RING = {{40, 150, 210}};

    //! The pennant's turn about x (radians) at t ms into the clip; i from 0 to PENNANTS - 1.
    static float pennantSway(int i, int32_t t);

    static std::vector<uint8_t> buildStage();
    static std::vector<uint8_t> buildTexture();
    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
