/*
 * Turns a small triangle mesh in memory into the text or bytes of many mesh formats, and builds
 * the box that can serve as such a mesh. The source convention is right-handed, Y up,
 * counter-clockwise fronts and texture V counted upwards; each geometry writer converts from it
 * while appending to a local buffer that it returns. Z-up formats go through toZUp, left-handed
 * ones through toLeftHanded together with a corner order of 0, 2, 1. The writers share no state,
 * so they can be called in any order. Triangle indices must stay below the vertex count, since
 * vertices are looked up directly.
 */
#include "tools/content/CMeshFormatWriter.h"

#include "tools/content/CXBinaryWriter.h"
#include "tools/content/FileBytes.h"
#include "tools/content/SPixelImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace content
{

namespace
{

void putFloat(std::vector<uint8_t>& out, float f)
{
    // Copying the bytes keeps the exact bit pattern without breaking the aliasing rules; the byte
    // order is then whatever appendU32 gives a 32-bit word.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    appendU32(out, bits);
}

void putText(std::vector<uint8_t>& out, const std::string& text, size_t fixedSize = 0)
{
    // With a fixedSize the text must fit in it, as zeros are added only up to that size: a 4-byte
    // text in a field of 4 gets no terminator. With fixedSize 0 exactly one zero byte ends the
    // text.
    out.insert(out.end(), text.begin(), text.end());
    if (fixedSize)
        out.insert(out.end(), fixedSize - std::min(fixedSize, text.size()), 0);
    else
        out.push_back(0);
}

std::string number(float v)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 1.0f gives 1 and a third gives
    // 0.333333. The longest result is well below 32 characters.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(v));
    return text;
}

// Right-handed Y-up to right-handed Z-up: a turn about X, so fronts stay fronts.
void toZUp(const float in[3], float out[3])
{
    // The point (1, 2, 3) becomes (1, -3, 2). The two arrays must be different ones, because in[1]
    // is read after out[1] has been written.
    out[0] = in[0];
    out[1] = -in[2];
    out[2] = in[1];
}

// Right-handed to left-handed: X mirrored (fronts then turn clockwise when the winding is reversed too).
void toLeftHanded(const float in[3], float out[3])
{
    // Normals take the same mirroring as positions, or the lighting would face the wrong way along
    // X. Callers write each triangle's corners as 0, 2, 1 to go with it.
    out[0] = -in[0];
    out[1] = in[1];
    out[2] = in[2];
}

// Text as a 32-bit byte count and its bytes.
void putCounted(std::vector<uint8_t>& out, const std::string& text)
{
    // No terminator follows the bytes, so an empty text is just a zero count.
    appendU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A chunk of the scene file: id, then the length including its six-byte head, patched when the chunk closes.
struct SChunk
{
    // Start is taken before the head is appended, so it marks the id itself and the length field
    // lies two bytes after it.
    SChunk(std::vector<uint8_t>& out, uint16_t id) : Out(out), Start(out.size())
    {
        appendU16(out, id);
        appendU32(out, 0);
    }
    // The scope of the object is the extent of the chunk: whatever was appended before this point
    // counts, nested chunks included. A chunk holding one 32-bit word gets length 2 + 4 + 4 = 10.
    ~SChunk() { putU32At(Out, Start + 2, static_cast<uint32_t>(Out.size() - Start)); }
    std::vector<uint8_t>& Out;
    // An offset rather than a pointer, since the vector may move its storage as it grows.
    size_t Start;
};

} // namespace

// Yields 24 vertices and 36 indices. The corners are not shared between faces because a vertex
// holds a single normal, and each face needs its own. Each min must lie below its max, or the
// normals and windings would point inwards.
SSampleMesh CMeshFormatWriter::makeBox(const std::string& name, const float min[3], const float max[3],
                                       uint32_t diffuse, const std::string& texture)
{
    SSampleMesh mesh;
    mesh.Name = name;
    mesh.Diffuse = diffuse;
    mesh.Texture = texture;
    static const float square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            // Taking the axes in cyclic order gives (u, v) = (1, 2), (2, 0) and (0, 1) for axis 0,
            // 1 and 2, which keeps the frame right-handed for all three.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Index of the face's first corner, taken before its vertices are added: 0, 4, 8 and
            // so on up to 20.
            const uint16_t base = static_cast<uint16_t>(mesh.Vertices.size());
            for (const auto& corner : square)
            {
                SSampleMesh::SVertex vertex{};
                // The corner's position along the axis is fixed by the side, while the unit square
                // picks min or max on the other two axes and doubles as the texture coordinate.
                vertex.Pos[axis] = side ? max[axis] : min[axis];
                vertex.Pos[u] = corner[0] ? max[u] : min[u];
                vertex.Pos[v] = corner[1] ? max[v] : min[v];
                vertex.Normal[axis] = side ? 1.0f : -1.0f;
                vertex.UV[0] = corner[0];
                vertex.UV[1] = corner[1];
                mesh.Vertices.push_back(vertex);
            }
            // (u, v, axis) is a right-handed frame, so the square runs counter-clockwise seen from +axis.
            uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
            // The min side is seen from the opposite direction, so its order becomes 0 2 1, 0 3 2
            // to stay counter-clockwise from outside. writeDmf recognises both this pattern and
            // the unswapped one.
            if (!side)
                std::swap(quad[1], quad[2]), std::swap(quad[4], quad[5]);
            for (uint16_t index : quad)
                mesh.Triangles.push_back(static_cast<uint16_t>(base + index));
        }
    return mesh;
}

std::string CMeshFormatWriter::writeObj(const SSampleMesh& mesh, const std::string& mtlName)
{
    // Positions, normals and texture coordinates go out unconverted, as this format takes the
    // source convention directly.
    std::string text = "# " + mesh.Name + "\nmtllib " + mtlName + "\no " + mesh.Name + "\n";
    for (const auto& v : mesh.Vertices)
        text += "v " + number(v.Pos[0]) + " " + number(v.Pos[1]) + " " + number(v.Pos[2]) + "\n";
    for (const auto& v : mesh.Vertices)
        text += "vt " + number(v.UV[0]) + " " + number(v.UV[1]) + "\n";
    for (const auto& v : mesh.Vertices)
        text += "vn " + number(v.Normal[0]) + " " + number(v.Normal[1]) + " " + number(v.Normal[2]) + "\n";
    // Must be the same name that writeMtl puts after newmtl, or the faces would find no material.
    text += "usemtl " + mesh.Name + "\n";
    // Testing t + 2 against the size, rather than subtracting from the size, keeps an empty list
    // from wrapping around, and one or two leftover indices are ignored. The number of passes is
    // thus size / 3, the count other writers store.
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
    {
        text += "f";
        for (int k = 0; k < 3; ++k)
        {
            // OBJ counts from 1, and the three lists above run in parallel, so one number serves
            // position, texture and normal: triangle 0 1 2 becomes f 1/1/1 2/2/2 3/3/3.
            const std::string i = std::to_string(mesh.Triangles[t + k] + 1);
            text += " " + i + "/" + i + "/" + i;
        }
        text += "\n";
    }
    return text;
}

std::string CMeshFormatWriter::writeMtl(const SSampleMesh& mesh)
{
    // Diffuse is read as 0xRRGGBB and scaled to 0..1: 0x336699 gives 0.2 0.4 0.6.
    auto channel = [&](int shift) { return number(static_cast<float>((mesh.Diffuse >> shift) & 0xFF) / 255.0f); };
    std::string text = "newmtl " + mesh.Name + "\nKa 1 1 1\nKd " + channel(16) + " " + channel(8) + " " + channel(0) +
                       "\nKs 0 0 0\nd 1\n";
    // Without a texture the line is left out entirely, rather than written with an empty file
    // name.
    if (!mesh.Texture.empty())
        text += "map_Kd " + mesh.Texture + "\n";
    return text;
}

std::vector<uint8_t> CMeshFormatWriter::writeStlBinary(const SSampleMesh& mesh)
{
    std::vector<uint8_t> out;
    // The 80-byte header starts with a word other than solid, which readers commonly take as the
    // sign of the text form that writeStlText produces.
    putText(out, "binary " + mesh.Name, 80);
    appendU32(out, static_cast<uint32_t>(mesh.Triangles.size() / 3));
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
    {
        float normal[3];
        // One normal stands for the whole facet, taken from its first corner. That is exact for
        // flat faces such as makeBox's; on a smooth mesh it is only that corner's normal.
        toZUp(mesh.Vertices[mesh.Triangles[t]].Normal, normal);
        for (float f : normal)
            putFloat(out, f);
        for (int k = 0; k < 3; ++k)
        {
            float pos[3];
            // The format has no shared vertices, so each facet repeats its three positions in
            // full.
            toZUp(mesh.Vertices[mesh.Triangles[t + k]].Pos, pos);
            for (float f : pos)
                putFloat(out, f);
        }
        // A zero attribute count ends the facet, making it 12 floats and 2 bytes, 50 in all. A box
        // is thus 80 + 4 + 12 * 50 = 684 bytes.
        appendU16(out, 0);
    }
    return out;
}

std::string CMeshFormatWriter::writeStlText(const SSampleMesh& mesh)
{
    std::string text = "solid " + mesh.Name + "\n";
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
    {
        float n[3];
        // Same turn and same first-corner normal as writeStlBinary, so both forms describe the
        // same solid.
        toZUp(mesh.Vertices[mesh.Triangles[t]].Normal, n);
        text += "  facet normal " + number(n[0]) + " " + number(n[1]) + " " + number(n[2]) + "\n    outer loop\n";
        for (int k = 0; k < 3; ++k)
        {
            float p[3];
            toZUp(mesh.Vertices[mesh.Triangles[t + k]].Pos, p);
            text += "      vertex " + number(p[0]) + " " + number(p[1]) + " " + number(p[2]) + "\n";
        }
        text += "    endloop\n  endfacet\n";
    }
    return text + "endsolid " + mesh.Name + "\n";
}

std::vector<uint8_t> CMeshFormatWriter::write3ds(const SSampleMesh& mesh)
{
    std::vector<uint8_t> out;
    {
        // The surrounding braces matter: the chunks must be destroyed, and so have their lengths
        // patched, before the return statement can move the buffer out.
        SChunk main(out, 0x4D4D);
        {
            SChunk version(out, 0x0002);
            appendU32(out, 3);
        }
        // Stays open to the end of the block, so that the material and the object both become its
        // children.
        SChunk editor(out, 0x3D3D);
        {
            SChunk meshVersion(out, 0x3D3E);
            appendU32(out, 3);
        }
        {
            SChunk material(out, 0xAFFF);
            {
                SChunk name(out, 0xA000);
                putText(out, mesh.Name);
            }
            for (uint16_t id : {uint16_t(0xA010), uint16_t(0xA020)}) // ambient and diffuse
            {
                SChunk colour(out, id);
                // Nested inside the colour chunk and destroyed first: this one closes at 6 + 3 = 9
                // bytes, the outer one at 6 + 9 = 15.
                SChunk rgb(out, 0x0011);
                out.push_back(static_cast<uint8_t>(mesh.Diffuse >> 16));
                out.push_back(static_cast<uint8_t>(mesh.Diffuse >> 8));
                out.push_back(static_cast<uint8_t>(mesh.Diffuse));
            }
            if (!mesh.Texture.empty())
            {
                SChunk map(out, 0xA200);
                SChunk file(out, 0xA300);
                putText(out, mesh.Texture);
            }
        }
        // From here on, chunks opened without braces of their own stay open together and close in
        // reverse order at the end of the block: group, faces, triangles, object. Each therefore
        // lies wholly inside the one declared before it.
        SChunk object(out, 0x4000);
        putText(out, mesh.Name);
        SChunk triangles(out, 0x4100);
        {
            SChunk vertices(out, 0x4110);
            // The counts and indices of this format are 16 bits wide, so the mesh may have at most
            // 65535 vertices and as many faces.
            appendU16(out, static_cast<uint32_t>(mesh.Vertices.size()));
            for (const auto& v : mesh.Vertices)
            {
                float p[3];
                toZUp(v.Pos, p);
                for (float f : p)
                    putFloat(out, f);
            }
        }
        {
            // Parallel to the vertex list, with V left as it is, since rows count from the bottom
            // here too.
            SChunk uv(out, 0x4140);
            appendU16(out, static_cast<uint32_t>(mesh.Vertices.size()));
            for (const auto& v : mesh.Vertices)
            {
                putFloat(out, v.UV[0]);
                putFloat(out, v.UV[1]);
            }
        }
        SChunk faces(out, 0x4120);
        const uint32_t count = static_cast<uint32_t>(mesh.Triangles.size() / 3);
        appendU16(out, count);
        for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
        {
            // The corner order is kept, because toZUp is a pure rotation.
            appendU16(out, mesh.Triangles[t]);
            appendU16(out, mesh.Triangles[t + 1]);
            appendU16(out, mesh.Triangles[t + 2]);
            appendU16(out, 7); // all three edges visible
        }
        // A child of the face chunk, hence opened after the face records. It ties faces to the
        // material of the same name written above and lists each of them, 0 to count - 1.
        SChunk group(out, 0x4130);
        putText(out, mesh.Name);
        appendU16(out, count);
        for (uint32_t f = 0; f < count; ++f)
            appendU16(out, f);
    }
    return out;
}

std::vector<uint8_t> CMeshFormatWriter::writeMd2(const SSampleMesh& mesh)
{
    const uint32_t skinSize = 64;
    const uint32_t vertexCount = static_cast<uint32_t>(mesh.Vertices.size());
    const uint32_t triangleCount = static_cast<uint32_t>(mesh.Triangles.size() / 3);
    // 12 bytes of scale, 12 of origin and 16 of name make 40, then come 4 bytes per vertex.
    const uint32_t frameSize = 40 + 4 * vertexCount;
    // The first frame is the mesh's own positions, flattened to x, y, z. Each of the ExtraFrames
    // must likewise hold three floats per vertex, in the same vertex order and the same Y-up axes,
    // as the packing below reads that many.
    std::vector<std::vector<float>> frames(1);
    for (const auto& v : mesh.Vertices)
        frames[0].insert(frames[0].end(), v.Pos, v.Pos + 3);
    frames.insert(frames.end(), mesh.ExtraFrames.begin(), mesh.ExtraFrames.end());

    const uint32_t skins = mesh.Texture.empty() ? 0 : 1;
    // The magic and the sixteen words after it: 4 + 16 * 4 = 68. Each later offset adds the size
    // of the section before it, so the sections must be written in just this order. A textured box
    // with one frame has them at 68, 132, 228, 372 and 508, and ends at 512.
    const uint32_t offsetSkins = 68;
    const uint32_t offsetST = offsetSkins + 64 * skins;
    const uint32_t offsetTris = offsetST + 4 * vertexCount;
    const uint32_t offsetFrames = offsetTris + 12 * triangleCount;
    // One empty command list (a single 0 word) closes the file: readers want every section inside it.
    const uint32_t offsetCommands = offsetFrames + frameSize * static_cast<uint32_t>(frames.size());
    const uint32_t offsetEnd = offsetCommands + 4;

    std::vector<uint8_t> out;
    // The order of these words is the file header. The vertex count appears twice because there is
    // one texture coordinate per vertex, and the 1 after the triangle count is the length of the
    // command list in words.
    putText(out, "IDP2", 4);
    for (uint32_t word : {8u, skinSize, skinSize, frameSize, skins, vertexCount, vertexCount, triangleCount, 1u,
                          static_cast<uint32_t>(frames.size()), offsetSkins, offsetST, offsetTris, offsetFrames,
                          offsetCommands, offsetEnd})
        appendU32(out, word);
    if (skins)
        putText(out, mesh.Texture, 64);
    for (const auto& v : mesh.Vertices)
    {
        // Skin pixels, rows from the top.
        appendU16(out, static_cast<uint32_t>(std::lround(v.UV[0] * (skinSize - 1))));
        // V is turned over, so v = 1 gives row 0 and v = 0 gives row 63. The coordinates are
        // expected in 0..1, where the result stays within the 64-pixel skin.
        appendU16(out, static_cast<uint32_t>(std::lround((1.0f - v.UV[1]) * (skinSize - 1))));
    }
    // Fronts turn clockwise in this format.
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
        for (int pass = 0; pass < 2; ++pass) // vertex indices, then texture-coordinate indices
            for (int k : {0, 2, 1})
                appendU16(out, mesh.Triangles[t + k]);
    for (size_t f = 0; f < frames.size(); ++f)
    {
        // Converted before the bounds are taken, because scale and origin are stored per axis of
        // the file, not of the source.
        std::vector<float> zUp(frames[f].size());
        for (uint32_t i = 0; i < vertexCount; ++i)
            toZUp(&frames[f][3 * i], &zUp[3 * i]);
        // Start values beyond any sensible coordinate, so the first vertex replaces them all.
        float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
        for (uint32_t i = 0; i < vertexCount; ++i)
            for (int a = 0; a < 3; ++a)
                low[a] = std::min(low[a], zUp[3 * i + a]), high[a] = std::max(high[a], zUp[3 * i + a]);
        float scale[3];
        // Spreads the frame's extent over the 256 values of a byte. An axis with no extent gets
        // scale 1, which avoids dividing by zero below and packs its coordinates as 0.
        for (int a = 0; a < 3; ++a)
            scale[a] = high[a] > low[a] ? (high[a] - low[a]) / 255.0f : 1.0f;
        for (float s : scale)
            putFloat(out, s);
        for (float l : low)
            putFloat(out, l);
        putText(out, "frame" + std::to_string(f), 16);
        for (uint32_t i = 0; i < vertexCount; ++i)
        {
            // A reader restores a coordinate as byte * scale + low, so low packs to 0 and high to
            // 255. Rounding to nearest keeps the error within about half a step.
            for (int a = 0; a < 3; ++a)
                out.push_back(static_cast<uint8_t>(std::lround((zUp[3 * i + a] - low[a]) / scale[a])));
            // The normal index, 0 for each vertex: the mesh's own normals are not carried into
            // this format.
            out.push_back(0);
        }
    }
    // The single command word that offsetCommands points at; offsetEnd counts its four bytes.
    appendU32(out, 0);
    return out;
}

std::vector<uint8_t> CMeshFormatWriter::writeOct(const SSampleMesh& mesh, uint32_t lightmapRgb)
{
    const uint32_t triangles = static_cast<uint32_t>(mesh.Triangles.size() / 3);
    std::vector<uint8_t> out;
    // Vertices, faces, one texture and one lightmap. The number of vertices is three per triangle
    // because corners are written out separately, so the index list should be a whole number of
    // triangles.
    for (uint32_t count : {triangles * 3, triangles, 1u, 1u, 0u})
        appendU32(out, count);
    for (uint16_t index : mesh.Triangles)
    {
        const SSampleMesh::SVertex& v = mesh.Vertices[index];
        float p[3];
        toZUp(v.Pos, p);
        // Texture rows from the top; the lightmap coordinates repeat the texture's.
        for (float f : {v.UV[0], 1.0f - v.UV[1], v.UV[0], 1.0f - v.UV[1], p[0], p[1], p[2]})
            putFloat(out, f);
    }
    // Since the corners were written in triangle order, the vertices of face t start at 3 * t. The
    // two zeros after the corner count select the only texture and the only lightmap.
    for (uint32_t t = 0; t < triangles; ++t)
    {
        float n[3];
        toZUp(mesh.Vertices[mesh.Triangles[3 * t]].Normal, n);
        for (uint32_t word : {3 * t, 3u, 0u, 0u})
            appendU32(out, word);
        for (float f : {n[0], n[1], n[2], 0.0f})
            putFloat(out, f);
    }
    // The number by which the faces refer to the texture; the lightmap below carries its own 0.
    appendU32(out, 0);
    putText(out, mesh.Texture, 64);
    appendU32(out, 0);
    // The lightmap is one flat colour of 128 by 128 pixels, three bytes each in the order red,
    // green, blue: 49152 bytes.
    for (uint32_t i = 0; i < 128 * 128; ++i)
    {
        out.push_back(static_cast<uint8_t>(lightmapRgb >> 16));
        out.push_back(static_cast<uint8_t>(lightmapRgb >> 8));
        out.push_back(static_cast<uint8_t>(lightmapRgb));
    }
    return out;
}

std::string CMeshFormatWriter::writeX(const SSampleMesh& mesh)
{
    auto colour = [&](int shift) { return number(static_cast<float>((mesh.Diffuse >> shift) & 0xFF) / 255.0f); };
    // The material is defined ahead of the frame and given a name, as the mesh only refers to it
    // by that name at its end.
    std::string text = "xof 0303txt 0032\n\nMaterial " + mesh.Name + "_material {\n  " + colour(16) + ";" + colour(8) +
                       ";" + colour(0) + ";1.0;;\n  0.0;\n  0.0;0.0;0.0;;\n  0.0;0.0;0.0;;\n";
    if (!mesh.Texture.empty())
        text += "  TextureFilename { \"" + mesh.Texture + "\"; }\n";
    text +=
        "}\n\nFrame Root {\n  FrameTransformMatrix { 1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;; "
        "}\n  Mesh " +
        mesh.Name + " {\n    " + std::to_string(mesh.Vertices.size()) + ";\n";
    // Puts commas between the items and a semicolon after the last. Vectors and faces already end
    // in a semicolon of their own, so a list closes with two. A count of 0 writes nothing.
    auto list = [&](auto each, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            text += "    " + each(i) + (i + 1 < count ? ",\n" : ";\n");
    };
    auto vector3 = [](const float v[3]) { return number(v[0]) + ";" + number(v[1]) + ";" + number(v[2]) + ";"; };
    const size_t triangles = mesh.Triangles.size() / 3;
    // Left-handed with clockwise fronts: X mirrored and every triangle's winding reversed.
    auto face = [&](size_t t)
    {
        // Triangle 0 1 2 comes out as 3;0,2,1; with the corner count first.
        return "3;" + std::to_string(mesh.Triangles[3 * t]) + "," + std::to_string(mesh.Triangles[3 * t + 2]) + "," +
               std::to_string(mesh.Triangles[3 * t + 1]) + ";";
    };
    list(
        [&](size_t i)
        {
            float p[3];
            toLeftHanded(mesh.Vertices[i].Pos, p);
            return vector3(p);
        },
        mesh.Vertices.size());
    text += "    " + std::to_string(triangles) + ";\n";
    list(face, triangles);
    text += "    MeshNormals {\n    " + std::to_string(mesh.Vertices.size()) + ";\n";
    list(
        [&](size_t i)
        {
            // Mirrored like the positions, to stay perpendicular to the mirrored faces.
            float n[3];
            toLeftHanded(mesh.Vertices[i].Normal, n);
            return vector3(n);
        },
        mesh.Vertices.size());
    text += "    " + std::to_string(triangles) + ";\n";
    // Normals have an index list of their own in this format. They run parallel to the vertices
    // here, so the faces are simply repeated.
    list(face, triangles);
    text += "    }\n    MeshTextureCoords {\n    " + std::to_string(mesh.Vertices.size()) + ";\n";
    // Rows from the top.
    list([&](size_t i) { return number(mesh.Vertices[i].UV[0]) + ";" + number(1.0f - mesh.Vertices[i].UV[1]) + ";"; },
         mesh.Vertices.size());
    text += "    }\n    MeshMaterialList {\n    1;\n    " + std::to_string(triangles) + ";\n";
    // One entry per triangle, each naming the single material of the list.
    list([](size_t) { return std::string("0"); }, triangles);
    text += "    { " + mesh.Name + "_material }\n    }\n  }\n}\n";
    return text;
}

std::vector<uint8_t> CMeshFormatWriter::writeXBinary(const SSampleMesh& mesh)
{
    // The blocks of writeX, as tokens.
    CXBinaryWriter x;
    const uint32_t vertices = static_cast<uint32_t>(mesh.Vertices.size());
    const uint32_t triangles = static_cast<uint32_t>(mesh.Triangles.size() / 3);
    // Left-handed with clockwise fronts, as writeX.
    auto faces = [&]()
    {
        // The triangle count and its faces go out as a single integer list: one triangle 0 1 2
        // gives 1, 3, 0, 2, 1.
        std::vector<uint32_t> list{triangles};
        for (uint32_t t = 0; t < triangles; ++t)
            list.insert(list.end(), {3u, mesh.Triangles[3 * t], mesh.Triangles[3 * t + 2], mesh.Triangles[3 * t + 1]});
        x.integers(list);
    };
    // Collects the mirrored positions or normals into one float list, three per vertex, to match
    // the count written just before each call.
    auto vectors = [&](bool normals)
    {
        std::vector<float> list;
        for (const auto& v : mesh.Vertices)
        {
            float p[3];
            toLeftHanded(normals ? v.Normal : v.Pos, p);
            list.insert(list.end(), p, p + 3);
        }
        x.floats(list);
    };

    auto channel = [&](int shift) { return static_cast<float>((mesh.Diffuse >> shift) & 0xFF) / 255.0f; };
    x.name("Material");
    x.name(mesh.Name + "_material");
    x.open();
    // The same eleven values as the text form, in the same order: colour with alpha, power,
    // specular, emissive.
    x.floats({channel(16), channel(8), channel(0), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    if (!mesh.Texture.empty())
    {
        x.name("TextureFilename");
        x.open();
        x.string(mesh.Texture);
        x.close();
    }
    x.close();

    x.name("Frame");
    x.name("Root");
    x.open();
    x.name("FrameTransformMatrix");
    x.open();
    x.floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    x.close();
    x.name("Mesh");
    x.name(mesh.Name);
    x.open();
    x.integers({vertices});
    vectors(false);
    faces();
    x.name("MeshNormals");
    x.open();
    x.integers({vertices});
    vectors(true);
    faces();
    x.close();
    x.name("MeshTextureCoords");
    x.open();
    x.integers({vertices});
    std::vector<float> uv;
    // Rows from the top.
    for (const auto& v : mesh.Vertices)
        uv.insert(uv.end(), {v.UV[0], 1.0f - v.UV[1]});
    x.floats(uv);
    x.close();
    x.name("MeshMaterialList");
    x.open();
    // One material, then the number of triangles, then a 0 for each: two triangles give 1, 2, 0,
    // 0.
    std::vector<uint32_t> materials{1u, triangles};
    materials.insert(materials.end(), triangles, 0u);
    x.integers(materials);
    // A name alone in braces is a reference, so it must match the name given to the material at
    // the top.
    x.open();
    x.name(mesh.Name + "_material");
    x.close();
    // The remaining closes end the material list, the mesh and the frame, in that order; each open
    // needs its close before the bytes are taken.
    x.close();
    x.close();
    x.close();
    return x.bytes();
}

std::string CMeshFormatWriter::writeIrrMesh(const SSampleMesh& mesh)
{
    char diffuse[16];
    // Opaque alpha, then six hex digits: 0x336699 gives ff336699. The mask keeps the length at
    // eight characters whatever the top byte holds.
    std::snprintf(diffuse, sizeof(diffuse), "ff%06x", mesh.Diffuse & 0xFFFFFFu);
    // Bounds are taken from the mirrored positions, because mirroring swaps the ends of X: a
    // source range of 1 to 3 becomes -3 to -1.
    float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
    for (const auto& v : mesh.Vertices)
    {
        float p[3];
        toLeftHanded(v.Pos, p);
        for (int a = 0; a < 3; ++a)
            low[a] = std::min(low[a], p[a]), high[a] = std::max(high[a], p[a]);
    }
    // Used twice, for the mesh and for its only buffer, which cover the same vertices.
    const std::string box = "<boundingBox minEdge=\"" + number(low[0]) + " " + number(low[1]) + " " + number(low[2]) +
                            "\" maxEdge=\"" + number(high[0]) + " " + number(high[1]) + " " + number(high[2]) +
                            "\" />\n";
    std::string text =
        "<?xml version=\"1.0\"?>\n<mesh xmlns=\"http://irrlicht.sourceforge.net/IRRMESH_09_2007\" "
        "version=\"1.0\">\n" +
        box + "<buffer>\n" + box +
        "<material>\n<enum name=\"Type\" value=\"solid\" />\n<color name=\"Ambient\" value=\"ffffffff\" />\n"
        "<color name=\"Diffuse\" value=\"" +
        std::string(diffuse) +
        "\" />\n<color name=\"Emissive\" value=\"00000000\" />\n<color name=\"Specular\" "
        "value=\"ffffffff\" />\n<float name=\"Shininess\" value=\"0\" />\n"
        "<texture name=\"Texture1\" value=\"" +
        mesh.Texture +
        "\" />\n"
        "<bool name=\"Lighting\" value=\"true\" />\n<bool name=\"BackfaceCulling\" value=\"true\" />\n"
        "</material>\n<vertices type=\"standard\" vertexCount=\"" +
        std::to_string(mesh.Vertices.size()) + "\">\n";
    for (const auto& v : mesh.Vertices)
    {
        float p[3], n[3];
        toLeftHanded(v.Pos, p);
        toLeftHanded(v.Normal, n);
        // One vertex per line: position, normal, colour, then texture coordinates with rows from
        // the top.
        text += number(p[0]) + " " + number(p[1]) + " " + number(p[2]) + " " + number(n[0]) + " " + number(n[1]) + " " +
                number(n[2]) + " " + diffuse + " " + number(v.UV[0]) + " " + number(1.0f - v.UV[1]) + "\n";
    }
    text += "</vertices>\n<indices indexCount=\"" + std::to_string(mesh.Triangles.size()) + "\">\n";
    // The last two corners change places, as the mirroring in toLeftHanded asks for.
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
        text += std::to_string(mesh.Triangles[t]) + " " + std::to_string(mesh.Triangles[t + 2]) + " " +
                std::to_string(mesh.Triangles[t + 1]) + "\n";
    return text + "</indices>\n</buffer>\n</mesh>\n";
}

std::vector<uint8_t> CMeshFormatWriter::writeCsm(const SSampleMesh& mesh, uint32_t lightmapRgb)
{
    std::vector<uint8_t> out;
    // A colour takes three full 32-bit words here, red first, each 0 to 255.
    auto putColour = [&](uint32_t rgb)
    {
        for (int shift : {16, 8, 0})
            appendU32(out, (rgb >> shift) & 0xFF);
    };
    appendU32(out, 4);
    // One group: flags, parent (none), properties, colour.
    appendU32(out, 1);
    appendU32(out, 0);
    appendU32(out, 0xFFFFFFFFu);
    putCounted(out, "");
    putColour(0x808080);
    // One lightmap of ARGB words.
    appendU32(out, 1);
    // Four by four pixels, matching the sixteen words that follow.
    appendU32(out, 4);
    appendU32(out, 4);
    for (int i = 0; i < 16; ++i)
        appendU32(out, 0xFF000000u | lightmapRgb);
    // One mesh in group 0 with one surface.
    appendU32(out, 1);
    appendU32(out, 0);
    appendU32(out, 0);
    putCounted(out, "");
    putColour(mesh.Diffuse);
    for (int a = 0; a < 3; ++a)
        putFloat(out, 0.0f);
    appendU32(out, 1);
    appendU32(out, 0);
    // The surface names its texture by file and its lightmap by position in the list above.
    putCounted(out, mesh.Texture);
    appendU32(out, 0); // lightmap 0
    for (float f : {0.0f, 0.0f, 1.0f, 1.0f, 0.0f})
        putFloat(out, f);
    // Three counts precede the data: vertices, triangles and a third kind of record of which there
    // are none.
    appendU32(out, static_cast<uint32_t>(mesh.Vertices.size()));
    appendU32(out, static_cast<uint32_t>(mesh.Triangles.size() / 3));
    appendU32(out, 0);
    for (const auto& v : mesh.Vertices)
    {
        float p[3], n[3];
        toLeftHanded(v.Pos, p);
        toLeftHanded(v.Normal, n);
        for (float f : {p[0], p[1], p[2], n[0], n[1], n[2]})
            putFloat(out, f);
        // The vertex colour repeats the mesh's diffuse colour, as vertices carry none of their
        // own.
        putColour(mesh.Diffuse);
        // Texture rows from the top; the lightmap coordinates repeat the texture's.
        for (float f : {v.UV[0], 1.0f - v.UV[1], 0.0f, v.UV[0], 1.0f - v.UV[1], 0.0f})
            putFloat(out, f);
    }
    // Indices are 32 bits wide here, with the last two corners swapped for the mirrored space.
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
        for (size_t corner : {t, t + 2, t + 1})
            appendU32(out, mesh.Triangles[corner]);
    appendU32(out, 0); // no entities
    return out;
}

std::vector<uint8_t> CMeshFormatWriter::writeLmts(const SSampleMesh& mesh, const std::string& lightmapFile)
{
    const uint32_t triangles = static_cast<uint32_t>(mesh.Triangles.size() / 3);
    std::vector<uint8_t> out;
    appendU32(out, 0x53544D4C); // "LMTS"
    appendU32(out, 4);
    // Size of the header in bytes, from the tag through the two record sizes below: 3 * 4 + 2 * 2
    // + 4 + 2 * 2 = 24.
    appendU32(out, 24);
    appendU16(out, 2);
    appendU16(out, 1);
    appendU32(out, triangles);
    // Sizes of one subset record and one vertex. They must follow any change to the data below:
    // the subset has two 32-bit and two 16-bit fields, 12 bytes, and the vertex seven floats, 28
    // bytes.
    appendU16(out, 12);
    appendU16(out, 28);
    appendU32(out, 0x54584554); // "TEXT"
    putText(out, mesh.Texture, 256);
    // The number after each file name tells the two apart: 0 for the texture, 1 for the lightmap.
    appendU16(out, 0);
    putText(out, lightmapFile, 256);
    appendU16(out, 1);
    appendU32(out, 0x53425553); // "SUBS"
    // The one subset starts at triangle 0, covers them all and uses entry 0 as its texture and
    // entry 1 as its lightmap.
    appendU32(out, 0);
    appendU32(out, triangles);
    appendU16(out, 0);
    appendU16(out, 1);
    appendU32(out, 0x53495254); // "TRIS"
    // Vertices are written out for each corner, so no index list is needed; the swapped corner
    // order gives the reversed winding.
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
        for (size_t corner : {t, t + 2, t + 1})
        {
            const SSampleMesh::SVertex& v = mesh.Vertices[mesh.Triangles[corner]];
            float p[3];
            toLeftHanded(v.Pos, p);
            for (float f : {p[0], p[1], p[2], v.UV[0], 1.0f - v.UV[1], v.UV[0], 1.0f - v.UV[1]})
                putFloat(out, f);
        }
    return out;
}

std::string CMeshFormatWriter::writeDmf(const SSampleMesh& mesh, const std::string& lightmapFile)
{
    std::string text;
    // Each record is one line ended by carriage return and line feed, so the order of these calls
    // is the file's layout.
    auto line = [&](const std::string& record) { text += record + "\r\n"; };
    line("DeleD Map File");
    line("Version 0.91");
    line(mesh.Name + ";00404040;0.5"); // ambient colour (blue, green, red), shadow strength
    // One material: the texture layer is field 5, the lightmap layer the last of nine; fields this engine does
    // not read are 0.
    line("1");
    line("0;" + mesh.Name + ";0;0;0;0,Textures\\" + mesh.Texture + ",0;0;0;0," + lightmapFile);
    line("1");
    line(mesh.Name + ";0;1");
    line(std::to_string(mesh.Vertices.size()));
    // Negating both X and Z is a half turn about Y, not a mirroring: (1, 2, 3) becomes -1;2;-3.
    // The winding therefore stays as it is and the faces below are not reversed.
    for (const auto& v : mesh.Vertices)
        line(number(-v.Pos[0]) + ";" + number(v.Pos[1]) + ";" + number(-v.Pos[2]));

    // Joins neighbouring triangles back into four-cornered faces. Only two triangles in succession
    // that share their first corner and an edge are joined, and only by their indices, so such a
    // pair is taken to be flat. A box comes out as six faces.
    std::vector<std::vector<uint16_t>> faces;
    const auto& t = mesh.Triangles;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
    {
        // Whether a whole second triangle follows. When a pair is joined, the extra step of 3
        // skips that second one.
        const bool more = i + 5 < t.size();
        if (more && t[i + 3] == t[i] && t[i + 4] == t[i + 2])
            faces.push_back({t[i], t[i + 1], t[i + 2], t[i + 5]}), i += 3; // (a b c)(a c d)
        else if (more && t[i + 3] == t[i] && t[i + 5] == t[i + 1])
            faces.push_back({t[i], t[i + 4], t[i + 1], t[i + 2]}), i += 3; // (a b c)(a d b)
        else
            faces.push_back({t[i], t[i + 1], t[i + 2]});
    }
    line(std::to_string(faces.size()));
    for (const auto& face : faces)
    {
        // Corners, material 0, the corners' vertices, their texture coordinates (rows from the top), then their
        // lightmap coordinates (the texture's again).
        std::string record = std::to_string(face.size()) + ";0";
        for (uint16_t index : face)
            record += ";" + std::to_string(index);
        for (int layer = 0; layer < 2; ++layer)
            for (uint16_t index : face)
                record += ";" + number(mesh.Vertices[index].UV[0]) + ";" + number(1.0f - mesh.Vertices[index].UV[1]);
        line(record);
    }
    line("0");
    return text;
}

namespace
{

// The exporter's run-length packing: runs of three or more equal bytes as (127 + length, byte), other bytes in
// groups as (count - 1, bytes); 128 bytes at most either way.
std::vector<uint8_t> packRuns(const std::vector<uint8_t>& in)
{
    // Bytes that belong to no run gather in literal until a run, a full group or the end of the
    // input forces them out. The bytes 5 5 5 5 9 8 pack to 131 5, then 1 9 8.
    std::vector<uint8_t> out, literal;
    auto flush = [&]
    {
        // An empty group must write nothing: its count less one would wrap to 255, which reads as
        // a run of 128.
        if (literal.empty())
            return;
        out.push_back(static_cast<uint8_t>(literal.size() - 1));
        out.insert(out.end(), literal.begin(), literal.end());
        literal.clear();
    };
    for (size_t i = 0; i < in.size();)
    {
        size_t run = 1;
        // The bound is tested before the byte is read. Longer runs are split, so 300 equal bytes
        // become runs of 128, 128 and 44.
        while (i + run < in.size() && in[i + run] == in[i] && run < 128)
            ++run;
        // Runs give first bytes of 130 to 255 and groups 0 to 127, so a reader can tell them
        // apart. A pair is left in the group, since packing it would save nothing.
        if (run >= 3)
        {
            // Waiting bytes come before the run in the input, so they have to go out first.
            flush();
            out.push_back(static_cast<uint8_t>(127 + run));
            out.push_back(in[i]);
            i += run;
            continue;
        }
        literal.push_back(in[i++]);
        if (literal.size() == 128)
            flush();
    }
    // Writes the group still open when the input ends.
    flush();
    return out;
}

struct SMy3dPixels
{
    // Borrowed, not owned: the picture has to outlive the call that writes the file.
    const SPixelImage* Picture;
    bool SixteenBits;
    bool Packed;
};

// Does the work for both public MY3D writers. With pixels null the texture is stored as a file
// name only; otherwise the picture itself is embedded under that name.
std::vector<uint8_t> writeMy3dFile(const SSampleMesh& mesh, const std::string& lightmapFile, const SMy3dPixels* pixels)
{
    // The exporter numbers its materials; the meshes name them by that number, not by their place.
    const uint32_t materialNumber = 7;
    std::vector<uint8_t> out;
    // Four 32-bit words, red, green and blue, then a fixed 255.
    auto putColour = [&](uint32_t rgb)
    {
        for (int shift : {16, 8, 0})
            appendU32(out, (rgb >> shift) & 0xFF);
        appendU32(out, 255);
    };
    appendU32(out, 0x4D593344); // "MY3D"
    appendU16(out, 3);
    appendU16(out, 0x1000);
    putColour(0x000000); // background
    putColour(0x404040); // ambient
    appendU32(out, 1);   // materials
    appendU32(out, 1);   // meshes

    appendU16(out, 0x2000);
    appendU16(out, 0x2100);
    putText(out, mesh.Name, 256);
    appendU32(out, materialNumber);
    putColour(mesh.Diffuse); // ambient
    putColour(mesh.Diffuse); // diffuse
    putColour(0x000000);     // emissive
    putColour(0xFFFFFF);     // specular
    putFloat(out, 0.0f);     // shininess
    putFloat(out, 0.0f);     // transparency
    const bool textured = pixels || !mesh.Texture.empty();
    // Must agree with the texture blocks written below, under the same conditions: an embedded
    // picture counts even if the mesh names no texture.
    appendU32(out, (textured ? 1 : 0) + (lightmapFile.empty() ? 0 : 1));
    if (pixels)
    {
        const SPixelImage& picture = *pixels->Picture;
        std::vector<uint8_t> raw;
        for (uint32_t argb : picture.Pixels)
        {
            const uint32_t red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
            // Five bits per channel, red highest: 0xFF8000 becomes 31, 16, 0, or 0x7E00. Alpha is
            // dropped in both depths.
            if (pixels->SixteenBits)
                appendU16(raw, ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
            else
                raw.insert(raw.end(),
                           {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
        }
        appendU16(out, 0x2500);
        appendU16(out, 0x2501);
        putText(out, mesh.Texture, 256);
        appendU32(out, pixels->Packed ? 0x20524C45 : 0x4E4F4E45);      // " RLE" or "NONE"
        appendU32(out, pixels->SixteenBits ? 0x5F31365F : 0x5F32345F); // "_16_" or "_24_"
        // Unpacked pixels follow without a length, so the picture must hold exactly Width * Height
        // of them.
        appendU32(out, picture.Width);
        appendU32(out, picture.Height);
        // Both lengths, packed and plain, are recorded before raw is replaced by the packed bytes.
        if (pixels->Packed)
        {
            const std::vector<uint8_t> packed = packRuns(raw);
            appendU16(out, 0x2502);
            appendU32(out, static_cast<uint32_t>(packed.size()));
            appendU32(out, static_cast<uint32_t>(raw.size()));
            raw = packed;
        }
        out.insert(out.end(), raw.begin(), raw.end());
    }
    else if (textured)
    {
        appendU16(out, 0x2101);
        putText(out, mesh.Texture, 256);
    }
    if (!lightmapFile.empty())
    {
        // The same tag as for a named texture, so the lightmap is told apart by coming after it.
        appendU16(out, 0x2101);
        putText(out, lightmapFile, 256);
    }

    appendU16(out, 0x3000);
    appendU16(out, 0x3100);
    putText(out, mesh.Name, 256);
    appendU32(out, materialNumber);
    // Has to match the two passes that write texture coordinates further down.
    appendU32(out, 2); // mapping channels
    appendU16(out, 0x3101);
    appendU32(out, static_cast<uint32_t>(mesh.Vertices.size()));
    for (const auto& v : mesh.Vertices)
    {
        float p[3], n[3];
        toLeftHanded(v.Pos, p);
        toLeftHanded(v.Normal, n);
        for (float f : {p[0], p[1], p[2]})
            putFloat(out, f);
        putColour(mesh.Diffuse);
        for (float f : {n[0], n[1], n[2]})
            putFloat(out, f);
    }
    const uint32_t faces = static_cast<uint32_t>(mesh.Triangles.size() / 3);
    appendU16(out, 0x3102);
    appendU32(out, faces);
    // Corners in the order 0, 2, 1. The coordinate indices below use the same order, so that each
    // corner finds its own coordinate.
    for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
        for (size_t corner : {t, t + 2, t + 1})
            appendU32(out, mesh.Triangles[corner]);
    // Texture coordinates once each, rows from the top; the faces index them apart from the vertices.
    std::map<std::pair<float, float>, uint32_t> coordIndex;
    std::vector<std::pair<float, float>> coords;
    std::vector<uint32_t> coordOf;
    for (const auto& v : mesh.Vertices)
    {
        const std::pair<float, float> uv(v.UV[0], 1.0f - v.UV[1]);
        // Offers the next free index. If the pair is already known the map keeps the old index and
        // made.second is false, so coords grows only with new pairs. The 24 vertices of a box
        // share just four.
        const auto made = coordIndex.emplace(uv, static_cast<uint32_t>(coords.size()));
        if (made.second)
            coords.push_back(uv);
        // Either way the entry holds the right index, which gives one per vertex in vertex order.
        coordOf.push_back(made.first->second);
    }
    // The second channel, for the lightmap, repeats the first.
    for (int channel = 0; channel < 2; ++channel)
    {
        appendU16(out, 0x3103);
        appendU32(out, static_cast<uint32_t>(coords.size()));
        for (const auto& uv : coords)
        {
            putFloat(out, uv.first);
            putFloat(out, uv.second);
        }
        appendU16(out, 0x3104);
        appendU32(out, faces);
        for (size_t t = 0; t + 2 < mesh.Triangles.size(); t += 3)
            for (size_t corner : {t, t + 2, t + 1})
                appendU32(out, coordOf[mesh.Triangles[corner]]);
    }
    appendU16(out, 0xFFFF);
    return out;
}

} // namespace

std::vector<uint8_t> CMeshFormatWriter::writeMy3d(const SSampleMesh& mesh, const std::string& lightmapFile)
{
    // No pixels, so the texture goes in by name, and only if the mesh has one.
    return writeMy3dFile(mesh, lightmapFile, nullptr);
}

std::vector<uint8_t> CMeshFormatWriter::writeMy3dWithPixels(const SSampleMesh& mesh, const SPixelImage& picture,
                                                            bool sixteenBits, bool packed)
{
    const SMy3dPixels pixels = {&picture, sixteenBits, packed};
    // The empty lightmap name leaves the embedded picture as the only texture. The pointer to the
    // local pixels is good for the whole call.
    return writeMy3dFile(mesh, "", &pixels);
}

} // namespace content
