#include "platform/views/CLabel.h"

#include "platform/views/CFontRenderer.h"
#include "platform/views/CViewCompositor.h"

namespace platform
{

CLabel::CLabel(SRect frame) : CView(frame)
{
    setUserInteractionEnabled(false);
}

SFont CLabel::drawnFont() const
{
    SFont font = m_font;
    if (!m_shrink || m_lines != 1)
        return font;
    const float minimum = m_font.size / 2;
    while (font.size > minimum && CFontRenderer::measure(m_text, font, {0, 0}).width > frame().width)
        font.size -= 1;
    return font;
}

void CLabel::drawContent(CViewCompositor& compositor, SRect where, float alpha) const
{
    if (!m_text.empty())
        compositor.drawText(m_text, drawnFont(), m_colour, where, m_alignment, m_lines, alpha);
}

} // namespace platform
