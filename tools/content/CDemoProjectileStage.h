// The projectile stage of the demo bundle: level ground with a pit and a raised ledge, the hero at its south end
// looking north, a lava-stone vent in the pit, an oil-lamp thrower over the east wall whose fire runs along a path of
// five points, a goose turret on the ledge and an electric net strung between five danger signs; the start script
// switches the thrower, the vent and the net on.
#pragma once

#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoProjectileStage
{
public:
    //! The stage (of no level) and its ground: level at GROUND_Y over tiles 2..21 both ways (x and z -2000 to 2000).
    static constexpr int STAGE = 39;
    static constexpr int GROUND_Y = 0;
    //! The pit (tiles PIT_I0..I1 by PIT_J0..J1, x -1800 to -1000, z -600 to 200), PIT_FLOOR deep.
    static constexpr int PIT_I0 = 3;
    static constexpr int PIT_I1 = 6;
    static constexpr int PIT_J0 = 9;
    static constexpr int PIT_J1 = 12;
    static constexpr int PIT_FLOOR = -400;
    //! The ledge (tiles LEDGE_I0..I1 by LEDGE_J0..J1, x -1800 to -800, z 600 to 1400), LEDGE_HEIGHT high.
    static constexpr int LEDGE_I0 = 3;
    static constexpr int LEDGE_I1 = 7;
    static constexpr int LEDGE_J0 = 15;
    static constexpr int LEDGE_J1 = 18;
    static constexpr int LEDGE_HEIGHT = 300;

    //! Actor ids on it, in the design's order (an id is the record's place).
    static constexpr int HERO_AT[2] = {0, -1800};
    //! The lava-stone vent (type 190) on the pit's floor, its look-at point straight above it: properties launch
    //! speed (tenths of a unit a ms), gravity (ten-thousandths of a unit a ms squared), period (ms), size (%). The
    //! stones rise 1.6 ^ 2 / (2 x 0.0015) = 853 units, 453 above the pit's rim, and fall back in 2133 ms.
    static constexpr int VENT_ID = 1;
    static constexpr int VENT_AT[3] = {-1400, PIT_FLOOR, -200};
    static constexpr int VENT[4] = {16, 15, 2000, 100};
    //! The lamp thrower (type 86), just over the east wall's top, its period in fifteenths of a second (3 s); its
    //! lamps break on the first point of the fire's path, FIRE_CHAIN (way points FIRE_CHAIN .. + 4, linked in
    //! order; the second segment is 85 units long, the others over 400).
    static constexpr int THROWER_ID = 2;
    static constexpr int THROWER_AT[3] = {2300, 900, -500};
    static constexpr int THROWER_PERIOD = 45;
    static constexpr int FIRE_CHAIN = 11;
    static constexpr int FIRE_PATH[5][2] = {{1500, -300}, {1200, -600}, {1260, -660}, {900, -900}, {600, -1200}};
    //! The goose turret (type 170) on the ledge looking along +z, so that its fan of GOOSE_FAN shots leaves along
    //! +x, one shot every GOOSE_PERIOD fifteenths of a second (2 s). The hero's start lies 65 degrees off that line,
    //! beyond the 60 within which the fan turns toward him.
    static constexpr int GOOSE_ID = 3;
    static constexpr int GOOSE_AT[3] = {-1200, LEDGE_HEIGHT, 800};
    static constexpr int GOOSE_PERIOD = 30;
    static constexpr int GOOSE_FAN = 5;
    //! The electric net (type 259) at the middle of its five posts, way points NET_CHAIN .. + 4 linked round a ring
    //! of radius 450 about NET_AT, NET_Y above the ground (knee high to the hero); a danger sign (type 45) stands at
    //! each post (ids FIRST_SIGN_ID on).
    static constexpr int NET_ID = 4;
    static constexpr int NET_Y = 120;
    static constexpr int NET_AT[3] = {1400, NET_Y, 1500};
    static constexpr int NET_CHAIN = 16;
    static constexpr int NET_POSTS[5][2] = {{1400, 1950}, {972, 1639}, {1135, 1136}, {1665, 1136}, {1828, 1639}};
    static constexpr int FIRST_SIGN_ID = 5;
    static constexpr int SIGN_TYPE = 45;
    static constexpr int ACTOR_COUNT = FIRST_SIGN_ID + 5;

    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage39/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
