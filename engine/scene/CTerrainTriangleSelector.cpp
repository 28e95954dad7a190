#include "engine/scene/CTerrainTriangleSelector.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/ITerrainSceneNode.h"

#include <cmath>

namespace irr
{
namespace scene
{

CTerrainTriangleSelector::CTerrainTriangleSelector(ITerrainSceneNode* node, s32 lod)
{
    setTriangleData(node, lod);
}

void CTerrainTriangleSelector::setTriangleData(ITerrainSceneNode* node, s32 lod)
{
    m_node = node;
    m_lod = lod;
    m_patches.clear();
    m_triangleCount = 0;
    if (!node || !node->getMesh() || node->getMesh()->getMeshBufferCount() == 0)
        return;
    const IMeshBuffer* buffer = node->getMesh()->getMeshBuffer(0);

    core::array<s32> lods;
    const s32 patches = node->getCurrentLODOfPatches(lods);
    const s32 side = static_cast<s32>(std::lround(std::sqrt(static_cast<f64>(patches))));
    core::array<u32> indices;
    for (s32 pz = 0; pz < side; ++pz)
        for (s32 px = 0; px < side; ++px)
        {
            s32 level = lod < 0 ? 0 : lod;
            // A level beyond the terrain's last one means its coarsest.
            while (level > 0 && node->getIndicesForPatch(indices, px, pz, level) < 0)
                --level;
            if (node->getIndicesForPatch(indices, px, pz, level) <= 0)
                continue;
            SPatchTriangles patch;
            patch.X = px;
            patch.Z = pz;
            patch.Triangles.reallocate(indices.size() / 3);
            for (u32 i = 0; i + 2 < indices.size(); i += 3)
            {
                // Stored with the winding reversed, as the plain selector stores mesh triangles.
                patch.Triangles.push_back(core::triangle3df(buffer->getPosition(indices[i + 2]),
                                                            buffer->getPosition(indices[i + 1]),
                                                            buffer->getPosition(indices[i])));
            }
            m_triangleCount += static_cast<s32>(patch.Triangles.size());
            m_patches.push_back(patch);
        }
}

void CTerrainTriangleSelector::emitPatch(const SPatchTriangles& patch, core::triangle3df* out, s32 arraySize,
                                         s32& outCount, const core::CMatrix4* transform) const
{
    core::CMatrix4 m = transform ? *transform : core::CMatrix4();
    m *= m_node->getAbsoluteTransformation();
    for (u32 i = 0; i < patch.Triangles.size() && outCount < arraySize; ++i)
    {
        const core::triangle3df& source = patch.Triangles[i];
        core::triangle3df& target = out[outCount++];
        m.transformVect(target.pointA, source.pointA);
        m.transformVect(target.pointB, source.pointB);
        m.transformVect(target.pointC, source.pointC);
    }
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                            const core::CMatrix4* transform) const
{
    outCount = 0;
    if (!out || !m_node)
        return;
    for (u32 p = 0; p < m_patches.size() && outCount < arraySize; ++p)
        emitPatch(m_patches[p], out, arraySize, outCount, transform);
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                            const core::aabbox3df& box, const core::CMatrix4* transform) const
{
    outCount = 0;
    if (!out || !m_node)
        return;
    for (u32 p = 0; p < m_patches.size() && outCount < arraySize; ++p)
        if (m_node->getBoundingBox(m_patches[p].X, m_patches[p].Z).intersectsWithBox(box))
            emitPatch(m_patches[p], out, arraySize, outCount, transform);
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                            const core::line3df& line, const core::CMatrix4* transform) const
{
    core::aabbox3df box(line.start);
    box.addInternalPoint(line.end);
    getTriangles(out, arraySize, outCount, box, transform);
}

} // namespace scene
} // namespace irr
