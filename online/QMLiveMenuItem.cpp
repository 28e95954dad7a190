// A touch button of the online client.
#include "online/QMLiveMenuItem.h"

#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/QMLiveStateHandler.h"
#include "online/QMXPlayerObserver.h"

#include <cstring>

namespace
{
// Makes the item's own copy with new[], which the destructor and SetTitle release with delete[].
char* copyTitle(const char* text)
{
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}
} // namespace

// The title starts at the middle of the rectangle: 100 x 40 places it at (50, 20) with a page
// width of 102.
QMLiveMenuItem::QMLiveMenuItem(qmlive::QMXPlayerObserver* observer, int id, const qmlive::_TouchRect& rect,
                               const char* title)
    : m_rect(rect), m_pObserver(observer), m_titleX(rect.w / 2), m_titleY(rect.h / 2), m_titleWidth(rect.w + 2),
      m_id(id)
{
    if (title)
        m_pTitle = copyTitle(title);
}

QMLiveMenuItem::~QMLiveMenuItem()
{
    delete[] m_pTitle;
    delete m_pPic;
    delete m_pSelPic;
}

// With x = 10 and w = 20, columns 10 to 29 are inside. A rectangle of zero width or height
// contains nothing.
bool QMLiveMenuItem::Contain(const qmlive::_TouchRect& rect, int px, int py)
{
    return rect.x <= px && px < rect.x + rect.w && rect.y <= py && py < rect.y + rect.h;
}

void QMLiveMenuItem::OnClicked()
{
    if (m_pObserver)
        m_pObserver->OnMenuItemClicked(m_id);
}

// Ignored on a hidden item, so it cannot take presses unseen.
void QMLiveMenuItem::SetEnable(bool enable)
{
    if (m_bVisible)
        m_bEnabled = enable;
}

// Showing an item also enables it, even if SetEnable(false) came before.
void QMLiveMenuItem::SetVisible(bool visible)
{
    m_bVisible = visible;
    m_bEnabled = visible;
}

// A negative font leaves both values as they were. Line spacing -1 keeps the font's own.
void QMLiveMenuItem::SetFont(int font, int lineSpacing)
{
    if (font < 0)
        return;
    m_font = font;
    m_lineSpacing = lineSpacing;
}

void QMLiveMenuItem::SetTitlePos(int x, int y, int anchor, int width)
{
    m_titleX = x;
    m_titleY = y;
    m_titleAnchor = anchor;
    if (width > 0)
        m_titleWidth = width;
}

// Null keeps the old title. The text must not be the item's own GetTitle(), which is freed before
// the copy is made.
void QMLiveMenuItem::SetTitle(const char* title)
{
    if (!title)
        return;
    delete[] m_pTitle;
    m_pTitle = copyTitle(title);
}

void QMLiveMenuItem::SetPic(int sprite, int frame, int x, int y)
{
    if (!m_pPic)
        m_pPic = new SPicture();
    *m_pPic = {sprite, frame, x, y};
}

void QMLiveMenuItem::SetSelPic(int sprite, int frame, int x, int y)
{
    if (!m_pSelPic)
        m_pSelPic = new SPicture();
    *m_pSelPic = {sprite, frame, x, y};
}

void QMLiveMenuItem::Repaint(QMLiveStateHandler* handler)
{
    if (!m_bVisible || !handler)
        return;
    CQMLiveFont* font = handler->GetFont(m_font);
    qmlive::CQMLiveGraphicsGL* graphics = handler->GetGraphics();
    // A pressed item without a usable pressed picture keeps showing its normal one.
    const SPicture* picture = (m_bPressed && m_pSelPic && m_pSelPic->present()) ? m_pSelPic : m_pPic;
    if (picture && picture->present())
    {
        // Picture positions are used as they are, while the title position is relative to the
        // rectangle.
        if (CQMLiveASprite* sprite = handler->GetASprite(picture->sprite))
            sprite->PaintFrame(graphics, picture->frame, picture->x,
                               picture->y, 0, 0, 0);
    }
    if (m_pTitle && font)
    {
        // The font comes from the handler and may serve other items, so its spacing is put back
        // after drawing.
        const int spacing = font->GetLineSpacing();
        if (m_lineSpacing != -1)
            font->SetLineSpacing(m_lineSpacing);
        font->InitPage(m_pTitle, m_titleWidth);
        font->DrawPage(graphics, m_pTitle, m_rect.x + m_titleX,
                       m_rect.y + m_titleY, m_titleAnchor, 0);
        font->SetLineSpacing(spacing);
    }
}
