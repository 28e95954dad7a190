#include "tools/content/CDemoMovies.h"

#include "tools/content/COggMovieWriter.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace content
{

std::vector<uint8_t> CDemoMovies::build(const uint8_t colour[3], int toneHz, int seconds)
{
    COggMovieWriter::SSettings settings;
    settings.Width = kWidth;
    settings.Height = kHeight;
    settings.FpsNumerator = kFps;
    settings.Frames = seconds * kFps;
    settings.SampleRate = kSampleRate;
    settings.Channels = 2;
    const uint8_t flat[3] = {colour[0], colour[1], colour[2]};
    auto paint = [flat](int index, std::vector<uint8_t>& rgb) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
                const int bit = x / kCodeBlockWidth;
                if (y < kCodeBlockHeight && bit < kCodeBits)
                {
                    const uint8_t level = (index >> (kCodeBits - 1 - bit)) & 1 ? 255 : 0;
                    p[0] = p[1] = p[2] = level;
                }
                else
                {
                    p[0] = flat[0];
                    p[1] = flat[1];
                    p[2] = flat[2];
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

std::vector<uint8_t> CDemoMovies::intro()
{
    return build(kIntroColour, kIntroToneHz, kIntroSeconds);
}

std::vector<uint8_t> CDemoMovies::story(int seconds)
{
    return build(kStoryColour, kStoryToneHz, seconds);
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
