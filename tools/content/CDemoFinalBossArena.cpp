// The final boss's arena: a level field with the goose's way points, the hero, the camera's route, the scripts of
// the goose's event keys, and the chain hints' text.
#include "tools/content/CDemoFinalBossArena.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <utility>

namespace content
{

namespace
{

//! A script line calling METHOD_ACTIVATE (method 0) of the placed actor id with arg.
_ExportDefine_Script_Line arenaActivate(int id, int arg)
{
    return CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, id, 0, 0, {arg});
}

} // namespace

std::vector<int> CDemoFinalBossArena::keyMethods(int key)
{
    switch (key)
    {
    case 8:  // the lock in phase 0: the hero is struck, two blows land (50 and 30), all are put back
    case 11: // the same in the later phases
        return {3, 4, 5, 0};
    case 9: // dead on the ground: switched off
        return {1};
    case 10: // landed at the last way point: the electric ring's marker
        return {2};
    default:
        return {};
    }
}

std::vector<std::pair<int, std::string>> CDemoFinalBossArena::getTexts(int language)
{
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese: two lines at most, which the hint box shows
    // whole. The Asian texts use only characters of the loading fonts, which draw the hint boxes.
    static const char* const hint[8] = {
        "Throw the chain at the goose!",
        "Lance la cha\xC3\xAEne sur l'oie !",
        "Wirf die Kette auf die Gans!",
        "Lancia la catena contro l'oca!",
        "\xC2\xA1Lanza la cadena a la oca!",
        // "Throw the chain at the goose and pull it down", "throw the chain and bring the goose down" (blanks between
        // its phrases, where its line may break), "throw the lock at him and pull him down".
        "\xEC\xB2\xB4\xEC\x9D\xB8\xEC\x9D\x84\x20\xEA\xB1\xB0\xEC\x9C\x84\xEC\x97\x90\xEA\xB2\x8C\x20\xEB\x82"
        "\xA0\xEB\xA0\xA4\x20\xEB\x81\x8C\xEC\x96\xB4\xEB\x82\xB4\xEB\xA6\xAC\xEC\x84\xB8\xEC\x9A\x94\x21",
        "\xE3\x81\x8F\xE3\x81\x95\xE3\x82\x8A\xE3\x82\x92\x20\xE3\x81\xAA\xE3\x81\x92\xE3\x81\xA6\xE3\x80\x81"
        "\x20\xE3\x82\xAC\xE3\x83\x81\xE3\x83\xA7\xE3\x82\xA6\xE3\x82\x92\x20\xE3\x81\x8A\xE3\x81\xA8\xE3\x81"
        "\x9B\x21",
        "\xE6\x8A\x8A\xE9\x94\x81\xE4\xB8\xA2\xE5\x90\x91\xE4\xBB\x96\xEF\xBC\x8C\xE6\x8A\x8A\xE4\xBB\x96\xE6"
        "\x8B\x89\xE4\xB8\x8B\xE6\x9D\xA5\xEF\xBC\x81",
    };
    const int l = language >= 0 && language < 8 ? language : 0;
    return {{HINT_TEXT_ID, hint[l]}};
}

SStageOptions CDemoFinalBossArena::getOptions()
{
    // The whole field is level: eggs, balls and the dragged goose find ground wherever they come down.
    return CDemoStage::levelField(TILES, TILE_SIZE, GROUND_Y, static_cast<uint32_t>(STAGE));
}

SDesignWayPoint CDemoFinalBossArena::bossPoint(int k)
{
    const int next = k + 1 < BOSS_POINTS ? BOSS_FIRST_POINT + k + 1 : -1;
    const std::string name = "goose_point" + std::to_string(k);
    return CDemoCameraRoutes::point(BOSS_FIRST_POINT + k, BOSS_CHAIN[k][0], GROUND_Y, BOSS_CHAIN[k][1], next,
                                    name.c_str());
}

std::vector<uint8_t> CDemoFinalBossArena::buildDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kFirstKey // keys 8 to 11 in order
    };

    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    SDesignActor hero = CDemoStage::placedActor(HERO_ID, 1, HERO_AT[0], HERO_AT[2]);
    hero.Record.Pos[1] = hero.Record.LookAt[1] = HERO_AT[1];
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000}; // as stage 0's hero
    actors.Actors.push_back(hero);
    // The goose looks toward the hero; it needs no waking: it starts its fight as the stage starts.
    SDesignActor boss = CDemoStage::placedActor(BOSS_ID, 205, BOSS_AT[0], BOSS_AT[2]);
    boss.Record.Pos[1] = boss.Record.LookAt[1] = BOSS_AT[1];
    boss.Record.LookAt[0] = HERO_AT[0];
    boss.Record.LookAt[2] = HERO_AT[2];
    boss.Record.WayPoint[0] = BOSS_FIRST_POINT;
    boss.Properties = {BOSS_HP};
    for (int key = 8; key <= 11; ++key)
        boss.Events.push_back({0, 0, kFirstKey + key - 8, key});
    actors.Actors.push_back(boss);

    // The camera's route runs along +z from behind the hero past the goose's last way point.
    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    const int routeZ[CAMERA_POINTS] = {-2400, 600, 3600};
    const char* const names[CAMERA_POINTS] = {"CameraStartWayPoint", "camera1", "camera2"};
    for (int k = 0; k < CAMERA_POINTS; ++k)
        points.WayPoints.push_back(
            CDemoCameraRoutes::point(k, 0, 300, routeZ[k], k + 1 < CAMERA_POINTS ? k + 1 : -1, names[k]));
    for (int k = 0; k < BOSS_POINTS; ++k)
        points.WayPoints.push_back(bossPoint(k));

    // Scripts: the entry marks play started; each key sets its variable and calls the goose's methods in order;
    // key 9 then starts the ending.
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {{kStart, {}}, {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}}};
    for (int key = 8; key <= 11; ++key)
    {
        std::vector<_ExportDefine_Script_Line> lines = {
            CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, KEY_VARIABLE_FIRST + key - 8, 2, {1})};
        for (int method : keyMethods(key))
            lines.push_back(arenaActivate(BOSS_ID, method));
        if (key == 9)
            lines.push_back(CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, ENDING_METHOD, 0, {}));
        scripts.Scripts.push_back({kFirstKey + key - 8, lines});
    }
    return CDesignFileWriter::write({actors, points, CDemoStage::applicationOf(kStart, kEntry0), scripts});
}

bool CDemoFinalBossArena::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
