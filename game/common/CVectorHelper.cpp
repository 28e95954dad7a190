// 16-bit headings and vector helpers over the sine and arctangent tables.
#include "game/common/CVectorHelper.h"

#include "game/common/AngleTables.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
const float PI_F = 3.1415927f;
const float TWO_PI_F = 6.2831855f;
const float HALF_PI_F = 1.5707964f;
const float THREE_HALF_PI_F = 4.712389f;

// The near-zero band is deliberately lopsided; stored paths were tuned against it.
const float NEAR_ZERO_LOW = -0.00001f;
const float NEAR_ZERO_HIGH = 0.0001f;
const float CLEAR_POSITIVE = 0.0001f;
const float CLEAR_NEGATIVE = -0.0001f;

bool IsNearZero(float v)
{
    return v > NEAR_ZERO_LOW && v < NEAR_ZERO_HIGH;
}

// Twice the table entry: the table holds 2048 a turn, the result 4096.
irr::s64 Octant(irr::s64 numerator, irr::s64 denominator)
{
    return 2 * AtanTab[static_cast<size_t>((numerator * 512) / denominator)];
}
} // namespace

int Atan2i(int xIn, int yIn)
{
    // 64-bit so that neither the negation nor the table index product can overflow for large coordinates.
    const irr::s64 x = xIn;
    const irr::s64 y = yIn;
    if (x == 0)
        return y < 0 ? 3072 : 1024;
    if (x > 0)
    {
        if (y >= 0)
            return static_cast<int>(x >= y ? Octant(y, x) : 1024 - Octant(x, y));
        const irr::s64 ny = -y;
        return static_cast<int>(x >= ny ? 4096 - Octant(ny, x) : 3072 + Octant(x, ny));
    }
    const irr::s64 nx = -x;
    if (y >= 0)
        return static_cast<int>(y <= nx ? 2048 - Octant(y, nx) : 1024 + Octant(nx, y));
    const irr::s64 ny = -y;
    return static_cast<int>(nx >= ny ? 2048 + Octant(ny, nx) : 3072 - Octant(nx, ny));
}

int CVectorHelper::DegreeDiff(int a, int b)
{
    irr::s64 d = static_cast<irr::s64>(b) - a;
    if (d > 0x8000)
        d -= 0x10000;
    else if (d < -0x8000)
        d += 0x10000;
    return static_cast<int>(d);
}

int CVectorHelper::DegreeFromDir(int dir)
{
    return dir * 0x1000;
}

float CVectorHelper::Distance(int a, float b)
{
    // The square in 64 bits: a 32-bit product overflows beyond 46340.
    const irr::s64 square = static_cast<irr::s64>(a) * a;
    return std::sqrt(static_cast<float>(square) + b * b);
}

float CVectorHelper::Distance(float a, float b, float c)
{
    return std::sqrt(a * a + b * b + c * c);
}

float CVectorHelper::RadiusFromCoofdinate(float x, float z)
{
    if (IsNearZero(x))
    {
        if (IsNearZero(z))
            return 0.0f;
        if (z > CLEAR_POSITIVE)
            return HALF_PI_F;
        if (z < CLEAR_NEGATIVE)
            return THREE_HALF_PI_F;
    }
    if (IsNearZero(z))
    {
        if (x > CLEAR_POSITIVE)
            return 0.0f;
        if (x < CLEAR_NEGATIVE)
            return PI_F;
    }
    if (x > 0.0f)
    {
        if (z > 0.0f)
            return std::atan(z / x);
        if (z < 0.0f)
            return TWO_PI_F - std::atan(-z / x);
        return 0.0f;
    }
    if (z > 0.0f)
        return PI_F - std::atan(z / -x);
    // At x = +0 (a z inside the lopsided band's gap) z / x is -infinity and the sum is pi / 2.
    if (z < 0.0f)
        return PI_F + std::atan(z / x);
    return 0.0f;
}

vector3df CVectorHelper::GetShadowPosition(const vector3df* p, const vector3df* a, const vector3df* b)
{
    vector3df n = *a - *b;
    n.normalize();
    const float t = n.dotProduct(*a - *p);
    return *a - n * t;
}

int CVectorHelper::CheckPositionAtLeftOrRight(const vector3df* p, const vector3df* a, const vector3df* b)
{
    const vector3df d = *b - *a;
    if (d.dotProduct(*b - *p) < 0.0f)
        return 1;
    if (d.dotProduct(*a - *p) <= 0.0f)
        return 0;
    return -1;
}

vector3df CVectorHelper::Vec3FromDegreeAndLen(float len, int heading)
{
    const int i = (heading >> 4) & 0xFFF;
    const int j = ((heading >> 4) + 0x400) & 0xFFF;
    return vector3df(TSIN[i] * len / 4096.0f, 0.0f, -len * TSIN[j] / 4096.0f);
}

int CVectorHelper::DegreeFromCoordinate(float x, float z)
{
    if (x == 0.0f && z == 0.0f)
        return 0;
    if (!std::isfinite(x) || !std::isfinite(z))
        return 0;
    // Halving both keeps the direction exact and the fixed-point values inside int.
    const float limit = 524288.0f; // 2^19: times 4096 is 2^31
    while (std::fabs(x) >= limit || std::fabs(z) >= limit)
    {
        x *= 0.5f;
        z *= 0.5f;
    }
    const int a = Atan2i(static_cast<int>(z * 4096.0f), static_cast<int>(x * 4096.0f));
    return (0x8000 - 16 * a) & 0xFFFF;
}

vector3df CVectorHelper::Vec3FromCoordinateAndLen(float len, float x, float z)
{
    const float d = std::sqrt(x * x + z * z);
    if (d == 0.0f)
        return vector3df(0.0f, 0.0f, 0.0f);
    return vector3df(len * x / d, 0.0f, len * z / d);
}

irr::core::quaternion CVectorHelper::TurnFromDegree(int heading, float extra)
{
    irr::core::quaternion turn;
    turn.fromAngleAxis(static_cast<float>(heading & 0xFFFF) * TWO_PI_F / 65536.0f + extra, vector3df(0, 1, 0));
    return turn;
}
