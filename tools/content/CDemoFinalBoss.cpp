// The final boss's skinned model, its clips, its two textures and the fight's sounds.
#include "tools/content/CDemoFinalBoss.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/PoseCurve.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"

#include <cmath>

namespace content
{

namespace
{

using Turn = std::array<float, 4>;

// Joint indices of CDemoFinalBoss::joints().
enum EGooseJoint
{
    J_ROOT,
    J_SPINE,
    J_NECK,
    J_HEAD,
    J_L_WING,
    J_L_TIP,
    J_R_WING,
    J_R_TIP,
    J_TAIL,
    J_L_FOOT,
    J_R_FOOT,
    J_PELVIS,
    J_BODY,
    J_FACE,
    J_L_ARM,
    J_L_HAND,
    J_R_ARM,
    J_R_HAND,
    J_COUNT
};

constexpr int B_FEATHER = CDemoFinalBoss::BAND_FEATHER;
constexpr int B_BEAK = CDemoFinalBoss::BAND_BEAK;
constexpr int B_CLOAK = CDemoFinalBoss::BAND_CLOAK;
constexpr int B_BOSS_SKIN = CDemoFinalBoss::BAND_SKIN;

std::vector<CDemoRig::SPiece> goosePieces()
{
    std::vector<CDemoRig::SPiece> p = {
        // The goose: body, breast, long neck, head with its beak, the tail's fan.
        {J_ROOT, true, {{0, 300, -20}}, {{170, 140, 300}}, B_FEATHER},
        {J_SPINE, true, {{0, 330, 190}}, {{140, 130, 140}}, B_FEATHER},
        {J_NECK, true, {{0, 470, 300}}, {{55, 130, 55}}, B_FEATHER},
        {J_HEAD, true, {{0, 640, 345}}, {{70, 65, 95}}, B_FEATHER},
        {J_HEAD, false, {{0, 628, 470}}, {{26, 18, 60}}, B_BEAK},
        {J_TAIL, true, {{0, 350, -340}}, {{95, 40, 110}}, B_FEATHER},
        // The rider: saddle, hips and legs astride, body under a cloak, the face under a tall hood.
        {J_SPINE, false, {{0, 440, 0}}, {{125, 22, 115}}, B_BEAK},
        {J_PELVIS, true, {{0, 480, 0}}, {{95, 60, 75}}, B_CLOAK},
        {J_BODY, true, {{0, 610, 0}}, {{95, 120, 70}}, B_CLOAK},
        {J_BODY, false, {{0, 600, -85}}, {{115, 150, 14}}, B_CLOAK},
        {J_FACE, true, {{0, 765, 12}}, {{58, 68, 58}}, B_BOSS_SKIN},
        {J_FACE, false, {{0, 840, -5}}, {{75, 22, 75}}, B_CLOAK},
        {J_FACE, false, {{0, 900, -15}}, {{42, 45, 42}}, B_CLOAK},
        {J_FACE, false, {{0, 960, -25}}, {{18, 30, 18}}, B_CLOAK},
    };
    for (int side : {-1, 1})
    {
        const float s = static_cast<float>(side);
        const bool left = side < 0;
        p.push_back({J_HEAD, true, {{44 * s, 660, 395}}, {{13, 13, 10}}, B_CLOAK}); // the goose's eyes
        p.push_back({J_FACE, true, {{22 * s, 778, 62}}, {{10, 10, 8}}, B_BEAK});    // the rider's eyes
        // The wings: a broad inner part and a long outer one, both spread along x.
        p.push_back({left ? J_L_WING : J_R_WING, false, {{340 * s, 385, 0}}, {{190, 18, 120}}, B_FEATHER});
        p.push_back({left ? J_L_TIP : J_R_TIP, false, {{760 * s, 385, -20}}, {{220, 14, 95}}, B_FEATHER});
        p.push_back({left ? J_L_FOOT : J_R_FOOT, false, {{80 * s, 150, -30}}, {{40, 18, 70}}, B_BEAK});
        p.push_back({J_PELVIS, false, {{120 * s, 420, 40}}, {{34, 80, 40}}, B_CLOAK});
        p.push_back({left ? J_L_ARM : J_R_ARM, false, {{165 * s, 625, 25}}, {{75, 30, 30}}, B_CLOAK});
        p.push_back({left ? J_L_HAND : J_R_HAND, true, {{232 * s, 560, 60}}, {{36, 36, 36}}, B_BOSS_SKIN});
    }
    return p;
}

// ---- motion ----

//! The values a pose is made of (radians unless said).
enum EPoseValue
{
    PV_LIFT,  // the whole figure's rise (units)
    PV_PITCH, // the goose's front raised
    PV_ROLL,  // the goose rolled toward its right wing
    PV_WING,  // both wings raised
    PV_TIP,   // both wing tips raised further
    PV_NECK,  // the neck raised
    PV_HEAD,  // the head raised
    PV_TAIL,  // the tail raised
    PV_FEET,  // the feet swung back
    PV_LEAN,  // the rider leaning forward
    PV_TWIST, // the rider turned toward his left
    PV_NOD,   // the rider's head bowed
    PV_ARM_L, // the rider's left arm raised
    PV_ARM_R, // the rider's right arm raised
    PV_FWD_L, // the rider's left arm swung forward
    PV_FWD_R, // the rider's right arm swung forward
    PV_COUNT
};

using Pose = std::array<float, PV_COUNT>;

using SPoseKey = pose_curve::SKey<PV_COUNT>;
using pose_curve::aboutX;
using pose_curve::aboutY;
using pose_curve::aboutZ;
using pose_curve::with;

//! Gliding: wings spread level, the feet drawn back, the rider upright with his hands on the reins.
Pose gliding()
{
    Pose p{};
    p[PV_FEET] = 0.6f;
    p[PV_ARM_L] = p[PV_ARM_R] = -0.3f;
    p[PV_FWD_L] = p[PV_FWD_R] = 0.4f;
    return p;
}

//! Wing beats over a clip: down and up in turn, the body rising on the down stroke; the beat's depth and the
//! body's sway given.
std::vector<SPoseKey> flapping(const Pose& body, int beats, float depth, float sway)
{
    std::vector<SPoseKey> keys;
    for (int k = 0; k <= beats * 2; ++k)
    {
        const bool up = k % 2 == 0;
        keys.push_back({static_cast<float>(k) / static_cast<float>(beats * 2),
                        with(body, {{PV_WING, body[PV_WING] + (up ? depth : -depth)},
                                    {PV_TIP, body[PV_TIP] + (up ? 0.4f * depth : -0.5f * depth)},
                                    {PV_LIFT, body[PV_LIFT] + (up ? -25.0f : 25.0f)},
                                    {PV_ROLL, body[PV_ROLL] + ((k / 2) % 2 == 0 ? sway : -sway) * (up ? 0.0f : 1.0f)},
                                    {PV_NECK, body[PV_NECK] + (up ? 0.05f : -0.05f)}})});
    }
    return keys;
}

//! The keyed poses of clip n.
std::vector<SPoseKey> poseKeys(int n)
{
    const Pose glide = gliding();
    switch (n)
    {
    case 0: // flight: two strong beats
        return flapping(glide, 2, 0.55f, 0.06f);
    case 1: // slow flight: one deep beat
        return flapping(with(glide, {{PV_NECK, 0.1f}}), 1, 0.7f, 0.04f);
    case 2: // the egg throw: the right arm drawn back and flung forward, the goose beating once
    {
        const Pose back = with(glide, {{PV_ARM_R, 1.2f}, {PV_FWD_R, -0.7f}, {PV_TWIST, -0.35f}, {PV_WING, 0.5f}});
        const Pose flung = with(
            glide,
            {{PV_ARM_R, 0.3f}, {PV_FWD_R, 1.3f}, {PV_TWIST, 0.3f}, {PV_LEAN, 0.3f}, {PV_WING, -0.5f}, {PV_TIP, -0.2f}});
        return {{0, glide}, {0.4f, back}, {0.6f, flung}, {1, glide}};
    }
    case 3: // the magic ball and the summons: both arms raised, waving over the head, the wings spread and beating
    {
        const Pose raised = with(glide, {{PV_ARM_L, 1.5f},
                                         {PV_ARM_R, 1.5f},
                                         {PV_FWD_L, 0.0f},
                                         {PV_FWD_R, 0.0f},
                                         {PV_NOD, -0.3f},
                                         {PV_PITCH, 0.12f}});
        std::vector<SPoseKey> keys = flapping(raised, 2, 0.45f, 0.05f);
        keys[1].Values[PV_ARM_L] = keys[3].Values[PV_ARM_R] = 1.9f;
        keys[1].Values[PV_TWIST] = 0.2f;
        keys[3].Values[PV_TWIST] = -0.2f;
        return keys;
    }
    case 4: // locked by the chain: the goose tossing, short fast beats, the rider clinging
    {
        const Pose held = with(glide, {{PV_PITCH, 0.3f},
                                       {PV_LEAN, 0.5f},
                                       {PV_ARM_L, -0.6f},
                                       {PV_ARM_R, -0.6f},
                                       {PV_NECK, 0.4f},
                                       {PV_HEAD, 0.3f}});
        std::vector<SPoseKey> keys = flapping(held, 3, 0.6f, 0.2f);
        keys[2].Values[PV_NECK] = keys[4].Values[PV_NECK] = -0.2f;
        return keys;
    }
    case 5: // hurt: thrown back, the wings flung up, the rider's arms out
        return {{0, glide},
                {0.3f, with(glide, {{PV_PITCH, 0.45f},
                                    {PV_WING, 0.9f},
                                    {PV_TIP, 0.4f},
                                    {PV_LEAN, -0.5f},
                                    {PV_ARM_L, 0.8f},
                                    {PV_ARM_R, 0.8f},
                                    {PV_NOD, -0.4f},
                                    {PV_NECK, 0.5f},
                                    {PV_LIFT, 40.0f}})},
                {1, glide}};
    case 6: // dying: the goose rolls over and sinks, its wings drooping, the rider slumped forward
        return {{0, glide},
                {0.25f, with(glide, {{PV_PITCH, 0.4f}, {PV_WING, 0.8f}, {PV_NECK, 0.6f}, {PV_LEAN, -0.4f}})},
                {0.6f, with(glide, {{PV_PITCH, -0.2f},
                                    {PV_ROLL, 0.5f},
                                    {PV_WING, -0.7f},
                                    {PV_TIP, -0.5f},
                                    {PV_NECK, -0.6f},
                                    {PV_HEAD, -0.4f},
                                    {PV_LEAN, 0.8f},
                                    {PV_NOD, 0.6f},
                                    {PV_LIFT, -120.0f}})},
                {1, with(glide, {{PV_PITCH, -0.1f},
                                 {PV_ROLL, 0.6f},
                                 {PV_WING, -0.9f},
                                 {PV_TIP, -0.6f},
                                 {PV_NECK, -0.9f},
                                 {PV_HEAD, -0.5f},
                                 {PV_LEAN, 0.9f},
                                 {PV_NOD, 0.7f},
                                 {PV_ARM_L, -1.0f},
                                 {PV_ARM_R, -1.0f},
                                 {PV_FEET, 0.0f},
                                 {PV_LIFT, -200.0f}})}};
    case 17: // the feather throw: both arms swept out wide and forward
    {
        const Pose wide = with(glide, {{PV_ARM_L, 1.0f},
                                       {PV_ARM_R, 1.0f},
                                       {PV_FWD_L, -0.8f},
                                       {PV_FWD_R, -0.8f},
                                       {PV_LEAN, -0.2f},
                                       {PV_WING, 0.6f}});
        const Pose thrown = with(glide, {{PV_ARM_L, 0.2f},
                                         {PV_ARM_R, 0.2f},
                                         {PV_FWD_L, 1.2f},
                                         {PV_FWD_R, 1.2f},
                                         {PV_LEAN, 0.35f},
                                         {PV_WING, -0.5f}});
        return {{0, glide}, {0.45f, wide}, {0.65f, thrown}, {1, glide}};
    }
    case 18: // the cast: the right hand pointed ahead, the goose rearing
    {
        const Pose point = with(glide, {{PV_ARM_R, 0.6f},
                                        {PV_FWD_R, 1.4f},
                                        {PV_PITCH, 0.25f},
                                        {PV_NECK, 0.35f},
                                        {PV_WING, 0.7f},
                                        {PV_LEAN, 0.2f}});
        return {{0, glide}, {0.35f, point}, {0.7f, with(point, {{PV_WING, -0.4f}})}, {1, glide}};
    }
    case 19: // the big light: arms high, the wings spread wide in slow beats
        return flapping(with(glide, {{PV_ARM_L, 2.0f},
                                     {PV_ARM_R, 2.0f},
                                     {PV_FWD_L, 0.2f},
                                     {PV_FWD_R, 0.2f},
                                     {PV_NOD, -0.5f},
                                     {PV_PITCH, 0.15f},
                                     {PV_TIP, 0.2f}}),
                        1, 0.35f, 0.03f);
    default: // 7 to 16, spare: flight at a beat of its own
        return flapping(with(glide, {{PV_NECK, 0.02f * static_cast<float>(n - 7)}}), 1 + n % 2, 0.4f + 0.02f * n,
                        0.05f);
    }
}

//! The frame of a pose: every joint's local turn, the whole figure lifted.
CDemoRig::SFrame gooseFrame(const Pose& p)
{
    // About x a positive turn lifts +z toward +y; about y it swings +x toward +z; about z it lifts -x toward +y.
    std::vector<Turn> t(J_COUNT, Turn{{0, 0, 0, 1}});
    t[J_ROOT] = CDemoHeroPoses::then(aboutX(p[PV_PITCH]), aboutZ(p[PV_ROLL]));
    t[J_NECK] = aboutX(p[PV_NECK]);
    t[J_HEAD] = aboutX(p[PV_HEAD]);
    t[J_L_WING] = aboutZ(p[PV_WING]);
    t[J_R_WING] = aboutZ(-p[PV_WING]);
    t[J_L_TIP] = aboutZ(p[PV_TIP]);
    t[J_R_TIP] = aboutZ(-p[PV_TIP]);
    t[J_TAIL] = aboutX(-p[PV_TAIL]);
    t[J_L_FOOT] = t[J_R_FOOT] = aboutX(-p[PV_FEET]);
    t[J_PELVIS] = aboutX(-p[PV_LEAN]);
    t[J_BODY] = aboutY(p[PV_TWIST]);
    t[J_FACE] = aboutX(-p[PV_NOD]);
    t[J_L_ARM] = CDemoHeroPoses::then(aboutZ(p[PV_ARM_L]), aboutY(-p[PV_FWD_L]));
    t[J_R_ARM] = CDemoHeroPoses::then(aboutZ(-p[PV_ARM_R]), aboutY(p[PV_FWD_R]));
    return {t, {{0, p[PV_LIFT], 0}}};
}

//! A 32 x 32 texture in the bands of EBand, charred when burnt.
SPixelImage gooseImage(bool burnt)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const uint32_t band = y / 8, row = y % 8;
            // Feathers: rows of scallops, their lower rims a little grey.
            const bool rim = row == 3 || row == 7 || (row == 2 && ((x + (row / 4) * 2) % 4 == 0));
            uint32_t r = 0, g = 0, b = 0;
            switch (band)
            {
            case CDemoFinalBoss::BAND_FEATHER:
                r = rim ? 200 : 246, g = rim ? 204 : 244, b = rim ? 214 : 236;
                break;
            case CDemoFinalBoss::BAND_BEAK:
                r = 236, g = row == 7 ? 110 : 150, b = 30;
                break;
            case CDemoFinalBoss::BAND_CLOAK:
                // A deep violet cloak with a gold hem.
                r = row == 7 ? 214 : 92, g = row == 7 ? 170 : 34, b = row == 7 ? 52 : 128;
                break;
            default:
                r = 196, g = 214, b = 170;
                break;
            }
            if (burnt)
            {
                // Soot over everything, scorched darker in streaks, embers glowing here and there.
                const uint32_t soot = ((x * 7 + y * 3) % 5 == 0) ? 6 : 4;
                r = r / 14 + 18 * soot / 4, g = g / 16 + 14 * soot / 4, b = b / 16 + 12 * soot / 4;
                if ((x * 13 + y * 29) % 37 == 0)
                    r = 230, g = 96, b = 20;
            }
            image.at(x, y) = SPixelImage::argb(255, r, g, b);
        }
    return image;
}

std::vector<int16_t> riderVoice(double from, double to, double seconds, int rate, uint32_t seed)
{
    std::vector<int16_t> s = CSoundGenerator::sweep(from, to, seconds, rate, 0.5, 2.5);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(from * 2.0, to * 2.0, seconds, rate, 0.18, 2.5));
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(from * 5.0, seconds, rate, seed, 0.12, 2.0));
    return s;
}

//! A laugh: short falling cries, one after another.
std::vector<int16_t> riderLaugh(int count, int rate, uint32_t seed)
{
    std::vector<int16_t> s;
    for (int i = 0; i < count; ++i)
    {
        const std::vector<int16_t> ha =
            riderVoice(330.0 - 12.0 * i, 240.0 - 10.0 * i, 0.16, rate, seed + static_cast<uint32_t>(i));
        s.insert(s.end(), ha.begin(), ha.end());
        s.insert(s.end(), static_cast<size_t>(rate / 25), 0);
    }
    return s;
}

} // namespace

const std::vector<CDemoFinalBoss::SJoint>& CDemoFinalBoss::joints()
{
    static const std::vector<SJoint> list = {
        {"Bip01", -1, {{0, 300, 0}}},
        {"Bip01_Spine", J_ROOT, {{0, 330, 40}}},
        {"Bip01_Neck", J_SPINE, {{0, 380, 270}}},
        {"Bip01_Head", J_NECK, {{0, 600, 330}}},
        {"Bip01_L_Wing", J_SPINE, {{-150, 385, 40}}},
        {"Bip01_L_WingTip", J_L_WING, {{-540, 385, 0}}},
        {"Bip01_R_Wing", J_SPINE, {{150, 385, 40}}},
        {"Bip01_R_WingTip", J_R_WING, {{540, 385, 0}}},
        {"Bip01_Tail", J_ROOT, {{0, 320, -260}}},
        {"Bip01_L_Foot", J_ROOT, {{-80, 200, -50}}},
        {"Bip01_R_Foot", J_ROOT, {{80, 200, -50}}},
        {"Bip02_Pelvis", J_SPINE, {{0, 460, 0}}},
        {"Bip02_Spine", J_PELVIS, {{0, 540, 0}}},
        {"Bip02_Head", J_BODY, {{0, 720, 0}}},
        {"Bip02_L_UpperArm", J_BODY, {{-90, 665, 10}}},
        {"Bip02_L_Hand", J_L_ARM, {{-232, 560, 60}}},
        {"Bip02_R_UpperArm", J_BODY, {{90, 665, 10}}},
        {"Bip02_R_Hand", J_R_ARM, {{232, 560, 60}}},
    };
    return list;
}

int CDemoFinalBoss::clipLength(int clip)
{
    static const int lengths[CLIP_COUNT] = {1000, 1200, 800,  1200, 900,  600,  1500, 1000, 1100, 1000,
                                            1100, 1000, 1100, 1000, 1100, 1000, 1100, 900,  1000, 1400};
    return clip >= 0 && clip < CLIP_COUNT ? lengths[clip] : 0;
}

bool CDemoFinalBoss::loops(int clip)
{
    const std::vector<SPoseKey> keys = poseKeys(clip);
    return keys.front().Values == keys.back().Values;
}

std::vector<std::pair<int32_t, int32_t>> CDemoFinalBoss::layout()
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t start = 0;
    for (int clip = 0; clip < CLIP_COUNT; ++clip)
    {
        spans.push_back({start, start + clipLength(clip)});
        start += clipLength(clip) + 10;
    }
    return spans;
}

std::vector<uint8_t> CDemoFinalBoss::buildModel()
{
    const std::string name = "enemy_goose_anim";
    CBdaeWriter writer;
    // The mesh hangs under the material's node: a change of that material reaches it.
    CDemoRig::addSkinnedModel(writer, name, MATERIAL_NODE, std::string(TEXTURE_FILE).substr(7), joints(), goosePieces(),
                              CDemoRig::jointNodes(joints()));

    // Every clip on the one time line, one channel a joint through all of them.
    const std::vector<std::pair<int32_t, int32_t>> spans = layout();
    std::vector<CDemoRig::SMotion> motions;
    CBdaeAnimationWriter animation;
    for (int clip = 0; clip < CLIP_COUNT; ++clip)
    {
        const std::pair<int32_t, int32_t>& span = spans[static_cast<size_t>(clip)];
        motions.push_back({span.first, clipLength(clip), CDemoRig::keyed(poseKeys(clip), gooseFrame)});
        animation.Clips.push_back({"goose" + std::to_string(clip), span.first, span.second});
    }
    CDemoRig::addMotions(animation, joints(), motions);
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoFinalBoss::buildTexture(bool burnt)
{
    std::vector<uint8_t> bytes;
    CTgaWriter::write(gooseImage(burnt), STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoFinalBoss::getFiles()
{
    return {{MODEL_FILE, buildModel()}, {TEXTURE_FILE, buildTexture(false)}, {BURNT_TEXTURE_FILE, buildTexture(true)}};
}

std::vector<CDemoBundle::SEntry> CDemoFinalBoss::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples) {
        entries.push_back({"Sound/sfx/enemies/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)});
    };
    // The egg cracks: a sharp snap and a wet pop.
    std::vector<int16_t> crack = CSoundGenerator::burst(5200.0, 0.12, rate, 447u, 0.6, 9.0);
    CSoundGenerator::mixInto(crack, CSoundGenerator::sweep(500.0, 160.0, 0.25, rate, 0.35, 4.0));
    add("sfx_boss_egg_break", crack);
    // The dark ball rises: a low hum swelling upward with a shimmer.
    std::vector<int16_t> rock = CSoundGenerator::sweep(70.0, 260.0, 0.9, rate, 0.5, 0.8);
    CSoundGenerator::mixInto(rock, CSoundGenerator::sweep(1400.0, 2200.0, 0.9, rate, 0.12, 1.2));
    add("sfx_boss_purple_rock_appear", rock);
    // The throws: a whoosh, heavier for the egg, higher and airier for the feathers.
    add("sfx_boss_throw_egg", CSoundGenerator::burst(900.0, 0.3, rate, 450u, 0.55, 3.0));
    std::vector<int16_t> feather = CSoundGenerator::burst(3000.0, 0.35, rate, 451u, 0.4, 2.5);
    CSoundGenerator::mixInto(feather, CSoundGenerator::sweep(1800.0, 900.0, 0.35, rate, 0.1, 2.5));
    add("sfx_boss_throw_feather", feather);
    // One beat of the great wings: a low thump of air.
    add("sfx_boss_wing_flap", CSoundGenerator::burst(380.0, 0.22, rate, 452u, 0.6, 3.5));
    // The rider's cries of pain, a short yelp and a longer groan; his laughs, a long one and a short one.
    add("sfx_tarvek_injured1", riderVoice(420.0, 250.0, 0.4, rate, 453u));
    add("sfx_tarvek_injured2", riderVoice(300.0, 170.0, 0.7, rate, 454u));
    add("sfx_tarvek_laughlong-alt", riderLaugh(7, rate, 456u));
    add("sfx_tarvek_laughshort", riderLaugh(3, rate, 457u));
    // The fight's music: a minor march over a walking bass, looping.
    const std::vector<CSoundGenerator::SVoice> voices = {
        {"A4:2 C5:2 E5:2 A5:2 G5:3 F5:1 E5:4 D5:2 F5:2 A5:2 D5:2 E5:3 D5:1 C5:2 B4:2 "
         "A4:2 C5:2 E5:2 A5:2 B5:3 A5:1 G#5:4 A5:2 E5:2 C5:2 B4:2 A4:8",
         0.55, 0.0, 0, 0.85},
        {"A2:2 E3:2 A2:2 E3:2 A2:2 E3:2 A2:2 E3:2 D3:2 A3:2 D3:2 A3:2 E3:2 B3:2 E3:2 G#3:2 "
         "A2:2 E3:2 A2:2 E3:2 F3:2 C4:2 E3:2 B3:2 A2:2 E3:2 E3:2 G#3:2 A2:4 E3:4",
         0.5, -0.2, 1, 0.7},
        {"-:2 C4:2 -:2 C4:2 -:2 C4:2 -:2 B3:2 -:2 D4:2 -:2 D4:2 -:2 D4:2 -:2 B3:2 "
         "-:2 C4:2 -:2 C4:2 -:2 D4:2 -:2 B3:2 -:2 C4:2 -:2 B3:2 -:4 C4:4",
         0.3, 0.3, 2, 0.5},
    };
    entries.push_back({"Sound/music/m_true_love.wav",
                       CImaAdpcmEncoder::buildFile(CSoundGenerator::song(voices, 132.0, rate), 2, rate, 512)});
    return entries;
}

} // namespace content
