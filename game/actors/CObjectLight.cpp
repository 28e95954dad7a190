/*
 * Turns a list of points into two ribbons of triangles and draws them. AddPoint collects the
 * points, CalcRenderMeshBuff writes the vertices and indices for each pair of neighbours, and
 * Render draws as many segments as the point count implies. The mesh must therefore be calculated
 * after the last AddPoint and before Render. Clear comes first when a new line is started, since
 * points are only appended.
 */
#include "game/actors/CObjectLight.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <cstring>

using irr::core::vector3df;

CObjectLight::CObjectLight()
{
    m_Material.setFlag(irr::video::EMF_LIGHTING, false);
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    // Gives the index arrays, which have no initialiser of their own, a defined content.
    Clear();
}

void CObjectLight::AddPoint(const vector3df& p)
{
    if (m_nPointCount >= MAX_POINTS)
        return;
    m_Points[m_nPointCount++] = p;
}

void CObjectLight::Clear()
{
    std::memset(static_cast<void*>(m_Points), 0, sizeof(m_Points));
    std::memset(static_cast<void*>(m_Vertices1), 0, sizeof(m_Vertices1));
    std::memset(static_cast<void*>(m_Vertices2), 0, sizeof(m_Vertices2));
    std::memset(m_Indices1, 0, sizeof(m_Indices1));
    std::memset(m_Indices2, 0, sizeof(m_Indices2));
    m_nPointCount = 0;
}

// The triangles are (p0 - s, p1 - s, p0 + s) and (p0 + s, p1 - s, p1 + s). Shared corners are
// stored twice, so the indices simply count up: segment 2 fills entries 12 to 17 with 12 to 17.
void CObjectLight::WriteSegment(irr::video::S3DVertex* vertices, irr::u16* indices, int segment, const vector3df& p0,
                                const vector3df& p1, const vector3df& s, const vector3df& normal, float v0, float v1)
{
    const irr::video::SColor white(0xFFFFFFFFu);
    irr::video::S3DVertex* out = vertices + VERTICES_PER_SEGMENT * segment;
    out[0] = irr::video::S3DVertex(p0 - s, normal, white, irr::core::vector2df(0.0f, v0));
    out[1] = irr::video::S3DVertex(p1 - s, normal, white, irr::core::vector2df(0.0f, v1));
    out[2] = irr::video::S3DVertex(p0 + s, normal, white, irr::core::vector2df(1.0f, v0));
    out[3] = out[2];
    out[4] = out[1];
    out[5] = irr::video::S3DVertex(p1 + s, normal, white, irr::core::vector2df(1.0f, v1));
    for (int k = 0; k < VERTICES_PER_SEGMENT; ++k)
        indices[VERTICES_PER_SEGMENT * segment + k] = static_cast<irr::u16>(VERTICES_PER_SEGMENT * segment + k);
}

void CObjectLight::CalcRenderMeshBuff(const vector3df& up, float scroll)
{
    if (m_nPointCount < 2)
        return;
    const vector3df normal = -up;
    for (int i = 0; i + 1 < m_nPointCount; ++i)
    {
        const vector3df& p0 = m_Points[i];
        const vector3df& p1 = m_Points[i + 1];
        // With up (0, 1, 0), width 50 and a segment along +x, s is (0, 0, -50) and s2 is (0, 50,
        // 0). Two equal points leave dir at zero, so both offsets vanish and the segment collapses
        // without a division by zero.
        vector3df dir = p1 - p0;
        const float d = dir.getLength();
        if (d != 0.0f)
            dir /= d;
        // Not normalised: the ribbon is as wide as asked only where the beam is square to the up vector.
        const vector3df s = up.crossProduct(dir) * static_cast<float>(m_nWidth);
        // The quarter turn about the unit direction; s is square to it, so only the cross product remains.
        const vector3df s2 = dir.crossProduct(s) + dir * dir.dotProduct(s);
        // A 120-unit segment spans two repeats, and one shorter than 50 gets v1 equal to scroll.
        // Because the span is a whole number, the next segment can start at scroll again and still
        // meet this one at the same place in a repeating texture.
        const float v1 = scroll + WholeLengths(d);
        WriteSegment(m_Vertices1, m_Indices1, i, p0, p1, s, normal, scroll, v1);
        WriteSegment(m_Vertices2, m_Indices2, i, p0, p1, s2, normal, scroll, v1);
    }
}

// Relies on Render having checked the driver and set the transform and material.
void CObjectLight::DrawRibbon(irr::video::S3DVertex* vertices, const irr::u16* indices, int segments)
{
    m_pDriver->drawVertexPrimitiveList(vertices, indices, 0, static_cast<irr::u32>(VERTICES_PER_SEGMENT * segments),
                                       static_cast<irr::u32>(2 * segments), irr::video::EVT_STANDARD,
                                       irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT, nullptr);
}

void CObjectLight::Render()
{
    if (m_nPointCount < 2)
        return;
    const int segments = m_nPointCount - 1;
    // The beam's texture drifts across between rebuilds.
    for (int i = 0; i < VERTICES_PER_SEGMENT * segments; ++i)
    {
        // The shift adds up from draw to draw, even without a driver, until CalcRenderMeshBuff
        // writes U as 0 and 1 again. Both edges move equally, so the texture keeps its width
        // across the ribbon.
        m_Vertices1[i].TCoords.X += 0.1f;
        m_Vertices2[i].TCoords.X += 0.1f;
    }
    if (!m_pDriver)
        return;
    const irr::core::CMatrix4 world = m_pDriver->getTransform(irr::video::ETS_WORLD);
    m_pDriver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    m_pDriver->setMaterial(m_Material);
    DrawRibbon(m_Vertices1, m_Indices1, segments);
    DrawRibbon(m_Vertices2, m_Indices2, segments);
    m_pDriver->setTransform(irr::video::ETS_WORLD, world);
}
