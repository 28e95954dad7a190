#include "engine/ps/CPSQuadMeshBuffer.h"

namespace irr
{
namespace ps
{

CPSQuadMeshBuffer::CPSQuadMeshBuffer()
    : m_box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f), m_point(0.0f, 0.0f, 0.0f),
      m_colour(0xFFFFFFFFu), m_texCoords{core::vector2df(0.0f, 0.0f), core::vector2df(0.0f, 1.0f),
                                         core::vector2df(1.0f, 1.0f), core::vector2df(1.0f, 0.0f)}
{
    m_vertices.Position = {video::EVCT_FLOAT, &m_point, 12};
    m_vertices.Normal = {video::EVCT_FLOAT, &m_point, 12};
    m_vertices.TexCoord[0].Type = video::EVCT_FLOAT;
    m_vertices.TexCoord[0].Pointer = m_texCoords;
    m_vertices.TexCoord[0].Stride = 8;
    m_vertices.TexCoord[1].Type = video::EVCT_FLOAT;
    m_vertices.TexCoord[1].Stride = 8;
    m_vertices.Color = {video::EVCT_UNSIGNED_BYTE, &m_colour, 4};
    m_vertices.Color2 = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
    const u16 quad[6] = {0, 1, 2, 0, 2, 3};
    for (u16 index : quad)
        m_indices.push_back(index);
}

} // namespace ps
} // namespace irr
