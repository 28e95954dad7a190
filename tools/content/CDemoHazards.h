// The hazards of the demo bundle: the burning barrel that rolls along way points and the spiked log, as small meshes
// in key colours of their own with the clips the game plays, the barrel's rolling loop, and a stage that places them.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoHazards
{
public:
    //! The stage that places the hazards: level 6's third, after stage 10 and before stage 9.
    static constexpr int STAGE = 23;
    static constexpr int NEXT_STAGE = 9;
    //! Actor ids on it: the hopping barrel on its two legs, the sliding barrel that a trigger's script starts, and
    //! the spiked log looking along +z.
    static constexpr int HOP_BARREL_ID = 1;
    static constexpr int SLIDE_BARREL_ID = 2;
    static constexpr int SPIKE_ID = 3;
    //! The camera route north from the start's south edge: past the spike, east round the hop barrel's legs to the
    //! checkpoint (its third point), north through the slide's band and on to the end band across the north edge.
    static constexpr int ROUTE_POINTS = 5;
    static constexpr int ROUTE[ROUTE_POINTS][2] = {{0, -2000}, {0, -1000}, {800, -200}, {800, 1000}, {0, 1900}};
    static constexpr int CHECKPOINT = 2;
    //! The end band: z 1800 to 2000 all across the level ground.
    static constexpr int END_BAND[4] = {0, 1900, 2000, 100};
    //! Way points (after the route's): the hop barrel's chain of three, 1000 apart on level ground at height 0, and
    //! the slide barrel's chain of two, 2000 apart.
    static constexpr int HOP_CHAIN = ROUTE_POINTS;
    static constexpr int SLIDE_CHAIN = HOP_CHAIN + 3;
    //! The trigger whose entering starts the slide barrel: a band across z 600 to 1000, x 200 to 1800.
    static constexpr int SLIDE_TRIGGER = 0;
    //! The stage's level ground: a clearing of height 0 over x and z from -2000 to 2000.
    static constexpr int GROUND_Y = 0;
    //! The fire barrel's clip lengths (ms): burning in wait, rolling, bursting out, turning.
    static constexpr int FIRE_BARREL_CLIPS[4] = {1000, 800, 400, 300};

    //! 16 x 16 in a key colour: bands of a darker shade every fourth row (hoops, grain, planks), a darker rim.
    static std::vector<uint8_t> bandedTexture(const std::array<uint8_t, 3>& key);
    //! The rotation quaternion (x, y, z, w) of angle radians about the unit axis (x, y, z).
    static std::array<float, 4> turn(float x, float y, float z, double angle);
    //! "Actors/fire_barrel.bdae": a "barrel" node over the charred drum "body" and the flames "Plane07" (a material
    //! of their own), and the four clips.
    static std::vector<uint8_t> buildFireBarrel();
    //! "Actors/spike2.bdae": a log 1400 long across x with a row of spikes up to 180, no clip.
    static std::vector<uint8_t> buildSpike();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The rolling loop (363): one second that joins its start without a click.
    static std::vector<int16_t> rollLoop(int rate);
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    //! The stage's course: the route, its checkpoint and the end band into stage 9, no key.
    static CDemoLevelCourse::SCourse course();
    //! The stage's design: the hero, the two barrels, the spike, their way points, the trigger and its script.
    static std::vector<uint8_t> buildDesign();
    //! Adds the stage's files under "Stage/Stage23/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
