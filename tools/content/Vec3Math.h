// Pi and the 3-vector products that several builders' geometry shares; one definition keeps their numbers alike.
#pragma once

#include <array>

namespace content
{

//! Pi as the builders' float angles use it.
inline constexpr float kPi = 3.14159265358979f;
//! A full turn in radians.
inline constexpr float kTwoPi = 2.0f * kPi;
//! Pi for the builders whose angles are doubles.
inline constexpr double kPiDouble = 3.14159265358979;

//! a x b.
inline std::array<float, 3> cross(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

} // namespace content
