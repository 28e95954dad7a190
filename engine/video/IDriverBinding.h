// The per-mesh-buffer record that a video driver attaches to a mesh buffer.
#pragma once

#include "engine/video/EDriverTypes.h"

namespace irr
{
namespace video
{

//! Not reference counted: the mesh buffer that carries the binding owns it and deletes it in its destructor.
class IDriverBinding
{
public:
    virtual ~IDriverBinding();

    //! The kind of driver that made the binding.
    virtual E_DRIVER_TYPE getDriverType() const = 0;

    //! Called by the mesh buffer when its last reference goes, before it is destroyed; does nothing here.
    virtual void onDelete();
};

} // namespace video
} // namespace irr
