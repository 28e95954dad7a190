// The shapes' distance fields. Symbols are laid out on a square of half-side 1 and scaled to the caller's size.
#include "tools/content/CShapeField.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace
{
//! The symbols' square: a point of the unit layout (-1 .. 1 both ways) in the caller's units.
struct SSymbolBox
{
    // The centre and half the side in the caller's units: with cx 100 and half 20, the layout's x
    // of 0.5 lands at 110.
    double cx, cy, half;
    SFieldPoint at(double x, double y) const { return {cx + x * half, cy + y * half}; }
    std::vector<SFieldPoint> at(std::initializer_list<SFieldPoint> points) const
    {
        std::vector<SFieldPoint> out;
        for (const SFieldPoint& q : points)
            out.push_back(at(q.x, q.y));
        return out;
    }
    // The edges and the rounding are scaled, while p already is in the caller's units, so the
    // distance comes out in those units too and can be combined with the plain primitives by min
    // and max.
    double box(SFieldPoint p, double l, double t, double r, double b, double round) const
    {
        return CShapeField::roundedBox(p, cx + l * half, cy + t * half, cx + r * half, cy + b * half, round * half);
    }
};

//! Points along a circle's arc from angle a0 to a1 (radians, y downwards), for a stroke.
std::vector<SFieldPoint> SymbolArc(const SSymbolBox& box, double cx, double cy, double r, double a0, double a1)
{
    std::vector<SFieldPoint> out;
    // 24 steps give 25 points, both ends included. For a half turn each chord spans 7.5 degrees
    // and strays from the true arc by about 0.2 % of the radius.
    const int steps = 24;
    for (int k = 0; k <= steps; ++k)
    {
        const double a = a0 + (a1 - a0) * k / steps;
        out.push_back(box.at(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return out;
}

constexpr double SYMBOL_PI = 3.14159265358979;
} // namespace

double CShapeField::circle(SFieldPoint p, double cx, double cy, double r)
{
    return std::hypot(p.x - cx, p.y - cy) - r;
}

// Projects p onto the line through a and b and measures to that foot. For a (0, 0), b (10, 0) and
// p (13, 4), t is 1.3, clamped to 1, so the distance is hypot(3, 4) = 5 less r.
double CShapeField::segment(SFieldPoint p, SFieldPoint a, SFieldPoint b, double r)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // When a and b coincide there is no direction to project on; t stays 0 and the stroke becomes
    // a circle round a instead of dividing by zero.
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) - r;
}

double CShapeField::polyline(SFieldPoint p, const std::vector<SFieldPoint>& points, double r)
{
    // Fewer than two points make no stroke, and the result stays far away. The test on i + 1 also
    // keeps an empty list from wrapping the unsigned size.
    double d = 1e9;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        d = std::min(d, segment(p, points[i], points[i + 1], r));
    return d;
}

double CShapeField::roundedBox(SFieldPoint p, double l, double t, double r, double b, double round)
{
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    // How far p lies beyond the box shrunk by round, per axis. For a box 0 .. 10 both ways with
    // round 2 and p (10, 5), qx is 2 and qy is -3, which gives 2 + 0 - 2 = 0: on the edge. The
    // rounding must not exceed half the shorter side.
    const double qx = std::fabs(p.x - cx) - ((r - l) / 2 - round), qy = std::fabs(p.y - cy) - ((b - t) / 2 - round);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - round;
}

double CShapeField::polygon(SFieldPoint p, const std::vector<SFieldPoint>& corners)
{
    // Without a corner, the index of the last one below would wrap round.
    if (corners.empty())
        return 1e9;
    // The nearest edge gives the distance; the edges the point's row crosses give the side.
    double nearest = 1e18;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is measured first and
    // the list need not repeat its first corner.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    {
        const SFieldPoint a = corners[i], b = corners[j];
        const double ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
        const double len2 = ex * ex + ey * ey;
        const double t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0.0;
        // Squared distances are compared, so that one root at the end is enough.
        nearest = std::min(nearest, (wx - t * ex) * (wx - t * ex) + (wy - t * ey) * (wy - t * ey));
        // The test counts a corner lying exactly on the row as below for both of its edges, so a
        // crossing there is not counted twice. It also ensures that ey is not 0 before the
        // division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey)
            inside = !inside;
    }
    return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

double CShapeField::symbol(ESymbol symbol, SFieldPoint p, double cx, double cy, double size)
{
    const SSymbolBox box{cx, cy, size / 2};
    // Lengths and offsets handed straight to a primitive must be multiplied by u; those going
    // through box are scaled there.
    const double u = box.half;
    switch (symbol)
    {
    case SYMBOL_ARROW_RIGHT:
        // The point is mirrored about cx rather than the shape: a point 3 right of the centre is
        // looked up 3 left of it.
        return CShapeField::symbol(SYMBOL_ARROW_LEFT, {2 * cx - p.x, p.y}, cx, cy, size);
    case SYMBOL_ARROW_UP: // the left arrow turned a quarter clockwise
        // The up arrow's tip at (0, -0.9) is looked up at (-0.9, 0), the left arrow's tip.
        return CShapeField::symbol(SYMBOL_ARROW_LEFT, {cx + (p.y - cy), cy - (p.x - cx)}, cx, cy, size);
    case SYMBOL_ARROW_LEFT:
        // The smaller of two distances joins the shapes. The shaft starts at -0.2, inside the head
        // that ends at -0.05, so no seam shows between them.
        return std::min(polygon(p, box.at({{-0.9, 0}, {-0.05, -0.75}, {-0.05, 0.75}})),
                        box.box(p, -0.2, -0.27, 0.85, 0.27, 0.08));
    case SYMBOL_BACK:
    {
        // A shaft leaving to the left from the top of a half turn, its head at the left end.
        std::vector<SFieldPoint> turn = SymbolArc(box, 0.25, 0.12, 0.5, -SYMBOL_PI / 2, SYMBOL_PI / 2);
        // With y downwards the arc runs from its top (0.25, -0.38) round the right to its bottom
        // (0.25, 0.62). The point put in front lengthens the upper end and the one behind the
        // lower end.
        turn.insert(turn.begin(), box.at(-0.4, -0.38));
        turn.push_back(box.at(-0.45, 0.62));
        return std::min(polyline(p, turn, 0.16 * u), polygon(p, box.at({{-0.92, -0.38}, {-0.3, -0.85}, {-0.3, 0.09}})));
    }
    case SYMBOL_QUESTION:
    {
        // A hook over the top from the left, down the right and back to the middle, a stem, then the dot.
        std::vector<SFieldPoint> hook = SymbolArc(box, 0, -0.32, 0.42, SYMBOL_PI * 0.9, SYMBOL_PI * 2.35);
        // The arc stops right of the middle at about (0.19, 0.05); these two points lead the
        // stroke to the middle and down. Its round end reaches 0.45, which leaves a gap of 0.1
        // above the dot's top at 0.55.
        hook.push_back(box.at(0, 0.12));
        hook.push_back(box.at(0, 0.3));
        return std::min(polyline(p, hook, 0.15 * u), circle(p, cx, cy + 0.72 * u, 0.17 * u));
    }
    case SYMBOL_INFO:
        return std::min({circle(p, cx, cy - 0.62 * u, 0.17 * u),
                         polyline(p, box.at({{-0.22, -0.2}, {0.02, -0.2}, {0.02, 0.7}}), 0.15 * u),
                         segment(p, box.at(-0.24, 0.72), box.at(0.28, 0.72), 0.12 * u)});
    case SYMBOL_SHARE:
        return std::min({circle(p, cx + 0.5 * u, cy - 0.55 * u, 0.27 * u), circle(p, cx - 0.5 * u, cy, 0.27 * u),
                         circle(p, cx + 0.5 * u, cy + 0.55 * u, 0.27 * u),
                         segment(p, box.at(-0.5, 0), box.at(0.5, -0.55), 0.09 * u),
                         segment(p, box.at(-0.5, 0), box.at(0.5, 0.55), 0.09 * u)});
    case SYMBOL_PLAY:
        return polygon(p, box.at({{-0.5, -0.75}, {0.75, 0}, {-0.5, 0.75}}));
    case SYMBOL_PAUSE:
        return std::min(box.box(p, -0.6, -0.7, -0.15, 0.7, 0.08), box.box(p, 0.15, -0.7, 0.6, 0.7, 0.08));
    case SYMBOL_PREVIOUS:
        return CShapeField::symbol(SYMBOL_NEXT, {2 * cx - p.x, p.y}, cx, cy, size);
    case SYMBOL_NEXT:
        return std::min(polygon(p, box.at({{-0.75, -0.68}, {0.35, 0}, {-0.75, 0.68}})),
                        box.box(p, 0.4, -0.68, 0.66, 0.68, 0.05));
    case SYMBOL_LIST:
    {
        double d = 1e9;
        for (double y : {-0.55, 0.0, 0.55})
            d = std::min({d, circle(p, cx - 0.62 * u, cy + y * u, 0.15 * u),
                          segment(p, box.at(-0.25, y), box.at(0.72, y), 0.12 * u)});
        return d;
    }
    case SYMBOL_NOTE:
        return std::min({circle(p, cx - 0.45 * u, cy + 0.52 * u, 0.27 * u),
                         circle(p, cx + 0.48 * u, cy + 0.38 * u, 0.27 * u),
                         segment(p, box.at(-0.21, 0.5), box.at(-0.21, -0.5), 0.09 * u),
                         segment(p, box.at(0.72, 0.36), box.at(0.72, -0.66), 0.09 * u),
                         polygon(p, box.at({{-0.3, -0.74}, {0.81, -0.9}, {0.81, -0.58}, {-0.3, -0.42}}))});
    case SYMBOL_GAMEPAD:
    {
        const double body =
            std::min({box.box(p, -0.95, -0.5, 0.95, 0.4, 0.32), circle(p, cx - 0.6 * u, cy + 0.38 * u, 0.34 * u),
                      circle(p, cx + 0.6 * u, cy + 0.38 * u, 0.34 * u)});
        // Two crossing boxes centred on x -0.53 make the direction cross, two circles the buttons.
        const double holes = std::min(
            {box.box(p, -0.76, -0.08, -0.3, 0.08, 0.02), box.box(p, -0.61, -0.23, -0.45, 0.23, 0.02),
             circle(p, cx + 0.38 * u, cy + 0.06 * u, 0.1 * u), circle(p, cx + 0.62 * u, cy - 0.12 * u, 0.1 * u)});
        // The larger of body and negated holes cuts the holes out: in the middle of a button holes
        // is -0.1 u, so the result is +0.1 u, outside.
        return std::max(body, -holes);
    }
    case SYMBOL_JUMP:
    {
        const double arrow = std::min(polygon(p, box.at({{0, -1.0}, {0.46, -0.52}, {-0.46, -0.52}})),
                                      box.box(p, -0.14, -0.58, 0.14, -0.2, 0.04));
        const double figure =
            std::min({circle(p, cx, cy + 0.16 * u, 0.15 * u), segment(p, box.at(0, 0.3), box.at(0, 0.63), 0.09 * u),
                      polyline(p, box.at({{-0.34, 0.16}, {0, 0.44}, {0.34, 0.16}}), 0.07 * u),
                      polyline(p, box.at({{-0.28, 0.96}, {0, 0.63}, {0.28, 0.96}}), 0.08 * u)});
        return std::min(arrow, figure);
    }
    case SYMBOL_PUNCH:
    {
        // Four fingers side by side over the palm, the thumb folded across them, the wrist below; thin gaps part
        // the fingers and the thumb so that the fist keeps its knuckles when filled in one colour.
        double fingers = 1e9;
        // Fingers 0.3 wide stand 0.33 apart, which leaves slits of 0.03 centred on -0.345, -0.015
        // and 0.315, where the cuts below are made.
        for (int k = 0; k < 4; ++k)
            fingers = std::min(fingers, box.box(p, -0.66 + 0.33 * k, -0.62, -0.36 + 0.33 * k, 0.0, 0.13));
        const double palm = box.box(p, -0.66, -0.3, 0.66, 0.5, 0.2);
        const double wrist = box.box(p, -0.42, 0.4, 0.42, 0.95, 0.06);
        const double thumb = box.box(p, -0.66, -0.02, 0.3, 0.28, 0.14);
        const double body = std::min({fingers, palm, wrist});
        // The absolute value turns the thumb's filled box into a band along its outline, 0.08 u
        // wide.
        double gaps = std::fabs(thumb) - 0.04 * u;
        // The cuts widen the slits to 0.07 and carry them down through the palm, which starts at
        // -0.3 and would otherwise fill them, as far as the thumb's upper edge.
        for (double x : {-0.345, -0.015, 0.315})
            gaps = std::min(gaps, box.box(p, x - 0.035, -0.7, x + 0.035, -0.02, 0.0));
        return std::max(body, -gaps);
    }
    case SYMBOL_ROAR:
    {
        double d = circle(p, cx - 0.5 * u, cy, 0.3 * u);
        // The waves are quarter turns opening to the right, sharing the mouth's centre at x -0.5.
        for (double r : {0.62, 0.88, 1.14})
            d = std::min(d, polyline(p, SymbolArc(box, -0.5, 0, r, -SYMBOL_PI / 4, SYMBOL_PI / 4), 0.09 * u));
        return d;
    }
    case SYMBOL_STOP:
        return box.box(p, -0.7, -0.2, 0.7, 0.2, 0.08);
    }
    // A value without a case gives a distance so large that shade returns clear.
    return 1e9;
}

uint32_t CShapeField::shade(double d, uint32_t fill, uint32_t outline, double outlineWidth)
{
    if (d <= 0)
        return fill;
    if (d <= outlineWidth)
        return outline;
    // The outline's alpha is replaced by a fade over 0.6 units: with a width of 1, a distance of
    // 1.3 gives a = 0.5 and alpha 127.
    const double a = 1.0 - (d - outlineWidth) / 0.6;
    return a <= 0 ? 0u : (static_cast<uint32_t>(255 * a) << 24) | (outline & 0xFFFFFFu);
}

uint32_t CShapeField::scale(uint32_t argb, double f)
{
    // Clamping comes before the conversion, since a negative or too large double has no defined
    // unsigned value. 200 times 1.5 becomes 255, and fractions are cut off.
    auto ch = [&](int s) { return static_cast<uint32_t>(std::clamp(((argb >> s) & 0xFF) * f, 0.0, 255.0)); };
    return (argb & 0xFF000000u) | ch(16) << 16 | ch(8) << 8 | ch(0);
}

} // namespace content
