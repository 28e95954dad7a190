#include "engine/scene/CTriangleSelector.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/S3DVertexComponentArrays.h"

namespace irr
{
namespace scene
{

namespace
{

// Appends the triangles of a 16-bit index list; position(i) gives vertex i. Triangles that name a vertex beyond the
// buffer are skipped rather than read from outside it.
template <class PositionOf>
void appendTriangles(core::array<core::triangle3df>& triangles, const u16* indices, u32 indexCount, u32 vertexCount,
                     PositionOf position)
{
    for (u32 i = 0; i + 2 < indexCount; i += 3)
    {
        const u32 i0 = indices[i];
        const u32 i1 = indices[i + 1];
        const u32 i2 = indices[i + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        triangles.push_back(core::triangle3df(position(i2), position(i1), position(i0)));
    }
}

} // namespace

CTriangleSelector::CTriangleSelector(const ISceneNode* node) : SceneNode(node) {}

CTriangleSelector::CTriangleSelector(const IMesh* mesh, const ISceneNode* node) : SceneNode(node)
{
    if (!mesh)
        return;

    // One reservation for the whole mesh.
    const u32 bufferCount = mesh->getMeshBufferCount();
    u32 indexTotal = 0;
    for (u32 b = 0; b < bufferCount; ++b)
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(b))
            indexTotal += buffer->getIndexCount();
    Triangles.reallocate(indexTotal / 3);

    for (u32 b = 0; b < bufferCount; ++b)
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(b))
            addMeshBuffer(buffer);
}

void CTriangleSelector::addMeshBuffer(const IMeshBuffer* buffer)
{
    const u16* indices = buffer->getIndices();
    const u32 indexCount = buffer->getIndexCount();
    if (!indices || indexCount < 3)
        return;
    const u32 vertexCount = buffer->getVertexCount();

    if (buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS)
    {
        appendTriangles(Triangles, indices, indexCount, vertexCount,
                        [buffer](u32 i) { return buffer->getPosition(i); });
        return;
    }

    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
    if (!arrays)
        return;
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> floats;
    if (arrays->getPositionAccessor(floats) == 0)
    {
        appendTriangles(Triangles, indices, indexCount, vertexCount, [&floats](u32 i) { return floats.getRaw(i); });
        return;
    }
    // Quantised positions: offset + scale * raw, per axis.
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> shorts;
    if (arrays->getPositionAccessor(shorts) == 0)
        appendTriangles(Triangles, indices, indexCount, vertexCount, [&shorts](u32 i) { return shorts.get(i); });
}

s32 CTriangleSelector::getTriangleCount() const
{
    return static_cast<s32>(Triangles.size());
}

void CTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                     const core::CMatrix4* transform) const
{
    const core::CMatrix4 m = getOutputTransform(transform);

    s32 count = getTriangleCount();
    if (arraySize < count)
        count = arraySize;
    if (count < 0 || !out)
        count = 0;

    for (s32 i = 0; i < count; ++i)
        transformTriangle(m, Triangles[static_cast<u32>(i)], out[i]);
    outCount = count;
}

core::CMatrix4 CTriangleSelector::getOutputTransform(const core::CMatrix4* transform) const
{
    // The node's transformation applies first, the caller's second.
    core::CMatrix4 m = transform ? *transform : core::CMatrix4();
    if (SceneNode)
        m *= SceneNode->getAbsoluteTransformation();
    return m;
}

void CTriangleSelector::transformTriangle(const core::CMatrix4& m, const core::triangle3df& in, core::triangle3df& out)
{
    m.transformVect(out.pointA, in.pointA);
    m.transformVect(out.pointB, in.pointB);
    m.transformVect(out.pointC, in.pointC);
}

void CTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                     const core::aabbox3df& box, const core::CMatrix4* transform) const
{
    (void)box;
    getTriangles(out, arraySize, outCount, transform);
}

void CTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                     const core::line3df& line, const core::CMatrix4* transform) const
{
    (void)line;
    getTriangles(out, arraySize, outCount, transform);
}

} // namespace scene
} // namespace irr
