#include "platform/CLandscapeMapping.h"

namespace platform
{

namespace
{
constexpr float kPortraitScale = float(CLandscapeMapping::kWindowHeight) / float(CLandscapeMapping::kViewHeight);
constexpr float kPortraitLeft = (CLandscapeMapping::kWindowWidth - CLandscapeMapping::kViewWidth * kPortraitScale) / 2;
} // namespace

SPoint CLandscapeMapping::viewFromWindow(int orientation, SPoint w)
{
    if (orientation == kPortrait)
        return {(w.x - kPortraitLeft) / kPortraitScale, w.y / kPortraitScale};
    if (orientation == kLandscapeRight)
        return {w.y, kViewHeight - w.x};
    return {kViewWidth - w.y, w.x};
}

SPoint CLandscapeMapping::windowFromView(int orientation, SPoint v)
{
    if (orientation == kPortrait)
        return {v.x * kPortraitScale + kPortraitLeft, v.y * kPortraitScale};
    if (orientation == kLandscapeRight)
        return {kViewHeight - v.y, v.x};
    return {v.y, kViewWidth - v.x};
}

} // namespace platform
