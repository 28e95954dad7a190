// The primitive kinds a mesh buffer's indices describe.
#pragma once

namespace irr
{
namespace scene
{

enum E_PRIMITIVE_TYPE
{
    EPT_POINTS = 0,
    EPT_LINE_STRIP = 1,
    EPT_LINE_LOOP = 2,
    EPT_LINES = 3,
    EPT_TRIANGLE_STRIP = 4,
    EPT_TRIANGLE_FAN = 5,
    EPT_TRIANGLES = 6,
    EPT_QUAD_STRIP = 7,
    EPT_QUADS = 8,
    EPT_POLYGON = 9,
    EPT_POINT_SPRITES = 10
};

//! Primitives that indexCount indices make for the type (one point per index).
inline unsigned int getPrimitiveCount(E_PRIMITIVE_TYPE type, unsigned int indexCount)
{
    switch (type)
    {
    case EPT_LINE_STRIP:
        return indexCount > 1 ? indexCount - 1 : 0;
    case EPT_LINES:
        return indexCount / 2;
    case EPT_TRIANGLE_STRIP:
    case EPT_TRIANGLE_FAN:
        return indexCount > 2 ? indexCount - 2 : 0;
    case EPT_TRIANGLES:
        return indexCount / 3;
    case EPT_QUAD_STRIP:
        return indexCount > 3 ? (indexCount - 2) / 2 : 0;
    case EPT_QUADS:
        return indexCount / 4;
    case EPT_LINE_LOOP:
        return indexCount > 1 ? indexCount : 0;
    case EPT_POLYGON:
        return indexCount > 2 ? indexCount : 0;
    default:
        return indexCount;
    }
}

} // namespace scene
} // namespace irr
