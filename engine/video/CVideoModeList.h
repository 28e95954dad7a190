// The device's video-mode list: modes sorted by size, then depth, without duplicates.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/video/IVideoModeList.h"

namespace irr
{
namespace video
{

//! The tablet's one screen is not a choice, so the device keeps its list empty.
class CVideoModeList : public IVideoModeList
{
public:
    CVideoModeList();

    s32 getVideoModeCount() const override;
    core::dimension2d<s32> getVideoModeResolution(s32 modeNumber) const override;
    s32 getVideoModeDepth(s32 modeNumber) const override;
    const core::dimension2d<s32>& getDesktopResolution() const override;
    s32 getDesktopDepth() const override;

    void setDesktop(s32 desktopDepth, const core::dimension2d<s32>& desktopSize);
    //! Adds a mode unless the same size and depth are listed already.
    void addMode(const core::dimension2d<s32>& size, s32 depth);

private:
    struct SVideoMode
    {
        core::dimension2d<s32> Size;
        s32 Depth;

        bool operator<(const SVideoMode& other) const;
        bool operator==(const SVideoMode& other) const { return Size == other.Size && Depth == other.Depth; }
    };

    core::array<SVideoMode> m_modes;
    SVideoMode m_desktop;
};

} // namespace video
} // namespace irr
