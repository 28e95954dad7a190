/*
 * Describes vertex data as separate streams, each with a pointer and a stride, so that readers
 * need not know the record type. For existing records, assign derives the streams from fixed byte
 * offsets, and the position accessors then expose the position stream if its type fits. For blocks
 * built from an attribute mask the work takes two steps: getStrides computes the layout, then
 * assignPointers turns it into addresses. Both must get the same mask and the same arrays object,
 * because the offsets travel between them in the pointer fields.
 */
#include "engine/video/S3DVertexComponentArrays.h"

#include <cstdint>

namespace irr
{
namespace video
{

namespace
{
constexpr u32 PositionBytes = 12;
constexpr u32 NormalBytes = 12;
constexpr u32 ColorBytes = 4;
constexpr u32 TexCoordBytes = 8;

void setStream(S3DVertexComponentArrays::SComponent& stream, u32 type, u8* pointer, u32 stride)
{
    stream.Type = type;
    stream.Pointer = pointer;
    stream.Stride = stride;
}

void setStream(S3DVertexComponentArrays::STexCoordComponent& stream, u32 type, u8* pointer, u32 stride)
{
    stream.Type = type;
    stream.Pointer = pointer;
    stream.Stride = stride;
}

// getStrides hands offsets to assignPointers in the streams' pointer fields.
void* offsetAsPointer(u32 offset)
{
    // The result is a small number in pointer form and must not be dereferenced before
    // assignPointers has added the base.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(offset));
}

u32 pointerAsOffset(const void* pointer)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(pointer));
}
} // namespace

void S3DVertexComponentArrays::assign(void* vertices, E_VERTEX_TYPE type)
{
    if (type == EVT_COMPONENT_ARRAYS)
    {
        *this = *static_cast<const S3DVertexComponentArrays*>(vertices);
        // The assignment above copies the whole structure, scales and offsets included, but not
        // the vertex data: both objects then point at the same streams.
        return;
    }
    if (type != EVT_STANDARD && type != EVT_2TCOORDS && type != EVT_TANGENTS)
        return;

    auto* base = static_cast<u8*>(vertices);
    const u32 stride = getVertexPitchFromType(type);
    setStream(Position, EVCT_FLOAT, base, stride);
    setStream(Normal, EVCT_FLOAT, base + 12, stride);
    setStream(Color, EVCT_UNSIGNED_BYTE, base + 24, stride);
    setStream(TexCoord[0], EVCT_FLOAT, base + 28, stride);
    // A record without a second coordinate lends its first to unit 1, except the tangent record, which has none.
    u8* second = type == EVT_2TCOORDS ? base + 36 : (type == EVT_STANDARD ? base + 28 : nullptr);
    setStream(TexCoord[1], EVCT_FLOAT, second, stride);
    // The null pointer marks the stream as absent, although its type and stride are filled in.
    setStream(Color2, EVCT_UNSIGNED_BYTE, nullptr, stride);
}

s32 S3DVertexComponentArrays::getPositionAccessor(SAccessorEx<core::vector3d, f32>& accessor) const
{
    // On failure the accessor is left untouched, so the caller has to check the result before
    // using it.
    if (!Position.Pointer || Position.Type != EVCT_FLOAT)
        return -1;
    accessor.Type = EVCT_FLOAT;
    accessor.Stride = Position.Stride;
    accessor.Pointer = Position.Pointer;
    accessor.Scale = core::vector3df(1.0f, 1.0f, 1.0f);
    accessor.Offset = core::vector3df(0.0f, 0.0f, 0.0f);
    return 0;
}

s32 S3DVertexComponentArrays::getPositionAccessor(SAccessorEx<core::vector3d, s16>& accessor) const
{
    if (!Position.Pointer || Position.Type != EVCT_SHORT)
        return -1;
    accessor.Type = EVCT_SHORT;
    accessor.Stride = Position.Stride;
    accessor.Pointer = Position.Pointer;
    // Raw values go through these in get(): with scale 0.5 and offset 10, a raw 4 reads as 12.
    accessor.Scale = PositionScale;
    accessor.Offset = PositionOffset;
    return 0;
}

namespace detail
{

u32 getStrides(u32 mask, S3DVertexComponentArrays& arrays)
{
    // For this mask and the next one the strides are final here and the pointer fields are not
    // touched.
    if (mask == EVA_POSITION)
    {
        arrays.Position.Stride = PositionBytes;
        return PositionBytes;
    }
    if (mask == (EVA_POSITION | EVA_NORMAL))
    {
        arrays.Position.Stride = PositionBytes + NormalBytes;
        arrays.Normal.Stride = PositionBytes + NormalBytes;
        return PositionBytes + NormalBytes;
    }

    // Offsets add up in record order. Mask 0x17 puts the normal at 12, the colour at 24 and unit 0
    // at 28, and returns 36. The position is always at 0, so no offset is stored for it.
    u32 offset = 0;
    if (mask & EVA_POSITION)
        offset += PositionBytes;
    if (mask & EVA_NORMAL)
    {
        arrays.Normal.Pointer = offsetAsPointer(offset);
        offset += NormalBytes;
    }
    if (mask & EVA_COLOR)
    {
        arrays.Color.Pointer = offsetAsPointer(offset);
        offset += ColorBytes;
    }
    for (u32 unit = 0; unit < 2; ++unit)
    {
        if (mask & (EVA_TEXCOORD0 << unit))
        {
            arrays.TexCoord[unit].Pointer = offsetAsPointer(offset);
            offset += TexCoordBytes;
        }
    }
    return offset;
}

// Call it once for each getStrides call: the offsets are overwritten by addresses, and a second
// run would add the base to an address. Component types are not set here, and streams outside the
// mask keep their values.
void assignPointers(u8* base, u32 stride, u32 mask, S3DVertexComponentArrays& arrays)
{
    // The two short masks ignore the stride argument and rely on the strides getStrides has
    // stored.
    if (mask == EVA_POSITION)
    {
        arrays.Position.Pointer = base;
        return;
    }
    if (mask == (EVA_POSITION | EVA_NORMAL))
    {
        arrays.Position.Pointer = base;
        arrays.Normal.Pointer = base + PositionBytes;
        return;
    }

    if (mask & EVA_POSITION)
    {
        arrays.Position.Pointer = base;
        arrays.Position.Stride = stride;
    }
    if (mask & EVA_NORMAL)
    {
        arrays.Normal.Pointer = base + pointerAsOffset(arrays.Normal.Pointer);
        arrays.Normal.Stride = stride;
    }
    if (mask & EVA_COLOR)
    {
        arrays.Color.Pointer = base + pointerAsOffset(arrays.Color.Pointer);
        arrays.Color.Stride = stride;
    }
    for (u32 unit = 0; unit < 2; ++unit)
    {
        if (mask & (EVA_TEXCOORD0 << unit))
        {
            arrays.TexCoord[unit].Pointer = base + pointerAsOffset(arrays.TexCoord[unit].Pointer);
            arrays.TexCoord[unit].Stride = stride;
        }
    }
}

} // namespace detail

} // namespace video
} // namespace irr
