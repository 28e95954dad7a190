// Turns the one touch the view reports each frame into the client's touch event in landscape drawing space.
#pragma once

#include "online/QMLiveTypes.h"

namespace qmlive
{

class CQMLiveTouchpad
{
public:
    //! The latest touch of this frame, in the view's portrait points.
    void Update(float x, float y, bool down);
    //! The reference position in drawing coordinates (1024 x 768, following the landscape side).
    void GetPosition(int& x, int& y) const;
    void SetTouchEvent(_event& e) const;

private:
    int m_frame = 0;
    int m_x = 0;
    int m_y = 0;
    int m_refX = 0;
    int m_refY = 0;
    bool m_down = false;
    bool m_wasDown = false;
    int m_pressFrame = 0;
    int m_pressFrameCopy = 0;
};

} // namespace qmlive
