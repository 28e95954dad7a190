// Splines through way-point chains and ribbon centre lines.
#include "game/common/RNS.h"

using irr::core::vector3df;

namespace
{
// A segment shorter than this keeps its parameter unscaled.
const float SEGMENT_EPSILON = 0.000001f;

// The chord term 3 * (to - from) / length of an end tangent; a zero-length segment contributes nothing.
vector3df EndChord(const vector3df& from, const vector3df& to, float length)
{
    if (length == 0.0f)
        return vector3df(0.0f, 0.0f, 0.0f);
    return (to - from) * 3.0f / length;
}
} // namespace

RNS::RNS()
{
    // The member initialisers zero every node's position and velocity.
}

RNS::~RNS() {}

void RNS::Init()
{
    m_nodeCount = 0;
}

int RNS::AddNode(const vector3df& p)
{
    int dropped = 0;
    if (m_nodeCount == MAX_NODES)
    {
        // Running lengths keep counting from the dropped node, so positions along the chain stay comparable. The
        // spare slot past the last one moves down too: the new node starts from its velocity and distance.
        for (int k = 0; k < MAX_NODES; ++k)
            m_nodes[k] = m_nodes[k + 1];
        m_nodeCount = MAX_NODES - 1;
        dropped = 1;
    }
    SNode& node = m_nodes[m_nodeCount];
    if (m_nodeCount == 0)
    {
        m_totalLength = 0.0f;
        node.cumulativeDistance = 0.0f;
    }
    else
    {
        SNode& previous = m_nodes[m_nodeCount - 1];
        previous.distance = (p - previous.position).getLength();
        m_totalLength += previous.distance;
        node.cumulativeDistance = m_totalLength;
    }
    node.position = p;
    ++m_nodeCount;
    return dropped;
}

void RNS::BuildSpline(int start)
{
    if (m_nodeCount < 2)
    {
        if (m_nodeCount == 1)
            m_nodes[0].velocity = vector3df(0.0f, 0.0f, 0.0f);
        return;
    }
    if (start < 1)
        start = 1;

    for (int i = start; i < m_nodeCount - 1; ++i)
    {
        vector3df ahead = m_nodes[i + 1].position - m_nodes[i].position;
        vector3df behind = m_nodes[i - 1].position - m_nodes[i].position;
        ahead.normalize();
        behind.normalize();
        vector3df velocity = ahead - behind;
        velocity.normalize();
        m_nodes[i].velocity = velocity;
    }

    // With only two nodes the second one is the end node, computed after this one: whatever it holds now is left over
    // from an earlier build, so it counts as zero.
    const vector3df second = m_nodeCount > 2 ? m_nodes[1].velocity : vector3df(0.0f, 0.0f, 0.0f);
    SNode& first = m_nodes[0];
    first.velocity = (EndChord(first.position, m_nodes[1].position, first.distance) - second) * 0.5f;

    SNode& last = m_nodes[m_nodeCount - 1];
    const SNode& beforeLast = m_nodes[m_nodeCount - 2];
    last.velocity = (EndChord(beforeLast.position, last.position, beforeLast.distance) - beforeLast.velocity) * 0.5f;
}

vector3df RNS::GetPosition(int index, int, float t) const
{
    if (m_nodeCount == 0)
        return vector3df(0.0f, 0.0f, 0.0f);
    if (index < 0)
        return m_nodes[0].position;
    if (index >= m_nodeCount - 1)
        return m_nodes[m_nodeCount - 1].position;

    const SNode& a = m_nodes[index];
    const SNode& b = m_nodes[index + 1];
    const float d = a.distance;
    float u = t * d;
    if (u > SEGMENT_EPSILON || u < -SEGMENT_EPSILON)
        u /= d;
    return GetPositionOnCubic(a.position, a.velocity * d, b.position, b.velocity * d, u);
}

vector3df RNS::GetPositionOnCubic(const vector3df& pa, const vector3df& ta, const vector3df& pb, const vector3df& tb,
                                  float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return pa + ta * t + ((pb - pa) * 3.0f - ta * 2.0f - tb) * t2 + ((pa - pb) * 2.0f + ta + tb) * t3;
}
