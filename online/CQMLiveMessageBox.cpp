// Notices and questions of the online client.
#include "online/CQMLiveMessageBox.h"

#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateHandler.h"

#include <cstring>

namespace
{
// A null text keeps the old string. The copy is made before the old array is freed, so text may
// point into slot itself, as when a box is given its own GetText.
void replaceText(char*& slot, const char* text)
{
    if (!text)
        return;
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    delete[] slot;
    slot = copy;
}
} // namespace

// Both strings start null and stay so for null arguments; Repaint then skips them. SetText also
// applies the notice layout, so the position and size defaults of the header are replaced here.
CQMLiveMessageBox::CQMLiveMessageBox(const char* title, const char* text)
{
    replaceText(m_pTitle, title);
    SetText(text);
}

CQMLiveMessageBox::~CQMLiveMessageBox()
{
    delete[] m_pText;
    delete[] m_pTitle;
}

void CQMLiveMessageBox::SetTitle(const char* title)
{
    replaceText(m_pTitle, title);
}

void CQMLiveMessageBox::SetText(const char* text)
{
    replaceText(m_pText, text);
    // Every new text resets the box to a notice, so a question needs SetButtonType called after
    // SetText, not before.
    SetButtonType(0);
}

void CQMLiveMessageBox::SetButtonType(int type)
{
    m_bQuestion = type != 0;
    m_x = 99;
    m_w = 280;
    // A question starts higher and is taller: it spans 75 to 240, a notice 85 to 235.
    m_y = m_bQuestion ? 75 : 85;
    m_h = m_bQuestion ? 165 : 150;
}

// The refuse button is added first because the pictures are then set by index: item 0 is refuse,
// item 1 accept. Changing the order of the adds means changing the indexes too.
QMLiveMenu* CQMLiveMessageBox::GenerateConfirmMenu(qmlive::QMXPlayerObserver* observer)
{
    QMLiveMenu* menu = new QMLiveMenu(0, 0);
    qmlive::_TouchRect refuse;
    refuse.x = 141;
    refuse.y = 167;
    refuse.w = 63;
    refuse.h = 45;
    menu->AddMenuItem(observer, kRefuseId, nullptr, refuse);
    menu->GetItem(0)->SetPic(0, 138, 0, 0);
    menu->GetItem(0)->SetSelPic(0, 139, 0, 0);
    // Copies the row and size of the refuse button; only x differs. Refuse ends at 141 + 63 = 204,
    // which leaves 72 free before accept at 276.
    qmlive::_TouchRect accept = refuse;
    accept.x = 276;
    menu->AddMenuItem(observer, kAcceptId, nullptr, accept);
    menu->GetItem(1)->SetPic(0, 136, 0, 0);
    menu->GetItem(1)->SetSelPic(0, 137, 0, 0);
    return menu;
}

void CQMLiveMessageBox::Repaint(QMLiveStateHandler* handler)
{
    if (!handler)
        return;
    CQMLiveFont* titleFont = handler->GetFont(1);
    CQMLiveFont* textFont = handler->GetFont(3);
    qmlive::CQMLiveGraphicsGL* graphics = handler->GetGraphics();
    CQMLiveASprite* sprite = handler->GetASprite(0);
    if (!graphics)
        return;
    graphics->EndDraw2D();
    graphics->BeginDraw2D(768, 1024);
    if (sprite)
    {
        // The tint is meant for frame 0 alone, the dimming layer; the flag must be off again
        // before the frame of the box itself is painted.
        graphics->m_bTintImages = true;
        graphics->m_color = 0x80000000u;
        sprite->PaintFrame(graphics, 0, 0, 0, 0, 0, 0);
        graphics->m_bTintImages = false;
        sprite->PaintFrame(graphics, m_bQuestion ? 135 : 21, 0, 0, 0, 0, 0);
    }
    if (m_pTitle && titleFont)
        titleFont->DrawString(graphics, m_pTitle, m_x + 40, m_y + 14, 20);
    if (m_pText && textFont)
    {
        // The text gets the box width less 32, so 248, and starts at 75 + 75 = 150 for a question
        // or 85 + 90 = 175 for a notice.
        textFont->InitPage(m_pText, m_w - 32);
        textFont->DrawPage(graphics, m_pText, 240, m_y + (m_bQuestion ? 75 : 90), 3, 0);
    }
}
