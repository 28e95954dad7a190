#include "tools/content/CDemoQuake3Room.h"

#include "tools/content/CBspWriter.h"
#include "tools/content/CPngEncoder.h"
#include "tools/content/SPixelImage.h"

#include <cmath>

namespace content
{

const float CDemoQuake3Room::ROOM_MIN[3] = {-64.0f, -64.0f, 0.0f};
const float CDemoQuake3Room::ROOM_MAX[3] = {64.0f, 64.0f, 96.0f};
const float CDemoQuake3Room::FLOOR_LIGHTMAP_RECT[4] = {0.0f, 0.0f, 0.25f, 0.25f};
constexpr uint32_t CDemoQuake3Room::FLOOR_ARGB[2];
constexpr uint32_t CDemoQuake3Room::GLOW_STRIPE_ARGB[2];
const char* const CDemoQuake3Room::GLOW_SHADER = "textures/room/glow";

namespace
{

enum ETexture
{
    TEX_FLOOR = 0,
    TEX_WALL,
    TEX_GLOW
};

// The script keeps editor and compiler keywords a real one has, which the engine passes over.
const char* const ShaderScript = R"(// the sample room's glowing panel
textures/room/glow
{
    qer_editorimage textures/room/glow_base.png
    surfaceparm nomarks
    cull none
    {
        map textures/room/glow_base.png
        rgbGen identity
    }
    {
        map textures/room/glow_stripes.png
        blendFunc add
        tcMod scroll 0.5 0
    }
}
)";

std::vector<uint8_t> png(const SPixelImage& image)
{
    std::vector<uint8_t> out;
    CPngEncoder::encode(image, out);
    return out;
}

} // namespace

SBspLevel CDemoQuake3Room::makeLevel()
{
    SBspLevel level;
    level.Textures = {"textures/room/floor", "textures/room/wall", GLOW_SHADER};
    level.Lightmaps.push_back(std::vector<uint8_t>(128 * 128 * 3, LIGHTMAP_GREY));

    const float* lo = ROOM_MIN;
    const float* hi = ROOM_MAX;
    struct SSide
    {
        float Corners[4][3];
        float Normal[3];
        int32_t Texture;
    };
    // Inside faces: floor, ceiling and the four walls, fronts towards the middle.
    const SSide sides[] = {
        {{{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]}}, {0, 0, 1},
         TEX_FLOOR},
        {{{lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}}, {0, 0, -1},
         TEX_WALL},
        {{{lo[0], lo[1], lo[2]}, {lo[0], hi[1], lo[2]}, {lo[0], hi[1], hi[2]}, {lo[0], lo[1], hi[2]}}, {1, 0, 0},
         TEX_WALL},
        {{{hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {hi[0], lo[1], hi[2]}}, {-1, 0, 0},
         TEX_WALL},
        {{{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], lo[1], hi[2]}, {lo[0], lo[1], hi[2]}}, {0, 1, 0},
         TEX_WALL},
        {{{lo[0], hi[1], lo[2]}, {hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}}, {0, -1, 0},
         TEX_WALL},
    };
    for (size_t i = 0; i < sizeof(sides) / sizeof(sides[0]); ++i)
    {
        const float u = static_cast<float>(i % 4) * 0.25f, v = static_cast<float>(i / 4) * 0.25f;
        const float lm[4] = {u, v, u + 0.25f, v + 0.25f};
        CBspWriter::addQuad(level, sides[i].Texture, 0, sides[i].Corners, sides[i].Normal, 4.0f, lm);
    }

    // The panel in front of the far wall, facing into the room.
    const float panel[4][3] = {{-PANEL_HALF, PANEL_Y, PANEL_CENTRE_Z - PANEL_HALF},
                               {PANEL_HALF, PANEL_Y, PANEL_CENTRE_Z - PANEL_HALF},
                               {PANEL_HALF, PANEL_Y, PANEL_CENTRE_Z + PANEL_HALF},
                               {-PANEL_HALF, PANEL_Y, PANEL_CENTRE_Z + PANEL_HALF}};
    const float towardsRoom[3] = {0, -1, 0};
    const float panelLightmap[4] = {0.5f, 0.25f, 0.75f, 0.5f};
    CBspWriter::addQuad(level, TEX_GLOW, 0, panel, towardsRoom, 1.0f, panelLightmap);

    // The bump: one patch, control rows along y, columns along x, the middle column raised.
    SBspLevel::SFace bump;
    bump.Texture = TEX_FLOOR;
    bump.Type = 2;
    bump.FirstVertex = static_cast<int32_t>(level.Vertices.size());
    bump.VertexCount = 9;
    bump.Lightmap = 0;
    bump.PatchSize[0] = 3;
    bump.PatchSize[1] = 3;
    const float diagonal = 1.0f / std::sqrt(2.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            SBspLevel::SVertex v{};
            v.Pos[0] = (static_cast<float>(col) - 1.0f) * BUMP_HALF_WIDTH;
            v.Pos[1] = (static_cast<float>(row) - 1.0f) * BUMP_HALF_DEPTH;
            v.Pos[2] = col == 1 ? BUMP_CONTROL_HEIGHT : 0.0f;
            v.Normal[0] = (static_cast<float>(col) - 1.0f) * diagonal;
            v.Normal[2] = col == 1 ? 1.0f : diagonal;
            v.UV[0] = static_cast<float>(col) * 0.5f;
            v.UV[1] = static_cast<float>(row) * 0.5f;
            v.LightmapUV[0] = 0.75f + static_cast<float>(col) * 0.125f;
            v.LightmapUV[1] = 0.75f + static_cast<float>(row) * 0.125f;
            level.Vertices.push_back(v);
        }
    level.Faces.push_back(bump);

    // The marker: one triangle standing near the east wall as a mesh face.
    SBspLevel::SFace marker;
    marker.Texture = TEX_WALL;
    marker.Type = 3;
    marker.FirstVertex = static_cast<int32_t>(level.Vertices.size());
    marker.VertexCount = 3;
    marker.FirstMeshVertex = static_cast<int32_t>(level.MeshVertices.size());
    marker.MeshVertexCount = 3;
    marker.Lightmap = 0;
    marker.Normal[0] = -1.0f;
    marker.Normal[2] = 0.0f;
    // Clockwise seen from -x: from the room's middle.
    const float markerCorners[3][3] = {{40.0f, -8.0f, 0.0f}, {40.0f, 8.0f, 0.0f}, {40.0f, 0.0f, 16.0f}};
    for (const auto& corner : markerCorners)
    {
        SBspLevel::SVertex v{};
        for (int i = 0; i < 3; ++i)
            v.Pos[i] = corner[i];
        v.Normal[0] = -1.0f;
        v.LightmapUV[0] = v.LightmapUV[1] = 0.9f;
        level.Vertices.push_back(v);
    }
    for (int32_t index : {0, 1, 2})
        level.MeshVertices.push_back(index);
    level.Faces.push_back(marker);
    return level;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoQuake3Room::getFiles()
{
    SPixelImage floor(16, 16), wall(16, 16, WALL_ARGB), glow(16, 16, GLOW_BASE_ARGB), stripes(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            floor.at(x, y) = FLOOR_ARGB[((x / 4) + (y / 4)) % 2];
            stripes.at(x, y) = GLOW_STRIPE_ARGB[(x / 4) % 2];
        }
    const std::string folder = "Samples/Meshes/";
    const std::string script(ShaderScript);
    return {{folder + "room.bsp", CBspWriter::write(makeLevel())},
            {folder + "scripts/room.shader", std::vector<uint8_t>(script.begin(), script.end())},
            {folder + "textures/room/floor.png", png(floor)},
            {folder + "textures/room/wall.png", png(wall)},
            {folder + "textures/room/glow_base.png", png(glow)},
            {folder + "textures/room/glow_stripes.png", png(stripes)}};
}

} // namespace content
