// A mesh: a set of mesh buffers with a common bounding box.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/irrString.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

class IMeshBuffer;

class IMesh : public virtual IReferenceCounted
{
public:
    virtual u32 getMeshBufferCount() const = 0;

    //! The buffer at index, or null; borrowed.
    virtual IMeshBuffer* getMeshBuffer(u32 index) const = 0;

    //! The first buffer whose material equals material, or null; borrowed.
    virtual IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const = 0;

    virtual const core::aabbox3df& getBoundingBox() const = 0;
    virtual void setBoundingBox(const core::aabbox3df& box) = 0;

    //! Sets a material flag on every buffer's material.
    virtual void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value) = 0;

    //! Free text that a mesh file attaches to the mesh; empty here.
    virtual core::stringc getUserProperty() const;
};

} // namespace scene
} // namespace irr
