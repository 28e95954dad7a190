#include "engine/scene/COctTreeTriangleSelector.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/COctTree.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

namespace
{

core::aabbox3df boxOf(const core::triangle3df& t)
{
    core::aabbox3df box;
    box.reset(t.pointA);
    box.addInternalPoint(t.pointB);
    box.addInternalPoint(t.pointC);
    return box;
}

// The tree is walked in mesh space, where a turned node's query box grows: a node counts as wholly inside only when
// its box carried to world space lies inside the query as given, and met leaves' triangles are tested in world space.
class CBoxClassifier : public COctTree::IClassifier
{
public:
    CBoxClassifier(const core::aabbox3df& local, const core::aabbox3df& world, const core::CMatrix4& toWorld)
        : m_local(local), m_world(world), m_toWorld(toWorld)
    {
    }
    COctTree::E_RELATION classify(const core::aabbox3df& box) const override
    {
        if (!m_local.intersectsWithBox(box))
            return COctTree::ER_OUTSIDE;
        core::aabbox3df placed = box;
        m_toWorld.transformBox(placed);
        return placed.isFullInside(m_world) ? COctTree::ER_INSIDE : COctTree::ER_INTERSECTING;
    }
    bool accepts(const core::triangle3df& placed) const { return m_world.intersectsWithBox(boxOf(placed)); }

private:
    core::aabbox3df m_local;
    core::aabbox3df m_world;
    const core::CMatrix4& m_toWorld;
};

class CLineClassifier : public COctTree::IClassifier
{
public:
    CLineClassifier(const core::line3df& local, const core::line3df& world) : m_local(local), m_world(world) {}
    COctTree::E_RELATION classify(const core::aabbox3df& box) const override
    {
        return box.intersectsWithLine(m_local) ? COctTree::ER_INTERSECTING : COctTree::ER_OUTSIDE;
    }
    bool accepts(const core::triangle3df& placed) const { return boxOf(placed).intersectsWithLine(m_world); }

private:
    core::line3df m_local;
    core::line3df m_world;
};

// Hands out the chosen ranges; the triangles of partly met leaves are placed in world space and tested there.
template <class Classifier>
void query(const COctTree& tree, const core::array<core::triangle3df>& triangles, const Classifier& classifier,
           const core::CMatrix4& toWorld, const core::CMatrix4* transform,
           core::triangle3df* out, s32 arraySize, s32& outCount,
           void (*apply)(const core::CMatrix4&, const core::triangle3df&, core::triangle3df&))
{
    core::CMatrix4 full = transform ? *transform : core::CMatrix4();
    full *= toWorld;
    core::array<COctTree::SRange> ranges;
    tree.select(classifier, ranges);
    s32 written = 0;
    for (u32 r = 0; r < ranges.size() && written < arraySize; ++r)
        for (u32 i = ranges[r].First; i < ranges[r].First + ranges[r].Count && written < arraySize; ++i)
        {
            if (!ranges[r].Partial)
            {
                apply(full, triangles[i], out[written++]);
                continue;
            }
            core::triangle3df placed;
            apply(toWorld, triangles[i], placed);
            if (!classifier.accepts(placed))
                continue;
            if (transform)
                apply(*transform, placed, out[written++]);
            else
                out[written++] = placed;
        }
    outCount = written;
}

} // namespace

COctTreeTriangleSelector::COctTreeTriangleSelector(const IMesh* mesh, const ISceneNode* node, s32 minimalPolysPerNode)
    : CTriangleSelector(mesh, node), m_tree(new (EMH_DEFAULT) COctTree())
{
    core::array<core::aabbox3df> boxes;
    boxes.reallocate(Triangles.size());
    for (u32 i = 0; i < Triangles.size(); ++i)
        boxes.push_back(boxOf(Triangles[i]));
    m_tree->build(boxes, minimalPolysPerNode);

    // The triangles in the tree's layout, so every node's triangles lie together.
    const core::array<u32>& order = m_tree->getOrder();
    core::array<core::triangle3df> sorted;
    sorted.reallocate(Triangles.size());
    for (u32 i = 0; i < order.size(); ++i)
        sorted.push_back(Triangles[order[i]]);
    Triangles = sorted;
}

COctTreeTriangleSelector::~COctTreeTriangleSelector()
{
    delete m_tree;
}

u32 COctTreeTriangleSelector::getNodeCount() const
{
    return m_tree->getNodes().size();
}

bool COctTreeTriangleSelector::toMeshSpace(core::CMatrix4& inverse) const
{
    inverse.makeIdentity();
    return !SceneNode || SceneNode->getAbsoluteTransformation().getInverse(inverse);
}

void COctTreeTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                            const core::aabbox3df& box, const core::CMatrix4* transform) const
{
    outCount = 0;
    if (!out || arraySize <= 0)
        return;
    // The tree lives in mesh space: the box is carried back through the node's transformation.
    core::CMatrix4 inverse;
    if (!toMeshSpace(inverse))
        return CTriangleSelector::getTriangles(out, arraySize, outCount, transform);
    core::aabbox3df local = box;
    inverse.transformBox(local);
    const core::CMatrix4 toWorld = getOutputTransform(nullptr);
    query(*m_tree, Triangles, CBoxClassifier(local, box, toWorld), toWorld, transform, out, arraySize, outCount,
          &CTriangleSelector::transformTriangle);
}

void COctTreeTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                            const core::line3df& line, const core::CMatrix4* transform) const
{
    outCount = 0;
    if (!out || arraySize <= 0)
        return;
    core::CMatrix4 inverse;
    if (!toMeshSpace(inverse))
        return CTriangleSelector::getTriangles(out, arraySize, outCount, transform);
    core::line3df local = line;
    inverse.transformVect(local.start);
    inverse.transformVect(local.end);
    query(*m_tree, Triangles, CLineClassifier(local, line), getOutputTransform(nullptr), transform, out, arraySize,
          outCount, &CTriangleSelector::transformTriangle);
}

} // namespace scene
} // namespace irr
