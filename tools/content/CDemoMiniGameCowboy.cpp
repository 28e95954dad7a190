// The rodeo mini-game's rider, rocking horse and tune.
#include "tools/content/CDemoMiniGameCowboy.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using SPose = CDemoHeroPoses::SPose;
using V3 = std::array<float, 3>;

//! The rest motion the unplayed clip numbers share; it lies first on the time line.
constexpr int REST_CLIP = -1;
constexpr int32_t REST_LENGTH = 1600;
constexpr int32_t CLIP_GAP = 20;

float smooth(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

SPose mix(const SPose& a, const SPose& b, float w)
{
    auto m = [w](float x, float y) { return x + (y - x) * w; };
    auto m2 = [&](const std::array<float, 2>& x, const std::array<float, 2>& y)
    { return std::array<float, 2>{{m(x[0], y[0]), m(x[1], y[1])}}; };
    SPose s;
    s.Lift = m(a.Lift, b.Lift);
    s.Ahead = m(a.Ahead, b.Ahead);
    s.Tip = m(a.Tip, b.Tip);
    s.Turn = m(a.Turn, b.Turn);
    s.Roll = m(a.Roll, b.Roll);
    s.Bend = m(a.Bend, b.Bend);
    s.Twist = m(a.Twist, b.Twist);
    s.Nod = m(a.Nod, b.Nod);
    s.Look = m(a.Look, b.Look);
    s.Tilt = m(a.Tilt, b.Tilt);
    s.Drop = m2(a.Drop, b.Drop);
    s.Swing = m2(a.Swing, b.Swing);
    s.Elbow = m2(a.Elbow, b.Elbow);
    s.Wrist = m2(a.Wrist, b.Wrist);
    s.Thigh = m2(a.Thigh, b.Thigh);
    s.Splay = m2(a.Splay, b.Splay);
    s.Knee = m2(a.Knee, b.Knee);
    s.Ankle = m2(a.Ankle, b.Ankle);
    return s;
}

//! Astride the saddle: the seat of the trousers on the node's origin, the legs round the horse's flanks, both hands
//! forward on the reins.
SPose seated()
{
    SPose s;
    s.Lift = -850.0f;
    s.Bend = 0.1f;
    s.Thigh = {{1.25f, 1.25f}};
    s.Splay = {{0.45f, 0.45f}};
    s.Knee = {{1.3f, 1.3f}};
    s.Ankle = {{0.3f, 0.3f}};
    s.Drop = {{0.9f, 0.9f}};
    s.Swing = {{0.9f, 0.9f}};
    s.Elbow = {{0.7f, 0.7f}};
    return s;
}

//! Riding at phase a: bounced in the saddle, the left hand on the reins, the right thrown up and waving.
SPose riding(float a)
{
    SPose s = seated();
    const float bump = std::sin(a) * std::sin(a);
    s.Lift += 30.0f * bump;
    s.Tip = 0.06f * std::sin(a);
    s.Nod = 0.08f * std::sin(a);
    s.Drop[1] = -0.9f + 0.3f * std::sin(a);
    s.Swing[1] = 0.2f;
    s.Elbow[1] = 0.45f + 0.25f * std::sin(2.0f * a);
    s.Wrist[1] = 0.4f * std::sin(2.0f * a);
    s.Knee = {{1.3f + 0.15f * bump, 1.3f + 0.15f * bump}};
    return s;
}

//! Pushed towards the horse's head: the chest down over the neck, both hands gripping forward.
SPose leanForward()
{
    SPose s = seated();
    s.Bend = 0.65f;
    s.Tip = -0.15f;
    s.Nod = 0.25f;
    s.Drop = {{1.05f, 1.05f}};
    s.Swing = {{1.35f, 1.35f}};
    s.Elbow = {{0.9f, 0.9f}};
    s.Knee = {{1.5f, 1.5f}};
    return s;
}

//! Pushed towards the tail: thrown back, the arms flung up, the legs kicking forward.
SPose leanBack()
{
    SPose s = seated();
    s.Bend = -0.25f;
    s.Tip = 0.35f;
    s.Nod = -0.25f;
    s.Drop = {{-0.6f, -0.6f}};
    s.Swing = {{0.4f, 0.4f}};
    s.Elbow = {{0.3f, 0.3f}};
    s.Thigh = {{1.5f, 1.5f}};
    s.Knee = {{0.9f, 0.9f}};
    return s;
}

//! Lying on the ground beside the horse (the node's origin stands 150 above the ground, 750 of the model's units),
//! face down (dir 1) or on the back (dir -1), thrown dir * 620 ahead.
SPose lying(float dir)
{
    SPose s;
    s.Tip = -1.55f * dir;
    s.Lift = -1630.0f;
    s.Ahead = 620.0f * dir;
    s.Drop = {{dir > 0 ? -0.4f : 0.2f, dir > 0 ? -0.4f : 0.2f}};
    s.Swing = {{0.3f, 0.3f}};
    s.Thigh = {{dir > 0 ? 0.0f : 0.4f, dir > 0 ? 0.1f : 0.3f}};
    s.Knee = {{0.1f, 0.3f}};
    s.Splay = {{0.15f, 0.15f}};
    return s;
}

//! Thrown off over the head (dir 1) or over the tail (dir -1): up out of the saddle, a turn in the air, down flat.
SPose fallingOff(float dir, float p)
{
    const SPose start = dir > 0 ? leanForward() : leanBack();
    SPose air = mix(start, lying(dir), 0.4f);
    air.Lift = -450.0f;
    air.Drop = {{-0.8f, -0.8f}};
    air.Thigh = {{0.6f, 0.2f}};
    air.Knee = {{0.8f, 0.4f}};
    if (p < 0.3f)
        return mix(start, air, smooth(p / 0.3f));
    if (p < 0.7f)
        return mix(air, lying(dir), smooth((p - 0.3f) / 0.4f));
    // A bounce on landing and still.
    SPose s = lying(dir);
    s.Lift += 40.0f * std::sin(kPi * (p - 0.7f) / 0.3f);
    s.Nod = 0.2f * std::sin(kPi * (p - 0.7f) / 0.3f);
    return s;
}

//! Holding on late in a level: hugging the horse's neck, jolted and swaying.
SPose holdingOn(float a)
{
    SPose s = leanForward();
    s.Bend = 0.8f;
    s.Drop = {{1.15f, 1.15f}};
    s.Swing = {{1.4f, 1.4f}};
    s.Elbow = {{1.35f, 1.35f}};
    s.Nod = 0.35f;
    s.Roll = 0.1f * std::sin(a);
    s.Lift += 25.0f * std::sin(2.0f * a) * std::sin(2.0f * a);
    s.Look = 0.2f * std::sin(a);
    return s;
}

//! Sitting easy: both hands on the reins, breathing, looking about.
SPose resting(float a)
{
    SPose s = seated();
    s.Bend += 0.05f * std::sin(a);
    s.Lift += 8.0f * std::sin(a);
    s.Look = 0.3f * std::sin(a);
    s.Wrist = {{0.15f * std::sin(a), -0.15f * std::sin(a)}};
    return s;
}

SPose riderPose(int clip, float t, float length)
{
    const float p = length > 0.0f ? t / length : 0.0f;
    const float a = 2.0f * kPi * p;
    switch (clip)
    {
    case 93: return riding(a);
    case 94: return mix(seated(), leanForward(), smooth(p));
    case 95: return mix(seated(), leanBack(), smooth(p));
    case 102: return mix(leanForward(), seated(), smooth(p));
    case 103: return mix(leanBack(), seated(), smooth(p));
    case 96: return fallingOff(1.0f, p);
    case 97: return fallingOff(-1.0f, p);
    case 199: return holdingOn(a);
    default: return resting(a);
    }
}

//! The time line: the rest motion, then the played clips in order.
std::vector<CDemoHeroPoses::STimedClip> timedClips()
{
    std::vector<CDemoHeroPoses::STimedClip> clips = {{REST_CLIP, 0, REST_LENGTH, "rest"}};
    int32_t start = REST_LENGTH + CLIP_GAP;
    for (const CDemoMiniGameCowboy::SRiderClip& c : CDemoMiniGameCowboy::riderClips())
    {
        clips.push_back({c.Index, start, c.Length, "clip" + std::to_string(c.Index)});
        start += c.Length + CLIP_GAP;
    }
    return clips;
}

// Texture bands of the horse, 8 rows each.
enum EHorseBand
{
    HB_COAT,
    HB_DARK,
    HB_SADDLE,
    HB_GOLD
};

struct SShape
{
    bool Ball;
    V3 C, R;
    int Band;
};

std::vector<uint8_t> buildShapes(const std::string& name, const std::vector<SShape>& shapes)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (const SShape& s : shapes)
    {
        const float v0 = static_cast<float>(s.Band * 8 + 1) / 32.0f;
        const float v1 = static_cast<float>(s.Band * 8 + 7) / 32.0f;
        CDemoActors::appendBandedShape(mesh, buffer, s.Ball, s.C, s.R, v0, v1, 8, 14);
    }
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CDemoActors::texturedMaterial(writer, name, "trojan.tga");
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = name;
    root.Children = {CDemoActors::geometryNode(name + "_body", name + "-mesh")};
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    return writer.build();
}

} // namespace

const std::vector<CDemoMiniGameCowboy::SRiderClip>& CDemoMiniGameCowboy::riderClips()
{
    static const std::vector<SRiderClip> list = {
        {93, 1200, true}, {94, 400, false},  {95, 400, false},  {96, 1400, false},
        {97, 1400, false}, {102, 400, false}, {103, 400, false}, {199, 800, true},
    };
    return list;
}

std::pair<int32_t, int32_t> CDemoMiniGameCowboy::clipRange(int index)
{
    for (const CDemoHeroPoses::STimedClip& c : timedClips())
        if (c.Slot == index)
            return {c.Start, c.Start + c.Length};
    return {0, REST_LENGTH};
}

std::vector<uint8_t> CDemoMiniGameCowboy::buildRider()
{
    CBdaeWriter writer = CDemoActors::heroWriter();
    CBdaeAnimationWriter animation;
    CDemoHeroPoses::addPoseClips(animation, timedClips(), &riderPose);
    // The game picks clips by number: every number up to the last one played names a clip.
    animation.Clips.clear();
    for (int i = 0; i < CLIP_COUNT; ++i)
    {
        const std::pair<int32_t, int32_t> range = clipRange(i);
        const bool played = range.first != 0;
        animation.Clips.push_back({played ? "clip" + std::to_string(i) : std::string("rest"), range.first,
                                   range.second});
    }
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoMiniGameCowboy::buildHorseTop()
{
    // A rocking horse on a short post whose foot (the origin) is the pivot; the head towards -z, the seat along z
    // from -82 to 107 where the rider slides. Its lowest parts clear the base's disc at the widest swing.
    std::vector<SShape> s = {
        {false, {{0, 35, 0}}, {{9, 35, 9}}, HB_GOLD},          // the post
        {true, {{0, 108, 0}}, {{38, 38, 130}}, HB_COAT},       // the body
        {false, {{0, 147, 15}}, {{40, 5, 55}}, HB_SADDLE},     // the saddle
        {false, {{0, 132, 15}}, {{42, 14, 40}}, HB_SADDLE},    // the saddle cloth down the flanks
        {true, {{0, 170, -118}}, {{20, 55, 24}}, HB_COAT},     // the neck
        {true, {{0, 222, -160}}, {{21, 23, 46}}, HB_COAT},     // the head
        {true, {{0, 212, -200}}, {{15, 14, 12}}, HB_DARK},     // the muzzle
        {false, {{-10, 250, -145}}, {{4, 12, 5}}, HB_DARK},    // the ears
        {false, {{10, 250, -145}}, {{4, 12, 5}}, HB_DARK},
        {false, {{0, 195, -100}}, {{6, 52, 12}}, HB_DARK},     // the mane
        {true, {{0, 105, 142}}, {{9, 34, 13}}, HB_DARK},       // the tail
        {false, {{0, 162, -55}}, {{4, 8, 4}}, HB_GOLD},        // the saddle's horn
    };
    for (float x : {-22.0f, 22.0f})
        for (float z : {-80.0f, 80.0f})
        {
            s.push_back({false, {{x, 78, z}}, {{7, 20, 7}}, HB_COAT});  // a leg
            s.push_back({false, {{x, 58, z}}, {{8, 4, 9}}, HB_GOLD});   // its hoof
        }
    return buildShapes("trojan_t", s);
}

std::vector<uint8_t> CDemoMiniGameCowboy::buildHorseBase()
{
    // A low round plinth on the floor and the gilded pivot housing round the post's foot.
    return buildShapes("trojan_d", {
                                       {true, {{0, 4, 0}}, {{95, 8, 95}}, HB_SADDLE},
                                       {true, {{0, 10, 0}}, {{26, 20, 26}}, HB_GOLD},
                                       {false, {{0, 1, 0}}, {{100, 1, 100}}, HB_DARK},
                                   });
}

std::vector<uint8_t> CDemoMiniGameCowboy::buildHorseTexture()
{
    // Bands of 8 rows: the white coat with grey dapples, the dark mane and hooves, the red saddle with a gold
    // stripe, the gold of the post.
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const uint32_t row = y % 8;
            uint32_t c;
            switch (y / 8)
            {
            case HB_COAT:
                c = ((x * 7 + y * 5) % 11 == 0) ? SPixelImage::argb(255, 170, 170, 176)
                                                 : SPixelImage::argb(255, COAT[0], COAT[1], COAT[2]);
                break;
            case HB_DARK: c = SPixelImage::argb(255, 90 + (x % 4) * 6, 56, 32); break;
            case HB_SADDLE:
                c = row == 3 || row == 4 ? SPixelImage::argb(255, GOLD[0], GOLD[1], GOLD[2])
                                         : SPixelImage::argb(255, SADDLE[0], SADDLE[1], SADDLE[2]);
                break;
            default:
                c = SPixelImage::argb(255, GOLD[0], GOLD[1] - (x % 3) * 10, GOLD[2]);
                break;
            }
            image.at(x, y) = c;
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<int16_t> CDemoMiniGameCowboy::rodeoTune(int rate)
{
    // G major two-step at 150 beats a minute: a fiddle line over an oom-pah bass and a clip-clop beat.
    const std::string melody = "D5:1 G5:1 B5:1 G5:1 D6:2 B5:2  C6:1 A5:1 F#5:1 A5:1 D6:2 A5:2  "
                               "B5:1 G5:1 D5:1 G5:1 B5:1 D6:1 B5:2  A5:1 F#5:1 D5:1 F#5:1 A5:2 -:2  "
                               "G5:1 A5:1 B5:1 C6:1 D6:2 B5:2  E6:1 D6:1 C6:1 B5:1 A5:2 F#5:2  "
                               "G5:1 B5:1 D6:1 B5:1 A5:1 F#5:1 D5:2  G5:2 D5:2 G4:2 -:2  "
                               "B4:1 D5:1 G5:1 D5:1 B4:2 D5:2  C5:1 E5:1 A5:1 E5:1 C5:2 E5:2  "
                               "D5:1 F#5:1 A5:1 F#5:1 D5:2 A5:2  G5:1 F#5:1 E5:1 D5:1 C5:2 A4:2  "
                               "B4:1 D5:1 G5:1 B5:1 D6:2 B5:2  C6:1 B5:1 A5:1 G5:1 F#5:2 A5:2  "
                               "G5:1 D5:1 B4:1 D5:1 A5:1 F#5:1 D5:2  G5:4 -:4";
    const char* roots[16] = {"G2", "D3", "G2", "D3", "G2", "C3", "G2", "G2",
                             "G2", "C3", "D3", "D3", "G2", "C3", "D3", "G2"};
    const char* fifths[16] = {"D3", "A3", "D3", "A3", "D3", "G3", "D3", "D3",
                              "D3", "G3", "A3", "A3", "D3", "G3", "A3", "D3"};
    std::string bass, beat;
    for (int bar = 0; bar < 16; ++bar)
    {
        bass += std::string(roots[bar]) + ":1 -:1 " + fifths[bar] + ":1 -:1 " + roots[bar] + ":1 -:1 " + fifths[bar] +
                ":1 -:1  ";
        beat += "x:1 -:1 x:1 x:1 x:1 -:1 x:1 x:1 ";
    }
    return CSoundGenerator::song({{melody, 0.55, -0.2, 2, 0.9}, {bass, 0.6, 0.2, 1, 0.7}, {beat, 0.14, 0.0, 3, 0.4}},
                                 150.0, rate);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoMiniGameCowboy::getFiles()
{
    return {{RIDER_FILE, buildRider()},
            {HORSE_TOP_FILE, buildHorseTop()},
            {HORSE_BASE_FILE, buildHorseBase()},
            {"Actors/trojan.tga", buildHorseTexture()}};
}

std::vector<CDemoBundle::SEntry> CDemoMiniGameCowboy::getSounds(int rate)
{
    return {{MUSIC_FILE, CImaAdpcmEncoder::buildFile(rodeoTune(rate), 2, rate, 512)}};
}

} // namespace content
