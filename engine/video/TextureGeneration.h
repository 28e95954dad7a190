// Sphere-map texture coordinates computed on the CPU (OpenGL ES 1.1 has no texture-coordinate generation), turned
// with the screen orientation so that reflections follow the rotated display.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace video
{

//! Coordinates from the normals of elements start to end - 1 (pointers are the array bases) turned by m.
void computeSimpleSphereMapTexCoords(const core::CMatrix4& m, u32 start, u32 end, const core::vector3df* normals,
                                     u32 normalStride, core::vector2df* texCoords, u32 texCoordStride, bool normalize,
                                     E_ORTHO_ORIENTATION orientation);

//! The true reflection of the eye vector; the pointers point at the first element to process.
void computeSphereMapTexCoords(const core::CMatrix4& m, const core::CMatrix4* normalMatrix, u32 start, u32 end,
                               const core::vector3df* positions, u32 positionStride, const core::vector3df* normals,
                               u32 normalStride, core::vector2df* texCoords, u32 texCoordStride,
                               E_ORTHO_ORIENTATION orientation);

} // namespace video
} // namespace irr
