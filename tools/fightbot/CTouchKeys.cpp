/*
 * Turns places in the world into 16-bit angles, where 65536 is a full turn, and those into finger
 * offsets for the stick; height is ignored, and masking with 0xFFFF wraps the angles.
 */
#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"

#include <algorithm>
#include <cmath>

void CTouchKeys::StickOffset(const CGameCamera* camera, int facing, int& dx, int& dy)
{
    // Without a camera the yaw counts as 0.
    const int control = camera ? (camera->m_nSegmentYaw & 0xFFFF) : 0;
    const double stick = static_cast<double>((control - facing) & 0xFFFF) * 360.0 / 65536.0;
    // A facing equal to the yaw gives 90 degrees, so dx = 1 and dy = -60: straight up, as screen y
    // grows downwards.
    const double a = (stick + 90.0) * 3.14159265358979 / 180.0;
    dx = 1 + static_cast<int>(std::lround(STICK_REACH * std::cos(a)));
    dy = -static_cast<int>(std::lround(STICK_REACH * std::sin(a)));
}

int CTouchKeys::AngleApart(int a, int b)
{
    const int d = (a - b) & 0xFFFF;
    // For 0x0100 and 0xFF00, d is 0x0200 one way and 0xFE00 the other; both give 0x0200.
    return d > 0x8000 ? 0x10000 - d : d;
}

int CTouchKeys::FacingTo(const irr::core::vector3df& from, const irr::core::vector3df& to)
{
    return CVectorHelper::DegreeFromCoordinate(to.X - from.X, to.Z - from.Z) & 0xFFFF;
}

float CTouchKeys::GroundDistance(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    const float dx = a.X - b.X, dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dz * dz);
}

int CTouchKeys::RoundFacing(const irr::core::vector3df& from, const irr::core::vector3df& centre, float radius,
                            float ramp)
{
    // ramp must not be zero. A full ramp outside gives 1, which cuts the quarter turn of 0x4000 to
    // 0x2000, nearer the centre.
    const float off = std::clamp((GroundDistance(centre, from) - radius) / ramp, -1.0f, 1.0f);
    return (FacingTo(from, centre) + 0x4000 - static_cast<int>(off * 0x2000)) & 0xFFFF;
}
