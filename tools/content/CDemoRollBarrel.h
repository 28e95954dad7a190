// The rolling barrel's scene file: a textured body and lid under named parent nodes, and a clip library of
// several clips, used by the patrol test actor and by the actor tests.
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
    static std::vector<uint8_t> buildRollBarrel();
    static std::vector<uint8_t> buildRollBarrelTexture();
    //! "Actors/roll_barrel.bdae" and its texture.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
