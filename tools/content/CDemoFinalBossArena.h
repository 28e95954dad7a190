// The final boss's arena of the demo bundle (stage 18; stage 27, where the fight would sit, holds the barrels): a
// wide field of level ground under a sky, the hero at its near end, the camera's route running ahead along +z, and
// the goose over a chain of eight way points, the last three the casters' points, the very last the one where it
// lands in its last phase. The goose's event keys run the scripted blows of the lock (keys 8 and 11), raise the
// electric ring (key 10) and switch it off at its death (key 9), which also starts the ending. Also the text of
// the chain's two hints in every language.
#pragma once

#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoFinalBossArena
{
public:
    static constexpr int STAGE = 18;
    //! Level ground at 0 over x and z -4800 to 4800 (32 tiles of 300 each way), walled round.
    static constexpr int GROUND_Y = 0;
    static constexpr int TILES = 32;
    static constexpr int TILE_SIZE = 300;

    //! Actor ids and places (x, y, z): the hero on the ground at the near end looking along +z, the goose in the
    //! air between him and its first way point.
    static constexpr int HERO_ID = 0;
    static constexpr int BOSS_ID = 1;
    static constexpr int HERO_AT[3] = {0, GROUND_Y + 50, -800};
    static constexpr int BOSS_AT[3] = {0, 700, 300};
    //! The goose's hit points (property 0): six eggs thrown back, or lock events' blows (80 each) and eggs.
    static constexpr int BOSS_HP = 600;

    //! Way points (ids are their places in the file): the camera's route of three along +z, then the goose's
    //! chain of eight, each linked to the next.
    static constexpr int CAMERA_POINTS = 3;
    static constexpr int BOSS_FIRST_POINT = CAMERA_POINTS;
    static constexpr int BOSS_POINTS = 8;
    //! The goose's way points (x, z), the ground under each: five to fly between ahead of the hero, then the
    //! points of casters 3, 2 and 1 (caster 1's, the last, where it lands under the electric ring).
    static constexpr int BOSS_CHAIN[BOSS_POINTS][2] = {{0, 600},    {-800, 1200},  {800, 1200},  {-600, 2000},
                                                       {600, 2000}, {-1000, 2800}, {1000, 2800}, {0, 3000}};

    //! The level variables the event keys set: key k sets variable k to 1 (8 to 11).
    static constexpr int KEY_VARIABLE_FIRST = 8;
    //! The goose's METHOD_ACTIVATE arguments each key's script calls, in order.
    static std::vector<int> keyMethods(int key);
    //! The application method that starts the ending (the credits over the stage), run after key 9's.
    static constexpr int ENDING_METHOD = 26;

    //! The text both chain hints (33 on the ground, 34 carried too long) show, by language (0 English .. 7), and
    //! its string id.
    static constexpr int HINT_TEXT_ID = 0x1000 + 22;
    static std::vector<std::pair<int, std::string>> getTexts(int language);

    static SStageOptions getOptions();
    static SDesignWayPoint bossPoint(int k);
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage18/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
