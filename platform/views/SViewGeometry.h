// Rectangles, sizes and colours of the view toolkit, in view points (768 x 1024 on the portrait screen).
#pragma once

namespace platform
{

struct SRect
{
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct SSize
{
    float width = 0, height = 0;
};

struct SColour
{
    float r = 0, g = 0, b = 0, a = 0;

    bool isClear() const { return a <= 0; }
};

} // namespace platform
