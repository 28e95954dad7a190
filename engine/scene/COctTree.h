// The spatial index shared by the octree scene node and the octree triangle selector: items (triangles) are split by
// the middle of their centres into eight octants until a node holds few enough of them. Items are laid out so that
// every node's items, its whole subtree's included, form one contiguous range of the order; a query answers ranges.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/irrArray.h"

namespace irr
{
namespace scene
{

class COctTree
{
public:
    //! How a node's box lies against what a query looks for.
    enum E_RELATION
    {
        ER_OUTSIDE = 0,
        //! Partly inside: the query looks at the node's children, or at a leaf's items one by one.
        ER_INTERSECTING,
        //! Wholly inside: the node's whole range is taken without looking further.
        ER_INSIDE
    };

    //! The question a query asks of a box.
    class IClassifier
    {
    public:
        virtual ~IClassifier() = default;
        virtual E_RELATION classify(const core::aabbox3df& box) const = 0;
    };

    struct SNode
    {
        //! The box around the node's items (not the octant it was cut from), so empty space culls nothing twice.
        core::aabbox3df Box;
        u32 First = 0;
        u32 Count = 0;
        u32 Children[8] = {};
        u32 ChildCount = 0;
    };

    //! A run of the order; Partial marks a leaf that was only partly inside, and Node is then that leaf.
    struct SRange
    {
        u32 First;
        u32 Count;
        bool Partial;
        u32 Node;
    };

    //! Deepest split: keeps degenerate input (many items at one point) from cutting forever.
    static constexpr u32 MAX_DEPTH = 16;

    //! Builds over the items' boxes. A node with more than minimalItemsPerNode items is split (values below 1 count
    //! as 1), unless all its centres fall into one octant.
    void build(const core::array<core::aabbox3df>& itemBoxes, s32 minimalItemsPerNode);

    //! Position i of the layout holds item getOrder()[i].
    const core::array<u32>& getOrder() const { return m_order; }
    //! Node 0 is the root; empty when there were no items.
    const core::array<SNode>& getNodes() const { return m_nodes; }

    //! Appends to out (emptied first) the ranges the classifier does not rule out, in layout order, joining
    //! neighbouring whole ranges. Returns the number of items in them.
    u32 select(const IClassifier& classifier, core::array<SRange>& out) const;

private:
    u32 buildNode(u32 first, u32 count, u32 depth, const core::array<core::aabbox3df>& boxes);
    void selectNode(u32 index, const IClassifier& classifier, core::array<SRange>& out, u32& total) const;
    static void appendRange(core::array<SRange>& out, const SNode& node, u32 index, bool partial);

    core::array<u32> m_order;
    core::array<SNode> m_nodes;
    core::array<u32> m_scratch;
    u32 m_minimal = 1;
};

} // namespace scene
} // namespace irr
