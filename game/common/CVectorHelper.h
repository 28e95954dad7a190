// 16-bit headings on the horizontal plane (65536 a turn, 0 along -z, 0x4000 along +x) and small vector helpers.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"

//! Angle of the vector (x, y) in units of 4096 a turn, 0..4096 (0 along +x, 1024 along +y).
int Atan2i(int x, int y);

class CVectorHelper
{
public:
    //! b - a wrapped into [-0x8000, 0x8000].
    static int DegreeDiff(int a, int b);
    //! The heading of one of 16 directions.
    static int DegreeFromDir(int dir);
    //! sqrt(a * a + b * b), a squared as an integer.
    static float Distance(int a, float b);
    static float Distance(float a, float b, float c);
    //! Angle of the direction (x, z) in radians, from +x towards +z, 0..2pi.
    static float RadiusFromCoofdinate(float x, float z);
    //! The foot of the perpendicular from p on the line through a and b (a when a and b coincide).
    static irr::core::vector3df GetShadowPosition(const irr::core::vector3df* p, const irr::core::vector3df* a,
                                                  const irr::core::vector3df* b);
    //! Where p projects on the segment a-b: 0 between the ends (inclusive), 1 beyond b, -1 before a.
    static int CheckPositionAtLeftOrRight(const irr::core::vector3df* p, const irr::core::vector3df* a,
                                          const irr::core::vector3df* b);
    //! (len sin h, 0, -len cos h) from the sine table.
    static irr::core::vector3df Vec3FromDegreeAndLen(float len, int heading);
    //! Heading (0..0xFFFF) of the horizontal direction (x, z); 0 for (0, 0).
    static int DegreeFromCoordinate(float x, float z);
    //! Horizontal vector of length len along (x, z); zero when (x, z) is.
    static irr::core::vector3df Vec3FromCoordinateAndLen(float len, float x, float z);
    //! The rotation about the vertical axis by the heading (its low 16 bits) plus extra radians.
    static irr::core::quaternion TurnFromDegree(int heading, float extra);
};
