// The contrast of two colours as the readability checks measure it: the WCAG relative luminance of sRGB colours and
// the ratio (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testsupport
{

//! The relative luminance of an sRGB colour given as 0xRRGGBB (any higher byte ignored).
inline double relativeLuminance(uint32_t rgb)
{
    auto channel = [rgb](int shift)
    {
        const double c = ((rgb >> shift) & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

//! The contrast ratio of two relative luminances.
inline double contrastRatio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace testsupport
