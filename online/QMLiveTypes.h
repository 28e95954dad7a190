// Records shared by the whole online client: a touch rectangle in layout units and the touch event of a frame.
#pragma once

#include <cstdint>

namespace qmlive
{

//! A rectangle in the 480 x 320 layout space; (px, py) is inside when x <= px < x + w and y <= py < y + h.
struct _TouchRect
{
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
};

//! A layout rectangle from ints.
inline _TouchRect TouchRect(int x, int y, int w, int h)
{
    _TouchRect r;
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.w = static_cast<int16_t>(w);
    r.h = static_cast<int16_t>(h);
    return r;
}

//! One touch event of a frame, in drawing coordinates.
struct _event
{
    uint8_t pressed = 0; //!< 1 in the frame the finger touched down
    int type = 0;        //!< 0 none, 1 began, 2 ended, 3 still down
    int x = 0;
    int y = 0;
};

} // namespace qmlive
