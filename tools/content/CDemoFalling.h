// The falling things and small decorations of the demo bundle: the dropping stone, the two birds, the felled trunk
// with its end nodes, the particle decorations' textures, the birds' take-off sound, and a stage that drops stones
// over a path among birds, smoke, catkins, leaves and a fountain, with a forest cart and a trunk in the way.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoFalling
{
public:
    //! The stage (a level's), its show on level ground at height GROUND_Y over x and z -2000 to 2000.
    static constexpr int STAGE = 26;
    static constexpr int GROUND_Y = 0;
    //! Actor ids on it, in the design's order (an id is the record's place).
    static constexpr int EMITTER_ID = 1;            //!< type 201 over the path, switched on by the entry script
    static constexpr int BOTTOMLESS_EMITTER_ID = 2; //!< type 201 with property 2 = 100, left off
    static constexpr int FOREST_BIRD_ID = 3;        //!< type 49
    static constexpr int SWAMP_BIRD_ID = 4;         //!< type 89
    static constexpr int SMOKE_ID = 5;              //!< type 94
    static constexpr int CATKINS_ID = 6;            //!< type 218
    static constexpr int LEAVES_ID = 7;             //!< type 222
    static constexpr int RED_CATKINS_ID = 8;        //!< type 224
    static constexpr int AMBER_CATKINS_ID = 9;      //!< type 256
    static constexpr int FOUNTAIN_ID = 10;          //!< type 238, strength 5, playing straight up
    static constexpr int CART_ID = 11;              //!< type 183
    static constexpr int TRUNK_ID = 12;             //!< type 39, felled by the trigger's script
    //! Places (x, y, z).
    static constexpr int EMITTER_AT[3] = {0, 2000, 0};
    static constexpr int BOTTOMLESS_EMITTER_AT[3] = {1600, 2000, 600};
    static constexpr int FOREST_BIRD_AT[3] = {-1400, 0, 0};
    static constexpr int SWAMP_BIRD_AT[3] = {-1400, 0, 1400};
    static constexpr int SMOKE_AT[3] = {1500, 0, 1500};
    static constexpr int CATKINS_AT[3] = {-600, 0, 1600};
    static constexpr int LEAVES_AT[3] = {-1600, 0, -1600};
    static constexpr int RED_CATKINS_AT[3] = {0, 0, 1600};
    static constexpr int AMBER_CATKINS_AT[3] = {600, 0, 1600};
    static constexpr int FOUNTAIN_AT[3] = {1500, 0, -1500};
    static constexpr int CART_AT[3] = {0, 0, -800};
    static constexpr int TRUNK_AT[3] = {-1200, 0, 800};
    //! The emitter's interval (ms) and the fountain's strength.
    static constexpr int EMITTER_INTERVAL = 2000;
    static constexpr int FOUNTAIN_STRENGTH = 5;
    //! The trigger that fells the trunk: a band across x -1800 to -600 and z 0 to 400.
    static constexpr int TRUNK_TRIGGER = 0;
    //! The clips (ms): the stone resting, landing, crumbling; the birds resting, taking off; the trunk standing,
    //! falling, lying.
    static constexpr int STONE_CLIPS[3] = {1000, 400, 500};
    static constexpr int BIRD_CLIPS[2] = {1200, 600};
    static constexpr int TRUNK_CLIPS[3] = {1500, 900, 1500};
    //! The trunk's length from its foot ("DummyTail") to its top ("DummyHead"), its pivot's height and its place
    //! across its fall from the actor's position (its fallen box lies there).
    static constexpr float TRUNK_LENGTH = 1600.0f;
    static constexpr float TRUNK_PIVOT_Y = 100.0f;
    static constexpr float TRUNK_PIVOT_Z = 150.0f;

    static std::vector<uint8_t> buildDropStone();
    //! A bird with its wings; swamp: the long-legged swamp bird.
    static std::vector<uint8_t> buildBird(bool swamp);
    static std::vector<uint8_t> buildTrunk();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The particle textures for sfx.bar, each a shape of its own: the catkins' tuft, a slim and a broad leaf, the
    //! golden drop.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getEffects();
    //! The birds' take-off (342): a flutter of wing beats and a few chirps.
    static std::vector<int16_t> takeOff(int rate);
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    //! Level 11's stage after the trolls: its course (CDemoPropStage's) runs from the hero's start west of the show
    //! past the falling stones to the end band, which leads to the light's stage. The end band's script follows the
    //! trunk's.
    static constexpr int NEXT_STAGE = 28;
    static constexpr int FELL_SCRIPT = 2;
    static constexpr int ROUTE_Z = -800;
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage26/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
