#include "tools/content/CBspWriter.h"

#include "tools/content/FileBytes.h"

#include <cstring>

namespace content
{

namespace
{

constexpr uint32_t LumpCount = 17;

void appendF32(std::vector<uint8_t>& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    appendU32(bytes, bits);
}

} // namespace

std::vector<uint8_t> CBspWriter::write(const SBspLevel& level)
{
    std::vector<std::vector<uint8_t>> lumps(LumpCount);
    const std::string entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    lumps[0].assign(entities.begin(), entities.end());
    lumps[0].push_back(0);
    for (const std::string& name : level.Textures)
    {
        std::vector<uint8_t> record(72, 0);
        std::memcpy(record.data(), name.data(), name.size() < 63 ? name.size() : 63);
        lumps[1].insert(lumps[1].end(), record.begin(), record.end());
    }
    for (const SBspLevel::SVertex& v : level.Vertices)
    {
        std::vector<uint8_t>& out = lumps[10];
        for (float f : v.Pos)
            appendF32(out, f);
        for (float f : v.UV)
            appendF32(out, f);
        for (float f : v.LightmapUV)
            appendF32(out, f);
        for (float f : v.Normal)
            appendF32(out, f);
        appendU32(out, v.Rgba);
    }
    for (int32_t index : level.MeshVertices)
        appendI32(lumps[11], index);
    for (const SBspLevel::SFace& face : level.Faces)
    {
        std::vector<uint8_t>& out = lumps[13];
        for (int32_t value : {face.Texture, int32_t(-1), face.Type, face.FirstVertex, face.VertexCount,
                              face.FirstMeshVertex, face.MeshVertexCount, face.Lightmap, 0, 0, 0, 0})
            appendI32(out, value);
        for (int i = 0; i < 9; ++i) // lightmap origin and axes: only the map compiler uses them
            appendF32(out, 0.0f);
        for (float f : face.Normal)
            appendF32(out, f);
        appendI32(out, face.PatchSize[0]);
        appendI32(out, face.PatchSize[1]);
    }
    for (const std::vector<uint8_t>& lightmap : level.Lightmaps)
        lumps[14].insert(lumps[14].end(), lightmap.begin(), lightmap.end());

    std::vector<uint8_t> bytes = {'I', 'B', 'S', 'P'};
    appendU32(bytes, 46);
    bytes.resize(8 + LumpCount * 8, 0);
    for (uint32_t l = 0; l < LumpCount; ++l)
    {
        putU32At(bytes, lumpEntryOffset(l), static_cast<uint32_t>(bytes.size()));
        putU32At(bytes, lumpEntryOffset(l) + 4, static_cast<uint32_t>(lumps[l].size()));
        bytes.insert(bytes.end(), lumps[l].begin(), lumps[l].end());
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    return bytes;
}

void CBspWriter::addQuad(SBspLevel& level, int32_t texture, int32_t lightmap, const float corners[4][3],
                         const float normal[3], float uvScale, const float lm[4])
{
    // Clockwise seen from the front: (b - a) x (c - a) points away from the viewer.
    float ab[3], ac[3];
    for (int i = 0; i < 3; ++i)
    {
        ab[i] = corners[1][i] - corners[0][i];
        ac[i] = corners[2][i] - corners[0][i];
    }
    const float cross[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                            ab[0] * ac[1] - ab[1] * ac[0]};
    const bool counterClockwise = cross[0] * normal[0] + cross[1] * normal[1] + cross[2] * normal[2] > 0.0f;
    static const float cornerUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    SBspLevel::SFace face;
    face.Texture = texture;
    face.Type = 1;
    face.FirstVertex = static_cast<int32_t>(level.Vertices.size());
    face.VertexCount = 4;
    face.FirstMeshVertex = static_cast<int32_t>(level.MeshVertices.size());
    face.MeshVertexCount = 6;
    face.Lightmap = lightmap;
    for (int i = 0; i < 3; ++i)
        face.Normal[i] = normal[i];
    for (int k = 0; k < 4; ++k)
    {
        const int c = counterClockwise ? 3 - k : k;
        SBspLevel::SVertex v{};
        for (int i = 0; i < 3; ++i)
        {
            v.Pos[i] = corners[c][i];
            v.Normal[i] = normal[i];
        }
        v.UV[0] = cornerUV[c][0] * uvScale;
        v.UV[1] = cornerUV[c][1] * uvScale;
        v.LightmapUV[0] = lm[0] + cornerUV[c][0] * (lm[2] - lm[0]);
        v.LightmapUV[1] = lm[1] + cornerUV[c][1] * (lm[3] - lm[1]);
        level.Vertices.push_back(v);
    }
    for (int32_t index : {0, 1, 2, 0, 2, 3})
        level.MeshVertices.push_back(index);
    level.Faces.push_back(face);
}

} // namespace content
