// The drawing operations every renderer of the online client shares: clip keeping, anchored images, region and line
// clipping, and a software triangle fill.
#include "online/CQMLiveGraphics.h"

#include "online/CQMLiveImage.h"

#include <algorithm>

namespace qmlive
{
namespace
{
//! Quotient rounded towards minus infinity.
int floorDiv(int a, int b)
{
    // C++ division cuts towards zero, so a negative quotient with a remainder is one too high: -7
    // / 2 gives -3 and is lowered to -4. b must not be 0.
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

int CQMLiveGraphics::TransformToFlag(int transform)
{
    // Indexed by transform: 5 gives 4, a plain quarter turn, and 4 gives 6, the turn with a
    // vertical mirror. DrawRegion's clipping relies on these bits agreeing with the texture
    // corners the renderer picks for the same number.
    static const int flag[8] = {0, 2, 1, 3, 6, 4, 7, 5};
    return flag[transform & 7];
}

void CQMLiveGraphics::SetClip(int x, int y, int w, int h)
{
    // The clip is kept in screen coordinates with right and bottom exclusive: x 10, w 20 and
    // translation 5 give 15 to 35. A later change of translation does not move it.
    x += m_translateX;
    y += m_translateY;
    m_clipLeft = static_cast<int16_t>(x);
    m_clipTop = static_cast<int16_t>(y);
    m_clipRight = static_cast<int16_t>(x + w);
    m_clipBottom = static_cast<int16_t>(y + h);
}

void CQMLiveGraphics::ResetClip()
{
    m_clipLeft = 0;
    m_clipTop = 0;
    m_clipRight = kScreenWidth;
    m_clipBottom = kScreenHeight;
}

void CQMLiveGraphics::SaveClip()
{
    // There is one saved clip, so a second save before a load replaces the first.
    m_savedClipLeft = m_clipLeft;
    m_savedClipTop = m_clipTop;
    m_savedClipRight = m_clipRight;
    m_savedClipBottom = m_clipBottom;
}

void CQMLiveGraphics::LoadClip()
{
    SetClip(m_savedClipLeft, m_savedClipTop, m_savedClipRight - m_savedClipLeft, m_savedClipBottom - m_savedClipTop);
}

void CQMLiveGraphics::DrawImage(CQMLiveImage* image, int x, int y, int anchor)
{
    if (!image)
        return;
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    // The centre bit wins over the right bit, and the half is rounded down: width 5 moves x left
    // by 2. DrawRegion adds the translation, so it must not be added here.
    if (anchor & 1)
        x -= w / 2;
    else if (anchor & 8)
        x -= w;
    if (anchor & 2)
        y -= h / 2;
    else if (anchor & 32)
        y -= h;
    DrawRegion(image, 0, 0, w, h, 0, x, y, 0);
}

void CQMLiveGraphics::DrawRegion(CQMLiveImage* image, int srcX, int srcY, int srcW, int srcH, int transform, int dstX,
                                 int dstY, unsigned unused)
{
    dstX += m_translateX;
    dstY += m_translateY;
    const int f = TransformToFlag(transform);
    int d;
    if (!(f & 4))
    {
        if ((d = m_clipLeft - dstX) > 0)
        {
            // With dstX 10 left of the clip and srcW 50, 40 columns stay. Unmirrored, the first 10
            // source columns are lost, so srcX moves by 10; mirrored, the left edge shows the
            // source's last columns and shortening srcW is enough.
            srcW -= d;
            if (!(f & 1))
                srcX += d;
            dstX = m_clipLeft;
        }
        if ((d = dstX + srcW - m_clipRight) > 0)
        {
            srcW -= d;
            if (f & 1)
                srcX += d;
        }
        if ((d = m_clipTop - dstY) > 0)
        {
            srcH -= d;
            if (!(f & 2))
                srcY += d;
            dstY = m_clipTop;
        }
        if ((d = dstY + srcH - m_clipBottom) > 0)
        {
            srcH -= d;
            if (f & 2)
                srcY += d;
        }
    }
    else
    {
        // Turned a quarter: the destination is srcH wide and srcW tall. Its left column shows the source's top row
        // unless mirrored vertically, and its top row the source's left column when mirrored horizontally.
        if ((d = m_clipLeft - dstX) > 0)
        {
            srcH -= d;
            if (!(f & 2))
                srcY += d;
            dstX = m_clipLeft;
        }
        if ((d = dstX + srcH - m_clipRight) > 0)
        {
            srcH -= d;
            if (f & 2)
                srcY += d;
        }
        if ((d = m_clipTop - dstY) > 0)
        {
            // Unmirrored, the top row shows the source's rightmost column, so the cut shortens
            // srcW and leaves srcX alone.
            srcW -= d;
            if (f & 1)
                srcX += d;
            dstY = m_clipTop;
        }
        if ((d = dstY + srcW - m_clipBottom) > 0)
        {
            srcW -= d;
            if (!(f & 1))
                srcX += d;
        }
    }
    // A region wholly outside the clip ends with a width or height of 0 or less and is dropped
    // here.
    if (srcW > 0 && srcH > 0)
        DrawRegion_NoClip_NoTranslat(image, srcX, srcY, srcW, srcH, transform, dstX, dstY, unused);
}

void CQMLiveGraphics::DrawLine(int x0, int y0, int x1, int y1)
{
    // Cohen-Sutherland in integers, relative to the clip's top-left corner.
    const int left = m_clipLeft;
    const int top = m_clipTop;
    // The last column inside the clip, as the right side is exclusive; an empty clip gives -1.
    const int maxX = m_clipRight - left - 1;
    const int maxY = m_clipBottom - top - 1;
    if (maxX < 0 || maxY < 0)
        return;
    x0 += m_translateX - left;
    y0 += m_translateY - top;
    x1 += m_translateX - left;
    y1 += m_translateY - top;
    enum
    {
        kAbove = 1,
        kBelow = 2,
        kRight = 4,
        kLeft = 8
    };
    auto code = [&](int x, int y) {
        int c = 0;
        if (y < 0)
            c |= kAbove;
        else if (y > maxY)
            c |= kBelow;
        if (x > maxX)
            c |= kRight;
        else if (x < 0)
            c |= kLeft;
        return c;
    };
    int c0 = code(x0, y0);
    int c1 = code(x1, y1);
    for (int guard = 0; guard < 8; ++guard)
    {
        if ((c0 | c1) == 0)
        {
            DrawLine_NoClip_NoTranslat(x0 + left, y0 + top, x1 + left, y1 + top);
            return;
        }
        // Both ends lie beyond the same side, so no part can show. Past this test the ends differ
        // along the axis being cut, so the divisor below, dy or dx, is not 0.
        if (c0 & c1)
            return;
        const int out = c0 ? c0 : c1;
        long long x = 0;
        long long y = 0;
        const long long dx = static_cast<long long>(x1) - x0;
        const long long dy = static_cast<long long>(y1) - y0;
        if (out & kAbove)
        {
            y = 0;
            x = x0 + dx * (0 - y0) / dy;
        }
        else if (out & kBelow)
        {
            y = maxY;
            x = x0 + dx * (maxY - y0) / dy;
        }
        else if (out & kRight)
        {
            x = maxX;
            y = y0 + dy * (maxX - x0) / dx;
        }
        else
        {
            // In a clip of 100 by 100, the line (-10, 0) to (10, 20) gets x 0 and y 0 + 20 * 10 /
            // 20 = 10.
            x = 0;
            y = y0 + dy * (0 - x0) / dx;
        }
        // Equal non-zero codes have already returned, so this is true just when the first end was
        // outside. The moved end is coded again because it can still lie beyond another side.
        if (out == c0)
        {
            x0 = static_cast<int>(x);
            y0 = static_cast<int>(y);
            c0 = code(x0, y0);
        }
        else
        {
            x1 = static_cast<int>(x);
            y1 = static_cast<int>(y);
            c1 = code(x1, y1);
        }
    }
}

void CQMLiveGraphics::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2)
{
    int xs[3] = {x0 + m_translateX, x1 + m_translateX, x2 + m_translateX};
    int ys[3] = {y0 + m_translateY, y1 + m_translateY, y2 + m_translateY};
    // Sort the corners by row.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2 - i; ++j)
            if (ys[j] > ys[j + 1])
            {
                std::swap(ys[j], ys[j + 1]);
                std::swap(xs[j], xs[j + 1]);
            }
    const int yTop = std::max<int>(ys[0], m_clipTop);
    const int yEnd = std::min<int>(ys[2], m_clipBottom);
    const int rows = yEnd - yTop;
    // A flat triangle or one above or below the clip has no rows. These, and those with more than
    // 319 visible rows, draw nothing, edges included.
    if (rows < 1 || rows > 319)
        return;
    // x on the edge from corner a to b at row y, rounded towards minus infinity.
    auto edgeX = [&](int a, int b, int y) {
        const int dy = ys[b] - ys[a];
        return dy == 0 ? xs[a] : xs[a] + floorDiv((xs[b] - xs[a]) * (y - ys[a]), dy);
    };
    const int savedTx = m_translateX;
    const int savedTy = m_translateY;
    // The corners already carry the translation and the drawing calls below would add it again, so
    // it stays zero until the edges are drawn.
    m_translateX = 0;
    m_translateY = 0;
    for (int y = yTop; y < yEnd; ++y)
    {
        const int xLong = edgeX(0, 2, y);
        // The long edge joins the top and bottom corners; the other side changes edge at the
        // middle corner. For (0, 0), (10, 10), (0, 20), row 5 spans 0 to 5 and so does row 15,
        // where x is 10 - 5.
        const int xShort = y < ys[1] ? edgeX(0, 1, y) : edgeX(1, 2, y);
        const int l = std::min(xLong, xShort);
        const int r = std::max(xLong, xShort);
        if (r > l)
            FillRect(l, y, r - l, 1);
    }
    DrawLine(xs[0], ys[0], xs[1], ys[1]);
    DrawLine(xs[1], ys[1], xs[2], ys[2]);
    DrawLine(xs[2], ys[2], xs[0], ys[0]);
    m_translateX = static_cast<int16_t>(savedTx);
    m_translateY = static_cast<int16_t>(savedTy);
}

} // namespace qmlive
