#include "engine/scene/CMeshBuffer.h"

namespace irr
{
namespace scene
{

namespace
{

video::E_VERTEX_TYPE vertexTypeOf(const video::S3DVertex*)
{
    return video::EVT_STANDARD;
}

video::E_VERTEX_TYPE vertexTypeOf(const video::S3DVertex2TCoords*)
{
    return video::EVT_2TCOORDS;
}

const core::vector2df& secondTCoords(const video::S3DVertex& vertex)
{
    return vertex.TCoords;
}

const core::vector2df& secondTCoords(const video::S3DVertex2TCoords& vertex)
{
    return vertex.TCoords2;
}

} // namespace

template <class T> video::E_VERTEX_TYPE CMeshBuffer<T>::getVertexType() const
{
    return vertexTypeOf(static_cast<const T*>(nullptr));
}

template <class T> void CMeshBuffer<T>::recalculateBoundingBox()
{
    if (Vertices.empty())
    {
        BoundingBox.reset(core::vector3df(0.0f, 0.0f, 0.0f));
        return;
    }
    BoundingBox.reset(Vertices[0].Pos);
    for (u32 i = 1; i < Vertices.size(); ++i)
        BoundingBox.addInternalPoint(Vertices[i].Pos);
}

template <class T> const core::vector2df& CMeshBuffer<T>::getTCoords(u32 index, u32 layer) const
{
    return layer == 0 ? Vertices[index].TCoords : secondTCoords(Vertices[index]);
}

template <class T> core::vector2df& CMeshBuffer<T>::getTCoords(u32 index, u32 layer)
{
    return const_cast<core::vector2df&>(static_cast<const CMeshBuffer<T>*>(this)->getTCoords(index, layer));
}

template <class T>
void CMeshBuffer<T>::append(const void* vertices, u32 vertexCount, const u16* indices, u32 indexCount)
{
    if (vertices == getVertices())
        return;
    const u32 base = Vertices.size();
    // Indices are 16-bit: vertices beyond 65536 could never be drawn.
    if (base + static_cast<u64>(vertexCount) > 65536u)
        return;

    const T* records = static_cast<const T*>(vertices);
    Vertices.reserve(base + vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        Vertices.push_back(records[i]);
        if (Vertices.size() == 1)
            BoundingBox.reset(records[i].Pos);
        else
            BoundingBox.addInternalPoint(records[i].Pos);
    }
    Indices.reserve(Indices.size() + indexCount);
    for (u32 i = 0; i < indexCount; ++i)
        Indices.push_back(static_cast<u16>(indices[i] + base));
    setDirty(EBT_VERTEX_AND_INDEX);
}

template <class T> void CMeshBuffer<T>::append(const IMeshBuffer* other)
{
    if (!other || other == this || other->getVertexType() != getVertexType())
        return;
    append(other->getVertices(), other->getVertexCount(), other->getIndices(), other->getIndexCount());
}

template <class T> void CMeshBuffer<T>::setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        MappingHintVertex = hint;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        MappingHintIndex = hint;
}

template <class T> void CMeshBuffer<T>::setDirty(E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++ChangedIDVertex;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        ++ChangedIDIndex;
}

template class CMeshBuffer<video::S3DVertex>;
template class CMeshBuffer<video::S3DVertex2TCoords>;

} // namespace scene
} // namespace irr
