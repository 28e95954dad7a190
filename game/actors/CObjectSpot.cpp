/*
 * Builds a flat square around a centre and draws it when it is switched on. The owner writes the
 * centre, normal and size as plain fields, and these reach the screen only through CalcMeshBuff,
 * which the constructor does not call. Render uses the vertices as last built.
 */
#include "game/actors/CObjectSpot.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"

using irr::core::vector3df;

CObjectSpot::CObjectSpot()
{
    m_Material.setFlag(irr::video::EMF_LIGHTING, false);
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
}

void CObjectSpot::CalcMeshBuff()
{
    const vector3df& c = m_vCenter;
    const vector3df& n = m_vNormal;
    const float l = static_cast<float>(m_nSize);
    // For the normal (0, 1, 0), a1 is (1, 0, 0) and a2 is (0, 0, 1). With size 10 the corners lie
    // at x and z of plus or minus 10 around the centre, a square 20 units wide.
    const vector3df a1 = n.crossProduct(vector3df(0.0f, 0.0f, 1.0f));
    const vector3df a2 = a1.crossProduct(n);
    const irr::video::SColor white(0xFFFFFFFFu);
    auto put = [&](int i, const vector3df& p, float u, float v)
    { m_Vertices[i] = irr::video::S3DVertex(p, n, white, irr::core::vector2df(u, v)); };
    put(0, c + (a2 - a1) * l, 0.0f, 1.0f);
    put(1, c + (a1 + a2) * l, 1.0f, 1.0f);
    put(2, c - (a1 + a2) * l, 0.0f, 0.0f);
    put(3, c - (a1 + a2) * l, 0.0f, 0.0f);
    put(4, c + (a1 + a2) * l, 1.0f, 1.0f);
    put(5, c + (a1 - a2) * l, 1.0f, 0.0f);
    for (int i = 0; i < 6; ++i)
        m_Indices[i] = static_cast<irr::u16>(i);
}

void CObjectSpot::Render()
{
    if (!m_bVisible || !m_pDriver)
        return;
    const irr::core::CMatrix4 world = m_pDriver->getTransform(irr::video::ETS_WORLD);
    m_pDriver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    m_pDriver->setMaterial(m_Material);
    m_pDriver->drawVertexPrimitiveList(m_Vertices, m_Indices, 0, 6, 2, irr::video::EVT_STANDARD,
                                       irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT, nullptr);
    m_pDriver->setTransform(irr::video::ETS_WORLD, world);
}
