// Small vector and quaternion helpers the components share: the Hamilton product, turning a vector by a unit
// quaternion, an axis-angle quaternion, normalising unless zero and 16-bit angle conversions.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"

namespace AIMath
{
constexpr double PI = 3.14159265358979323846;
//! 2π and π / 180 as the float constants the angle code has always rounded them to.
constexpr float TWO_PI_F = 6.2831855f;
constexpr float DEG_TO_RAD_F = 0.017453292f;

//! a × b, Hamilton's product (b applied first when turning vectors).
irr::core::quaternion Hamilton(const irr::core::quaternion& a, const irr::core::quaternion& b);
//! v turned by q (q v q*).
irr::core::vector3df Turn(const irr::core::quaternion& q, const irr::core::vector3df& v);
//! (axis × sin(angle / 2), cos(angle / 2)).
irr::core::quaternion AxisAngle(const irr::core::vector3df& axis, float angle);
//! v scaled to length 1 unless it is zero.
irr::core::vector3df NormalizedUnlessZero(irr::core::vector3df v);
//! The integer part of v, towards zero; 0 for NaN, and clamped to the int range.
int TruncToInt(float v);
//! counter + ms, held at the int range instead of overflowing (frame times are outside data).
void AddMs(int& counter, int ms);
//! The integer part of radians / 2π × 65536.
int ToAngle16(double radians);
//! v / t, or zero when t is not positive.
irr::core::vector3df Per(const irr::core::vector3df& v, float t);
} // namespace AIMath
