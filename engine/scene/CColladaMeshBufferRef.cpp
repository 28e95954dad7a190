#include "engine/scene/CColladaMeshBufferRef.h"

namespace irr
{
namespace scene
{

CColladaMeshBufferRef::CColladaMeshBufferRef(const video::SMaterial& material,
                                             const video::S3DVertexComponentArrays& arrays, u32 vertexStart,
                                             u32 vertexEnd, u16* indices, u32 indexCount, const core::aabbox3df* box)
{
    setReferences(material, arrays, vertexStart, vertexEnd, indices, indexCount, box);
    setBufferFlag(1);
}

void CColladaMeshBufferRef::setReferences(const video::SMaterial& material,
                                          const video::S3DVertexComponentArrays& arrays, u32 vertexStart, u32 vertexEnd,
                                          u16* indices, u32 indexCount, const core::aabbox3df* box)
{
    m_material = material;
    Vertices = arrays;
    m_vertexStart = vertexStart;
    m_vertexEnd = vertexEnd;
    m_indices = indices;
    m_indexCount = indices ? indexCount : 0;
    m_box = box;
    ++m_changed;
}

} // namespace scene
} // namespace irr
