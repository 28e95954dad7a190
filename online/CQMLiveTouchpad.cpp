// The online client's touchpad.
#include "online/CQMLiveTouchpad.h"

#include "online/QMLPlatform.h"

namespace qmlive
{

// Meant for one call per frame, since press and release are found by comparing with the previous
// call. The reference point trails one call behind, so a release reports the last held position.
void CQMLiveTouchpad::Update(float x, float y, bool down)
{
    ++m_frame;
    m_refX = m_x;
    m_refY = m_y;
    m_x = static_cast<int>(x);
    m_y = static_cast<int>(y);
    m_wasDown = m_down;
    m_down = down;
    if (m_down && !m_wasDown)
    {
        // A new press has no earlier point of its own, so the reference jumps to it.
        m_refX = m_x;
        m_refY = m_y;
        m_pressFrame = m_frame;
    }
    else
    {
        m_pressFrameCopy = m_pressFrame;
    }
}

void CQMLiveTouchpad::GetPosition(int& x, int& y) const
{
    // Point (100, 200) becomes (824, 100) in landscape right and (200, 668) otherwise.
    if (qml_isLandscapeRight)
    {
        x = 1024 - m_refY;
        y = m_refX;
    }
    else
    {
        x = m_refY;
        y = 768 - m_refX;
    }
}

void CQMLiveTouchpad::SetTouchEvent(_event& e) const
{
    e.pressed = m_down && !m_wasDown ? 1 : 0;
    GetPosition(e.x, e.y);
    // 1 is a press, 3 held, 2 a release, 0 no touch.
    e.type = m_wasDown && m_down ? 3 : (m_wasDown ? 2 : (m_down ? 1 : 0));
}

} // namespace qmlive
