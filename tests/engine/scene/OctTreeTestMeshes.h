// Meshes for the octree tests: a wall of small quads cut into vertical strips (one mesh buffer and one colour a
// strip), and a cloud of small triangles scattered by a fixed seed.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/scene/CGeometryCreator.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/SMesh.h"
#include "engine/scene/SViewFrustum.h"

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

//! A wall in the plane z from x0 to x1 and y0 to y1, quadsX by quadsY quads a strip; unlit, no culling. Each strip
//! is a flat hill plane stood upright.
inline scene::SMesh* makeWall(u32 strips, u32 quadsX, u32 quadsY, f32 x0, f32 x1, f32 y0, f32 y1, f32 z)
{
    scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
    const f32 stripWidth = (x1 - x0) / static_cast<f32>(strips);
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    const scene::CGeometryCreator creator;
    for (u32 s = 0; s < strips; ++s)
    {
        scene::IMesh* plane = creator.createHillPlaneMesh(
            core::dimension2d<f32>(stripWidth / static_cast<f32>(quadsX), (y1 - y0) / static_cast<f32>(quadsY)),
            core::dimension2d<u32>(quadsX, quadsY), &material, 0.0f, core::dimension2d<f32>(0.0f, 0.0f),
            core::dimension2d<f32>(1.0f, 1.0f));
        scene::IMeshBuffer* buffer = plane->getMeshBuffer(0);
        video::S3DVertex* vertices = static_cast<video::S3DVertex*>(buffer->getVertices());
        const f32 centreX = x0 + stripWidth * (static_cast<f32>(s) + 0.5f);
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            const core::vector3df flat = vertices[i].Pos;
            vertices[i].Pos.set(centreX + flat.X, (y0 + y1) / 2.0f + flat.Z, z);
            vertices[i].Normal.set(0.0f, 0.0f, -1.0f);
            vertices[i].Color = stripColour(s);
        }
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
        plane->drop();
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

//! Triangles of mesh, placed by placement, that do not lie wholly behind one of frustum's planes by more than
//! margin (world units): a margin above zero counts those just behind a plane as showing, one below zero as hidden.
inline u32 trianglesNotBehindAPlane(const scene::IMesh* mesh, const scene::SViewFrustum& frustum,
                                    const core::CMatrix4& placement, f32 margin)
{
    u32 count = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            core::vector3df corners[3];
            for (u32 k = 0; k < 3; ++k)
            {
                corners[k] = buffer->getPosition(buffer->getIndices()[i + k]);
                placement.transformVect(corners[k]);
            }
            bool hidden = false;
            for (u32 p = 0; p < scene::SViewFrustum::VF_PLANE_COUNT && !hidden; ++p)
                hidden = frustum.planes[p].getDistanceTo(corners[0]) > margin &&
                         frustum.planes[p].getDistanceTo(corners[1]) > margin &&
                         frustum.planes[p].getDistanceTo(corners[2]) > margin;
            count += hidden ? 0 : 1;
        }
    }
    return count;
}

} // namespace octtest
