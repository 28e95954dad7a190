#include "tests/MusicTestSupport.h"

#include "tools/content/CWavWriter.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace musictest
{

bool writeSineWav(const std::string& path, double frequency, int sampleRate, int channels, double seconds,
                  double amplitude)
{
    const size_t frames = static_cast<size_t>(seconds * sampleRate);
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    const double step = 2.0 * M_PI * frequency / sampleRate;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(step * static_cast<double>(i))));
    content::CWavWriter writer = content::CWavWriter::pcm(channels, sampleRate, 16);
    writer.addData(content::CWavWriter::samplesToBytes(samples));
    return writer.writeFile(path);
}

SSineFit fitSine(const std::vector<int16_t>& mono, int sampleRate, double frequency)
{
    // Least squares of a sin + b cos: over whole periods the two are near orthogonal, so the projections serve.
    const double step = 2.0 * M_PI * frequency / sampleRate;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (size_t i = 0; i < mono.size(); ++i)
    {
        const double s = std::sin(step * static_cast<double>(i)), c = std::cos(step * static_cast<double>(i));
        const double y = mono[i] / 32768.0;
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += y * s;
        yc += y * c;
    }
    SSineFit fit;
    const double det = ss * cc - sc * sc;
    if (mono.empty() || det <= 0)
        return fit;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double residual = 0, model = 0;
    for (size_t i = 0; i < mono.size(); ++i)
    {
        const double m = a * std::sin(step * static_cast<double>(i)) + b * std::cos(step * static_cast<double>(i));
        const double d = mono[i] / 32768.0 - m;
        residual += d * d;
        model += m * m;
    }
    fit.amplitude = std::sqrt(a * a + b * b);
    fit.residual = model > 0 ? std::sqrt(residual / model) : 1.0;
    return fit;
}

std::vector<int16_t> channelOf(const std::vector<int16_t>& stereo, int channel, size_t first, size_t count)
{
    std::vector<int16_t> mono;
    for (size_t i = first; i < first + count && 2 * i + 1 < stereo.size(); ++i)
        mono.push_back(stereo[2 * i + static_cast<size_t>(channel)]);
    return mono;
}

bool waitUntil(const std::function<bool()>& done, int safetySeconds)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(safetySeconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string tempPath(const std::string& name)
{
    static int serial = 0;
    return (std::filesystem::temp_directory_path() /
            ("garvo_music_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + "_" + name))
        .string();
}

} // namespace musictest
