#include "engine/scene/CSTLMeshWriter.h"

#include "engine/io/IWriteFile.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

// Our axes (left-handed, Y up) as the file's (right-handed, Z up): the inverse of what the loader does. A mirror,
// so the winding is kept.
core::vector3df fileAxes(const core::vector3df& v)
{
    return core::vector3df(-v.X, -v.Z, v.Y);
}

void appendFloat(std::vector<u8>& out, f32 value)
{
    u8 bytes[4];
    std::memcpy(bytes, &value, 4); // little-endian hosts only, as the whole engine
    out.insert(out.end(), bytes, bytes + 4);
}

void appendVector(std::vector<u8>& out, const core::vector3df& v)
{
    appendFloat(out, v.X);
    appendFloat(out, v.Y);
    appendFloat(out, v.Z);
}

std::string textVector(const c8* label, const core::vector3df& v)
{
    char line[128];
    std::snprintf(line, sizeof(line), "%s %g %g %g\n", label, static_cast<double>(v.X), static_cast<double>(v.Y),
                  static_cast<double>(v.Z));
    return line;
}

} // namespace

bool CSTLMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags)
{
    (void)m_sceneManager;
    if (!file || !mesh)
        return false;

    struct STriangle
    {
        core::vector3df Corner[3];
        core::vector3df Normal;
    };
    std::vector<STriangle> triangles;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer || buffer->getPrimitiveType() != EPT_TRIANGLES)
            continue;
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            STriangle triangle;
            for (u32 k = 0; k < 3; ++k)
                triangle.Corner[k] = fileAxes(buffer->getPosition(indices[i + k]));
            triangle.Normal = (triangle.Corner[1] - triangle.Corner[0])
                                  .crossProduct(triangle.Corner[2] - triangle.Corner[0])
                                  .normalize();
            triangles.push_back(triangle);
        }
    }

    std::vector<u8> out;
    if (flags & EMWF_WRITE_BINARY)
    {
        // The header must not start with "solid", or readers take the file for text.
        const c8 header[80] = "binary mesh";
        out.insert(out.end(), header, header + 80);
        const u32 count = static_cast<u32>(triangles.size());
        const u8 countBytes[4] = {static_cast<u8>(count), static_cast<u8>(count >> 8), static_cast<u8>(count >> 16),
                                  static_cast<u8>(count >> 24)};
        out.insert(out.end(), countBytes, countBytes + 4);
        for (const STriangle& triangle : triangles)
        {
            appendVector(out, triangle.Normal);
            for (const core::vector3df& corner : triangle.Corner)
                appendVector(out, corner);
            out.push_back(0);
            out.push_back(0);
        }
    }
    else
    {
        std::string text = "solid mesh\n";
        for (const STriangle& triangle : triangles)
        {
            text += textVector("facet normal", triangle.Normal) + "outer loop\n";
            for (const core::vector3df& corner : triangle.Corner)
                text += textVector("vertex", corner);
            text += "endloop\nendfacet\n";
        }
        text += "endsolid mesh\n";
        out.assign(text.begin(), text.end());
    }
    return file->write(out.data(), static_cast<u32>(out.size())) == static_cast<s32>(out.size());
}

} // namespace scene
} // namespace irr
