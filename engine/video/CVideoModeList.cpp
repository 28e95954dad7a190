/*
 * Keeps video modes in ascending order by inserting each at its place, so mode numbers follow that
 * order and can shift when a mode is added. The desktop mode is held apart from the list.
 */
#include "engine/video/CVideoModeList.h"

namespace irr
{
namespace video
{

bool CVideoModeList::SVideoMode::operator<(const SVideoMode& other) const
{
    // Widened before multiplying: 65536 x 65536 is 2^32, which 32 bits cannot hold.
    const s64 area = static_cast<s64>(Size.Width) * Size.Height;
    const s64 otherArea = static_cast<s64>(other.Size.Width) * other.Size.Height;
    if (area != otherArea)
        return area < otherArea;
    // Equal areas are ordered by width: 600x800 and 800x600 both have 480000 pixels, and 600x800
    // comes first.
    if (Size.Width != other.Size.Width)
        return Size.Width < other.Size.Width;
    return Depth < other.Depth;
}

CVideoModeList::CVideoModeList() : m_desktop{core::dimension2d<s32>(0, 0), 0}
{
}

s32 CVideoModeList::getVideoModeCount() const
{
    return static_cast<s32>(m_modes.size());
}

core::dimension2d<s32> CVideoModeList::getVideoModeResolution(s32 modeNumber) const
{
    if (modeNumber < 0 || modeNumber >= getVideoModeCount())
        return core::dimension2d<s32>(0, 0);
    return m_modes[static_cast<u32>(modeNumber)].Size;
}

s32 CVideoModeList::getVideoModeDepth(s32 modeNumber) const
{
    if (modeNumber < 0 || modeNumber >= getVideoModeCount())
        return 0;
    return m_modes[static_cast<u32>(modeNumber)].Depth;
}

const core::dimension2d<s32>& CVideoModeList::getDesktopResolution() const
{
    return m_desktop.Size;
}

s32 CVideoModeList::getDesktopDepth() const
{
    return m_desktop.Depth;
}

void CVideoModeList::setDesktop(s32 desktopDepth, const core::dimension2d<s32>& desktopSize)
{
    m_desktop.Size = desktopSize;
    m_desktop.Depth = desktopDepth;
}

void CVideoModeList::addMode(const core::dimension2d<s32>& size, s32 depth)
{
    const SVideoMode mode{size, depth};
    u32 at = 0;
    while (at < m_modes.size() && m_modes[at] < mode)
        ++at;
    // The scan stops at the first mode not less than the new one, so a duplicate can only be here.
    if (at < m_modes.size() && m_modes[at] == mode)
        return;
    m_modes.insert(mode, at);
}

} // namespace video
} // namespace irr
