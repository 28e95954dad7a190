// The sample level map ("Samples/Meshes/room.bsp"): a closed room seen from inside with a lightmap, a curved bump
// on the floor (one patch), a small marker triangle (a mesh face) and a glowing panel drawn by a two-stage shader
// of "Samples/Meshes/scripts/room.shader", with the textures they name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

struct SBspLevel;

class CDemoQuake3Room
{
public:
    //! The room's corners in the map's own axes (Z up).
    static const float ROOM_MIN[3];
    static const float ROOM_MAX[3];
    //! The bump: a 3x3 control grid across x from -BUMP_HALF_WIDTH to +BUMP_HALF_WIDTH, its middle control row at
    //! BUMP_CONTROL_HEIGHT, so the surface's top lies at half that.
    static constexpr float BUMP_HALF_WIDTH = 32.0f;
    static constexpr float BUMP_HALF_DEPTH = 16.0f;
    static constexpr float BUMP_CONTROL_HEIGHT = 64.0f;
    //! The glowing panel: on the wall at y = PANEL_Y, x and z within the half size around its centre.
    static constexpr float PANEL_Y = 60.0f;
    static constexpr float PANEL_CENTRE_Z = 48.0f;
    static constexpr float PANEL_HALF = 24.0f;
    //! The floor's lightmap coordinates (u0, v0, u1, v1).
    static const float FLOOR_LIGHTMAP_RECT[4];
    //! Texture colours 0xAARRGGBB: floor checker, walls, the panel's base stage and its added stripes.
    static constexpr uint32_t FLOOR_ARGB[2] = {0xFF40A040u, 0xFF307830u};
    static constexpr uint32_t WALL_ARGB = 0xFFB8A888u;
    static constexpr uint32_t GLOW_BASE_ARGB = 0xFF2040C0u;
    static constexpr uint32_t GLOW_STRIPE_ARGB[2] = {0xFFC00000u, 0xFF800000u};
    //! The lightmap's grey: doubled by the lightmap material, so the textures show as they are.
    static constexpr uint8_t LIGHTMAP_GREY = 0x80;
    //! The shader of the panel, as the level names its texture.
    static const char* const GLOW_SHADER;

    static SBspLevel makeLevel();

    //! Archive names and bytes for data.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
