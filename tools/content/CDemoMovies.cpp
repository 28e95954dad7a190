#include "tools/content/CDemoMovies.h"

#include "tools/content/COggMovieWriter.h"
#include "tools/content/CDemoLogo.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace content
{

namespace
{
//! The intro's emblem on clear, a picture of the whole frame.
SPixelImage MovieEmblem()
{
    using M = CDemoMovies;
    SPixelImage image(M::kWidth, M::kHeight, 0u);
    CDemoLogo::paintMedallion(image, M::kEmblemX, M::kEmblemY, M::kEmblemRadius);
    return image;
}
} // namespace

std::vector<uint8_t> CDemoMovies::build(const uint8_t colour[3], int toneHz, int seconds, bool emblem, bool frameCode)
{
    COggMovieWriter::SSettings settings;
    settings.Width = kWidth;
    settings.Height = kHeight;
    settings.FpsNumerator = kFps;
    settings.Frames = seconds * kFps;
    settings.SampleRate = kSampleRate;
    settings.Channels = 2;
    const uint8_t flat[3] = {colour[0], colour[1], colour[2]};
    const SPixelImage over = emblem ? MovieEmblem() : SPixelImage(kWidth, kHeight, 0u);
    auto paint = [flat, &over, frameCode](int index, std::vector<uint8_t>& rgb)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
                const int bit = x / kCodeBlockWidth;
                if (frameCode && y < kCodeBlockHeight && bit < kCodeBits)
                {
                    const uint8_t level = (index >> (kCodeBits - 1 - bit)) & 1 ? 255 : 0;
                    p[0] = p[1] = p[2] = level;
                }
                else
                {
                    // The emblem over the backdrop, by its alpha.
                    const uint32_t e = over.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), a = e >> 24;
                    for (int c = 0; c < 3; ++c)
                        p[c] = static_cast<uint8_t>(((e >> (16 - 8 * c)) & 0xFF) * a / 255 + flat[c] * (255 - a) / 255);
                }
            }
    };
    const size_t frames = static_cast<size_t>(seconds) * kSampleRate;
    std::vector<int16_t> sound(frames * 2);
    const double step = 2.0 * M_PI * toneHz / kSampleRate;
    for (size_t i = 0; i < frames; ++i)
        sound[2 * i] = sound[2 * i + 1] = static_cast<int16_t>(std::lround(8000.0 * std::sin(step * i)));
    return COggMovieWriter::encode(settings, paint, sound);
}

std::vector<uint8_t> CDemoMovies::intro(bool frameCode)
{
    return build(kIntroColour, kIntroToneHz, kIntroSeconds, true, frameCode);
}

std::vector<uint8_t> CDemoMovies::story(int seconds, bool frameCode)
{
    return build(kStoryColour, kStoryToneHz, seconds, false, frameCode);
}

bool CDemoMovies::writeTo(const std::string& outDir, std::string* error)
{
    const std::pair<const char*, std::vector<uint8_t>> files[] = {{kIntroFile, intro()}, {kStoryFile, story()}};
    for (const auto& file : files)
    {
        const std::filesystem::path path = std::filesystem::path(outDir) / file.first;
        if (file.second.empty())
        {
            if (error)
                *error = std::string("cannot encode ") + file.first;
            return false;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.second.data()), static_cast<std::streamsize>(file.second.size()));
        if (!out)
        {
            if (error)
                *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

} // namespace content
