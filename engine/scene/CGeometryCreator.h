// Builds the stock meshes from parameters: cube, sphere, arrow, hill plane, and a terrain from a height-map image.
// Every mesh is returned with one reference for the caller, or null when the parameters give nothing drawable
// through 16-bit indices.
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{
class IImage;
class IVideoDriver;
struct SMaterial;
} // namespace video

namespace scene
{

class IMesh;

class CGeometryCreator
{
public:
    //! A box of the given edge lengths centred on the origin; four vertices a face, so every face is lit flat.
    IMesh* createCubeMesh(const core::vector3df& size) const;

    //! A sphere around the origin: polyCountX segments around the vertical axis, polyCountY from pole to pole.
    //! Both are at least 2 and are halved together until their product fits 16-bit indices.
    IMesh* createSphereMesh(f32 radius, u32 polyCountX, u32 polyCountY) const;

    //! An arrow along +Y from the origin: a cylinder up to cylinderHeight, then a cone up to height. Two buffers,
    //! cylinder first.
    IMesh* createArrowMesh(u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                           f32 widthCylinder, f32 widthCone, video::SColor colorCylinder,
                           video::SColor colorCone) const;

    //! A plane in XZ of tileCount tiles of tileSize, centred on the origin, with countHills sine hills of
    //! hillHeight and the texture repeated textureRepeatCount times. Material may be null.
    IMesh* createHillPlaneMesh(const core::dimension2d<f32>& tileSize, const core::dimension2d<u32>& tileCount,
                               const video::SMaterial* material, f32 hillHeight,
                               const core::dimension2d<f32>& countHills,
                               const core::dimension2d<f32>& textureRepeatCount) const;

    //! A terrain in XZ, one vertex a height-map pixel (x * stretch width, grey / 255 * maxHeight, y * stretch
    //! height), cut into buffers of at most blockSize vertices that share their edges. With a driver each buffer
    //! gets the part of texture above it as a texture of its own.
    IMesh* createTerrainMesh(video::IImage* texture, video::IImage* heightmap,
                             const core::dimension2d<f32>& stretchSize, f32 maxHeight, video::IVideoDriver* driver,
                             const core::dimension2d<s32>& blockSize) const;
};

} // namespace scene
} // namespace irr
