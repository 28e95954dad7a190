// The engine's vertex records (vertex types 0 to 2).
#pragma once

#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"
#include "engine/video/EVertexTypes.h"
#include "engine/video/SColor.h"

#include <cstddef>

namespace irr
{
namespace video
{

//! Position, normal, colour and one texture coordinate.
struct S3DVertex
{
    S3DVertex() = default;
    S3DVertex(const core::vector3df& pos, const core::vector3df& normal, SColor color, const core::vector2df& tcoords)
        : Pos(pos), Normal(normal), Color(color), TCoords(tcoords)
    {
    }
    S3DVertex(f32 x, f32 y, f32 z, f32 nx, f32 ny, f32 nz, SColor color, f32 tu, f32 tv)
        : Pos(x, y, z), Normal(nx, ny, nz), Color(color), TCoords(tu, tv)
    {
    }

    // Compares member by member with each type's own operator, not the raw bytes of the record.
    bool operator==(const S3DVertex& o) const
    {
        return Pos == o.Pos && Normal == o.Normal && Color == o.Color && TCoords == o.TCoords;
    }
    bool operator!=(const S3DVertex& o) const { return !(*this == o); }

    // The order of these members is the memory layout: Pos at byte 0, Normal at 12, Color at 24
    // and TCoords at 28. S3DVertexComponentArrays::assign uses these offsets as plain numbers, so
    // moving a member means changing them there too.
    core::vector3df Pos;
    core::vector3df Normal;
    SColor Color;
    core::vector2df TCoords;
};

//! A standard vertex with a second texture coordinate (lightmaps, detail maps).
struct S3DVertex2TCoords : S3DVertex
{
    S3DVertex2TCoords() = default;
    S3DVertex2TCoords(const core::vector3df& pos, const core::vector3df& normal, SColor color,
                      const core::vector2df& tcoords, const core::vector2df& tcoords2)
        : S3DVertex(pos, normal, color, tcoords), TCoords2(tcoords2)
    {
    }

    bool operator==(const S3DVertex2TCoords& o) const
    {
        // The base operator is named in full to compare the shared members; a plain == on two
        // objects of this type would call this function again without end.
        return S3DVertex::operator==(o) && TCoords2 == o.TCoords2;
    }
    // Declared again because the inherited operator takes S3DVertex and would overlook a
    // difference in TCoords2.
    bool operator!=(const S3DVertex2TCoords& o) const { return !(*this == o); }

    // Follows the 36-byte base, so it starts at byte 36, where assign points texture unit 1.
    core::vector2df TCoords2;
};

//! A standard vertex with tangent and binormal (normal and parallax maps).
struct S3DVertexTangents : S3DVertex
{
    S3DVertexTangents() = default;
    S3DVertexTangents(const core::vector3df& pos, const core::vector3df& normal, SColor color,
                      const core::vector2df& tcoords, const core::vector3df& tangent,
                      const core::vector3df& binormal)
        : S3DVertex(pos, normal, color, tcoords), Tangent(tangent), Binormal(binormal)
    {
    }

    bool operator==(const S3DVertexTangents& o) const
    {
        return S3DVertex::operator==(o) && Tangent == o.Tangent && Binormal == o.Binormal;
    }
    bool operator!=(const S3DVertexTangents& o) const { return !(*this == o); }

    // Starts at byte 36, with Binormal at 48; 36 + 12 + 12 gives the 60 bytes asserted below.
    core::vector3df Tangent;
    core::vector3df Binormal;
};

// 12 + 12 + 4 + 8 bytes. A new member, a virtual function or padding would change the size and
// stop the build here.
static_assert(sizeof(S3DVertex) == 36, "the driver reads standard vertices as 36-byte records");
static_assert(sizeof(S3DVertex2TCoords) == 44, "44-byte records");
static_assert(sizeof(S3DVertexTangents) == 60, "60-byte records");

//! Record size of each vertex type; 0 for component arrays, which have no record.
inline u32 getVertexPitchFromType(E_VERTEX_TYPE type)
{
    switch (type)
    {
    case EVT_STANDARD:
        return sizeof(S3DVertex);
    case EVT_2TCOORDS:
        return sizeof(S3DVertex2TCoords);
    case EVT_TANGENTS:
        return sizeof(S3DVertexTangents);
    default:
        // Also reached by values outside the enumeration, so a caller must not take 0 for a usable
        // stride.
        return 0;
    }
}

} // namespace video
} // namespace irr
