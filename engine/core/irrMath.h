// Constants and small numeric helpers shared by the engine's math types.
#pragma once

#include <cmath>

#include "engine/core/irrTypes.h"

namespace irr
{
namespace core
{

// Provides tolerances, angle conversion factors and comparison helpers; the float comparisons use
// an absolute tolerance that does not scale with the operands.
constexpr f32 ROUNDING_ERROR_32 = 0.000001f;
constexpr f64 ROUNDING_ERROR_64 = 0.00000001;

constexpr f32 PI = 3.14159265359f;
constexpr f64 PI64 = 3.1415926535897932384626433832795028841971693993751;
constexpr f32 DEGTORAD = PI / 180.0f;
constexpr f32 RADTODEG = 180.0f / PI;
constexpr f64 DEGTORAD64 = PI64 / 180.0;
constexpr f64 RADTODEG64 = 180.0 / PI64;

// Returns a reference to one of the arguments, b on a tie, so the result must not outlive a
// temporary passed in.
template <class T>
constexpr const T& min_(const T& a, const T& b)
{
    return a < b ? a : b;
}

template <class T>
constexpr const T& max_(const T& a, const T& b)
{
    return a < b ? b : a;
}

// The upper bound is applied last and wins if the bounds are crossed: clamp(5, 10, 3) gives 3.
template <class T>
constexpr const T& clamp(const T& value, const T& low, const T& high)
{
    return min_(max_(value, low), high);
}

//! Whether a and b differ by at most tolerance.
inline bool equals(f32 a, f32 b, f32 tolerance = ROUNDING_ERROR_32)
{
    return a + tolerance >= b && a - tolerance <= b;
}

inline bool equals(f64 a, f64 b, f64 tolerance = ROUNDING_ERROR_64)
{
    return a + tolerance >= b && a - tolerance <= b;
}

// The default tolerance of 0 makes this exact equality; a plus or minus tolerance must stay within
// s32.
inline bool equals(s32 a, s32 b, s32 tolerance = 0)
{
    return a + tolerance >= b && a - tolerance <= b;
}

inline bool iszero(f32 a, f32 tolerance = ROUNDING_ERROR_32)
{
    return std::fabs(a) <= tolerance;
}

} // namespace core
} // namespace irr
