// The companion hero's skinned model, its clip files, its texture and its sounds.
#include "tools/content/CDemoMule.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/PoseCurve.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using Turn = std::array<float, 4>;

// Joint indices of CDemoMule::joints().
enum EMuleJoint
{
    J_ROOT,
    J_NECK,
    J_HEAD,
    J_L_EAR,
    J_R_EAR,
    J_L_FRONT,
    J_R_FRONT,
    J_L_HIND,
    J_R_HIND,
    J_TAIL
};

// Texture bands, 8 rows each.
enum EMuleBand
{
    MB_COAT,
    MB_DARK,
    MB_PALE,
    MB_HOOF
};

//! The body's pieces in the model's space (nose towards -z, left at -x).
std::vector<CDemoRig::SPiece> mulePieces()
{
    std::vector<CDemoRig::SPiece> p = {
        {J_ROOT, true, {{0, 760, 0}}, {{190, 190, 470}}, MB_COAT},
        {J_ROOT, true, {{0, 690, 0}}, {{150, 120, 380}}, MB_PALE}, // the belly
        {J_NECK, false, {{0, 960, -470}}, {{75, 190, 90}}, MB_COAT},
        {J_NECK, false, {{0, 1010, -400}}, {{22, 170, 60}}, MB_DARK}, // the mane
        {J_HEAD, true, {{0, 1130, -700}}, {{95, 105, 190}}, MB_COAT},
        {J_HEAD, false, {{0, 1070, -880}}, {{75, 65, 60}}, MB_PALE}, // the muzzle
        {J_L_EAR, false, {{-55, 1320, -640}}, {{22, 110, 18}}, MB_DARK},
        {J_R_EAR, false, {{55, 1320, -640}}, {{22, 110, 18}}, MB_DARK},
        {J_TAIL, false, {{0, 640, 560}}, {{24, 170, 24}}, MB_DARK},
        {J_TAIL, true, {{0, 470, 580}}, {{45, 60, 45}}, MB_DARK},
    };
    const int legs[4] = {J_L_FRONT, J_R_FRONT, J_L_HIND, J_R_HIND};
    for (int leg : legs)
    {
        const float x = leg == J_L_FRONT || leg == J_L_HIND ? -130.0f : 130.0f;
        const float z = leg == J_L_FRONT || leg == J_R_FRONT ? -360.0f : 360.0f;
        p.push_back({leg, false, {{x, 340, z}}, {{50, 320, 55}}, MB_COAT});
        p.push_back({leg, false, {{x, 30, z - 10}}, {{62, 30, 70}}, MB_HOOF});
    }
    return p;
}

// ---- motion ----

//! The values a pose is made of (radians unless said).
enum EPoseValue
{
    PV_LIFT,   // the body's rise (units)
    PV_PITCH,  // the body's nose raised
    PV_ROLL,   // the body rolled onto its right side
    PV_NECK,   // the neck raised
    PV_HEAD,   // the head raised
    PV_EARS,   // the ears laid back
    PV_FL,     // the legs swung forward: left front, right front, left hind, right hind
    PV_FR,
    PV_HL,
    PV_HR,
    PV_TAIL,   // the tail swung to the right
    PV_COUNT
};

using Pose = std::array<float, PV_COUNT>;
using SPoseKey = pose_curve::SKey<PV_COUNT>;
using pose_curve::aboutX;
using pose_curve::aboutY;
using pose_curve::aboutZ;
using pose_curve::with;

//! A gallop of one stride: the legs in pairs half a stride apart, the body rising twice.
std::vector<SPoseKey> gallop(const Pose& stand)
{
    std::vector<SPoseKey> keys;
    for (int k = 0; k <= 8; ++k)
    {
        const float a = 2.0f * kPi * static_cast<float>(k) / 8.0f;
        const float s = std::sin(a), c = std::cos(a);
        keys.push_back({static_cast<float>(k) / 8.0f,
                        with(stand, {{PV_FL, 0.6f * s},
                                     {PV_FR, 0.6f * std::sin(a + 0.6f)},
                                     {PV_HL, -0.55f * s},
                                     {PV_HR, -0.55f * std::sin(a + 0.6f)},
                                     {PV_LIFT, 30.0f * std::fabs(c)},
                                     {PV_PITCH, 0.06f * c},
                                     {PV_NECK, -0.1f * s},
                                     {PV_TAIL, 0.15f * c}})});
    }
    return keys;
}

//! The keyed poses of entry n.
std::vector<SPoseKey> poseKeys(int n)
{
    const Pose stand{};
    const Pose tucked = with(stand, {{PV_FL, 1.1f}, {PV_FR, 1.0f}, {PV_HL, -0.9f}, {PV_HR, -0.8f}, {PV_LIFT, 40.0f}});
    const Pose crouch =
        with(stand, {{PV_HL, 0.9f}, {PV_HR, 0.9f}, {PV_FL, -0.3f}, {PV_FR, -0.3f}, {PV_LIFT, -160.0f},
                     {PV_PITCH, 0.3f}, {PV_EARS, 0.5f}});
    switch (n)
    {
    case 0: // idle: breathing, the tail swishing
        return {{0, stand}, {0.5f, with(stand, {{PV_LIFT, -10.0f}, {PV_TAIL, 0.25f}, {PV_NECK, 0.05f}})}, {1, stand}};
    case 1: // grazing: the head down to the ground and up again
        return {{0, stand},
                {0.3f, with(stand, {{PV_NECK, -0.9f}, {PV_HEAD, -0.3f}, {PV_PITCH, -0.05f}})},
                {0.7f, with(stand, {{PV_NECK, -0.85f}, {PV_HEAD, -0.2f}, {PV_EARS, 0.3f}})},
                {1, stand}};
    case 2: // shaking the head, ears flicking
        return {{0, stand},
                {0.2f, with(stand, {{PV_HEAD, 0.3f}, {PV_EARS, 0.6f}})},
                {0.4f, with(stand, {{PV_HEAD, -0.2f}, {PV_EARS, -0.2f}, {PV_TAIL, -0.4f}})},
                {0.6f, with(stand, {{PV_HEAD, 0.3f}, {PV_EARS, 0.6f}, {PV_TAIL, 0.4f}})},
                {1, stand}};
    case 4: // the gallop
        return gallop(stand);
    case 11: // take-off: crouch on the hind legs, then spring up with the front legs reaching
        return {{0, stand},
                {0.3f, with(crouch, {{PV_PITCH, 0.2f}})},
                {0.7f, with(stand, {{PV_PITCH, 0.35f}, {PV_FL, 1.0f}, {PV_FR, 0.9f}, {PV_HL, -0.7f},
                                    {PV_HR, -0.7f}, {PV_LIFT, 60.0f}})},
                {1, tucked}};
    case 12: // in the air: legs tucked
        return {{0, tucked}, {1, with(tucked, {{PV_PITCH, -0.05f}})}};
    case 13: // falling: the legs reach down for the ground
        return {{0, tucked},
                {1, with(stand, {{PV_FL, 0.4f}, {PV_FR, 0.35f}, {PV_HL, 0.25f}, {PV_HR, 0.2f},
                                 {PV_PITCH, -0.15f}})}};
    case 14: // landing: a squash onto the legs and up again
        return {{0, with(stand, {{PV_FL, 0.4f}, {PV_FR, 0.35f}, {PV_PITCH, -0.15f}})},
                {0.4f, with(stand, {{PV_LIFT, -70.0f}, {PV_PITCH, -0.1f}})},
                {1, stand}};
    case 15: // hurt: rearing back with the ears flat
        return {{0, stand},
                {0.3f, with(stand, {{PV_PITCH, 0.45f}, {PV_HEAD, 0.4f}, {PV_EARS, 0.9f}, {PV_FL, 0.7f},
                                    {PV_FR, 0.6f}, {PV_LIFT, 80.0f}})},
                {1, stand}};
    case 16: // into the slide: sitting down on the haunches
        return {{0, stand}, {1, crouch}};
    case 20: // sliding: crouched, the tail and ears fluttering
        return {{0, crouch},
                {0.5f, with(crouch, {{PV_TAIL, 0.35f}, {PV_EARS, 0.8f}, {PV_LIFT, -150.0f}})},
                {1, crouch}};
    case 17: // out of the slide: up on the legs again
        return {{0, crouch}, {0.6f, with(stand, {{PV_PITCH, 0.1f}})}, {1, stand}};
    case 23: // the second chained jump: a barrel roll
    {
        std::vector<SPoseKey> keys;
        for (int k = 0; k <= 4; ++k)
            keys.push_back({static_cast<float>(k) / 4.0f, with(tucked, {{PV_ROLL, 2.0f * kPi * k / 4.0f}})});
        return keys;
    }
    case 24: // the third: a somersault forward
    {
        std::vector<SPoseKey> keys;
        for (int k = 0; k <= 4; ++k)
            keys.push_back({static_cast<float>(k) / 4.0f, with(tucked, {{PV_PITCH, -2.0f * kPi * k / 4.0f}})});
        return keys;
    }
    case 25: // death: over onto the side, the legs stiff
        return {{0, stand},
                {0.3f, with(stand, {{PV_PITCH, 0.3f}, {PV_HEAD, 0.4f}, {PV_EARS, 0.9f}})},
                {1, with(stand, {{PV_ROLL, 1.45f}, {PV_LIFT, -430.0f}, {PV_FL, 0.3f}, {PV_FR, 0.3f},
                                 {PV_HL, -0.3f}, {PV_HR, -0.3f}, {PV_NECK, -0.3f}, {PV_EARS, 0.9f}})}};
    default:
        return {{0, stand}, {1, stand}};
    }
}

//! The frame of a pose: every joint's local turn, the body lifted.
CDemoRig::SFrame muleFrame(const Pose& p)
{
    std::vector<Turn> t(CDemoMule::joints().size(), Turn{{0, 0, 0, 1}});
    // The nose is along -z: raising it turns about -x.
    t[J_ROOT] = CDemoHeroPoses::then(aboutX(-p[PV_PITCH]), aboutZ(-p[PV_ROLL]));
    t[J_NECK] = aboutX(-p[PV_NECK]);
    t[J_HEAD] = aboutX(-p[PV_HEAD]);
    t[J_L_EAR] = aboutX(p[PV_EARS]);
    t[J_R_EAR] = aboutX(p[PV_EARS]);
    // A leg swung forward turns its hoof towards -z.
    t[J_L_FRONT] = aboutX(p[PV_FL]);
    t[J_R_FRONT] = aboutX(p[PV_FR]);
    t[J_L_HIND] = aboutX(p[PV_HL]);
    t[J_R_HIND] = aboutX(p[PV_HR]);
    t[J_TAIL] = CDemoHeroPoses::then(aboutX(-0.3f), aboutY(p[PV_TAIL]));
    return {t, {{0, p[PV_LIFT], 0}}};
}

bool sameTurns(const Pose& a, const Pose& b)
{
    const std::vector<Turn> ta = muleFrame(a).Turns, tb = muleFrame(b).Turns;
    for (size_t j = 0; j < ta.size(); ++j)
    {
        // q and -q are one turn.
        float dot = 0.0f;
        for (int i = 0; i < 4; ++i)
            dot += ta[j][i] * tb[j][i];
        if (std::fabs(std::fabs(dot) - 1.0f) > 1e-4f)
            return false;
    }
    return std::fabs(a[PV_LIFT] - b[PV_LIFT]) < 1e-3f;
}

std::vector<int16_t> bray(double from, double to, double seconds, int rate, uint32_t seed)
{
    std::vector<int16_t> s = CSoundGenerator::sweep(from, to, seconds, rate, 0.5, 3.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(from * 2.0, to * 2.0, seconds, rate, 0.2, 3.0));
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(from * 8.0, seconds, rate, seed, 0.12, 2.0));
    return s;
}

} // namespace

const std::vector<CDemoMule::SJoint>& CDemoMule::joints()
{
    static const std::vector<SJoint> list = {
        {"Bip01", -1, {{0, 720, 0}}},
        {"Bip01_Neck", J_ROOT, {{0, 860, -420}}},
        {"Bip01_Head", J_NECK, {{0, 1120, -620}}},
        {"Bip01_L_Ear", J_HEAD, {{-55, 1220, -640}}},
        {"Bip01_R_Ear", J_HEAD, {{55, 1220, -640}}},
        {"Bip01_L_Front", J_ROOT, {{-130, 660, -360}}},
        {"Bip01_R_Front", J_ROOT, {{130, 660, -360}}},
        {"Bip01_L_Hind", J_ROOT, {{-130, 660, 360}}},
        {"Bip01_R_Hind", J_ROOT, {{130, 660, 360}}},
        {"Bip01_Tail", J_ROOT, {{0, 800, 520}}},
    };
    return list;
}

const std::vector<int>& CDemoMule::animations()
{
    // Idle and its two variations, the gallop, the jump's four phases, hurt, the slide's three, the chained jumps'
    // two and the death.
    static const std::vector<int> list = {0, 1, 2, 4, 11, 12, 13, 14, 15, 16, 17, 20, 23, 24, 25};
    return list;
}

std::string CDemoMule::clipFile(int n)
{
    return CDemoRig::clipFile("Mule", n);
}

std::pair<int32_t, int32_t> CDemoMule::clipOf(int n)
{
    switch (n)
    {
    case 0:
        return {0, 2000};
    case 1:
    case 2:
        return {0, 1500};
    case 4:
    case 20:
        return {0, 600};
    case 11:
    case 15:
        return {0, 500};
    case 12:
    case 13:
    case 17:
        return {0, 400};
    case 14:
        return {0, 200};
    case 16:
        return {0, 300};
    case 23:
    case 24:
        return {0, 900};
    case 25:
        return {0, 800};
    default:
        return {0, 500};
    }
}

bool CDemoMule::loops(int n)
{
    const std::vector<SPoseKey> keys = poseKeys(n);
    return sameTurns(keys.front().Values, keys.back().Values);
}

float CDemoMule::liftAt(int n, float t)
{
    const float length = static_cast<float>(clipOf(n).second);
    return pose_curve::at(poseKeys(n), std::min(1.0f, std::max(0.0f, t / length)))[PV_LIFT];
}

std::vector<uint8_t> CDemoMule::buildSkin()
{
    const std::string name = "mule_skin";
    CBdaeWriter writer;
    CDemoRig::addSkinnedModel(writer, name, name, name + ".tga", joints(), mulePieces(),
                              CDemoRig::jointNodes(joints()));
    return writer.build();
}

std::vector<uint8_t> CDemoMule::buildClip(int n)
{
    const std::pair<int32_t, int32_t> clip = clipOf(n);
    return CDemoRig::buildClip(joints(), "mule" + std::to_string(n),
                               {clip.first, clip.second, CDemoRig::keyed(poseKeys(n), muleFrame)});
}

std::vector<uint8_t> CDemoMule::buildTexture()
{
    const float bands[4][3] = {{static_cast<float>(KEY[0]), static_cast<float>(KEY[1]), static_cast<float>(KEY[2])},
                               {60, 44, 34},
                               {222, 206, 182},
                               {40, 36, 34}};
    // The coat in short strokes of a lighter and a darker hair, the rest plain.
    auto shade = [](uint32_t x, uint32_t y)
    { return y / 8 == MB_COAT ? (((x * 7 + y * 3) % 5) < 2 ? 0.88f : 1.0f) : 1.0f; };
    return CDemoRig::bandedTexture(bands, shade);
}

std::vector<uint8_t> CDemoMule::buildLightTexture()
{
    // Bright at the centre, fading to clear at the rim.
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const float dx = (static_cast<float>(x) - 15.5f) / 15.5f, dy = (static_cast<float>(y) - 15.5f) / 15.5f;
            const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            image.at(x, y) = SPixelImage::argb(static_cast<uint32_t>(255.0f * glow), 255, 236, 170);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoMule::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {{SKIN_FILE, buildSkin()},
                                                                       {TEXTURE_FILE, buildTexture()}};
    for (int n : animations())
        files.push_back({clipFile(n), buildClip(n)});
    // The light at the top of the third chained jump: an effect plate with its growing clip, a warm glow on it.
    files.push_back({LIGHT_FILE, CDemoEffects::buildModel("mule_light", "mule_light.tga", {})});
    files.push_back({"Actors/mule_light.tga", buildLightTexture()});
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoMule::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples) {
        entries.push_back(
            {"Sound/sfx/main_character/mule/sfx_mule_" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)});
    };
    // Four hoof clops on hard ground, each a little different in pitch and weight.
    for (int i = 0; i < 4; ++i)
    {
        std::vector<int16_t> clop =
            CSoundGenerator::burst(1800.0 + 250.0 * i, 0.06, rate, 320u + static_cast<uint32_t>(i), 0.45, 9.0);
        CSoundGenerator::mixInto(clop, CSoundGenerator::sweep(420.0 - 30.0 * i, 180.0, 0.08, rate, 0.35, 7.0));
        add("fs_" + std::to_string(i + 1), clop);
    }
    // The jump: a push off the ground and a short rising bray.
    std::vector<int16_t> jump = CSoundGenerator::burst(900.0, 0.08, rate, 324u, 0.4, 6.0);
    CSoundGenerator::mixInto(jump, bray(320.0, 520.0, 0.3, rate, 324u));
    add("jump", jump);
    // Hurt: a sharp bray falling; death: a long one falling away.
    add("injure", bray(700.0, 380.0, 0.35, rate, 325u));
    add("dead", bray(520.0, 140.0, 1.1, rate, 326u));
    // The slide: hooves scraping, a hiss of grit.
    add("slide", CSoundGenerator::burst(3200.0, 0.6, rate, 327u, 0.35, 1.5));
    return entries;
}

} // namespace content
