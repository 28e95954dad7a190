// What a generated stage looks like: textured ground on every tile, rock faces on its steps, around its holes and
// on the fenced ledge that marks its border walls, crates and stone pillars where its boxes and cylinders stand, light
// maps baked from the sun over the same shapes, and the sky box. One description gives the background scene file,
// its textures and light maps, and the triangles that the content builder's own pictures of the stage are drawn
// from.
#pragma once

#include "tools/content/CStageGenerator.h"
#include "tools/content/CStageTextures.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

//! Triangles of one texture under one segment.
struct SSceneryPart
{
    int Texture = 0;
    int Segment = 0;
    std::vector<std::array<float, 3>> Positions;
    std::vector<std::array<float, 3>> Normals;
    std::vector<std::array<float, 2>> TexCoords;
    //! Where each vertex lies on the light map of its segment.
    std::vector<std::array<float, 2>> LightCoords;
    std::vector<uint16_t> Indices;
};

class CStageScenery
{
public:
    //! Textures of the parts, in the order of textureFile.
    enum ETexture
    {
        ET_GRASS,
        ET_ICE,
        ET_WET,
        ET_ROCK,
        ET_CRATE,
        ET_PILLAR,
        ET_COUNT
    };
    static const char* textureFile(int texture);

    //! The stage split into segments strips across x (each whole tile columns), segment n lit by light map
    //! lightMapOf[n] (0, 1 or 2; missing entries 0).
    CStageScenery(const SStageLayout& layout, const SStageTheme& theme, int segments, std::vector<int> lightMapOf);

    const SStageLayout& layout() const { return m_layout; }
    const SStageTheme& theme() const { return m_theme; }
    int segmentCount() const { return m_segments; }
    //! The light map (0, 1 or 2) of a segment.
    int lightMapOf(int segment) const { return m_lightMapOf[static_cast<size_t>(segment)]; }
    const std::vector<SSceneryPart>& parts() const { return m_parts; }
    SPixelImage texture(int texture) const;

    //! Light map 0, 1 or 2 (a side x side picture) over the tile columns of the segments it lights, or the whole
    //! stage when it lights none: the sun's light where it reaches, the shade colour in the shadows the ground, the
    //! cliffs and the props cast.
    SPixelImage lightMap(int map, uint32_t side) const;
    //! The highest surface at (x, z): ground, prop tops, and the cliffs' top outside the border.
    float heightAt(float x, float z) const;

    //! The background scene: "segment0" onward each holding its parts, "bgshadow", "AnimMgr" and the stage's
    //! spark emitter over the campfire at (sparkX, sparkZ).
    std::vector<uint8_t> buildScene(const std::string& name, float sparkX, float sparkZ) const;
    //! The sky box: an unlit cube round the origin, half as wide as halfSide, painted with "sky.tga".
    static std::vector<uint8_t> buildSkyBox(float halfSide);
    //! Every texture file the scene and the sky box name, with the light maps "lightmap.tga", "lightmap2.tga" and
    //! "lightmap3.tga", as (file name, TGA bytes).
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files() const;

    //! The border ledge's height, how far its top reaches outward from the border walls, and the fence on it.
    static constexpr float CLIFF_TOP = 300.0f;
    static constexpr float CLIFF_REACH = 1200.0f;
    static constexpr float FENCE_HEIGHT = 180.0f;
    //! How far beyond the border walls the ground runs on before the ledge's rock rises: wider than the hero's body,
    //! so that a hero pressed to a wall stands clear of the rock and the fence, never in them or over the ledge.
    static constexpr float LEDGE_SETBACK = 80.0f;
    //! How far the fence stands back from the ledge's edge.
    static constexpr float FENCE_BACK = 30.0f;
    //! The fence's line: how far beyond the border walls (the playfield's edge) it stands.
    static constexpr float FENCE_LINE = LEDGE_SETBACK + FENCE_BACK;

private:
    int segmentOfColumn(int i) const;
    //! The x range of the tile columns that map lights.
    std::pair<float, float> lightMapRange(int map) const;
    SSceneryPart& part(int texture, int segment);
    void addQuad(int texture, int segment, const std::array<std::array<float, 3>, 4>& corners,
                 const std::array<std::array<float, 2>, 4>& uvs);
    //! An upright box from lo to hi without its bottom.
    void addBox(int texture, int segment, const std::array<float, 3>& lo, const std::array<float, 3>& hi);
    void addTiles();
    //! A post at (ax, az) on the ledge and the fence's two rails from it to (bx, bz).
    void addFence(int segment, float ax, float az, float bx, float bz);
    void addProps();
    float groundAt(float x, float z) const;

    SStageLayout m_layout;
    SStageTheme m_theme;
    int m_segments = 1;
    std::vector<int> m_lightMapOf;
    std::vector<SSceneryPart> m_parts;
};

} // namespace content
