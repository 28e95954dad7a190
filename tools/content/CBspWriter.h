// Writes level maps in the version 46 binary space partition format: the textures, vertices, mesh vertices, faces
// and lightmaps lumps with their records; the entities lump holds one worldspawn; the visibility and collision
// lumps stay empty (the engine draws all faces). Coordinates are the format's own: Z up, right-handed, fronts
// clockwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct SBspLevel
{
    struct SVertex
    {
        float Pos[3];
        float UV[2];
        float LightmapUV[2];
        float Normal[3];
        uint32_t Rgba = 0xFFFFFFFFu; //!< red in the lowest byte, as the file stores it
    };
    struct SFace
    {
        int32_t Texture = 0;
        int32_t Type = 1; //!< 1 polygon, 2 patch, 3 mesh, 4 billboard
        int32_t FirstVertex = 0;
        int32_t VertexCount = 0;
        int32_t FirstMeshVertex = 0;
        int32_t MeshVertexCount = 0;
        int32_t Lightmap = -1;
        float Normal[3] = {0.0f, 0.0f, 1.0f};
        int32_t PatchSize[2] = {0, 0};
    };
    std::vector<std::string> Textures;
    std::vector<SVertex> Vertices;
    std::vector<int32_t> MeshVertices;
    std::vector<SFace> Faces;
    //! 128 x 128 RGB bytes each.
    std::vector<std::vector<uint8_t>> Lightmaps;
};

class CBspWriter
{
public:
    //! Byte offset of a lump's directory entry (offset, then length) in the header.
    static size_t lumpEntryOffset(uint32_t lump) { return 8 + lump * 8; }

    static std::vector<uint8_t> write(const SBspLevel& level);

    //! Appends a quad as a polygon face: corners a, b, c, d in order around the face, turned so the front faces
    //! normal; lightmap coordinates from the rectangle lm (u0, v0, u1, v1).
    static void addQuad(SBspLevel& level, int32_t texture, int32_t lightmap, const float corners[4][3],
                        const float normal[3], float uvScale, const float lm[4]);
};

} // namespace content
