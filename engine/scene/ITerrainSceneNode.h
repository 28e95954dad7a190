// A landscape from a height map, cut into square patches that are drawn with less detail the further they lie from
// the camera.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/ETerrainElements.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{

class IMesh;

class ITerrainSceneNode : public ISceneNode
{
public:
    using ISceneNode::ISceneNode;

    //! The world box of one patch; the whole terrain's box for a patch outside the grid.
    virtual const core::aabbox3df& getBoundingBox(s32 patchX, s32 patchZ) const = 0;
    using ISceneNode::getBoundingBox;

    //! Indices drawn in the last frame.
    virtual u32 getIndexCount() const = 0;

    //! The terrain at full detail in node coordinates (one buffer); borrowed.
    virtual IMesh* getMesh() = 0;

    //! Writes the level of detail of every patch (row by row along X, -1 for a patch out of view) and answers
    //! their number.
    virtual s32 getCurrentLODOfPatches(core::array<s32>& lods) const = 0;

    //! Writes the triangle list of one patch at a level of detail (into the terrain's vertices) and answers the
    //! number of indices; -1 for a patch outside the grid or a level beyond the maximum.
    virtual s32 getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 lod = 0) = 0;

    //! Forces a patch's level of detail until the camera next moves far enough to renew them all.
    virtual void setLODOfPatch(s32 patchX, s32 patchZ, s32 lod = 0) = 0;

    //! The middle of the terrain in world space.
    virtual const core::vector3df& getTerrainCenter() const = 0;

    //! The ground height in world space under (x, z); -FLT_MAX outside the terrain. The terrain is taken to stand
    //! upright: a rotation about X or Z is not followed.
    virtual f32 getHeight(f32 x, f32 z) const = 0;

    //! How far (world units) and how much (degrees) the camera must move or turn before the levels are renewed.
    virtual void setCameraMovementDelta(f32 delta) = 0;
    virtual void setCameraRotationDelta(f32 delta) = 0;

    //! Replaces the distance up to which a level of detail is used; from then on the distances no longer follow
    //! the node's scale. False for a level beyond the maximum.
    virtual bool overrideLODDistance(s32 lod, f64 newDistance) = 0;

    //! Repeats the texture scale times over the terrain; the second texture layer scale2 times (0 keeps it with
    //! the first layer's coordinates).
    virtual void scaleTexture(f32 scale = 1.0f, f32 scale2 = 0.0f) = 0;

    //! Builds the terrain from an image: height from each pixel's lightness, vertex colour, and smoothFactor passes
    //! (at most 256) of averaging with the neighbours. False (the terrain unchanged) when the image cannot be read, is smaller
    //! than one patch or larger than 2049 pixels a side.
    virtual bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                               s32 smoothFactor = 0) = 0;
};

} // namespace scene
} // namespace irr
