// The pointer of a device: its position in window pixels and relative to the window or a reference rectangle.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/rect.h"
#include "engine/core/vector2d.h"

namespace irr
{
namespace gui
{

class ICursorControl : public virtual IReferenceCounted
{
public:
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;

    //! A position relative to the window: (0, 0) upper left, (1, 1) lower right.
    virtual void setPosition(const core::position2d<f32>& pos) = 0;
    virtual void setPosition(f32 x, f32 y) = 0;
    //! A position in window pixels.
    virtual void setPosition(const core::position2d<s32>& pos) = 0;
    virtual void setPosition(s32 x, s32 y) = 0;

    //! The position in window pixels.
    virtual core::position2d<s32> getPosition() = 0;
    //! The position relative to the window, or to the reference rectangle while one is set.
    virtual core::position2d<f32> getRelativePosition() = 0;

    //! Measures relative positions against rect instead of the window; null goes back to the window.
    virtual void setReferenceRect(core::rect<s32>* rect = nullptr) = 0;

    ~ICursorControl() override = default;
};

} // namespace gui
} // namespace irr
