#include "engine/scene/CMeshManipulator.h"

#include "engine/scene/IMeshBuffer.h"
#include "engine/video/S3DVertex.h"

#include <cstddef>
#include <cstring>

namespace irr
{
namespace scene
{

namespace
{

template <class TIndex>
void swapTriangleWinding(TIndex* indices, u32 count)
{
    for (u32 i = 0; i + 2 < count; i += 3)
    {
        const TIndex t = indices[i + 1];
        indices[i + 1] = indices[i + 2];
        indices[i + 2] = t;
    }
}

} // namespace

void CMeshManipulator::flipSurfaces(IMeshBuffer* buffer) const
{
    if (!buffer || buffer->getPrimitiveType() != EPT_TRIANGLES || !buffer->getIndices())
        return;
    const u32 count = buffer->getIndexCount();
    if (buffer->getIndexType() == video::EIT_32BIT)
        swapTriangleWinding(reinterpret_cast<u32*>(buffer->getIndices()), count);
    else
        swapTriangleWinding(buffer->getIndices(), count);
    buffer->setDirty(EBT_INDEX);
}

void CMeshManipulator::setVertexColors(IMeshBuffer* buffer, video::SColor color) const
{
    if (!buffer)
        return;
    const u32 pitch = video::getVertexPitchFromType(buffer->getVertexType());
    u8* vertices = static_cast<u8*>(buffer->getVertices());
    if (pitch == 0 || !vertices)
        return;
    // Every record type starts with a standard vertex, whose colour sits at the same offset.
    const u32 count = buffer->getVertexCount();
    for (u32 i = 0; i < count; ++i)
        std::memcpy(vertices + static_cast<size_t>(i) * pitch + offsetof(video::S3DVertex, Color), &color,
                    sizeof(color));
    buffer->setDirty(EBT_VERTEX);
}

} // namespace scene
} // namespace irr
