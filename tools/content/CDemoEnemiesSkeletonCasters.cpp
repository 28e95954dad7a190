#include "tools/content/CDemoEnemiesSkeletonCasters.h"

#include "tools/content/CDemoEnemiesSkeletons.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

namespace content
{

namespace
{

using Kind = CDemoEnemyModels::SKind;
using Part = CDemoEnemyModels::SPart;

constexpr int kCasterKey = CDemoEnemyModels::BAND_KEY;
constexpr int kCasterDark = CDemoEnemyModels::BAND_DARK;
constexpr int kCasterDetail = CDemoEnemyModels::BAND_DETAIL;
// The joints the gear hangs on (CDemoActors::heroJoints).
constexpr int kCasterHead = 2;
constexpr int kCasterPelvis = 0;
constexpr int kCasterLeftForearm = 4;
constexpr int kCasterRightHand = 8;

//! The shield on the left forearm, its face forward: a round board with a rim, a boss and a skull's grin painted
//! dark on it; the fire leaves from before the boss.
constexpr float kShieldCentre[3] = {600.0f, 1550.0f, 110.0f};

//! The bare bones with what the kind carries.
std::vector<Part> bonesWith(const std::vector<Part>& gear)
{
    std::vector<Part> body = CDemoEnemiesSkeletons::bareBones();
    body.insert(body.end(), gear.begin(), gear.end());
    return body;
}

std::vector<Part> shield()
{
    const float x = kShieldCentre[0], y = kShieldCentre[1], z = kShieldCentre[2];
    return {{kCasterLeftForearm, true, {{x, y, z}}, {{190, 230, 28}}, kCasterDark},
            {kCasterLeftForearm, true, {{x, y, z + 8}}, {{160, 200, 26}}, kCasterKey},
            {kCasterLeftForearm, true, {{x, y, z + 40}}, {{55, 55, 30}}, kCasterKey},
            {kCasterLeftForearm, true, {{x - 60, y + 70, z + 30}}, {{30, 30, 10}}, kCasterDetail},
            {kCasterLeftForearm, true, {{x + 60, y + 70, z + 30}}, {{30, 30, 10}}, kCasterDetail},
            {kCasterLeftForearm, false, {{x, y - 90, z + 30}}, {{80, 12, 8}}, kCasterDetail}};
}

//! The mage's hood drawn up to a point, its robe to the shins, and its staff with a glowing orb in the right hand.
std::vector<Part> robeAndStaff()
{
    return {{kCasterHead, true, {{0, 1850, -30}}, {{180, 190, 185}}, kCasterDark},
            {kCasterHead, false, {{0, 2040, -60}}, {{70, 70, 70}}, kCasterDark},
            {kCasterHead, false, {{0, 2140, -90}}, {{30, 50, 30}}, kCasterKey},
            {kCasterPelvis, false, {{0, 640, 0}}, {{230, 360, 180}}, kCasterDark},
            {kCasterPelvis, false, {{0, 960, 0}}, {{190, 30, 150}}, kCasterKey},
            // Along the arm, before it: upright when the arm hangs, the orb over the shoulder.
            {kCasterRightHand, false, {{-450, 1550, 60}}, {{620, 22, 22}}, kCasterDark},
            {kCasterRightHand, true, {{200, 1550, 60}}, {{75, 75, 75}}, kCasterKey},
            {kCasterRightHand, true, {{200, 1550, 60}}, {{30, 110, 110}}, kCasterDetail}};
}

using P = CDemoEnemyModels::EPose;

Kind defender()
{
    Kind k;
    k.File = "Actors/skeleton_defender_anim.bdae";
    k.Texture = "Actors/skeleton_defender.tga";
    k.Key = {{235, 235, 200}};
    k.Plan = CDemoEnemyModels::EP_OWN;
    k.Scale = {{0.2f, 0.2f, 0.2f}};
    // Idle, a spare blow, the shield bash (a swing of the shield arm), walk, block, hurt, falling, lying, and the
    // breath: the fire leaves the shield's boss while the shield is held up before the chest.
    k.Clips = {{P::P_IDLE, 1600}, {P::P_SLAM, 900}, {P::P_HOOK, 900}, {P::P_WALK, 1000}, {P::P_RECOIL, 700},
               {P::P_HURT, 600},  {P::P_DIE, 1200}, {P::P_DIE, 1000}, {P::P_JAB, 1500}};
    k.Body = bonesWith(shield());
    const float x = kShieldCentre[0], y = kShieldCentre[1], z = kShieldCentre[2];
    k.Points = {{"dunpai", kCasterLeftForearm, {{x, y, z}}}, {"Dummy02", kCasterLeftForearm, {{x, y, z + 250}}}};
    return k;
}

Kind mage(const char* file, const char* texture, std::array<uint8_t, 3> key, float scale)
{
    Kind k;
    k.File = file;
    k.Texture = texture;
    k.Key = key;
    k.Plan = CDemoEnemyModels::EP_OWN;
    k.Scale = {{scale, scale, scale}};
    // Idle, the breath, the cast (both arms raised), walk, hurt, a spare look round, lying and falling.
    k.Clips = {{P::P_IDLE, 1600}, {P::P_STRETCH, 1200}, {P::P_CHEER, 1200}, {P::P_WALK, 1000},
               {P::P_HURT, 600},  {P::P_LOOK, 1400},    {P::P_DIE, 1000},   {P::P_DIE, 1200}};
    k.Body = bonesWith(robeAndStaff());
    return k;
}

} // namespace

const std::vector<CDemoEnemyModels::SKind>& CDemoEnemiesSkeletonCasters::kinds()
{
    static const std::vector<Kind> list = {
        defender(),
        mage("Actors/skeleton_witch_anim.bdae", "Actors/skeleton_witch.tga", {{200, 120, 255}}, 0.2f),
        mage("Actors/skeletonl_witch_anim.bdae", "Actors/skeletonl_witch.tga", {{120, 255, 255}}, 0.24f),
    };
    return list;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesSkeletonCasters::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const Kind& kind : kinds())
    {
        files.push_back({kind.File, CDemoEnemyModels::build(kind)});
        files.push_back({kind.Texture, CDemoEnemyModels::buildTexture(kind)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoEnemiesSkeletonCasters::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const char* name, const std::vector<int16_t>& samples)
    { entries.push_back({std::string("Sound/sfx/enemies/") + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // 387: a hollow moan rising as the fire is called up.
    std::vector<int16_t> call = CSoundGenerator::sweep(160.0, 420.0, 0.45, rate, 0.45, 2.0);
    CSoundGenerator::mixInto(call, CSoundGenerator::burst(1200.0, 0.45, rate, 387u, 0.2, 3.0));
    add("sfx_enemy_skeleton_2", call);
    // 391: the blow rings on the shield.
    std::vector<int16_t> clang = CSoundGenerator::sweep(1450.0, 1300.0, 0.35, rate, 0.4, 6.0);
    CSoundGenerator::mixInto(clang, CSoundGenerator::sweep(2170.0, 1950.0, 0.25, rate, 0.25, 8.0));
    CSoundGenerator::mixInto(clang, CSoundGenerator::burst(5000.0, 0.05, rate, 391u, 0.4, 8.0));
    add("sfx_enemy_skeleton_defense", clang);
    // 437: the roar of the breathed flames, long enough for the stream.
    std::vector<int16_t> roar = CSoundGenerator::burst(700.0, 1.5, rate, 437u, 0.5, 1.5);
    CSoundGenerator::mixInto(roar, CSoundGenerator::sweep(90.0, 60.0, 1.5, rate, 0.2, 1.5));
    add("sfx_enemy_skeleton_throw_fire", roar);
    return entries;
}

} // namespace content
