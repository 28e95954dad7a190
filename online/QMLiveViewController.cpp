// The text-entry screen's input.
#include "online/QMLiveViewController.h"

#include "online/QMLPlatform.h"

#include <cstring>

QMLiveViewController::QMLiveViewController(char* text, int maxLength, bool isView, bool isPwd, int width, int middle)
    : m_text(text), m_maxlen(maxLength), m_isView(isView), m_isPwd(isPwd), m_width(width), m_middle(middle),
      m_input(static_cast<size_t>(maxLength > 0 ? maxLength : 0), isView)
{
    qmlSetOrientation(qml_isLandscapeRight ? 1 : 0);
    // The starting text is cut to what the input accepts. With a null buffer the input starts
    // empty and clickOK stores nothing.
    if (m_text)
        m_input.setText(platform::CTextInput::validUtf8Prefix(m_text, m_input.maxBytes()));
}

SDL_Rect QMLiveViewController::GetPlace() const
{
    // The field lies across the landscape screen at its middle: 72 points high for a line, 192 for a page.
    const int height = m_isView ? 192 : 72;
    // Scales from 320 layout units to 768 pixels, multiplying first to keep precision: a page
    // starts at 96, a line at 208 (208.8 rounded down).
    const int top = m_isView ? 768 * 40 / 320 : 768 * 87 / 320;
    return SDL_Rect{m_middle - m_width / 2, top, m_width, height};
}

void QMLiveViewController::myInit()
{
    m_input.becomeFirstResponder(GetPlace());
}

void QMLiveViewController::onRotateDevice()
{
    m_input.resignFirstResponder();
    m_input.becomeFirstResponder(GetPlace());
}

void QMLiveViewController::clickOK()
{
    m_input.resignFirstResponder();
    if (!m_text)
        return;
    // Clears the terminator's byte too. With a limit of 15, 16 bytes are zeroed and at most 15
    // copied, so the text ends in a zero and no tail of a longer old text remains.
    std::memset(m_text, 0, static_cast<size_t>(m_maxlen) + 1);
    const std::string text = platform::CTextInput::validUtf8Prefix(m_input.text(), static_cast<size_t>(m_maxlen));
    std::memcpy(m_text, text.data(), text.size());
}

void QMLiveViewController::clickBack()
{
    m_input.resignFirstResponder();
}

void QMLiveViewController::endInput()
{
    m_input.resignFirstResponder();
}
