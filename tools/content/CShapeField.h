// Distance fields of the shapes that the demo's pictures are drawn from, in the picture's own units (negative inside,
// positive outside): a few primitives, and the symbols that buttons carry so that a player sees what they do.
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

struct SFieldPoint
{
    double x, y;
};

class CShapeField
{
public:
    static double circle(SFieldPoint p, double cx, double cy, double r);
    //! A stroke of half-width r from a to b with round ends.
    static double segment(SFieldPoint p, SFieldPoint a, SFieldPoint b, double r);
    static double polyline(SFieldPoint p, const std::vector<SFieldPoint>& points, double r);
    static double roundedBox(SFieldPoint p, double l, double t, double r, double b, double round);
    //! A filled polygon (any winding, not crossing itself).
    static double polygon(SFieldPoint p, const std::vector<SFieldPoint>& corners);

    //! The symbols of the buttons.
    enum ESymbol
    {
        SYMBOL_ARROW_LEFT,
        SYMBOL_ARROW_RIGHT,
        SYMBOL_ARROW_UP, //!< for a button whose bank turns it to point either way
        SYMBOL_BACK,     //!< an arrow that turns back on itself: back, and resume
        SYMBOL_QUESTION, //!< help
        SYMBOL_INFO,     //!< about
        SYMBOL_SHARE,    //!< three linked dots
        SYMBOL_PLAY,
        SYMBOL_PAUSE,
        SYMBOL_NEXT,
        SYMBOL_PREVIOUS,
        SYMBOL_LIST, //!< lines with bullets: the song list
        SYMBOL_NOTE, //!< two beamed notes: music
        SYMBOL_GAMEPAD,
        SYMBOL_JUMP,  //!< an arrow up over a figure with its arms raised
        SYMBOL_PUNCH, //!< a fist seen from the front, its thumb across the fingers
        SYMBOL_ROAR,  //!< an open mouth sending out waves
        SYMBOL_STOP   //!< a bar across: stop what goes on
    };
    //! A symbol fitting a square of side size centred on (cx, cy).
    static double symbol(ESymbol symbol, SFieldPoint p, double cx, double cy, double size);

    //! A shape of distance d: fill inside, an outline of the given width round it, then a soft edge to clear.
    static uint32_t shade(double d, uint32_t fill, uint32_t outline, double outlineWidth);
    //! A colour's red, green and blue times f (alpha kept), clamped.
    static uint32_t scale(uint32_t argb, double f);
};

} // namespace content
