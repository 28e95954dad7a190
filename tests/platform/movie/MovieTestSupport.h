// Helpers of the movie tests: the coded demo movies' frame code read back from a picture, and the tone of a sound.
#pragma once

#include "tools/content/CDemoMovies.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace movietest
{

//! The frame number along the top edge of a coded demo movie's RGB picture (320 x 240); -1 when a block is unclear.
inline int frameCode(const std::vector<uint8_t>& rgb)
{
    using content::CDemoMovies;
    int code = 0;
    for (int bit = 0; bit < CDemoMovies::kCodeBits; ++bit)
    {
        const int x = bit * CDemoMovies::kCodeBlockWidth + CDemoMovies::kCodeBlockWidth / 2;
        const int y = CDemoMovies::kCodeBlockHeight / 2;
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * CDemoMovies::kWidth + x) * 3];
        const int level = (p[0] + p[1] + p[2]) / 3;
        if (level > 200)
            code = code * 2 + 1;
        else if (level < 55)
            code = code * 2;
        else
            return -1;
    }
    return code;
}

//! Whether an RGB pixel is within tolerance of a colour in every channel.
inline bool rgbNear(const uint8_t* p, const uint8_t (&colour)[3], int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(colour[c])) > tolerance)
            return false;
    return true;
}

//! The frequency of a steady tone by its upward zero crossings.
inline double toneHz(const std::vector<float>& samples, int rate)
{
    int crossings = 0, first = -1, last = -1;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
        {
            if (first < 0)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / (last - first) : 0.0;
}

} // namespace movietest
