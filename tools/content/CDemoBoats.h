// The boats and the lotus leaf of the demo bundle: the boat (its hull under the node "Dummy01" that its clips bob and
// rock, so that the deck's box follows the drawn deck) and the leaf (a pad that sags, holds low and springs back),
// built of boxes in key colours of their own; the boarding and water sounds; and a stage with a rocking boat, a
// ferry on a bending route, a fixed boat and a leaf.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoBoats
{
public:
    //! The stage (of no level), on level ground at GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 38;
    static constexpr int GROUND_Y = 0;
    //! Actor ids, in the design's order, and places (x, z); all look north.
    static constexpr int ROCKING_ID = 1;
    static constexpr int FERRY_ID = 2;
    static constexpr int FIXED_ID = 3;
    static constexpr int LOTUS_ID = 4;
    static constexpr int ROCKING_AT[2] = {-1400, -400};
    static constexpr int FIXED_AT[2] = {1600, -900};
    static constexpr int LOTUS_AT[2] = {-1300, 1500};
    //! The ferry's route (after the camera routes' way points 0 to 10): north, then bending north-east; its speed
    //! (units per 500 ms).
    static constexpr int FERRY_CHAIN = 11;
    static constexpr int FERRY_ROUTE[3][2] = {{200, -700}, {200, 300}, {900, 1100}};
    static constexpr int FERRY_SPEED = 150;
    //! Clip lengths (ms): the boat's bob and rock, the leaf's idle, sag, hold and spring.
    static constexpr int BOAT_CLIPS[2] = {2000, 300};
    static constexpr int LOTUS_CLIPS[4] = {1600, 300, 800, 400};
    //! How far the rock sinks the deck at its lowest and leans it sideways.
    static constexpr float ROCK_DIP = 40.0f;
    static constexpr float ROCK_LEAN = 15.0f;
    //! How far the leaf sags under the hero.
    static constexpr float LOTUS_SAG = 60.0f;

    //! A boat's kind, its property 1.
    static constexpr int ROCKING_BOAT = 0;
    static constexpr int FERRY_BOAT = 1;
    static constexpr int FIXED_BOAT = 2;
    //! A boat's properties: (unused), kind, speed (the ferry's FERRY_SPEED, else none).
    static std::vector<int32_t> boatProperties(int kind);

    static std::vector<uint8_t> buildBoat();
    static std::vector<uint8_t> buildLotus();
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The two boarding splashes (352, 353) and the running water loop (374).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage38/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
