/*
 * Turns normals, and for true reflections positions too, into sphere-map texture coordinates, one
 * vertex at a time. Both public functions fetch their input with element(), work out a direction
 * under the matrix, scale its x and y down to at most a half, and let orient() turn and shift the
 * result straight into the output array. No state is kept between calls, but the two differ in how
 * start and end relate to the pointers.
 */
#include "engine/video/TextureGeneration.h"

#include <cmath>

namespace irr
{
namespace video
{

namespace
{
// Strides count bytes, so coordinates and normals can sit inside interleaved vertex records. The
// index is widened before multiplying, so with a 64-bit size_t the offset cannot wrap at 32 bits.
template <class T> T* element(T* base, u32 index, u32 stride)
{
    return reinterpret_cast<T*>(reinterpret_cast<u8*>(base) + static_cast<size_t>(index) * stride);
}

template <class T> const T* element(const T* base, u32 index, u32 stride)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const u8*>(base) + static_cast<size_t>(index) * stride);
}

// (u, v) of a unit vector's x and y for the orientation; false for an orientation that writes nothing.
bool orient(f32 x, f32 y, E_ORTHO_ORIENTATION orientation, core::vector2df& out)
{
    switch (orientation)
    {
    // With x and y in -0.5 to 0.5, each result lands in 0 to 1: (0.5, 0) gives (1, 0.5) here and
    // (0.5, 0) for EOO_90.
    case EOO_0:
        out.set(x + 0.5f, y + 0.5f);
        return true;
    case EOO_90:
        out.set(y + 0.5f, 0.5f - x);
        return true;
    case EOO_180:
        out.set(x + 0.5f, 0.5f - y);
        return true;
    case EOO_270:
        out.set(y + 0.5f, x + 0.5f);
        return true;
    default:
        return false;
    }
}
} // namespace

void computeSimpleSphereMapTexCoords(const core::CMatrix4& m, u32 start, u32 end, const core::vector3df* normals,
                                     u32 normalStride, core::vector2df* texCoords, u32 texCoordStride, bool normalize,
                                     E_ORTHO_ORIENTATION orientation)
{
    for (u32 i = start; i < end; ++i)
    {
        const core::vector3df& n = *element(normals, i, normalStride);
        // Only the 3x3 part of m is used: a normal is a direction, so translation must not move
        // it.
        f32 x = n.X * m[0] + n.Y * m[4] + n.Z * m[8];
        f32 y = n.X * m[1] + n.Y * m[5] + n.Z * m[9];
        if (normalize)
        {
            const f32 z = n.X * m[2] + n.Y * m[6] + n.Z * m[10];
            const f32 length = std::sqrt(x * x + y * y + z * z);
            // A zero normal stays zero and maps to the centre, (0.5, 0.5).
            if (length != 0.0f)
            {
                x /= length;
                y /= length;
            }
        }
        orient(x * 0.5f, y * 0.5f, orientation, *element(texCoords, i, texCoordStride));
    }
}

void computeSphereMapTexCoords(const core::CMatrix4& m, const core::CMatrix4* normalMatrix, u32 start, u32 end,
                               const core::vector3df* positions, u32 positionStride, const core::vector3df* normals,
                               u32 normalStride, core::vector2df* texCoords, u32 texCoordStride,
                               E_ORTHO_ORIENTATION orientation)
{
    // The count below is unsigned, so a reversed range would wrap to a huge number.
    if (start >= end)
        return;
    for (u32 i = 0; i < end - start; ++i)
    {
        core::vector3df e;
        // The eye is the origin after this transform, so the transformed position is also the
        // direction from the eye to the vertex.
        m.transformVect(e, *element(positions, i, positionStride));
        const f32 eLength = e.getLength();
        if (eLength != 0.0f)
            e /= eLength;

        const core::vector3df& normal = *element(normals, i, normalStride);
        core::vector3df n;
        if (normalMatrix)
        {
            normalMatrix->rotateVect(n, normal);
            const f32 length = n.getLength();
            if (length != 0.0f)
                n /= length;
        }
        else
        {
            m.rotateVect(n, normal);
        }

        // Example: e = (0, 0, -1) and n = (0.707, 0, 0.707) give r = (1, 0, 0), f = 0.354 and u =
        // 0.854.
        const core::vector3df r = e - n * (2.0f * e.dotProduct(n));
        const f32 f = 0.5f / std::sqrt(r.X * r.X + r.Y * r.Y + (r.Z + 1.0f) * (r.Z + 1.0f));
        orient(r.X * f, r.Y * f, orientation, *element(texCoords, i, texCoordStride));
    }
}

} // namespace video
} // namespace irr
