// The flying witch boss's model and arena.
#include "tools/content/CDemoWitchBoss.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

namespace content
{

const CDemoEnemyModels::SKind& CDemoWitchBoss::witch()
{
    using M = CDemoEnemyModels;
    // Drawn at scale 5 by the game: 0.165 x 5 makes her some 1900 tall, her body where blows reach her (600 to 1800
    // above her place) and her hands near 1500, where her casts leave.
    static const M::SKind kind = {MODEL_FILE,
                                  "",
                                  TEXTURE_FILE,
                                  {{160, 250, 200}},
                                  M::EP_BROOM,
                                  {{0.165f, 0.165f, 0.165f}},
                                  {{M::P_WALK, CLIP_MS[0]},
                                   {M::P_HURT, CLIP_MS[1]},
                                   {M::P_JAB, CLIP_MS[2]},
                                   {M::P_CHEER, CLIP_MS[3]},
                                   {M::P_SPIN, CLIP_MS[4]},
                                   {M::P_FLAIL, CLIP_MS[5]},
                                   {M::P_KNOCKED, CLIP_MS[6]},
                                   {M::P_DIE, CLIP_MS[7]}}};
    return kind;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoWitchBoss::getFiles()
{
    return {{MODEL_FILE, CDemoEnemyModels::build(witch())}, {TEXTURE_FILE, CDemoEnemyModels::buildTexture(witch())}};
}

SStageOptions CDemoWitchBoss::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<std::array<int, 3>> CDemoWitchBoss::netPosts(const int (&at)[2])
{
    return {{{at[0] - NET_HALF, NET_POST_Y, at[1] - NET_HALF}},
            {{at[0] + NET_HALF, NET_POST_Y, at[1] - NET_HALF}},
            {{at[0] + NET_HALF, NET_POST_Y, at[1] + NET_HALF}},
            {{at[0] - NET_HALF, NET_POST_Y, at[1] + NET_HALF}}};
}

std::vector<uint8_t> CDemoWitchBoss::buildDesign()
{
    std::vector<SDesignWayPoint> points;
    for (int k = 0; k < WITCH_POINTS; ++k)
    {
        // The last corner links back to the first: a loop has no end for her to fly away at.
        const int link = WITCH_FIRST_POINT + (k + 1) % WITCH_POINTS;
        const std::string name = "witch_" + std::to_string(k);
        points.push_back(CDemoCameraRoutes::point(WITCH_FIRST_POINT + k, WITCH_CHAIN[k][0], WITCH_CHAIN[k][1],
                                                  WITCH_CHAIN[k][2], link, name.c_str()));
    }
    const auto addNet = [&points](int first, const int(&at)[2], const char* name)
    {
        const std::vector<std::array<int, 3>> posts = netPosts(at);
        for (int k = 0; k < 4; ++k)
        {
            const std::string point = std::string(name) + "_" + std::to_string(k);
            points.push_back(CDemoCameraRoutes::point(first + k, posts[k][0], posts[k][1], posts[k][2],
                                                      k + 1 < 4 ? first + k + 1 : -1, point.c_str()));
        }
    };
    addNet(NET_A_FIRST_POINT, NET_A_AT, "net_a");
    addNet(NET_B_FIRST_POINT, NET_B_AT, "net_b");

    const int witchAt[2] = {WITCH_AT[0], WITCH_AT[2]};
    SDesignActor witchActor = CDemoPropStage::standing(
        WITCH_ID, 182, witchAt, GROUND_Y, {WITCH_HP, 0, 0, 0, 0, 0, WITCH_SPEED, WITCH_CAST_MS, WITCH_VARIANT, 0});
    witchActor.Record.Pos[1] = witchActor.Record.LookAt[1] = WITCH_AT[1];
    witchActor.Record.LookAt[2] = WITCH_AT[2] - 100;
    witchActor.Record.WayPoint[0] = WITCH_FIRST_POINT;
    witchActor.Events.push_back({0, 0, DEFEAT_SCRIPT, DEFEAT_KEY});
    SDesignActor netA = CDemoPropStage::standing(NET_A_ID, 259, NET_A_AT, GROUND_Y, {});
    netA.Record.WayPoint[0] = NET_A_FIRST_POINT;
    SDesignActor netB = CDemoPropStage::standing(NET_B_ID, 259, NET_B_AT, GROUND_Y, {});
    netB.Record.WayPoint[0] = NET_B_FIRST_POINT;
    // The camera's route runs along +z from behind the hero under her patrol and past the nets, so that a player
    // entering the arena faces the fight; it keeps the eleven points (ids 0 to 10) that her chain's ids follow.
    std::vector<SDesignWayPoint> route;
    for (int k = 0; k < ROUTE_POINTS; ++k)
    {
        const std::string name = k == 0 ? "CameraStartWayPoint" : "camera" + std::to_string(k);
        route.push_back(CDemoCameraRoutes::point(k, 0, GROUND_Y + 200, ROUTE_FIRST_Z + ROUTE_STEP * k,
                                                 k + 1 < ROUTE_POINTS ? k + 1 : -1, name.c_str()));
    }
    SDesignActor hero = CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y);
    hero.Record.LookAt[0] = HERO_AT[0];
    hero.Record.LookAt[2] = HERO_AT[1] + 100;
    // The entry wakes her: she takes off as play starts.
    return CDemoPropStage::designOnRoute(std::move(route), {hero, witchActor, netA, netB},
                                         {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, WITCH_ID, 0, 0, {1})},
                                         points, {}, {{DEFEAT_SCRIPT, {CDemoStage::stageEnd(NEXT_STAGE)}}});
}

bool CDemoWitchBoss::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
