// Meshes for the octree tests: a wall of small quads cut into vertical strips (one mesh buffer and one colour a
// strip), and a cloud of small triangles scattered by a fixed seed.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/SMesh.h"

namespace octtest
{

using namespace irr;

//! Strip colours, far apart so a probe tells them apart.
inline video::SColor stripColour(u32 strip)
{
    static const video::SColor colours[] = {video::SColor(255, 230, 40, 40), video::SColor(255, 40, 200, 60),
                                            video::SColor(255, 50, 80, 230), video::SColor(255, 230, 200, 40),
                                            video::SColor(255, 200, 60, 210), video::SColor(255, 40, 210, 210)};
    return colours[strip % (sizeof(colours) / sizeof(colours[0]))];
}

//! A wall in the plane z from x0 to x1 and y0 to y1, quadsX by quadsY quads a strip, facing -z; unlit, no culling.
inline scene::SMesh* makeWall(u32 strips, u32 quadsX, u32 quadsY, f32 x0, f32 x1, f32 y0, f32 y1, f32 z)
{
    scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
    const f32 stripWidth = (x1 - x0) / static_cast<f32>(strips);
    for (u32 s = 0; s < strips; ++s)
    {
        scene::SMeshBuffer* buffer = new (EMH_DEFAULT) scene::SMeshBuffer();
        const f32 left = x0 + stripWidth * static_cast<f32>(s);
        for (u32 j = 0; j <= quadsY; ++j)
            for (u32 i = 0; i <= quadsX; ++i)
            {
                const f32 x = left + stripWidth * static_cast<f32>(i) / static_cast<f32>(quadsX);
                const f32 y = y0 + (y1 - y0) * static_cast<f32>(j) / static_cast<f32>(quadsY);
                buffer->Vertices.push_back(video::S3DVertex(core::vector3df(x, y, z), core::vector3df(0, 0, -1),
                                                            stripColour(s), core::vector2df(0, 0)));
            }
        for (u32 j = 0; j < quadsY; ++j)
            for (u32 i = 0; i < quadsX; ++i)
            {
                const u16 a = static_cast<u16>(j * (quadsX + 1) + i);
                const u16 b = static_cast<u16>(a + 1);
                const u16 c = static_cast<u16>(a + quadsX + 1);
                const u16 d = static_cast<u16>(c + 1);
                const u16 quad[] = {a, c, b, b, c, d};
                for (u16 index : quad)
                    buffer->Indices.push_back(index);
            }
        buffer->Material.setFlag(video::EMF_LIGHTING, false);
        buffer->Material.setFlag(video::EMF_BACK_FACE_CULLING, false);
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

//! count triangles of about unit size scattered through the cube from -50 to 50, in one buffer.
inline scene::SMesh* makeScatter(u32 count, u32 seed)
{
    u32 state = seed;
    auto next = [&state]() -> f32
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<f32>(state >> 8) / static_cast<f32>(1u << 24);
    };
    scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
    scene::SMeshBuffer* buffer = new (EMH_DEFAULT) scene::SMeshBuffer();
    for (u32 t = 0; t < count; ++t)
    {
        const core::vector3df centre(next() * 100.0f - 50.0f, next() * 100.0f - 50.0f, next() * 100.0f - 50.0f);
        for (u32 k = 0; k < 3; ++k)
        {
            const core::vector3df offset(next() - 0.5f, next() - 0.5f, next() - 0.5f);
            buffer->Vertices.push_back(video::S3DVertex(centre + offset, core::vector3df(0, 1, 0),
                                                        video::SColor(255, 255, 255, 255), core::vector2df(0, 0)));
            buffer->Indices.push_back(static_cast<u16>(t * 3 + k));
        }
    }
    buffer->recalculateBoundingBox();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

} // namespace octtest
