// A rope or string drawn as two crossed textured strips between two points: one widened up, one widened sideways in
// the horizontal plane, so that it reads from any side without a mesh of its own.
#pragma once

#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"

namespace irr::video
{
class IVideoDriver;
class SMaterial;
} // namespace irr::video

class CRopeStrips
{
public:
    //! The eight vertices of the strips from a to b: per strip b + o, b - o, a + o, a - o for its offset o (first
    //! (0, halfWidth, 0), then halfWidth across the rope in the horizontal plane), the texture running once across
    //! and repeating every `repeat` units along. A degenerate rope (a = b, or a vertical one for the second strip)
    //! gets a zero direction or offset, never a division by zero.
    static void Build(const irr::core::vector3df& a, const irr::core::vector3df& b, float halfWidth, float repeat,
                      irr::video::S3DVertex out[8]);
    //! Draws the strips in world space (the driver's world transform kept and restored) with the material.
    static void Draw(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                     const irr::core::vector3df& a, const irr::core::vector3df& b, float halfWidth, float repeat);
};
