// The demo stage 0 of the bundle: its collision world and background files under "Stage/Stage0/", built from one
// generated stage description.
#pragma once

#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"
#include "tools/content/CStageScenery.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoStage
{
public:
    //! The tile grid the demo's stages share: 24 x 24 tiles in four collision meshes, stage 0's seed.
    static SStageOptions baseOptions();
    //! An arena's field: tiles x tiles of tileSize in chunks of 16 tiles, level at groundY all over.
    static SStageOptions levelField(int tiles, int tileSize, int groundY, uint32_t seed);
    //! Stage 0's description: the shared grid with the ride's ledge, chasm and mesa.
    static SStageOptions getOptions();
    //! The stage's looks: its scenery in three segments, strips across x, so that the camera's route, which runs
    //! along the middle strip, keeps all three shown; all of them under the first light map.
    static CStageScenery getScenery(const SStageLayout& layout);
    //! The background scene: "segment0" to "segment2" with the ground, cliffs and props, "bgshadow", "AnimMgr" and
    //! the sparks.
    static std::vector<uint8_t> buildScene(const SStageLayout& layout);
    static std::vector<uint8_t> buildSkyBox();
    //! The sky box's half width: far outside the stage, well inside the play camera's far plane.
    static constexpr float SKY_HALF_SIDE = 8000.0f;
    //! The middle of the deadly pit two tiles ahead of the hero's start (x, z).
    static constexpr int DEADLY_PIT[2] = {1700, 1300};
    //! The coins' line: COIN_COUNT coins at x COIN_LINE_X from z COIN_LINE_Z on, COIN_STEP apart (ids 1 to 5, then
    //! 7 on, after the guard's 6).
    static constexpr int COIN_COUNT = 9;
    static constexpr int COIN_LINE_X = 1300;
    static constexpr int COIN_LINE_Z = 1650;
    static constexpr int COIN_STEP = 90;
    //! The forest cart (type 7) on the terrace at (CART_X, CART_Y, CART_Z) facing +z, its length along z, and the
    //! wood pile (type 8) at (WOOD_PILE_X, WOOD_PILE_Y, WOOD_PILE_Z) facing +x, its logs along x, in the stage's
    //! south-west corner along the fence, between the border and a rock step; each scatters its coins when broken.
    static constexpr int CART_ID = 11;
    static constexpr int CART_X = 2150;
    static constexpr int CART_Y = 130;
    static constexpr int CART_Z = 1450;
    static constexpr int CART_COINS = 3;
    static constexpr int WOOD_PILE_ID = 12;
    static constexpr int WOOD_PILE_X = -1850;
    static constexpr int WOOD_PILE_Z = -2250;
    static constexpr int WOOD_PILE_Y = 0;
    static constexpr int WOOD_PILE_COINS = 3;
    //! The bounce barrel (type 28) on the terrace by the east fence, left of the route to the checkpoint, its box
    //! (half height 300) standing on the terrace at 120: one coin a bounce, BARREL_COINS in all, then it breaks.
    static constexpr int BARREL_ID = 13;
    static constexpr int BARREL_X = 2200;
    static constexpr int BARREL_Y = 420;
    static constexpr int BARREL_Z = 620;
    static constexpr int BARREL_COINS = 3;
    //! The treasure chest (type 35) in the field's north-east, north of the cart, 440 short of the north fence:
    //! CHEST_COINS coins and the stage's gift. Here the camera looks along the route and a little south, so it stands
    //! north of a hero who holds the chest (from its west side); 440 leaves it room on the field's side of the fence.
    static constexpr int CHEST_ID = 14;
    static constexpr int CHEST_X = 2200;
    static constexpr int CHEST_Y = 0;
    static constexpr int CHEST_Z = 1960;
    static constexpr int CHEST_COINS = 5;
    //! The decorations' ids run from here on.
    static constexpr int FIRST_DECORATION_ID = 15;
    //! The ride behind the hero's start (-x): a level ledge at height 0 (tiles RIDE_LEDGE_I0..I1), a chasm
    //! RIDE_CHASM_FLOOR deep (tiles RIDE_CHASM_I0..I1 by RIDE_CHASM_J0..J1, 1800 wide along x) and beyond it a rock
    //! mesa RIDE_MESA_HEIGHT high (tiles RIDE_MESA_I0..I1 by RIDE_MESA_J0..J1), higher above every tile round it than
    //! any jump of the hero rises, so that only the platform (type 37, RIDE_PLATFORM_ID) takes him up: it waits with
    //! its deck flush with the ledge at RIDE_FROM and carries him along its chain (way points RIDE_CHAIN and
    //! RIDE_CHAIN + 1) to RIDE_TO, flush with the mesa's edge, where RIDE_COIN_COUNT coins lie (ids from
    //! RIDE_FIRST_COIN_ID). A box trigger (RIDE_PIT_TRIGGER) fills the chasm's lower part: the hero who falls dies.
    static constexpr int RIDE_LEDGE_I0 = 14;
    static constexpr int RIDE_LEDGE_I1 = 16;
    static constexpr int RIDE_CHASM_I0 = 5;
    static constexpr int RIDE_CHASM_I1 = 13;
    static constexpr int RIDE_CHASM_J0 = 15;
    static constexpr int RIDE_CHASM_J1 = 20;
    static constexpr int RIDE_CHASM_FLOOR = -600;
    static constexpr int RIDE_MESA_I0 = 2;
    static constexpr int RIDE_MESA_I1 = 4;
    static constexpr int RIDE_MESA_J0 = 16;
    static constexpr int RIDE_MESA_J1 = 19;
    static constexpr int RIDE_MESA_HEIGHT = 1100;
    static constexpr int RIDE_PLATFORM_ID = 22;
    static constexpr int RIDE_CHAIN = 12;
    static constexpr int RIDE_FROM[3] = {0, 0, 1200};
    static constexpr int RIDE_TO[3] = {-1000, RIDE_MESA_HEIGHT, 1200};
    //! The platform's speed (units an update at the 66.7 ms frame) and its waits at either end (1/30 s).
    static constexpr int RIDE_SPEED = 30;
    static constexpr int RIDE_WAITS[2] = {60, 90};
    static constexpr int RIDE_FIRST_COIN_ID = 23;
    static constexpr int RIDE_COIN_COUNT = 5;
    static constexpr int RIDE_PIT_TRIGGER = 2;
    //! The chasm's lava vent (type 190), the last record: on the chasm's floor 100 out from the mesa's foot, it throws
    //! a glowing stone straight up every CHASM_VENT period (properties launch speed in tenths of a unit a ms, gravity
    //! in ten-thousandths of a unit a ms squared, period in ms, size in %). A stone rises 1.6 ^ 2 / (2 x 0.0015) =
    //! 853 units, to 253 over the ledge, its box (half side 40 x 1.2 = 48) to 301; wherever the platform's box
    //! (400 to either side across, 600 deep under the deck) passes over that column its bottom is at least 390
    //! high (the ride climbs 1.1 a unit westward from the ledge), so no stone reaches the ride's path.
    static constexpr int CHASM_VENT_ID = 28;
    static constexpr int CHASM_VENT_AT[3] = {-1300, RIDE_CHASM_FLOOR, 900};
    static constexpr int CHASM_VENT[4] = {16, 15, 2500, 120};
    //! The design file: the hero (type 1) with three trigger events, the coins, a melee villager (26) in a group, the
    //! cart, the wood pile, the barrel, the chest, the decorations, the ride's platform and the mesa's coins, the
    //! chasm's lava vent, the camera routes and the platform's chain, three triggers (the objective's, the deadly pit's and the chasm's),
    //! strings and six scripts (start script with a timer, entry 0, trigger, timer, group, pit).
    static std::vector<uint8_t> buildDesign();
    //! A placed, active actor record at (x, 200, z) looking along +z, on no way point.
    static SDesignActor placedActor(int id, int type, int x, int z);
    //! How every demo stage ends, and how its level follows. A stage's end script runs stageEnd(next): the level
    //! script's deferred stage change, which opens the level's report and keeps next for after it. After the
    //! report's tap the play session loads next itself (the following stage of the same level), unless the hero holds
    //! the level's key: then play ends (exit 10), the level's mini-game plays and next starts in a new play session.
    //! So the last stage of a level places levelKey() where the hero passes before its end, and its stageEnd names
    //! the first stage of the next level; every other stage has no key and names the next stage of its level.
    static _ExportDefine_Script_Line stageEnd(int nextStage);
    //! The level's key (type 196) at (x, z), on the ground when placed with placeOnGround.
    static SDesignActor levelKey(int id, int x, int z);
    //! The application element: the script run at the stage's start (event 11) and at its entry 0 (event 12).
    static SDesignElement applicationOf(int startScript, int entryScript);
    //! Adds "Stage.PHY", "scene.bdae", "skybox.bdae", "Design.lev", the three light maps and the scenery's
    //! textures under "Stage/Stage0/" to zip; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
    //! The same files of a stage made as this one is, from options and its design, under "Stage/<folder>/".
    static bool addStageFiles(CZipWriter& zip, const std::string& folder, const SStageOptions& options,
                              const std::vector<uint8_t>& design, std::string* error = nullptr);
};

} // namespace content
