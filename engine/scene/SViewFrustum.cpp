#include "engine/scene/SViewFrustum.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

// result[4r + c] = sum over k of first[4r + k] * second[4k + c]: first applied first. No identity shortcuts.
void multiply(core::CMatrix4& result, const core::CMatrix4& first, const core::CMatrix4& second)
{
    f32* out = result.pointer();
    for (u32 r = 0; r < 4; ++r)
    {
        for (u32 c = 0; c < 4; ++c)
        {
            f32 sum = 0.0f;
            for (u32 k = 0; k < 4; ++k)
                sum += first[4 * r + k] * second[4 * k + c];
            out[4 * r + c] = sum;
        }
    }
    result.setDefinitelyIdentityMatrix(false);
}

// The point of three planes: first the line where a and b meet, then where that line crosses c. False when a and
// b are parallel or the line runs parallel to c.
bool intersectPlanes(const core::plane3df& a, const core::plane3df& b, const core::plane3df& c, core::vector3df& out)
{
    const f64 lengthA = std::sqrt(static_cast<f64>(a.Normal.getLengthSQ()));
    const f64 lengthB = std::sqrt(static_cast<f64>(b.Normal.getLengthSQ()));
    const f64 dot = a.Normal.dotProduct(b.Normal);
    const f64 det = lengthA * lengthB - dot * dot;
    if (std::fabs(det) < 1e-8)
        return false;
    const f64 inverse = 1.0 / det;
    const f64 ca = (lengthB * -a.D + dot * b.D) * inverse;
    const f64 cb = (lengthA * -b.D + dot * a.D) * inverse;
    const core::vector3df linePoint = a.Normal * static_cast<f32>(ca) + b.Normal * static_cast<f32>(cb);
    const core::vector3df lineVect = a.Normal.crossProduct(b.Normal);
    return c.getIntersectionWithLine(linePoint, lineVect, out);
}

} // namespace

SViewFrustum::SViewFrustum() : cameraPosition(0.0f, 0.0f, 0.0f)
{
    for (core::plane3df& plane : planes)
        plane = core::plane3df(core::vector3df(0.0f, 1.0f, 0.0f), -0.0f);
}

void SViewFrustum::setTransformState(video::E_TRANSFORMATION_STATE state)
{
    switch (state)
    {
    case video::ETS_VIEW:
        multiply(Matrices[EFM_VIEW_PROJECTION], Matrices[video::ETS_VIEW], Matrices[video::ETS_PROJECTION]);
        Matrices[EFM_VIEW_INVERSE] = Matrices[video::ETS_VIEW];
        if (!Matrices[EFM_VIEW_INVERSE].getDefinitelyIdentityMatrix())
            Matrices[EFM_VIEW_INVERSE].makeInverse(); // a singular view stays as it is
        break;
    case video::ETS_WORLD:
        if (Matrices[EFM_VIEW_PROJECTION].getDefinitelyIdentityMatrix())
            Matrices[EFM_CURRENT] = Matrices[video::ETS_WORLD];
        else if (Matrices[video::ETS_WORLD].getDefinitelyIdentityMatrix())
            Matrices[EFM_CURRENT] = Matrices[EFM_VIEW_PROJECTION];
        else
            multiply(Matrices[EFM_CURRENT], Matrices[video::ETS_WORLD], Matrices[EFM_VIEW_PROJECTION]);
        break;
    default:
        break;
    }
}

void SViewFrustum::recalculatePlanes()
{
    const core::CMatrix4& v = Matrices[EFM_VIEW_PROJECTION];
    const auto set = [this](VFPLANES index, f32 x, f32 y, f32 z, f32 d)
    {
        planes[index].Normal.set(x, y, z);
        planes[index].D = d;
    };
    set(VF_FAR_PLANE, v[3] - v[2], v[7] - v[6], v[11] - v[10], v[15] - v[14]);
    set(VF_NEAR_PLANE, v[2], v[6], v[10], v[14]);
    set(VF_LEFT_PLANE, v[3] + v[0], v[7] + v[4], v[11] + v[8], v[15] + v[12]);
    set(VF_RIGHT_PLANE, v[3] - v[0], v[7] - v[4], v[11] - v[8], v[15] - v[12]);
    set(VF_BOTTOM_PLANE, v[3] + v[1], v[7] + v[5], v[11] + v[9], v[15] + v[13]);
    set(VF_TOP_PLANE, v[3] - v[1], v[7] - v[5], v[11] - v[9], v[15] - v[13]);

    for (core::plane3df& plane : planes)
    {
        const f32 length = plane.Normal.getLength();
        // A degenerate matrix can leave a plane without a normal; dividing by its zero length would poison every
        // culling test with NaN.
        if (length == 0.0f)
            continue;
        const f32 scale = -1.0f / length;
        plane.Normal *= scale;
        plane.D *= scale;
    }
}

core::vector3df SViewFrustum::getFarCorner(VFPLANES a, VFPLANES b) const
{
    core::vector3df corner;
    if (!intersectPlanes(planes[VF_FAR_PLANE], planes[a], planes[b], corner))
        corner.set(0.0f, 0.0f, 0.0f);
    return corner;
}

void SViewFrustum::recalculateBoundingBox()
{
    boundingBox.reset(cameraPosition);
    boundingBox.addInternalPoint(getFarCorner(VF_TOP_PLANE, VF_LEFT_PLANE));
    boundingBox.addInternalPoint(getFarCorner(VF_TOP_PLANE, VF_RIGHT_PLANE));
    boundingBox.addInternalPoint(getFarCorner(VF_BOTTOM_PLANE, VF_LEFT_PLANE));
    boundingBox.addInternalPoint(getFarCorner(VF_BOTTOM_PLANE, VF_RIGHT_PLANE));
}

} // namespace scene
} // namespace irr
