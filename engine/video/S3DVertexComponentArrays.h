// Vertices as separate component streams (vertex type 3), and the layout of interleaved vertex blocks for an
// attribute mask.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"

#include <cstring>

namespace irr
{
namespace video
{

//! Component types of a stream. Positions and texture coordinates of any type but EVCT_FLOAT are read as
//! raw * scale + offset per axis.
enum E_VERTEX_COMPONENT_TYPE
{
    EVCT_BYTE = 0,
    EVCT_UNSIGNED_BYTE = 1, //!< colours: four bytes red, green, blue, alpha
    EVCT_SHORT = 2,         //!< quantised positions and texture coordinates
    EVCT_UNSIGNED_SHORT = 3,
    EVCT_FLOAT_SCALED = 4, //!< floats that still go through scale and offset
    EVCT_FLOAT_SCALED2 = 5,
    EVCT_FLOAT = 6 //!< plain float
};

//! Bits of a vertex attribute mask, shared by the driver, the material renderers, the batch buffer and the process
//! buffers.
enum E_VERTEX_ATTRIBUTE
{
    EVA_POSITION = 0x1,
    EVA_NORMAL = 0x2,
    EVA_COLOR = 0x4,
    EVA_TEXCOORD0 = 0x10, //!< shifted left by n for texture unit n
    EVA_TEXCOORD1 = 0x20
};

struct S3DVertexComponentArrays
{
    //! One stream: its component type, first element and distance between elements in bytes.
    struct SComponent
    {
        u32 Type = 0;
        void* Pointer = nullptr;
        u32 Stride = 0;
    };

    //! A texture-coordinate stream, with scale and offset for quantised coordinates (x and y used).
    struct STexCoordComponent
    {
        u32 Type = 0;
        void* Pointer = nullptr;
        u32 Stride = 0;
        core::vector3df Scale;
        core::vector3df Offset;
    };

    //! Reads a stream of three-component vectors of T, dequantised with its scale and offset.
    template <template <class> class V, class T>
    struct SAccessorEx
    {
        u32 Type = 0;
        u32 Stride = 0;
        const void* Pointer = nullptr;
        core::vector3df Scale;
        core::vector3df Offset;

        //! The raw element at index.
        V<T> getRaw(u32 index) const
        {
            T raw[3];
            std::memcpy(raw, static_cast<const u8*>(Pointer) + static_cast<size_t>(index) * Stride, sizeof(raw));
            return V<T>(raw[0], raw[1], raw[2]);
        }

        //! The element at index as raw * scale + offset per axis.
        core::vector3df get(u32 index) const
        {
            const V<T> raw = getRaw(index);
            return core::vector3df(static_cast<f32>(raw.X) * Scale.X + Offset.X,
                                   static_cast<f32>(raw.Y) * Scale.Y + Offset.Y,
                                   static_cast<f32>(raw.Z) * Scale.Z + Offset.Z);
        }
    };

    //! Describes an array of vertex records (types 0 to 2), or copies another component array (type 3: vertices
    //! points at an S3DVertexComponentArrays). Types and pointers are set; scales and offsets are left alone.
    void assign(void* vertices, E_VERTEX_TYPE type);

    //! A float position stream: 0 and the accessor (scale 1, offset 0), else -1.
    s32 getPositionAccessor(SAccessorEx<core::vector3d, f32>& accessor) const;
    //! A signed 16-bit position stream: 0 and the accessor with the position scale and offset, else -1.
    s32 getPositionAccessor(SAccessorEx<core::vector3d, s16>& accessor) const;

    SComponent Position;
    SComponent Normal;
    STexCoordComponent TexCoord[2];
    SComponent Color;
    //! A second four-byte stream; nothing fills it.
    SComponent Color2;
    core::vector3df PositionScale;
    core::vector3df PositionOffset;
};

namespace detail
{

//! Lays out one interleaved record for an attribute mask of position, normal, colour and texture units 0 and 1 (in
//! that order) and returns its size. Masks 1 and 3 set the strides at once; any other mask leaves each present
//! stream's byte offset in its pointer field for assignPointers. Bits of units 2 and 3 have no stream and are
//! ignored.
u32 getStrides(u32 mask, S3DVertexComponentArrays& arrays);

//! Points the mask's streams into a block laid out by getStrides. Pass base = block start - first vertex * stride so
//! that the first vertex lands on the block's first byte.
void assignPointers(u8* base, u32 stride, u32 mask, S3DVertexComponentArrays& arrays);

} // namespace detail

} // namespace video
} // namespace irr
