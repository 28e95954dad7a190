#include "game/actors/CObjectChain.h"

#include "engine/core/CMatrix4.h"
#include "engine/core/quaternion.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <cstring>

using irr::core::vector3df;

namespace
{
//! The rotation turning the up axis onto the unit vector d along the shortest arc; none for a zero d.
irr::core::quaternion TurnUpOnto(const vector3df& d)
{
    irr::core::quaternion q;
    if (d.Y >= 1.0f || d.getLengthSQ() == 0.0f)
        return q;
    if (d.Y <= -1.0f)
        return q.set(0.0f, 0.0f, 1.0f, 0.0f); // half turn about z
    vector3df axis = vector3df(0.0f, 1.0f, 0.0f).crossProduct(d);
    axis.normalize();
    // The engine's quaternions turn the other way round their axis (left-handed), hence the negated angle.
    return q.fromAngleAxis(-std::acos(d.Y), axis);
}
} // namespace

CObjectChain::CObjectChain()
{
    m_Material.setMaterialType(irr::video::EMT_SOLID);
    m_Material.setFlag(irr::video::EMF_LIGHTING, false);
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    m_Material.setFlag(irr::video::EMF_WIREFRAME, false);
    Clear();
}

void CObjectChain::Clear()
{
    std::memset(static_cast<void*>(m_RingVertices), 0, sizeof(m_RingVertices));
    std::memset(static_cast<void*>(m_Vertices), 0, sizeof(m_Vertices));
    std::memset(m_Indices, 0, sizeof(m_Indices));
    m_nRingVertexCount = 0;
}

void CObjectChain::AddPoint(const vector3df& p)
{
    if (m_nRingVertexCount > MAX_RING_VERTICES - 1)
        return;
    const float r = static_cast<float>(m_nRadius);
    // The equilateral triangle in the x-z plane; sqrt(3)/2 taken in double and rounded once.
    const float side = static_cast<float>(0.8660254 * static_cast<double>(r));
    vector3df ring[3] = {vector3df(-side, 0.0f, 0.5f * r), vector3df(side, 0.0f, 0.5f * r), vector3df(0.0f, 0.0f, -r)};
    vector3df* out = m_RingVertices + m_nRingVertexCount;
    if (m_nRingVertexCount < 3)
    {
        for (int k = 0; k < 3; ++k)
            out[k] = p + ring[k];
        m_nRingVertexCount += 3;
        return;
    }
    // The direction comes from the last ring's third vertex moved back by the radius: the previous point itself
    // unless that ring was tilted towards z.
    const vector3df q = out[-1] + vector3df(0.0f, 0.0f, r);
    vector3df d = p - q;
    d.normalize();
    const irr::core::quaternion turn = TurnUpOnto(d);
    for (vector3df& v : ring)
        v = turn * v;
    if (m_nRingVertexCount == 3)
        for (int k = 0; k < 3; ++k)
            m_RingVertices[k] = q + ring[k];
    for (int k = 0; k < 3; ++k)
        out[k] = p + ring[k];
    m_nRingVertexCount += 3;
    WriteLastSegment();
}

void CObjectChain::WriteLastSegment()
{
    const vector3df* n = m_RingVertices + m_nRingVertexCount - 3;
    const vector3df* prev = n - 3;
    const int first = VERTICES_PER_SEGMENT * (GetPointCount() - 2);
    const float v = WholeLengths(n[0].getDistanceFrom(prev[0]));
    const irr::video::SColor white(0xFFFFFFFFu);
    irr::video::S3DVertex* out = m_Vertices + first;
    for (int a = 0; a < 3; ++a)
    {
        const int b = (a + 1) % 3;
        vector3df normal(0.0f, 0.0f, 1.0f);
        if (a != 0)
        {
            vector3df across = n[b] - n[a];
            vector3df along = prev[a] - n[a];
            normal = across.normalize().crossProduct(along.normalize());
            normal.normalize();
        }
        // Triangles (Na, Nb, Pa) and (Pa, Nb, Pb); v counts whole 50-unit lengths from the previous ring.
        *out++ = irr::video::S3DVertex(n[a], normal, white, irr::core::vector2df(0.0f, v));
        *out++ = irr::video::S3DVertex(n[b], normal, white, irr::core::vector2df(1.0f, v));
        *out++ = irr::video::S3DVertex(prev[a], normal, white, irr::core::vector2df(0.0f, 0.0f));
        *out++ = irr::video::S3DVertex(prev[a], normal, white, irr::core::vector2df(0.0f, 0.0f));
        *out++ = irr::video::S3DVertex(n[b], normal, white, irr::core::vector2df(1.0f, v));
        *out++ = irr::video::S3DVertex(prev[b], normal, white, irr::core::vector2df(1.0f, 0.0f));
    }
    for (int i = first; i < first + VERTICES_PER_SEGMENT; ++i)
        m_Indices[i] = static_cast<irr::u16>(i);
}

void CObjectChain::Render()
{
    if (m_nRingVertexCount <= 3 || !m_pDriver)
        return;
    const irr::core::CMatrix4 world = m_pDriver->getTransform(irr::video::ETS_WORLD);
    m_pDriver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    m_pDriver->setMaterial(m_Material);
    const irr::u32 segments = static_cast<irr::u32>(GetPointCount() - 1);
    m_pDriver->drawVertexPrimitiveList(m_Vertices, m_Indices, 0, VERTICES_PER_SEGMENT * segments, 6 * segments,
                                       irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT,
                                       nullptr);
    m_pDriver->setTransform(irr::video::ETS_WORLD, world);
}
