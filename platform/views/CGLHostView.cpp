#include "platform/views/CGLHostView.h"

#include "platform/views/CViewCompositor.h"

namespace platform
{

void CGLHostView::forward(const STouch& touch)
{
    if (!onTouch)
        return;
    const SPoint o = windowOrigin();
    const float sx = frame().width > 0 ? 768.0f / frame().width : 1,
                sy = frame().height > 0 ? 1024.0f / frame().height : 1;
    STouch mapped = touch;
    mapped.location = {(touch.location.x - o.x) * sx, (touch.location.y - o.y) * sy};
    mapped.previousLocation = {(touch.previousLocation.x - o.x) * sx, (touch.previousLocation.y - o.y) * sy};
    onTouch(mapped);
}

void CGLHostView::drawContent(CViewCompositor& compositor, SRect where, float alpha) const
{
    compositor.drawGLPicture(where, alpha);
}

} // namespace platform
