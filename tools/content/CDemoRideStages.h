// The ride stages of the demo bundle, one for each hero that rides rather than walks: the mule's (level type 116),
// the cart's (174) and the flying stage's (157, the hero on his broom). Each is a long field along +x whose middle
// band is level ground for the course (the mule's and the cart's whole field; the flying stage's outer rows are the
// generator's terraces and props), a camera route of its own down the band with a checkpoint, the ride's hero at the
// route's start looking along it, and an end band across the field that the ride runs into, which ends the stage.
// The mule's and the cart's courses bend left and back right after the checkpoint and weave coins along the route
// (the mule's also two breads); they are the only stages of levels 2 and 3, so the level's key lies on the route
// before the end. The flying stage flies straight past villagers beside the route and two bats on a ring above it
// for the apples, into the first stage of level 6.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoRideStages
{
public:
    //! The stages (the first of levels 2, 3 and 6) and their heroes' level types.
    static constexpr int MULE_STAGE = 3;
    static constexpr int CART_STAGE = 7;
    static constexpr int FLY_STAGE = 8;
    static constexpr int MULE_TYPE = 116;
    static constexpr int CART_TYPE = 174;
    static constexpr int FLY_TYPE = 157;

    //! The field: TILES_X by TILES_Z tiles of 200 (x -16000 to 16000, z -2400 to 2400); tile rows BAND_J0 to BAND_J1
    //! (z -1600 to 1600) are level ground at GROUND_Y, and all rows on the mule's and the cart's. A ride crosses it in
    //! some ten seconds.
    static constexpr int TILES_X = 160;
    static constexpr int TILES_Z = 24;
    static constexpr int BAND_J0 = CDemoLevelCourse::BAND_J0;
    static constexpr int BAND_J1 = CDemoLevelCourse::BAND_J1;
    static constexpr int GROUND_Y = CDemoLevelCourse::GROUND_Y;
    //! The flying stage's camera route: ROUTE_POINTS way points (ids 0 on, linked in order) at ROUTE_Y, straight
    //! along the band, the third named "CP1".
    static constexpr int ROUTE_POINTS = 6;
    static constexpr int ROUTE_Y = CDemoLevelCourse::ROUTE_Y;
    static constexpr int ROUTE[ROUTE_POINTS][2] = {
        {-15000, 0}, {-9000, 0}, {-3000, 0}, {3000, 0}, {9000, 0}, {15400, 0}};
    static constexpr int CHECKPOINT = 2;
    //! The mule's and the cart's course: straight to the checkpoint (the third point, "CP1"), then a bend to the left
    //! and back to the right, ending at the last point.
    static constexpr int COURSE_POINTS = 8;
    static constexpr int COURSE[COURSE_POINTS][2] = {{-15000, 0}, {-9000, 0}, {-3000, 0}, {1000, 0},
                                                     {3000, 900},  {6000, 900}, {8000, 0},  {12000, 0}};
    //! The end bands across the whole field, fence to fence (half sizes along x and z), so that a ride steered
    //! beside the course ends there too: the courses' at their last point, the flying stage's FLY_END_X, well before
    //! its route's end: the broom heads for the point 4000 ahead along the route, and within 4000 of the route's last
    //! point that point is gone.
    static constexpr int END_HALF[2] = {200, TILES_Z * CDemoLevelCourse::TILE / 2};
    static constexpr int FLY_END_X = 10000;
    //! The stage each ride's end leads into: the next level's first after the courses (the cart's course after the
    //! mule's, stage 4 after the cart's), level 6's next (stage 10) after the flying stage.
    static constexpr int MULE_NEXT = CART_STAGE;
    static constexpr int CART_NEXT = 4;
    static constexpr int FLY_NEXT = 10;
    //! Where the hero's record stands (id 0), looking along +x.
    static constexpr int HERO_AT[2] = {-14600, 0};
    //! The hero records' properties: hit points first; the mule's scale (%) and stomp damage, the cart's scale and
    //! stomp damage.
    static const std::vector<int32_t>& heroProperties(int stage);

    //! The coins (type 10) of the mule's and the cart's courses, ids FIRST_COIN on: COIN_COUNT of them COIN_STEP
    //! apart along x from COIN_X0, weaving COIN_WEAVE to each side of the course every four coins.
    static constexpr int COIN_TYPE = 10;
    static constexpr int FIRST_COIN = 1;
    static constexpr int COIN_COUNT = 16;
    static constexpr int COIN_X0 = -13000;
    static constexpr int COIN_STEP = 1500;
    static constexpr int COIN_WEAVE = 500;
    static constexpr int COIN_Y = 150;
    //! The mule's breads (type 172), after the coins, on the course.
    static constexpr int BREAD_TYPE = 172;
    static constexpr int FIRST_BREAD = FIRST_COIN + COIN_COUNT;
    static constexpr int BREAD_AT[2][2] = {{-7800, 0}, {4200, 900}};

    //! The flying stage's targets: melee villagers (type 26) beside the route facing it, then bats (177) on a ring
    //! of four way points (ids BAT_RING on) BAT_Y up over the route.
    static constexpr int VILLAGER_TYPE = 26;
    static constexpr int FIRST_VILLAGER = 1;
    static constexpr int VILLAGER_COUNT = 4;
    static constexpr int VILLAGER_AT[VILLAGER_COUNT][2] = {{-9000, 600}, {-3000, -600}, {3000, 600}, {9000, -600}};
    static constexpr int BAT_TYPE = 177;
    static constexpr int FIRST_BAT = FIRST_VILLAGER + VILLAGER_COUNT;
    static constexpr int BAT_COUNT = 2;
    static constexpr int BAT_RING = ROUTE_POINTS;
    static constexpr int BAT_Y = 900;
    static constexpr int BAT_POINTS[4][2] = {{-800, -600}, {800, -600}, {800, 600}, {-800, 600}};

    static SStageOptions getOptions(int stage);
    //! The course's z at x (on its legs; its ends' outside).
    static int courseZ(int x);
    //! The stage's course: its route and checkpoint, its end band and the stage that follows, and the key on the
    //! courses.
    static CDemoLevelCourse::SCourse course(int stage);
    //! The stage's actors: the hero first, then the coins and breads or the villagers and bats (the key is the
    //! course's, added after them).
    static std::vector<SDesignActor> actors(int stage);
    static std::vector<uint8_t> buildDesign(int stage);
    //! Adds the three stages' files under "Stage/Stage<n>/"; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
