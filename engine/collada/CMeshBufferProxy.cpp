#include "engine/collada/CMeshBufferProxy.h"

namespace irr
{
namespace collada
{

namespace
{
template <class T> T& element(void* pointer, u32 stride, u32 index)
{
    static T zero;
    if (!pointer)
    {
        zero = T();
        return zero;
    }
    return *reinterpret_cast<T*>(static_cast<u8*>(pointer) + static_cast<size_t>(index) * stride);
}
} // namespace

CMeshBufferProxy::CMeshBufferProxy(scene::IMeshBuffer* target, const core::aabbox3df* box)
    : Target(target), BoundingBox(box)
{
    if (target && target->getVertexType() == video::EVT_COMPONENT_ARRAYS)
        Vertices = *static_cast<const video::S3DVertexComponentArrays*>(target->getVertices());
    setBufferFlag(1);
}

const core::vector3df& CMeshBufferProxy::getPosition(u32 index) const
{
    return element<core::vector3df>(Vertices.Position.Pointer, Vertices.Position.Stride, index);
}

core::vector3df& CMeshBufferProxy::getPosition(u32 index)
{
    return element<core::vector3df>(Vertices.Position.Pointer, Vertices.Position.Stride, index);
}

const core::vector3df& CMeshBufferProxy::getNormal(u32 index) const
{
    return element<core::vector3df>(Vertices.Normal.Pointer, Vertices.Normal.Stride, index);
}

core::vector3df& CMeshBufferProxy::getNormal(u32 index)
{
    return element<core::vector3df>(Vertices.Normal.Pointer, Vertices.Normal.Stride, index);
}

const core::vector2df& CMeshBufferProxy::getTCoords(u32 index, u32 layer) const
{
    const auto& tc = Vertices.TexCoord[layer > 1 ? 1 : layer];
    return element<core::vector2df>(tc.Pointer, tc.Stride, index);
}

core::vector2df& CMeshBufferProxy::getTCoords(u32 index, u32 layer)
{
    const auto& tc = Vertices.TexCoord[layer > 1 ? 1 : layer];
    return element<core::vector2df>(tc.Pointer, tc.Stride, index);
}

} // namespace collada
} // namespace irr
