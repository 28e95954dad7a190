#include "platform/CLandscapeMapping.h"

namespace platform
{

SPoint CLandscapeMapping::viewFromWindow(int orientation, SPoint w)
{
    if (orientation == kLandscapeRight)
        return {w.y, kViewHeight - w.x};
    return {kViewWidth - w.y, w.x};
}

SPoint CLandscapeMapping::windowFromView(int orientation, SPoint v)
{
    if (orientation == kLandscapeRight)
        return {kViewHeight - v.y, v.x};
    return {v.y, kViewWidth - v.x};
}

} // namespace platform
