// Shared vector and quaternion helpers of the components.
#include "game/actors/ai/AIMath.h"

#include <cmath>

namespace AIMath
{
// Stateless arithmetic for the movement code: quaternion products and turns, and divisions and
// conversions that keep a defined result for zero, NaN or oversized input. Turn is two Hamilton
// products around a vector stored as a quaternion with W = 0. The counters and casts saturate,
// because signed overflow and out-of-range float casts are undefined in C++.
irr::core::quaternion Hamilton(const irr::core::quaternion& a, const irr::core::quaternion& b)
{
    return irr::core::quaternion(
        a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y, a.W * b.Y - a.X * b.Z + a.Y * b.W + a.Z * b.X,
        a.W * b.Z + a.X * b.Y - a.Y * b.X + a.Z * b.W, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z);
}

irr::core::vector3df Turn(const irr::core::quaternion& q, const irr::core::vector3df& v)
{
    const irr::core::quaternion p(v.X, v.Y, v.Z, 0.0f);
    // The conjugate equals the inverse only for a unit quaternion; a longer q would also scale the
    // result by its squared length.
    const irr::core::quaternion conj(-q.X, -q.Y, -q.Z, q.W);
    const irr::core::quaternion r = Hamilton(Hamilton(q, p), conj);
    return irr::core::vector3df(r.X, r.Y, r.Z);
}

irr::core::quaternion AxisAngle(const irr::core::vector3df& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return irr::core::quaternion(axis.X * s, axis.Y * s, axis.Z * s, std::cos(angle * 0.5f));
}

irr::core::vector3df NormalizedUnlessZero(irr::core::vector3df v)
{
    const float len = v.getLength();
    if (len > 0.0f && std::isfinite(len))
        v /= len;
    return v;
}

int TruncToInt(float v)
{
    // NaN fails both range tests below and would reach the cast.
    if (std::isnan(v))
        return 0;
    // 2147483520 is the largest float below 2^31.
    if (v >= 2147483520.0f)
        return 2147483520;
    if (v <= -2147483520.0f)
        return -2147483520;
    return static_cast<int>(v);
}

void AddMs(int& counter, int ms)
{
    const long long sum = static_cast<long long>(counter) + ms;
    counter = sum > 2147483647LL ? 2147483647 : (sum < -2147483647LL ? -2147483647 : static_cast<int>(sum));
}

int ToAngle16(double radians)
{
    const double a = radians / (2.0 * PI) * 65536.0;
    // Written as a negated range test so that NaN also gives 0.
    if (!(a > -2147483648.0 && a < 2147483647.0))
        return 0;
    return static_cast<int>(a);
}

irr::core::vector3df Per(const irr::core::vector3df& v, float t)
{
    return t > 0.0f ? v / t : irr::core::vector3df();
}
} // namespace AIMath
