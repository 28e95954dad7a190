// The list of screen modes a device can offer, and the desktop's mode.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/dimension2d.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace video
{

class IVideoModeList : public virtual IReferenceCounted
{
public:
    ~IVideoModeList() override = default;

    virtual s32 getVideoModeCount() const = 0;
    //! The size of mode number modeNumber; (0, 0) when out of range.
    virtual core::dimension2d<s32> getVideoModeResolution(s32 modeNumber) const = 0;
    //! The colour depth of mode number modeNumber; 0 when out of range.
    virtual s32 getVideoModeDepth(s32 modeNumber) const = 0;
    virtual const core::dimension2d<s32>& getDesktopResolution() const = 0;
    virtual s32 getDesktopDepth() const = 0;
};

} // namespace video
} // namespace irr
