// The dragon's skinned model, its clip files, its texture and its sounds.
#include "tools/content/CDemoDragon.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/PoseCurve.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <cmath>

namespace content
{

namespace
{

using V3 = std::array<float, 3>;
using Turn = std::array<float, 4>;

// Joint indices of CDemoDragon::joints().
enum EDragonJoint
{
    J_ROOT,
    J_SPINE,
    J_NECK,
    J_HEAD,
    J_L_ARM,
    J_L_HAND,
    J_R_ARM,
    J_R_HAND,
    J_L_THIGH,
    J_L_TOE,
    J_R_THIGH,
    J_R_TOE,
    J_TAIL,
    J_TAIL_TIP,
    J_L_WING,
    J_R_WING
};

// Texture bands, 8 rows each.
enum EDragonBand
{
    DB_SCALES,
    DB_DARK,
    DB_BELLY,
    DB_HORN
};

//! The pieces of the body, in the model's space (facing +z, left at -x).
std::vector<CDemoRig::SPiece> dragonPieces()
{
    std::vector<CDemoRig::SPiece> p = {
        {J_ROOT, true, {{0, 680, -80}}, {{340, 300, 460}}, DB_SCALES},
        {J_ROOT, true, {{0, 590, 0}}, {{280, 210, 380}}, DB_BELLY},
        {J_SPINE, true, {{0, 860, 380}}, {{360, 330, 400}}, DB_SCALES},
        {J_SPINE, true, {{0, 760, 540}}, {{250, 230, 250}}, DB_BELLY},
        {J_NECK, true, {{0, 1200, 820}}, {{150, 260, 160}}, DB_SCALES},
        {J_HEAD, true, {{0, 1400, 1080}}, {{190, 170, 240}}, DB_SCALES},
        {J_HEAD, false, {{0, 1340, 1330}}, {{110, 80, 150}}, DB_SCALES},
        {J_HEAD, false, {{0, 1262, 1330}}, {{95, 14, 140}}, DB_BELLY}, // the jaw's teeth
        {J_TAIL, true, {{0, 590, -780}}, {{160, 130, 380}}, DB_SCALES},
        {J_TAIL_TIP, true, {{0, 530, -1450}}, {{95, 80, 420}}, DB_SCALES},
        {J_TAIL_TIP, false, {{0, 530, -1900}}, {{70, 20, 80}}, DB_HORN},
    };
    // The ridge of spikes along the back.
    for (float z : {80.0f, 300.0f, 520.0f})
        p.push_back({z < 200.0f ? J_ROOT : J_SPINE, false, {{0, 1170, z}}, {{25, 70, 45}}, DB_HORN});
    for (int side : {-1, 1})
    {
        const float s = static_cast<float>(side);
        const int arm = side < 0 ? J_L_ARM : J_R_ARM, hand = side < 0 ? J_L_HAND : J_R_HAND;
        const int thigh = side < 0 ? J_L_THIGH : J_R_THIGH, toe = side < 0 ? J_L_TOE : J_R_TOE;
        const int wing = side < 0 ? J_L_WING : J_R_WING;
        p.push_back({J_HEAD, true, {{130 * s, 1460, 1180}}, {{40, 40, 30}}, DB_HORN});  // eyes
        p.push_back({J_HEAD, false, {{120 * s, 1590, 960}}, {{35, 130, 35}}, DB_HORN}); // horns
        p.push_back({arm, false, {{355 * s, 520, 800}}, {{85, 300, 95}}, DB_SCALES});
        p.push_back({hand, true, {{380 * s, 170, 1000}}, {{130, 90, 160}}, DB_DARK});
        p.push_back({thigh, true, {{330 * s, 430, -180}}, {{150, 260, 180}}, DB_SCALES});
        p.push_back({toe, false, {{340 * s, 60, -20}}, {{120, 60, 200}}, DB_DARK});
        for (float dx : {-70.0f, 0.0f, 70.0f})
        {
            p.push_back({hand, false, {{380 * s + dx, 110, 1180}}, {{20, 25, 50}}, DB_HORN});
            p.push_back({toe, false, {{340 * s + dx, 30, 200}}, {{20, 25, 40}}, DB_HORN});
        }
        // The wing: a bone along its front edge and the membrane behind it, spread out sideways.
        p.push_back({wing, false, {{760 * s, 1120, 300}}, {{500, 30, 30}}, DB_DARK});
        p.push_back({wing, false, {{760 * s, 1100, 40}}, {{500, 12, 260}}, DB_DARK});
        p.push_back({wing, false, {{1180 * s, 1100, -300}}, {{80, 10, 100}}, DB_HORN});
    }
    return p;
}

// ---- motion ----

//! The values a pose is made of (radians unless said).
enum EPoseValue
{
    PV_LIFT,      // the body's rise from its standingPose height (units)
    PV_AHEAD,     // the body's shift forward (units)
    PV_PITCH,     // the body's front raised
    PV_YAW,       // the body turned (toward -x for positive values)
    PV_NECK,      // the neck raised
    PV_NECK_YAW,  // the neck turned
    PV_HEAD,      // the head raised
    PV_WING,      // both wings raised
    PV_FOLD,      // both wings swept back (folded)
    PV_ARM_L,     // the left arm swung forward
    PV_ARM_R,     // the right arm swung forward
    PV_SWEEP_L,   // the left arm turned about the vertical (toward -x for positive values)
    PV_SWEEP_R,   // the right arm likewise
    PV_THIGH_L,   // the left hind leg swung forward
    PV_THIGH_R,   // the right hind leg swung forward
    PV_TAIL,      // the tail swung (toward +x for positive values)
    PV_TAIL_LIFT, // the tail lowered
    PV_COUNT
};

using Pose = std::array<float, PV_COUNT>;

using SPoseKey = pose_curve::SKey<PV_COUNT>;
using pose_curve::aboutX;
using pose_curve::aboutY;
using pose_curve::aboutZ;
using pose_curve::with;

Pose standingPose()
{
    Pose p{};
    p[PV_WING] = -0.35f;
    p[PV_FOLD] = 1.1f;
    return p;
}

//! In the air: wings spread, arms and legs drawn in.
Pose flying(float wing)
{
    Pose p{};
    p[PV_WING] = wing;
    p[PV_FOLD] = 0.1f;
    p[PV_ARM_L] = p[PV_ARM_R] = 0.9f;
    p[PV_THIGH_L] = p[PV_THIGH_R] = -0.7f;
    p[PV_TAIL_LIFT] = -0.1f;
    return p;
}

//! pose with some values changed.
//! Wing beats over a clip: keys at every half beat, up and down.
std::vector<SPoseKey> flapping(const Pose& body, int beats)
{
    std::vector<SPoseKey> keys;
    for (int k = 0; k <= beats * 2; ++k)
        keys.push_back({static_cast<float>(k) / static_cast<float>(beats * 2),
                        with(body, {{PV_WING, k % 2 == 0 ? 0.7f : -0.6f}, {PV_LIFT, k % 2 == 0 ? -20.0f : 30.0f}})});
    return keys;
}

//! Steps: hind legs and arms swinging in turn, the body bobbing.
std::vector<SPoseKey> walking(const Pose& body, int steps, float stride)
{
    std::vector<SPoseKey> keys;
    for (int k = 0; k <= steps * 2; ++k)
    {
        const float s = (k % 2 == 0 ? 1.0f : -1.0f) * stride;
        keys.push_back({static_cast<float>(k) / static_cast<float>(steps * 2),
                        with(body, {{PV_THIGH_L, s},
                                    {PV_THIGH_R, -s},
                                    {PV_ARM_L, -s * 0.8f},
                                    {PV_ARM_R, s * 0.8f},
                                    {PV_TAIL, s * 0.4f},
                                    {PV_LIFT, k % 2 == 0 ? 0.0f : 40.0f}})});
    }
    return keys;
}

//! The keyed poses of animation n.
std::vector<SPoseKey> poseKeys(int n)
{
    const Pose stand = standingPose();
    const Pose breathe = with(stand, {{PV_NECK, 0.06f}, {PV_LIFT, -12.0f}, {PV_TAIL, 0.15f}});
    const Pose reared = with(stand, {{PV_PITCH, 0.15f}, {PV_NECK, 0.45f}, {PV_HEAD, 0.3f}, {PV_WING, 0.2f}});
    const Pose breathing = with(stand, {{PV_PITCH, -0.05f}, {PV_NECK, -0.15f}, {PV_HEAD, -0.25f}});
    const Pose hover = flying(0.0f);
    const Pose beam = with(hover, {{PV_NECK, -0.2f}, {PV_HEAD, -0.25f}});
    switch (n)
    {
    case 0: // idle: breathing, the tail swaying
        return {{0, stand}, {0.5f, breathe}, {1, stand}};
    case 2: // aimed fire: rears back, then breathes forward
        return {{0, stand}, {0.25f, reared}, {0.4f, breathing}, {0.9f, breathing}, {1, stand}};
    case 6: // sweep fire: the head sweeps across from one side
    case 7:
    {
        const float s = n == 6 ? 1.0f : -1.0f;
        return {{0, stand},
                {0.1f, with(reared, {{PV_NECK_YAW, 0.6f * s}})},
                {0.2f, with(breathing, {{PV_NECK_YAW, 0.6f * s}})},
                {0.85f, with(breathing, {{PV_NECK_YAW, -0.55f * s}})},
                {1, stand}};
    }
    case 8: // turning on the spot, one way and the other
    case 9:
    {
        std::vector<SPoseKey> keys = walking(with(stand, {{PV_YAW, n == 8 ? 0.15f : -0.15f}}), 1, 0.3f);
        keys.front().Values[PV_YAW] = keys.back().Values[PV_YAW] = 0.0f;
        return keys;
    }
    case 10: // the tail swept round behind, from the left side to the right, through the table's boxes
        return {{0, stand},
                {0.3f, with(stand, {{PV_TAIL, -0.6f}, {PV_YAW, -0.2f}, {PV_NECK, 0.2f}, {PV_TAIL_LIFT, -0.1f}})},
                {0.37f, with(stand, {{PV_TAIL, -0.6f}, {PV_YAW, -0.2f}, {PV_TAIL_LIFT, -0.1f}})},
                {0.5f, with(stand, {{PV_TAIL, 0.7f}, {PV_YAW, 0.2f}, {PV_TAIL_LIFT, -0.1f}})},
                {0.65f, with(stand, {{PV_TAIL, 0.7f}, {PV_YAW, 0.2f}})},
                {1, stand}};
    case 11: // the left claw raised, then swept across the front to the right
    case 12: // the right claw likewise, to the left
    {
        const bool left = n == 11;
        const int arm = left ? PV_ARM_L : PV_ARM_R, sweep = left ? PV_SWEEP_L : PV_SWEEP_R;
        const float s = left ? 1.0f : -1.0f;
        const float from = left ? 0.43f : 0.46f, to = left ? 0.57f : 0.6f;
        return {
            {0, stand},
            {0.33f, with(stand, {{arm, 1.0f}, {sweep, 0.4f * s}, {PV_NECK, 0.25f}, {PV_PITCH, 0.1f}})},
            {from, with(stand, {{arm, 0.45f}, {sweep, 0.3f * s}, {PV_AHEAD, 250.0f}, {PV_PITCH, -0.08f}})},
            {to, with(stand,
                      {{arm, 0.45f}, {sweep, -0.9f * s}, {PV_AHEAD, 350.0f}, {PV_PITCH, -0.08f}, {PV_YAW, -0.2f * s}})},
            {0.75f, with(stand, {{arm, 0.3f}, {sweep, -0.9f * s}, {PV_AHEAD, 200.0f}})},
            {1, stand}};
    }
    case 15: // take-off: a crouch, a beat of the wings and the legs pushing off
        return {{0, stand},
                {0.3f, with(stand, {{PV_LIFT, -120.0f},
                                    {PV_THIGH_L, 0.3f},
                                    {PV_THIGH_R, 0.3f},
                                    {PV_WING, 0.9f},
                                    {PV_FOLD, 0.0f},
                                    {PV_PITCH, 0.15f}})},
                {0.6f, with(flying(-0.6f), {{PV_LIFT, 60.0f}})},
                {1, flying(0.3f)}};
    case 16: // flight
        return flapping(hover, 1);
    case 17: // fire in flight: the head down, slower beats
        return flapping(with(hover, {{PV_NECK, -0.35f}, {PV_HEAD, -0.3f}}), 1);
    case 18: // landing: the legs reach down, the body drops onto them and rises
        return {{0, with(flying(0.6f), {{PV_THIGH_L, 0.2f}, {PV_THIGH_R, 0.2f}, {PV_ARM_L, 0.4f}, {PV_ARM_R, 0.4f}})},
                {0.3f, with(stand, {{PV_LIFT, -150.0f}, {PV_WING, -0.2f}, {PV_FOLD, 0.3f}})},
                {0.45f, with(stand, {{PV_LIFT, -220.0f},
                                     {PV_ARM_L, 0.3f},
                                     {PV_ARM_R, 0.3f},
                                     {PV_PITCH, -0.1f},
                                     {PV_NECK, 0.35f},
                                     {PV_WING, 0.3f},
                                     {PV_FOLD, 0.2f}})},
                {0.75f, with(stand, {{PV_LIFT, -100.0f}, {PV_NECK, 0.2f}})},
                {1, stand}};
    case 19: // hurt on the ground: thrown back, the neck up
        return {
            {0, stand},
            {0.3f,
             with(stand, {{PV_PITCH, 0.3f}, {PV_NECK, 0.5f}, {PV_HEAD, 0.4f}, {PV_AHEAD, -150.0f}, {PV_WING, 0.3f}})},
            {1, stand}};
    case 20: // hurt in the air (and stomped): the wings thrown up
        return {{0, hover},
                {0.3f, with(hover, {{PV_PITCH, 0.3f}, {PV_NECK, 0.5f}, {PV_HEAD, 0.4f}, {PV_WING, 0.9f}})},
                {1, hover}};
    case 21: // run
        return walking(with(stand, {{PV_PITCH, -0.05f}, {PV_NECK, -0.1f}}), 1, 0.5f);
    case 31: // the beam: hovering, the head held down toward it
        return flapping(beam, 3);
    case 32: // the beam's wind-up: rearing up in the air, then the head down
        return {{0, hover}, {0.6f, with(hover, {{PV_NECK, 0.5f}, {PV_HEAD, 0.4f}, {PV_WING, 0.7f}})}, {1, beam}};
    case 33: // the beam's end
        return {{0, beam}, {0.5f, with(hover, {{PV_WING, 0.7f}})}, {1, hover}};
    case 34: // fire spray: rearing up, the head to the sky
        return {{0, stand},
                {0.4f, with(stand, {{PV_PITCH, 0.35f}, {PV_NECK, 0.7f}, {PV_HEAD, 0.6f}, {PV_WING, 0.5f}})},
                {0.7f, with(stand, {{PV_PITCH, 0.35f}, {PV_NECK, 0.7f}, {PV_HEAD, 0.6f}, {PV_WING, 0.5f}})},
                {1, stand}};
    default: // 37 to 40: lying down at rest, sleeping or watching
    {
        const Pose lying = with(stand, {{PV_LIFT, -300.0f},
                                        {PV_THIGH_L, 0.4f},
                                        {PV_THIGH_R, 0.4f},
                                        {PV_ARM_L, 0.5f},
                                        {PV_ARM_R, 0.5f},
                                        {PV_NECK, n <= 38 ? -0.5f : 0.1f},
                                        {PV_HEAD, n <= 38 ? -0.3f : 0.1f}});
        return {
            {0, lying}, {0.5f, with(lying, {{PV_LIFT, -285.0f}, {PV_TAIL, n % 2 == 0 ? 0.3f : -0.3f}})}, {1, lying}};
    }
    }
}

//! The frame of a pose: every joint's local turn, the body lifted and shifted forward.
CDemoRig::SFrame dragonFrame(const Pose& p)
{
    std::vector<Turn> t(CDemoDragon::joints().size(), Turn{{0, 0, 0, 1}});
    t[J_ROOT] = CDemoHeroPoses::then(aboutX(p[PV_PITCH]), aboutY(p[PV_YAW]));
    t[J_NECK] = CDemoHeroPoses::then(aboutX(p[PV_NECK]), aboutY(p[PV_NECK_YAW]));
    t[J_HEAD] = aboutX(p[PV_HEAD]);
    t[J_L_ARM] = CDemoHeroPoses::then(aboutX(p[PV_ARM_L]), aboutY(p[PV_SWEEP_L]));
    t[J_R_ARM] = CDemoHeroPoses::then(aboutX(p[PV_ARM_R]), aboutY(p[PV_SWEEP_R]));
    // The claws stay level while the arm swings.
    t[J_L_HAND] = aboutX(-0.5f * p[PV_ARM_L]);
    t[J_R_HAND] = aboutX(-0.5f * p[PV_ARM_R]);
    t[J_L_THIGH] = aboutX(p[PV_THIGH_L]);
    t[J_R_THIGH] = aboutX(p[PV_THIGH_R]);
    t[J_TAIL] = CDemoHeroPoses::then(aboutX(p[PV_TAIL_LIFT]), aboutY(p[PV_TAIL]));
    t[J_TAIL_TIP] = aboutY(0.7f * p[PV_TAIL]);
    t[J_L_WING] = CDemoHeroPoses::then(aboutZ(p[PV_WING]), aboutY(p[PV_FOLD]));
    t[J_R_WING] = CDemoHeroPoses::then(aboutZ(-p[PV_WING]), aboutY(-p[PV_FOLD]));
    return {t, {{0, p[PV_LIFT], p[PV_AHEAD]}}};
}

std::vector<int16_t> dragonVoice(double from, double to, double seconds, int rate, uint32_t seed, double rough)
{
    std::vector<int16_t> s = CSoundGenerator::sweep(from, to, seconds, rate, 0.55, 2.5);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(from * 1.5, to * 1.5, seconds, rate, 0.2, 2.5));
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(from * 6.0, seconds, rate, seed, rough, 2.0));
    return s;
}

} // namespace

const std::vector<CDemoDragon::SJoint>& CDemoDragon::joints()
{
    static const std::vector<SJoint> list = {
        {"Bip01", -1, {{0, 700, 0}}},
        {"Bip01_Spine", J_ROOT, {{0, 820, 300}}},
        {"Bip01_Neck", J_SPINE, {{0, 1050, 650}}},
        {"Bip01_Head", J_NECK, {{0, 1380, 1000}}},
        {"Bip01_L_UpperArm", J_SPINE, {{-330, 820, 650}}},
        {"Bip01_L_Hand", J_L_ARM, {{-380, 200, 950}}},
        {"Bip01_R_UpperArm", J_SPINE, {{330, 820, 650}}},
        {"Bip01_R_Hand", J_R_ARM, {{380, 200, 950}}},
        {"Bip01_L_Thigh", J_ROOT, {{-320, 650, -250}}},
        {"Bip01_L_Toe0", J_L_THIGH, {{-340, 60, -80}}},
        {"Bip01_R_Thigh", J_ROOT, {{320, 650, -250}}},
        {"Bip01_R_Toe0", J_R_THIGH, {{340, 60, -80}}},
        {"Bip01_Tail", J_ROOT, {{0, 620, -450}}},
        {"Bip01_Tail1", J_TAIL, {{0, 560, -1100}}},
        {"Bip01_L_Wing", J_SPINE, {{-260, 1080, 300}}},
        {"Bip01_R_Wing", J_SPINE, {{260, 1080, 300}}},
    };
    return list;
}

const std::vector<int>& CDemoDragon::animations()
{
    static const std::vector<int> list = {0,  2,  6,  7,  8,  9,  10, 11, 12, 15, 16, 17,
                                          18, 19, 20, 21, 31, 32, 33, 34, 37, 38, 39, 40};
    return list;
}

std::string CDemoDragon::clipFile(int n)
{
    return CDemoRig::clipFile("Dragon", n);
}

std::pair<int32_t, int32_t> CDemoDragon::clipOf(int n)
{
    // The blows read the attack table by the frame (30 a second) of their own time line: the tail's sweep holds
    // frames 1120 to 1130, the claws' 1231 to 1235 and 1331 to 1335, the landing's shock 2105 to 2116, each over
    // the part of the motion that strikes. Every other clip starts at 0, far below those frames.
    switch (n)
    {
    case 10:
        return {36800, 1400};
    case 11:
        return {40500, 1200};
    case 12:
        return {43800, 1200};
    case 18:
        return {69800, 1100};
    case 0:
    case 2:
        return {0, 2000};
    case 6:
    case 7:
        return {0, 2200};
    case 8:
    case 9:
    case 21:
        return {0, 800};
    case 15:
        return {0, 800};
    case 16:
        return {0, 1000};
    case 17:
    case 34:
        return {0, 1500};
    case 19:
    case 20:
        return {0, 700};
    case 31:
        return {0, 3000};
    case 32:
    case 33:
        return {0, 1000};
    default:
        return {0, 2000};
    }
}

bool CDemoDragon::loops(int n)
{
    const std::vector<SPoseKey> keys = poseKeys(n);
    return keys.front().Values == keys.back().Values;
}

std::vector<uint8_t> CDemoDragon::buildSkin()
{
    const std::string name = "enemy_dargon_skin";
    // The skeleton as a node tree, each joint placed relative to its parent, the back node under the spine.
    const std::vector<SJoint>& list = joints();
    std::vector<CBdaeWriter::SNode> nodes = CDemoRig::jointNodes(list);
    const V3& spine = list[J_SPINE].At;
    nodes[J_SPINE].Children.push_back(
        CDemoActors::namedNode(BACK_NODE, {{BACK_AT[0] - spine[0], BACK_AT[1] - spine[1], BACK_AT[2] - spine[2]}}));
    CBdaeWriter writer;
    CDemoRig::addSkinnedModel(writer, name, name, name + ".tga", list, dragonPieces(), std::move(nodes));
    return writer.build();
}

std::vector<uint8_t> CDemoDragon::buildClip(int n)
{
    const std::pair<int32_t, int32_t> clip = clipOf(n);
    return CDemoRig::buildClip(joints(), "dragon" + std::to_string(n),
                               {clip.first, clip.second, CDemoRig::keyed(poseKeys(n), dragonFrame)});
}

std::vector<uint8_t> CDemoDragon::buildTexture()
{
    // The bands' colours: the scales, the same darker, the belly's plates, the horn.
    const float bands[4][3] = {{static_cast<float>(KEY[0]), static_cast<float>(KEY[1]), static_cast<float>(KEY[2])},
                               {KEY[0] * 0.5f, KEY[1] * 0.5f, KEY[2] * 0.5f},
                               {232, 206, 128},
                               {58, 46, 38}};
    // Scales: rows of arcs four texels high, every other row shifted by half a scale, their rims darker; the belly
    // in plates with a dark seam every fourth row.
    auto shade = [](uint32_t x, uint32_t y)
    {
        const uint32_t sx = (x + ((y / 4) & 1) * 2) % 4, sy = y % 4;
        const bool rim = y / 8 == DB_BELLY ? sy == 3 : (sy == 3 || (sy == 2 && (sx == 0 || sx == 3)));
        return rim ? 0.72f : 1.0f;
    };
    return CDemoRig::bandedTexture(bands, shade);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoDragon::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {{SKIN_FILE, buildSkin()},
                                                                       {TEXTURE_FILE, buildTexture()}};
    for (int n : animations())
        files.push_back({clipFile(n), buildClip(n)});
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoDragon::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples) {
        entries.push_back({"Sound/sfx/enemies/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)});
    };
    // The wings: two heavy whooshes of air.
    std::vector<int16_t> fly = CSoundGenerator::burst(500.0, 0.3, rate, 330u, 0.5, 2.0);
    const std::vector<int16_t> second = CSoundGenerator::burst(420.0, 0.35, rate, 331u, 0.45, 2.0);
    fly.insert(fly.end(), second.begin(), second.end());
    add("sfx_enemy_dragon_fly", fly);
    // The roar of pain: a harsh cry falling away (the gasp and the snarl come with the fire dragon's trap).
    add("sfx_enemy_dragon_injure", dragonVoice(260.0, 110.0, 0.7, rate, 332u, 0.3));
    return entries;
}

} // namespace content
