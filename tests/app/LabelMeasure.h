// Measures a label on a screenshot as the readability checks do: its text, found by the fill colour of its font,
// against what lies round it within the outline's reach (the WCAG contrast ratio of their relative luminances), the
// text's height and its middle.
#pragma once

#include "tests/ContrastRatio.h"
#include "tests/app/GameRun.h"

#include <algorithm>
#include <cstdint>
#include <vector>

//! A screenshot pixel (0xRRGGBBAA) as the contrast checks read it.
inline double LabelContrastLuminance(uint32_t rgba)
{
    return testsupport::relativeLuminance(rgba >> 8);
}

struct SLabelBox
{
    const char* name;
    const char* font;
    unsigned left, top, right, bottom; // screen pixels, holding the whole label and some ground round it
    //! The left and right edges (screen pixels) of the touch zone the label names, whose middle is the label's; none
    //! when right is not past left.
    int zoneLeft = 0, zoneRight = 0;
};

struct SLabelMeasure
{
    size_t text = 0;     // pixels of the fill colour
    unsigned height = 0; // rows from the text's first to its last
    double middle = 0;   // screen x halfway between the text's first and last columns
    double contrast = 0; // fill against the median of the ring round the text
};

//! Text = pixels within 12 steps of the fill; its ground = the other pixels within two pixels of the text (what
//! lies directly behind the letters: their outline, a button's face or the scene).
inline SLabelMeasure LabelContrastMeasure(const SImage& shot, const SLabelBox& box, uint32_t fill)
{
    SLabelMeasure m;
    const unsigned w = box.right - box.left, h = box.bottom - box.top;
    std::vector<char> text(static_cast<size_t>(w) * h, 0);
    unsigned first = h, last = 0, leftmost = w, rightmost = 0;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            if (isNear(shot, box.left + x, box.top + y, fill, 12))
            {
                text[y * w + x] = 1;
                ++m.text;
                first = std::min(first, y);
                last = std::max(last, y);
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    if (m.text == 0)
        return m;
    m.height = last - first + 1;
    m.middle = box.left + (leftmost + rightmost) / 2.0;
    std::vector<double> ring;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
        {
            if (text[y * w + x])
                continue;
            bool beside = false;
            for (int dy = -2; dy <= 2 && !beside; ++dy)
                for (int dx = -2; dx <= 2 && !beside; ++dx)
                {
                    const int nx = static_cast<int>(x) + dx, ny = static_cast<int>(y) + dy;
                    beside = nx >= 0 && ny >= 0 && nx < static_cast<int>(w) && ny < static_cast<int>(h) &&
                             text[static_cast<size_t>(ny) * w + static_cast<size_t>(nx)];
                }
            if (beside)
                ring.push_back(LabelContrastLuminance(shot.pixel(box.left + x, box.top + y)));
        }
    std::nth_element(ring.begin(), ring.begin() + static_cast<long>(ring.size() / 2), ring.end());
    const double ground = ring[ring.size() / 2];
    // The fill as the screenshot shows it: the median of the text pixels.
    std::vector<double> letters;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            if (text[y * w + x])
                letters.push_back(LabelContrastLuminance(shot.pixel(box.left + x, box.top + y)));
    std::nth_element(letters.begin(), letters.begin() + static_cast<long>(letters.size() / 2), letters.end());
    m.contrast = testsupport::contrastRatio(letters[letters.size() / 2], ground);
    return m;
}
