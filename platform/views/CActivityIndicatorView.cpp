#include "platform/views/CActivityIndicatorView.h"

#include "platform/views/CViewCompositor.h"

#include <cmath>

namespace platform
{

CActivityIndicatorView::CActivityIndicatorView(SRect frame) : CView(frame)
{
    setUserInteractionEnabled(false);
}

void CActivityIndicatorView::drawContent(CViewCompositor& compositor, SRect where, float alpha) const
{
    if (!m_animating)
        return;
    const float cx = where.x + where.width / 2, cy = where.y + where.height / 2;
    const float r = where.width * 0.35f, dot = where.width / 8;
    for (int i = 0; i < 8; ++i)
    {
        const float a = static_cast<float>(i) * 0.785398f;
        compositor.fillRect({cx + r * std::cos(a) - dot / 2, cy + r * std::sin(a) - dot / 2, dot, dot},
                            {1, 1, 1, 0.3f + 0.7f * static_cast<float>(i) / 7}, alpha);
    }
}

} // namespace platform
