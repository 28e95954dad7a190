#include "engine/scene/COctTree.h"

namespace irr
{
namespace scene
{

void COctTree::build(const core::array<core::aabbox3df>& itemBoxes, s32 minimalItemsPerNode)
{
    m_minimal = minimalItemsPerNode < 1 ? 1u : static_cast<u32>(minimalItemsPerNode);
    m_nodes.clear();
    const u32 count = itemBoxes.size();
    m_order.set_used(count);
    for (u32 i = 0; i < count; ++i)
        m_order[i] = i;
    if (count)
    {
        m_scratch.set_used(count);
        buildNode(0, count, 0, itemBoxes);
    }
    m_scratch.clear();
}

u32 COctTree::buildNode(u32 first, u32 count, u32 depth, const core::array<core::aabbox3df>& boxes)
{
    const u32 index = m_nodes.size();
    m_nodes.push_back(SNode());

    core::aabbox3df box = boxes[m_order[first]];
    core::aabbox3df centres;
    centres.reset(box.getCenter());
    for (u32 i = first + 1; i < first + count; ++i)
    {
        const core::aabbox3df& item = boxes[m_order[i]];
        box.addInternalBox(item);
        centres.addInternalPoint(item.getCenter());
    }
    m_nodes[index].Box = box;
    m_nodes[index].First = first;
    m_nodes[index].Count = count;
    if (count <= m_minimal || depth >= MAX_DEPTH)
        return index;

    // Octant by the middle of the centres: bit 0 x, bit 1 y, bit 2 z above the middle.
    const core::vector3df middle = centres.getCenter();
    auto octant = [&](u32 item)
    {
        const core::vector3df c = boxes[item].getCenter();
        return (c.X > middle.X ? 1u : 0u) | (c.Y > middle.Y ? 2u : 0u) | (c.Z > middle.Z ? 4u : 0u);
    };
    u32 sizes[8] = {};
    for (u32 i = first; i < first + count; ++i)
        ++sizes[octant(m_order[i])];
    u32 used = 0;
    for (u32 o = 0; o < 8; ++o)
        used += sizes[o] ? 1 : 0;
    if (used < 2)
        return index;

    // A stable counting sort of the node's range into octant order.
    u32 starts[8];
    u32 at = first;
    for (u32 o = 0; o < 8; ++o)
    {
        starts[o] = at;
        at += sizes[o];
    }
    u32 fill[8];
    for (u32 o = 0; o < 8; ++o)
        fill[o] = starts[o];
    for (u32 i = first; i < first + count; ++i)
    {
        const u32 item = m_order[i];
        m_scratch[fill[octant(item)]++] = item;
    }
    for (u32 i = first; i < first + count; ++i)
        m_order[i] = m_scratch[i];

    for (u32 o = 0; o < 8; ++o)
    {
        if (!sizes[o])
            continue;
        const u32 child = buildNode(starts[o], sizes[o], depth + 1, boxes);
        SNode& node = m_nodes[index];
        node.Children[node.ChildCount++] = child;
    }
    return index;
}

u32 COctTree::select(const IClassifier& classifier, core::array<SRange>& out) const
{
    out.set_used(0);
    u32 total = 0;
    if (!m_nodes.empty())
        selectNode(0, classifier, out, total);
    return total;
}

void COctTree::selectNode(u32 index, const IClassifier& classifier, core::array<SRange>& out, u32& total) const
{
    const SNode& node = m_nodes[index];
    const E_RELATION relation = classifier.classify(node.Box);
    if (relation == ER_OUTSIDE)
        return;
    if (relation == ER_INSIDE || node.ChildCount == 0)
    {
        appendRange(out, node, index, relation != ER_INSIDE);
        total += node.Count;
        return;
    }
    for (u32 c = 0; c < node.ChildCount; ++c)
        selectNode(node.Children[c], classifier, out, total);
}

void COctTree::appendRange(core::array<SRange>& out, const SNode& node, u32 index, bool partial)
{
    if (!out.empty())
    {
        SRange& last = out[out.size() - 1];
        if (!last.Partial && !partial && last.First + last.Count == node.First)
        {
            last.Count += node.Count;
            return;
        }
    }
    out.push_back(SRange{node.First, node.Count, partial, index});
}

} // namespace scene
} // namespace irr
