// The rolling barrel's scene files: a textured body and lid under named parent nodes, and a clip library of several
// clips, used by the rolling barrels, the patrol test actor and the actor tests; the bonus barrel (gold hoops) and
// the glow under it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoRollBarrel
{
public:
    //! Clip names and ranges in ms: "roll" 0-1000, "stop" 1000-1500, "break" 1500-2100.
    static constexpr int CLIP_COUNT = 3;
    //! Nodes: "barrel" holding "barrel_body" (textured material 0) and "lid", which holds "lid_mesh" (plain
    //! material 1); each geometry node carries its mesh node.
    //! The drum's radius and half length across x.
    static constexpr float RADIUS = 120.0f;
    static constexpr float HALF_LENGTH = 150.0f;
    //! The glow's clip length (ms).
    static constexpr int EFFECT_CLIP = 800;
    //! The barrel over a texture file beside it.
    static std::vector<uint8_t> buildRollBarrel(const std::string& texture);
    static std::vector<uint8_t> buildRollBarrelTexture(bool bonus);
    //! "Actors/barrel_effect.bdae": a gold ring on the ground and its "glow" clip.
    static std::vector<uint8_t> buildBarrelEffect();
    //! "Actors/roll_barrel.bdae", "Actors/roll_barrel_bonus.bdae", "Actors/barrel_effect.bdae" and their textures.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
