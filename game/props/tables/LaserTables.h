// The light puzzle's constants: the three aids' models and geoms, the beam's and spot's looks, the beam's reach,
// hit and sounds, and the status block size.
#pragma once

namespace laser_tables
{

//! One aid kind by level type: its model and the geom it blocks with (kind 3 box, 4 upright cylinder).
struct SLaserAidKind
{
    int nType;
    const char* pModel;
    int nGeomKind;
    float fWidth, fHeight, fDepth;
};

constexpr int TYPE_LAMP = 135;
constexpr int TYPE_MIRROR = 136;
constexpr int TYPE_HOURGLASS = 137;
constexpr SLaserAidKind LASER_AID_KINDS[3] = {
    {TYPE_LAMP, "Actors/mirror_f.bdae", 3, 230.0f, 3000.0f, 130.0f},
    {TYPE_MIRROR, "Actors/mirror.bdae", 4, 180.0f, 4000.0f, 200.0f},
    {TYPE_HOURGLASS, "Actors/hourglass.bdae", 4, 330.0f, 4000.0f, 50.0f},
};
constexpr int GEOM_FLAG = 0x43;
//! The model's node where the beam enters and leaves.
constexpr const char* BEAM_NODE = "Dummy01";

//! The mirror's hold kind (turned by the hero), and how near the hero's hold reaches.
constexpr int MIRROR_HOLD_KIND = 3;
constexpr float AID_CHEST_SIZE = 400.0f;

// --- the beam
constexpr int BEAM_REACH = 100000;
constexpr int BEAM_WIDTH = 80;
constexpr const char* BEAM_TEXTURE = "Actors/mirror_light_alpharef.tga";
constexpr int SPOT_SIZE = 130;
constexpr const char* SPOT_TEXTURE = "Actors/light_spot_alphare.tga";
//! Additive transparency for both.
constexpr int BEAM_MATERIAL = 13;
//! A beam coming in with (in . n) at least this strikes a mirror's back.
constexpr float BACK_HIT = 0.0001f;
//! The beam's texture scroll a ms.
constexpr float BEAM_SCROLL = 0.01f;
//! The lamp's spot: ahead of it along its facing and above it.
constexpr float LAMP_SPOT_AHEAD = 100.0f;
constexpr float LAMP_SPOT_RISE = 250.0f;

// --- the turning mirror
//! Turn steps from the starting orientation: 0 to 120.
constexpr int MAX_ROTATE_STEPS = 120;

// --- the beam's hit on the hero
constexpr float BEAM_SPARED_END = 200.0f;
constexpr int BEAM_HIT_TYPE = 0;
constexpr int BEAM_HIT_DAMAGE = 10;

// --- sounds
constexpr int SOUND_BEAM_LOOP = 357;    // "./Sound/sfx/objects/sfx_mirror_beam_loop.wav"
constexpr int SOUND_BEAM_REFLECT = 358; // "./Sound/sfx/objects/sfx_mirror_beam_reflect.wav"
constexpr float BEAM_SOUND_DISTANCE = 6000.0f;

// --- the hourglass's clips: 0 standing (looped), 1 turning over (once)
constexpr int HOURGLASS_CLIP_IDLE = 0;
constexpr int HOURGLASS_CLIP_SOLVED = 1;

//! The status block: 20 reserved bytes, the starting normal (three floats), the lamp's switch, 3 bytes padding.
constexpr int LASER_BLOCK_SIZE = 36;
constexpr int BLOCK_NORMAL_OFFSET = 20;
constexpr int BLOCK_EMITTING_OFFSET = 32;

} // namespace laser_tables
