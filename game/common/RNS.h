// A smooth curve through points added one by one: Hermite segments whose tangents follow the neighbouring nodes.
#pragma once

#include "engine/core/vector3d.h"

class RNS
{
public:
    //! Nodes in use at most; adding one more drops the oldest.
    static constexpr int MAX_NODES = 255;

    struct SNode
    {
        irr::core::vector3df position;
        //! Direction of the curve at the node (unit length at interior nodes).
        irr::core::vector3df velocity;
        //! Length of the straight segment to the next node.
        float distance = 0.0f;
        //! Running length at this node, 0 at the first node added.
        float cumulativeDistance = 0.0f;
    };

    RNS();
    ~RNS();

    //! Forgets the nodes (their contents stay until overwritten).
    void Init();
    //! Appends a node; returns 1 when the oldest node had to be dropped to make room, else 0.
    int AddNode(const irr::core::vector3df& p);
    //! Computes the velocities of the interior nodes from start on, and of both end nodes; 1 rebuilds the whole curve.
    void BuildSpline(int start);
    //! The point at t (0..1) of the segment from node index to the next; the second argument is not used. An index
    //! outside the segments gives the nearest end node.
    irr::core::vector3df GetPosition(int index, int unused, float t) const;

    //! The cubic Hermite point from pa (tangent ta) to pb (tangent tb).
    static irr::core::vector3df GetPositionOnCubic(const irr::core::vector3df& pa, const irr::core::vector3df& ta,
                                                   const irr::core::vector3df& pb, const irr::core::vector3df& tb,
                                                   float t);

    int GetNodeCount() const { return m_nodeCount; }
    float GetTotalLength() const { return m_totalLength; }
    //! index must lie in 0..MAX_NODES.
    const SNode& GetNode(int index) const { return m_nodes[index]; }

private:
    float m_totalLength = 0.0f;
    int m_nodeCount = 0;
    SNode m_nodes[MAX_NODES + 1];
};
