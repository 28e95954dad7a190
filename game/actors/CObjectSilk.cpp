/*
 * Keeps a six-vertex mesh in step with the two ends of a thread and draws it with an identity
 * world transform. The indices are filled once on construction, while SetPosition stores the ends
 * and has CalcMeshBuff rewrite the vertices. Render only reads the result, so a width or normal
 * written directly shows after the next SetPosition.
 */
#include "game/actors/CObjectSilk.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"

using irr::core::vector3df;

namespace
{
//! Two quads (0 1 2 3) and (3 2 5 4) sharing the ridge 3-2.
constexpr irr::u16 SILK_INDICES[CObjectSilk::INDEX_COUNT] = {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4};
} // namespace

CObjectSilk::CObjectSilk()
{
    // The roof shows its inside from one side and its outside from the other: both faces are drawn, or the thread
    // would vanish whenever it is seen from behind.
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    for (int i = 0; i < INDEX_COUNT; ++i)
        m_Indices[i] = SILK_INDICES[i];
    // Gives the vertices a defined content even if Render comes before the first SetPosition.
    CalcMeshBuff();
}

void CObjectSilk::SetPosition(const vector3df& a, const vector3df& b)
{
    m_vA = a;
    m_vB = b;
    CalcMeshBuff();
}

void CObjectSilk::CalcMeshBuff()
{
    const float w = static_cast<float>(m_nWidth);
    const float half = w / 2.0f;
    // The offsets follow the world's x and z axes and do not turn with the thread. At width 20 the
    // outer edges lie 10 units either side of the line in x, and the ridge 20 units along +z.
    const vector3df corners[VERTEX_COUNT] = {
        m_vA + vector3df(half, 0.0f, 0.0f), m_vB + vector3df(half, 0.0f, 0.0f), m_vB + vector3df(0.0f, 0.0f, w),
        m_vA + vector3df(0.0f, 0.0f, w),    m_vA - vector3df(half, 0.0f, 0.0f), m_vB - vector3df(half, 0.0f, 0.0f),
    };
    const float uv[VERTEX_COUNT][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};
    const irr::video::SColor white(0xFFFFFFFFu);
    for (int i = 0; i < VERTEX_COUNT; ++i)
        m_Vertices[i] =
            irr::video::S3DVertex(corners[i], m_vNormal, white, irr::core::vector2df(uv[i][0], uv[i][1]));
}

void CObjectSilk::Render()
{
    if (!m_pDriver)
        return;
    const irr::core::CMatrix4 world = m_pDriver->getTransform(irr::video::ETS_WORLD);
    m_pDriver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    m_pDriver->setMaterial(m_Material);
    m_pDriver->drawVertexPrimitiveList(m_Vertices, m_Indices, 0, VERTEX_COUNT, INDEX_COUNT / 3,
                                       irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT,
                                       nullptr);
    m_pDriver->setTransform(irr::video::ETS_WORLD, world);
}
