#include "engine/scene/CComponentArraysMeshBuffer.h"

namespace irr
{
namespace scene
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

const core::vector3df& CComponentArraysMeshBuffer::getPosition(u32 index) const
{
    return element<core::vector3df>(Vertices.Position.Pointer, Vertices.Position.Stride, index);
}

core::vector3df& CComponentArraysMeshBuffer::getPosition(u32 index)
{
    return element<core::vector3df>(Vertices.Position.Pointer, Vertices.Position.Stride, index);
}

const core::vector3df& CComponentArraysMeshBuffer::getNormal(u32 index) const
{
    return element<core::vector3df>(Vertices.Normal.Pointer, Vertices.Normal.Stride, index);
}

core::vector3df& CComponentArraysMeshBuffer::getNormal(u32 index)
{
    return element<core::vector3df>(Vertices.Normal.Pointer, Vertices.Normal.Stride, index);
}

const core::vector2df& CComponentArraysMeshBuffer::getTCoords(u32 index, u32 layer) const
{
    const auto& tc = Vertices.TexCoord[layer > 1 ? 1 : layer];
    return element<core::vector2df>(tc.Pointer, tc.Stride, index);
}

core::vector2df& CComponentArraysMeshBuffer::getTCoords(u32 index, u32 layer)
{
    const auto& tc = Vertices.TexCoord[layer > 1 ? 1 : layer];
    return element<core::vector2df>(tc.Pointer, tc.Stride, index);
}

} // namespace scene
} // namespace irr
