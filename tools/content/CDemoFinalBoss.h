// The final boss of the demo bundle: a hooded rider on a great white goose, one skinned model on a skeleton of two
// parts (the goose's "Bip01" bones, the rider's "Bip02" bones on its back) with all twenty clips on one timeline,
// the goose flapping in every flying clip; its normal texture and a charred one of the same layout; the fight's
// sounds and its music.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoRig.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoFinalBoss
{
public:
    static constexpr const char* MODEL_FILE = "Actors/enemy_goose_anim.bdae";
    static constexpr const char* TEXTURE_FILE = "Actors/enemy_tarvik_alpharef.tga";
    static constexpr const char* BURNT_TEXTURE_FILE = "Actors/enemy_tarvik_bomb_alpharef.tga";
    //! The node over the skinned mesh whose material the burnt texture replaces.
    static constexpr const char* MATERIAL_NODE = "objlast_Felk02";
    //! The texture's four bands of 8 rows: the goose's feathers, beak and feet, the rider's cloak, the rider's skin.
    enum EBand
    {
        BAND_FEATHER,
        BAND_BEAK,
        BAND_CLOAK,
        BAND_SKIN
    };

    //! A joint: its name (its id and scope id too), its parent's index (-1: none) and its place in the model's space.
    //! The model faces +z with its left side at -x, the goose's body centred 300 above the origin (the boss's place).
    using SJoint = CDemoRig::SJoint;
    static const std::vector<SJoint>& joints();

    //! The clips 0 to 19 (7 to 16 are spare flying clips no state plays): their lengths in ms, and whether each
    //! plays over and over (its last pose is its first).
    static constexpr int CLIP_COUNT = 20;
    static int clipLength(int clip);
    static bool loops(int clip);
    //! Start and end (ms) of each clip on the timeline: one after another, 10 ms apart.
    static std::vector<std::pair<int32_t, int32_t>> layout();

    //! The skinned model with its clips.
    static std::vector<uint8_t> buildModel();
    //! 32 x 32, the bands of EBand; burnt: the same layout charred black with glowing embers.
    static std::vector<uint8_t> buildTexture(bool burnt);
    //! The model and both textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The sounds of the fight no other builder writes: the egg's burst (447), the magic ball (449), the throws (450,
    //! 451), the wings (452), the rider's cries (453, 454), laughs (456, 457) and the music (404).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
