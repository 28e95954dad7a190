/*
 * Puts together the data of three skeleton kinds, a streak texture and two sounds. bareBones gives
 * the common list of parts, swordBones and rogueBones append their gear to it, and swordKind and
 * rogueKind join the result with clips, held and drawn blades and the blade path tables. kinds
 * builds that list once, and getFiles turns each entry into a model and a texture. The streak
 * takes its own way through buildStreak and getEffects, and getSounds mixes its waves from
 * generated sweeps and bursts. The getters need no order of calls, as what they share is constant
 * once built.
 */
#include "tools/content/CDemoEnemiesSkeletons.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"

#include "game/enemies/tables/SkeletonBladePaths.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace content
{

namespace
{

using Kinds = CDemoEnemyModels;
using Bone = CDemoEnemyModels::SPart;
using Bones = std::vector<Bone>;

constexpr int SKELETON_KEY = CDemoEnemyModels::BAND_KEY;
constexpr int SKELETON_DARK = CDemoEnemyModels::BAND_DARK;
// Used here for the eyes alone, which sets them apart from the key-coloured bones.
constexpr int WARM = CDemoEnemyModels::BAND_SKIN;

//! A bone of the left side and its twin on the right.
void pair(Bones& bones, int left, int right, bool ball, std::array<float, 3> c, std::array<float, 3> r, int band)
{
    // The twin differs in the sign of x and in its joint; the sizes r are the same. Passing one
    // joint twice, as for the eyes and horns, hangs both halves on that joint.
    bones.push_back({left, ball, c, r, band});
    bones.push_back({right, ball, {{-c[0], c[1], c[2]}}, r, band});
}


//! The sword skeleton: a crested helmet and a pauldron on the left shoulder; horns on its darker brother's helm.
Bones swordBones(bool horned)
{
    Bones b = CDemoEnemiesSkeletons::bareBones();
    b.push_back({2, true, {{0, 1900, 0}}, {{165, 95, 170}}, SKELETON_DARK});
    b.push_back({2, false, {{0, 2000, 0}}, {{18, 40, 150}}, SKELETON_KEY});
    b.push_back({3, true, {{330, 1600, 0}}, {{110, 70, 110}}, SKELETON_DARK});
    if (horned)
    {
        // Each horn is two boxes: one reaches outward from x 110 to 230 (170 ± 60), the other
        // stands at its end from y 1980 to 2100 (2040 ± 60).
        pair(b, 2, 2, false, {{170, 1960, 0}}, {{60, 18, 18}}, SKELETON_DARK);
        pair(b, 2, 2, false, {{230, 2040, 0}}, {{18, 60, 18}}, SKELETON_DARK);
    }
    return b;
}

//! The rogue: a hood behind the skull, a ragged cloak down its back and a belt.
Bones rogueBones()
{
    Bones b = CDemoEnemiesSkeletons::bareBones();
    // Set back to z -40, so the glowing face stays in front of the hood.
    b.push_back({2, true, {{0, 1860, -40}}, {{185, 190, 175}}, SKELETON_DARK});
    b.push_back({1, false, {{0, 1250, -110}}, {{190, 330, 12}}, SKELETON_DARK});
    b.push_back({0, false, {{0, 1060, 0}}, {{185, 25, 100}}, SKELETON_DARK});
    return b;
}

// The blades held in the right hand (hero's space, the hand at x -750), pointing forward, and the same blades in
// their attack boxes' own units (the boxes' scales stretch them to the held blades' size).
const Bones SWORD_HELD = {{8, false, {{-800, 1550, 90}}, {{18, 18, 80}}, SKELETON_DARK},
                          {8, false, {{-800, 1550, 180}}, {{22, 90, 16}}, SKELETON_DARK},
                          {8, false, {{-800, 1550, 700}}, {{8, 45, 500}}, SKELETON_KEY}};
// The three parts match SWORD_HELD one for one: grip, guard, blade. The ratio differs by axis, for
// the blade 500 / 16 = 31.25 along z but 45 / 4.5 = 10 along y, so a change to one list has to be
// carried to the other axis by axis.
const Bones SWORD_DRAWN = {{0, false, {{0, 0, -16.5f}}, {{5.0f, 1.8f, 2.7f}}, SKELETON_DARK},
                           {0, false, {{0, 0, -11.5f}}, {{3.0f, 9.0f, 0.55f}}, SKELETON_DARK},
                           {0, false, {{0, 0, 5.0f}}, {{2.2f, 4.5f, 16.0f}}, SKELETON_KEY}};
const Bones DAGGER_HELD = {{8, false, {{-800, 1550, 70}}, {{14, 14, 60}}, SKELETON_DARK},
                           {8, false, {{-800, 1550, 135}}, {{16, 50, 10}}, SKELETON_DARK},
                           {8, false, {{-800, 1550, 340}}, {{7, 35, 200}}, SKELETON_KEY}};
// Its blade runs from z -6 to 14 (4 ± 10), with the guard at -7 just behind it, the same order as
// in DAGGER_HELD.
const Bones DAGGER_DRAWN = {{0, false, {{0, 0, -11.0f}}, {{1.9f, 1.9f, 3.0f}}, SKELETON_DARK},
                            {0, false, {{0, 0, -7.0f}}, {{2.1f, 6.7f, 0.5f}}, SKELETON_DARK},
                            {0, false, {{0, 0, 4.0f}}, {{0.93f, 4.7f, 10.0f}}, SKELETON_KEY}};

//! The sword skeleton's clips: idle, the chop and the sweep (their blade frames), walk, hurt, a look round, lying,
//! run, the collapse, the wind-up crouch and the rush.
std::vector<Kinds::SClip> swordClips()
{
    // The order differs from the rogue's from clip 3 on: here lying is clip 6 and the collapse 8,
    // there the collapse is 6 and lying 7. An index taken from one kind does not carry over to the
    // other.
    return {{Kinds::P_IDLE, 1600},
            {Kinds::P_SLAM, 900, SWORDER_CHOP_FIRST_FRAME, SWORDER_CHOP_LAST_FRAME},
            {Kinds::P_HOOK, 900, SWORDER_SWEEP_FIRST_FRAME, SWORDER_SWEEP_LAST_FRAME},
            {Kinds::P_WALK, 1000},
            {Kinds::P_HURT, 600},
            {Kinds::P_LOOK, 1400},
            {Kinds::P_KNOCKED, 800},
            {Kinds::P_RUN, 600},
            {Kinds::P_DIE, 1200},
            {Kinds::P_CROUCH, 800},
            {Kinds::P_DASH, 1000}};
}

// Both sword skeletons come from here and differ in name, key colour and horns alone. The name
// yields both paths: "skeleton_sworder" gives "Actors/skeleton_sworder_anim.bdae" and
// "Actors/skeleton_sworder.tga".
Kinds::SKind swordKind(const std::string& name, std::array<uint8_t, 3> key, bool horned)
{
    Kinds::SKind kind{"Actors/" + name + "_anim.bdae", "", "Actors/" + name + ".tga", key, Kinds::EP_OWN,
                      {{0.2f, 0.2f, 0.2f}}, swordClips()};
    kind.WeaponNode = "blade";
    // The path, its key count, the corners and the strikes describe one blade and have to come
    // from the same set of tables; a count from the dagger's set would not fit the sword's arrays.
    kind.WeaponPath = g_SkeletonSwordPath;
    kind.WeaponPathKeys = g_SkeletonSwordPathKeys;
    kind.WeaponCorners = g_SkeletonSwordCorners;
    kind.WeaponSpans = g_SkeletonSwordStrikes;
    kind.WeaponSpanCount = g_SkeletonSwordStrikeCount;
    kind.Body = swordBones(horned);
    kind.Held = SWORD_HELD;
    kind.Drawn = SWORD_DRAWN;
    return kind;
}

// Filled like swordKind, but with the dagger's tables, the hooded body and nine clips, in which a
// run stands where the sword skeleton walks.
Kinds::SKind rogueKind()
{
    // Idle, the stab and the slash (their blade frames), dart, hurt, a look round, the collapse, lying, the leap
    // back.
    Kinds::SKind kind{"Actors/skeleton_rogue_anim.bdae",
                      "",
                      "Actors/skeleton_rogue.tga",
                      {{150, 235, 165}},
                      Kinds::EP_OWN,
                      {{0.2f, 0.2f, 0.2f}},
                      {{Kinds::P_IDLE, 1600},
                       {Kinds::P_JAB, 800, ROGUE_STAB_FIRST_FRAME, ROGUE_STAB_LAST_FRAME},
                       {Kinds::P_HOOK, 900, ROGUE_SLASH_FIRST_FRAME, ROGUE_SLASH_LAST_FRAME},
                       {Kinds::P_RUN, 600},
                       {Kinds::P_HURT, 600},
                       {Kinds::P_LOOK, 1400},
                       {Kinds::P_DIE, 1200},
                       {Kinds::P_KNOCKED, 800},
                       {Kinds::P_RECOIL, 600}}};
    kind.WeaponNode = "blade";
    kind.WeaponPath = g_SkeletonDaggerPath;
    kind.WeaponPathKeys = g_SkeletonDaggerPathKeys;
    kind.WeaponCorners = g_SkeletonDaggerCorners;
    kind.WeaponSpans = g_SkeletonDaggerStrikes;
    kind.WeaponSpanCount = g_SkeletonDaggerStrikeCount;
    kind.Body = rogueBones();
    kind.Held = DAGGER_HELD;
    kind.Drawn = DAGGER_DRAWN;
    return kind;
}

using Samples = std::vector<int16_t>;

//! part mixed into mix from seconds on, scaled by gain.
void mixAt(Samples& mix, const Samples& part, double seconds, int rate, double gain)
{
    // The start is cut down to a whole sample: 0.05 s at a rate of 22050 is 1102.5, so 1102. One
    // value per instant is assumed, which holds for mono, and seconds must not be negative.
    const size_t at = static_cast<size_t>(seconds * rate);
    // Grown with silence first, so that a part ending after the mix is kept whole and the loop
    // stays within bounds.
    if (mix.size() < at + part.size())
        mix.resize(at + part.size(), 0);
    for (size_t i = 0; i < part.size(); ++i)
    {
        // Summed as double and clamped before narrowing: 30000 + 10000 * 0.5 = 35000 is held at
        // 32767 instead of wrapping to a negative sample.
        const double v = mix[at + i] + part[i] * gain;
        mix[at + i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
}

} // namespace

// Returns a fresh list at each call, so callers may append gear freely. The body stands with its
// arms straight out to the sides at y 1550, and parts meet by their numbers: the thigh spans y 485
// to 945, the knee sits at 480 and the shin spans 65 to 475. Moving one part means moving its
// neighbours.
std::vector<CDemoEnemyModels::SPart> CDemoEnemiesSkeletons::bareBones()
{
    Bones b;
    b.push_back({2, true, {{0, 1820, 10}}, {{150, 165, 165}}, SKELETON_KEY});
    b.push_back({2, false, {{0, 1665, 70}}, {{95, 30, 80}}, SKELETON_KEY});
    pair(b, 2, 2, true, {{60, 1835, 150}}, {{38, 42, 22}}, WARM);
    b.push_back({1, false, {{0, 1600, 0}}, {{28, 50, 28}}, SKELETON_KEY});
    b.push_back({1, false, {{0, 1555, 20}}, {{290, 18, 22}}, SKELETON_KEY});
    b.push_back({1, false, {{0, 1260, -60}}, {{30, 300, 30}}, SKELETON_KEY});
    // Four ribs going down, each 70 lower and 12 narrower to a side: y 1480, 1410, 1340, 1270 with
    // half widths 170, 158, 146, 134.
    for (int i = 0; i < 4; ++i)
        b.push_back({1, false, {{0, 1480.0f - 70.0f * i, 10}}, {{170.0f - 12.0f * i, 16, 110}}, SKELETON_KEY});
    b.push_back({1, false, {{0, 1390, 120}}, {{22, 110, 12}}, SKELETON_KEY});
    b.push_back({0, false, {{0, 980, 0}}, {{175, 55, 90}}, SKELETON_KEY});
    pair(b, 3, 6, false, {{410, 1550, 0}}, {{110, 20, 20}}, SKELETON_KEY);
    pair(b, 4, 7, true, {{520, 1550, 0}}, {{32, 32, 32}}, SKELETON_DARK);
    pair(b, 4, 7, false, {{635, 1550, 0}}, {{110, 16, 16}}, SKELETON_KEY);
    pair(b, 5, 8, true, {{800, 1550, 0}}, {{60, 22, 45}}, SKELETON_KEY);
    pair(b, 9, 12, false, {{150, 715, 0}}, {{24, 230, 24}}, SKELETON_KEY);
    pair(b, 10, 13, true, {{150, 480, 0}}, {{38, 38, 38}}, SKELETON_DARK);
    pair(b, 10, 13, false, {{150, 270, 0}}, {{20, 205, 20}}, SKELETON_KEY);
    pair(b, 11, 14, false, {{150, 30, 50}}, {{55, 25, 105}}, SKELETON_KEY);
    return b;
}

// Built at the first call and kept, so the reference stays valid for later callers.
const std::vector<CDemoEnemyModels::SKind>& CDemoEnemiesSkeletons::kinds()
{
    static const std::vector<CDemoEnemyModels::SKind> list = {
        swordKind("skeleton_sworder", {{150, 190, 255}}, false),
        swordKind("skeletonl_sworder", {{255, 150, 130}}, true),
        rogueKind(),
    };
    return list;
}

SPixelImage CDemoEnemiesSkeletons::buildStreak()
{
    SPixelImage image(STREAK_LENGTH, STREAK_WIDTH);
    for (uint32_t x = 0; x < STREAK_LENGTH; ++x)
    {
        // Runs from 0 to exactly 1, so the last column is fully clear. The first is clear too: the
        // rise reaches its limit at x 3 (3 / 63 * 25 = 1.19, cut to 1), where the squared fall
        // leaves about 0.91.
        const float along = static_cast<float>(x) / static_cast<float>(STREAK_LENGTH - 1);
        // Sharp at the blade, thinning out to the tail.
        const float fade = std::min(1.0f, along * 25.0f) * (1.0f - along) * (1.0f - along);
        for (uint32_t y = 0; y < STREAK_WIDTH; ++y)
        {
            // Taken at pixel centres, from -0.97 at y 0 to 0.97 at y 31, which keeps both sides
            // alike.
            const float off = (static_cast<float>(y) + 0.5f) / static_cast<float>(STREAK_WIDTH) * 2.0f - 1.0f;
            const float body = std::max(0.0f, 1.0f - off * off);
            // Strongest on the middle line in spite of its name: 1 at off 0, about 0.32 at 0.25
            // and 0.01 at 0.5.
            const float edge = std::exp(-off * off * 18.0f);
            const float a = std::min(1.0f, body * fade);
            // White-blue along the middle, deep blue out to the sides.
            const float r = (40.0f + 190.0f * edge) * a, g = (90.0f + 150.0f * edge) * a, b = 255.0f * a;
            // No clamp is needed: with edge and a at most 1, red peaks at 230, green at 240 and
            // blue at 255. The colour already carries a, so clear pixels add nothing.
            image.at(x, y) = SPixelImage::argb(static_cast<uint32_t>(255.0f * a), static_cast<uint32_t>(r),
                                               static_cast<uint32_t>(g), static_cast<uint32_t>(b));
        }
    }
    return image;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesSkeletons::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // Two entries for each kind, six in all, named by the kind's own File and Texture.
    for (const CDemoEnemyModels::SKind& kind : kinds())
    {
        files.push_back({kind.File, CDemoEnemyModels::build(kind)});
        files.push_back({kind.Texture, CDemoEnemyModels::buildTexture(kind)});
    }
    return files;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesSkeletons::getEffects()
{
    std::vector<uint8_t> streak;
    CTgaWriter::write(buildStreak(), STgaOptions(), streak);
    return {{"sfx/blue_trace.tga", streak}};
}

std::vector<CDemoBundle::SEntry> CDemoEnemiesSkeletons::getSounds(int rate)
{
    // The bones falling apart: a dull thump, then dry knocks coming apart and dying away.
    Samples clatter = CSoundGenerator::sweep(160.0, 60.0, 0.25, rate, 0.5, 5.0);
    // Seconds from the start. The last knock begins long after the 0.25 s thump has ended, so
    // mixAt lengthens the clatter; the gain falls from 1.0 to 0.4 over the seven.
    const double knocks[] = {0.05, 0.12, 0.17, 0.26, 0.33, 0.45, 0.6};
    for (size_t i = 0; i < std::size(knocks); ++i)
        mixAt(clatter, CSoundGenerator::burst(3200.0 - 250.0 * i, 0.05, rate, 400u + static_cast<uint32_t>(i), 0.6, 9.0),
              knocks[i], rate, 1.0 - 0.1 * static_cast<double>(i));
    // The rush: air torn by the blade over a thin ring of steel.
    Samples swish = CSoundGenerator::burst(4500.0, 0.4, rate, 402u, 0.5, 3.0);
    CSoundGenerator::mixInto(swish, CSoundGenerator::sweep(2600.0, 2450.0, 0.5, rate, 0.12, 5.0));
    const std::string e = "Sound/sfx/enemies/";
    return {{e + "sfx_enemy_skeleton_dead.wav", CWavWriter::pcm16File(clatter, 1, rate)},
            {e + "sfx_enemy_skeleton_sword.wav", CWavWriter::pcm16File(swish, 1, rate)}};
}

} // namespace content
