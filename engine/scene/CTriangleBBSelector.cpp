#include "engine/scene/CTriangleBBSelector.h"

#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

namespace
{

constexpr s32 BOX_TRIANGLES = 12;

// Corners as aabbox3d::getEdges numbers them (bit 0 max x, bit 1 max y, bit 2 max z), three a triangle, faces -x,
// +x, -y, +y, -z, +z.
constexpr u8 BOX_CORNERS[BOX_TRIANGLES][3] = {{0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}, {0, 1, 4}, {1, 5, 4},
                                              {2, 6, 3}, {3, 6, 7}, {0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}};

} // namespace

CTriangleBBSelector::CTriangleBBSelector(const ISceneNode* node) : CTriangleSelector(node) {}

s32 CTriangleBBSelector::getTriangleCount() const
{
    return SceneNode ? BOX_TRIANGLES : 0;
}

void CTriangleBBSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                       const core::CMatrix4* transform) const
{
    s32 count = getTriangleCount();
    if (arraySize < count)
        count = arraySize;
    if (count < 0 || !out)
        count = 0;
    outCount = count;
    if (!count)
        return;

    core::vector3df corners[8];
    SceneNode->getBoundingBox().getEdges(corners);
    const core::CMatrix4 m = getOutputTransform(transform);
    for (s32 i = 0; i < count; ++i)
    {
        const core::triangle3df local(corners[BOX_CORNERS[i][0]], corners[BOX_CORNERS[i][1]],
                                      corners[BOX_CORNERS[i][2]]);
        transformTriangle(m, local, out[i]);
    }
}

void CTriangleBBSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                       const core::aabbox3df& box, const core::CMatrix4* transform) const
{
    (void)box;
    getTriangles(out, arraySize, outCount, transform);
}

void CTriangleBBSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                       const core::line3df& line, const core::CMatrix4* transform) const
{
    (void)line;
    getTriangles(out, arraySize, outCount, transform);
}

} // namespace scene
} // namespace irr
