// Small edits of mesh-buffer data that loaders and tools apply after building a buffer.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace scene
{

class IMeshBuffer;

//! The video driver creates one and hands it out through getMeshManipulator; callers do not drop it.
class IMeshManipulator : public virtual IReferenceCounted
{
public:
    //! Reverses the winding of every triangle of a triangle-list buffer (other primitive types are left alone).
    virtual void flipSurfaces(IMeshBuffer* buffer) const = 0;

    //! Gives every vertex of a record-type buffer (vertex types 0 to 2) the colour.
    virtual void setVertexColors(IMeshBuffer* buffer, video::SColor color) const = 0;

    ~IMeshManipulator() override = default;
};

} // namespace scene
} // namespace irr
