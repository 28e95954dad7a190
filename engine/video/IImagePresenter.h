// What a device offers a software renderer: showing a finished image in its window.
#pragma once

#include "engine/core/rect.h"

namespace irr
{
namespace video
{

class IImage;

class IImagePresenter
{
public:
    virtual ~IImagePresenter() = default;

    //! Shows the part src of image (all of it for null) in window (the device's own for null); false on failure.
    virtual bool present(IImage* image, void* window = nullptr, core::rect<s32>* src = nullptr) = 0;
};

} // namespace video
} // namespace irr
