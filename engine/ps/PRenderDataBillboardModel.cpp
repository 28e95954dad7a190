#include "engine/ps/PRenderDataBillboardModel.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/SMaterial.h"

#include <cstring>

namespace irr
{
namespace ps
{

namespace
{

// Stream sizes in the order they are laid out: positions, normals, texture layers 0 and 1, colours, second colours.
constexpr u32 StreamBytes[6] = {12, 12, 8, 8, 4, 4};
// The streams a build writes.
constexpr u32 WrittenStreams = 1 | 2 | 4 | 16;

void setStream(video::S3DVertexComponentArrays& arrays, u32 stream, void* pointer, u32 stride)
{
    switch (stream)
    {
    case 0:
        arrays.Position.Pointer = pointer;
        arrays.Position.Stride = stride;
        break;
    case 1:
        arrays.Normal.Pointer = pointer;
        arrays.Normal.Stride = stride;
        break;
    case 2:
    case 3:
        arrays.TexCoord[stream - 2].Pointer = pointer;
        arrays.TexCoord[stream - 2].Stride = stride;
        break;
    case 4:
        arrays.Color.Pointer = pointer;
        arrays.Color.Stride = stride;
        break;
    default:
        arrays.Color2.Pointer = pointer;
        arrays.Color2.Stride = stride;
        break;
    }
}

const void* templateStream(const video::S3DVertexComponentArrays& arrays, u32 stream)
{
    switch (stream)
    {
    case 0:
        return arrays.Position.Pointer;
    case 1:
        return arrays.Normal.Pointer;
    case 2:
    case 3:
        return arrays.TexCoord[stream - 2].Pointer;
    case 4:
        return arrays.Color.Pointer;
    default:
        return arrays.Color2.Pointer;
    }
}

void put(u8*& at, u32 stride, const void* value, u32 bytes)
{
    std::memcpy(at, value, bytes);
    at += stride;
}

} // namespace

PRenderDataBillboardModel::PRenderDataBillboardModel()
{
    Arrays.Position = {video::EVCT_FLOAT, nullptr, 12};
    Arrays.Normal = {video::EVCT_FLOAT, nullptr, 12};
    Arrays.TexCoord[0].Type = video::EVCT_FLOAT;
    Arrays.TexCoord[0].Stride = 8;
    Arrays.TexCoord[1].Type = video::EVCT_FLOAT;
    Arrays.TexCoord[1].Stride = 8;
    Arrays.Color = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
    Arrays.Color2 = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
    registerPParameter(AllocateBuffer, "AllocateBuffer");
    registerPParameter(RenderMesh, "RenderMesh");
    registerPParameter(RenderBuffer, "RenderBuffer");
    registerPParameter(RenderBufferSizeNeeded, "RBufferSizeNeeded");
    registerPParameter(Interleave, "Interleave");
    registerPParameter(ViewMatrix, "ViewMatrix");
}

PRenderDataBillboardModel::~PRenderDataBillboardModel()
{
    if (AllocateBuffer)
        IrrFree(RenderBuffer);
}

void PRenderDataBillboardModel::setRenderBuffer(void* buffer, u32 size)
{
    if (!buffer)
        return;
    if (AllocateBuffer && RenderBuffer)
        IrrFree(RenderBuffer);
    RenderBuffer = buffer;
    AllocateBuffer = false;
    RenderBufferSize = size;
    layOut(BytesPerParticle ? size / BytesPerParticle : 0);
}

void PRenderDataBillboardModel::layOut(u32 room)
{
    u8* base = static_cast<u8*>(RenderBuffer);
    u32 offset = 0;
    for (u32 stream = 0; stream < 6; ++stream)
    {
        if (!(Layout & (1u << stream)))
        {
            setStream(Arrays, stream, nullptr, Interleave ? VertexSize : StreamBytes[stream]);
            continue;
        }
        if (Interleave)
        {
            setStream(Arrays, stream, base ? base + offset : nullptr, VertexSize);
            offset += StreamBytes[stream];
        }
        else
        {
            setStream(Arrays, stream, base ? base + offset : nullptr, StreamBytes[stream]);
            offset += StreamBytes[stream] * room * VerticesPerParticle;
        }
    }
}

bool PRenderDataBillboardModel::allocate(u32 bytes)
{
    IrrFree(RenderBuffer);
    RenderBuffer = bytes ? IrrAlloc(bytes, EMH_DEFAULT) : nullptr;
    RenderBufferSize = bytes;
    if (!RenderBuffer)
        return false;
    layOut(BytesPerParticle ? bytes / BytesPerParticle : 0);
    return true;
}

void PRenderDataBillboardModel::initPRenderDataModel()
{
    if (RenderMesh && RenderMesh->getVertexType() == video::EVT_COMPONENT_ARRAYS)
    {
        const auto* source = static_cast<const video::S3DVertexComponentArrays*>(RenderMesh->getVertices());
        Layout = 0;
        VertexSize = 0;
        VerticesPerParticle = RenderMesh->getVertexCount();
        for (u32 stream = 0; stream < 6; ++stream)
            if (templateStream(*source, stream))
            {
                Layout |= 1u << stream;
                VertexSize += StreamBytes[stream];
            }
        BytesPerParticle = VertexSize * VerticesPerParticle;
    }
    const s32* maxParticles = static_cast<const s32*>(getParameter("MaxParticles"));
    u32 room = maxParticles && *maxParticles > 0 ? static_cast<u32>(*maxParticles) : 0;
    if (room > MaxDrawnParticles)
        room = MaxDrawnParticles;
    RenderBufferSizeNeeded = room * BytesPerParticle;
    if (AllocateBuffer && RenderBufferSizeNeeded > RenderBufferSize)
        allocate(RenderBufferSizeNeeded);
    BuiltFor = -1;
}

void* PRenderDataBillboardModel::getRenderData(s32 frameId)
{
    if (frameId != BuiltFor)
    {
        rebuild();
        BuiltFor = frameId;
    }
    return &Arrays;
}

void PRenderDataBillboardModel::rebuild()
{
    Indices.set_used(0);
    m_builtParticles = 0;
    if (!RenderMesh || BytesPerParticle == 0 || (Layout & WrittenStreams) != WrittenStreams)
        return;

    u32 drawn = Particles.size() < MaxDrawnParticles ? Particles.size() : MaxDrawnParticles;
    // Without a cap the owned buffer grows with the particles it must hold.
    if (AllocateBuffer && drawn * BytesPerParticle > RenderBufferSize)
        allocate(drawn * BytesPerParticle);
    if (!RenderBuffer)
        return;
    const u32 room = RenderBufferSize / BytesPerParticle;
    if (drawn > room)
        drawn = room;
    if (VerticesPerParticle * drawn > 65536)
        drawn = 65536 / VerticesPerParticle;

    const auto* source = static_cast<const video::S3DVertexComponentArrays*>(RenderMesh->getVertices());
    const auto* corners = static_cast<const f32*>(source->TexCoord[0].Pointer);
    const u32 cornerStride = source->TexCoord[0].Stride / sizeof(f32);
    const u16* templateIndices = RenderMesh->getIndices();
    const u32 templateIndexCount = RenderMesh->getIndexCount();

    const core::CMatrix4& m = ViewMatrix;
    const core::vector3df right(m[0], m[4], m[8]);
    const core::vector3df up(m[1], m[5], m[9]);
    const core::vector3df normal(m[2], m[6], m[10]);
    const core::vector3df offsets[4] = {(up - right) * 0.5f, (-right - up) * 0.5f, (right - up) * 0.5f,
                                        (right + up) * 0.5f};
    const video::SColor defaultColour = RenderMesh->getMaterial().DiffuseColor;

    Indices.reallocate(drawn * templateIndexCount);
    u8* position = static_cast<u8*>(Arrays.Position.Pointer);
    u8* normalAt = static_cast<u8*>(Arrays.Normal.Pointer);
    u8* texCoord = static_cast<u8*>(Arrays.TexCoord[0].Pointer);
    u8* colourAt = static_cast<u8*>(Arrays.Color.Pointer);
    u16 base = 0;
    for (u32 i = 0; i < drawn; ++i)
    {
        const SParticle& p = Particles[i];
        const video::SColor colour = p.AnimOffset != 0.0f || p.AnimLength != 0.0f ? p.Color : defaultColour;
        const f32* t = p.TexMatrix;
        for (u32 k = 0; k < VerticesPerParticle; ++k)
        {
            const core::vector3df corner = p.Position + offsets[k & 3] * p.Size;
            const f32 u = corners[k * cornerStride];
            const f32 v = corners[k * cornerStride + 1];
            const f32 uv[2] = {u * t[0] + v * t[1] + t[2], u * t[3] + v * t[4] + t[5]};
            const f32 xyz[3] = {corner.X, corner.Y, corner.Z};
            const f32 n[3] = {normal.X, normal.Y, normal.Z};
            put(position, Arrays.Position.Stride, xyz, 12);
            put(normalAt, Arrays.Normal.Stride, n, 12);
            put(texCoord, Arrays.TexCoord[0].Stride, uv, 8);
            put(colourAt, Arrays.Color.Stride, &colour.color, 4);
        }
        for (u32 j = 0; j < templateIndexCount; ++j)
            Indices.push_back(static_cast<u16>(base + templateIndices[j]));
        base = static_cast<u16>(base + VerticesPerParticle);
    }
    m_builtParticles = drawn;
}

} // namespace ps
} // namespace irr
