// The text-entry screen.
#include "online/QMLiveStateEdit.h"

#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"

#include <string>

// Puts a QMLiveViewController, which holds the text being typed, behind a screen with two picture
// items: 0 for back and 1 for OK. Menu clicks and the Return key meet in OnMenuItemClicked, which
// tells the controller how to finish and then pops the screen. Each frame paints the background or
// a full page first, then the menu, and last the field with the controller's current text.
QMLiveStateEdit::QMLiveStateEdit(QMLiveStateHandler* handler, const char* title, char* buffer, bool isPassword,
                                 unsigned maxLength, bool multiLine)
    : QMLiveState(handler, true), m_title(title), m_bPassword(isPassword), m_bLandscapeRight(qml_isLandscapeRight)
{
    m_controller = std::make_unique<QMLiveViewController>(buffer, static_cast<int>(maxLength), multiLine, isPassword,
                                                          280 * 1024 / 480, 1024 / 2);
    m_controller->myInit();
    // Return on a one-line field accepts it, as the OK item does.
    m_controller->GetInput().onReturn = [this] { OnMenuItemClicked(1); };

    m_pMenu = new QMLiveMenu(0, 0);
    struct SItem
    {
        int id, x, pic, selPic;
    };
    for (const SItem& item : {SItem{0, 15, 8, 9}, SItem{1, 410, 10, 11}})
    {
        qmlive::_TouchRect rect;
        rect.x = static_cast<int16_t>(item.x);
        rect.y = 85;
        rect.w = 60;
        rect.h = 60;
        m_pMenu->AddMenuItem(this, item.id, nullptr, rect);
        QMLiveMenuItem* added = m_pMenu->GetItemById(item.id);
        added->SetPic(0, item.pic, 0, -160);
        added->SetSelPic(0, item.selPic, 0, -160);
        added->SetFont(3, -1);
    }
}

QMLiveStateEdit::QMLiveStateEdit(QMLiveStateHandler* handler, char* buffer, QMLiveState* background)
    : QMLiveStateEdit(handler, "Message", buffer, false, 127, true)
{
    // Set after the delegated constructor has run. With a background, Paint skips the full page
    // and its title, so "Message" is not drawn.
    m_pBackground = background;
}

QMLiveStateEdit::~QMLiveStateEdit()
{
    // The controller is a unique_ptr member and dies after this body, so the input is ended while
    // it still exists.
    m_controller->endInput();
    delete m_pMenu;
}

void QMLiveStateEdit::OnMenuItemClicked(int id)
{
    if (id == 1)
        m_controller->clickOK();
    else if (id == 0)
        m_controller->clickBack();
    else
        return;
    m_pHandler->PopQMLiveState(true);
}

void QMLiveStateEdit::UpdateAnimation()
{
    // Compares with the side seen last, so the controller is told once per turn of the device and
    // not on each frame.
    if (m_bLandscapeRight != qml_isLandscapeRight)
    {
        m_bLandscapeRight = qml_isLandscapeRight;
        m_controller->onRotateDevice();
    }
    // A click pops this screen: nothing of it is used after the menu reports one.
    if (m_pMenu->Update())
        return;
    QMLiveState::UpdateAnimation();
}

bool QMLiveStateEdit::HandleEvent(qmlive::_event event)
{
    // Only its own back and OK items take touches.
    m_pMenu->HandleEvent(event);
    return true;
}

void QMLiveStateEdit::Paint()
{
    ++m_frames;
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (m_pBackground)
    {
        m_pBackground->Paint();
        if (graphics && sprite)
        {
            // Frame 0 is drawn tinted with black at half alpha, which darkens the background
            // screen. The tint flag lives in the shared graphics object and has to be switched off
            // again, or later images would be tinted too.
            graphics->m_bTintImages = true;
            graphics->m_color = 0x80000000u;
            sprite->PaintFrame(graphics, 0, 0, 0, 0, 0, 0);
            graphics->m_bTintImages = false;
        }
    }
    else if (graphics)
    {
        if (sprite)
        {
            sprite->PaintFrame(graphics, 0, 0, 0, 0, 0, 0);
            graphics->BeginScale(0.6f, 0.6f, 1024, 0);
            sprite->PaintFrame(graphics, 32, 50, -10, 0, 0, 0);
            graphics->EndScale();
        }
        if (CQMLiveFont* font = m_pHandler->GetFont(6))
            font->DrawString(graphics, m_title, 95, 60, 20);
    }
    m_pMenu->Repaint(m_pHandler);
    PaintField();
}

void QMLiveStateEdit::PaintField()
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    if (!graphics)
        return;
    const SDL_Rect place = m_controller->GetPlace();
    graphics->m_color = 0xFFFFFFFFu;
    graphics->FillRect(place.x, place.y, place.w, place.h);
    CQMLiveFont* font = m_pHandler->GetFont(3);
    if (!font)
        return;
    const std::string& typed = m_controller->GetText();
    // A password shows one '*' a character.
    std::string shown;
    if (m_bPassword)
    {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "é" is the two
        // bytes C3 A9 and gives one '*'.
        for (unsigned char c : typed)
            if ((c & 0xC0) != 0x80)
                shown += '*';
    }
    else
        shown = typed;
    // The font is shared with other screens, so its colour is kept here and put back after the
    // text is drawn.
    const uint32_t colour = font->GetFontColor();
    font->SetFontColor(static_cast<int>(0xFF000000u));
    // The font works in the 480 x 320 layout: the text starts 8 pixels in and sits in the field's middle.
    const int x = (place.x + 8) * 480 / 1024;
    const int y = (place.y + place.h / 2) * 320 / 768;
    graphics->SaveClip();
    graphics->SetClip(place.x, place.y, place.w, place.h);
    font->DrawString(graphics, shown.c_str(), x, y, 2);
    graphics->LoadClip();
    font->SetFontColor(static_cast<int>(colour));
    // The caret after the text, blinking every half second at 30 frames a second.
    if ((m_frames / 15) % 2 == 0)
    {
        font->UpdateStringSize(shown.c_str(), false);
        // Starts from the rounded layout x, as the text does, so the two stay aligned: with
        // place.x 100, x is 108 * 480 / 1024 = 50, which maps back to pixel 106, not 108.
        const int caretX = x * 1024 / 480 + font->GetWidth() + 2;
        const int caretH = place.h * 2 / 3;
        graphics->m_color = 0xFF000000u;
        graphics->FillRect(caretX, place.y + (place.h - caretH) / 2, 3, caretH);
    }
}
