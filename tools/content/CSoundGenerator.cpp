// Sound generation for the demo bundle and the tests.
#include "tools/content/CSoundGenerator.h"

#include <algorithm>
#include <cmath>

namespace content
{

std::vector<int16_t> CSoundGenerator::tone(double frequency, double seconds, int sampleRate, double amplitude)
{
    const int frames = static_cast<int>(seconds * sampleRate);
    const int fade = std::max(1, sampleRate / 200);
    std::vector<int16_t> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - i) / fade});
        out[static_cast<size_t>(i)] =
            static_cast<int16_t>(32767.0 * amplitude * envelope * std::sin(2.0 * M_PI * frequency * i / sampleRate));
    }
    return out;
}

std::vector<int16_t> CSoundGenerator::noise(int frames, int channels, uint32_t seed, int amplitude)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    uint32_t x = seed ? seed : 1;
    int previous = 0;
    for (int16_t& s : out)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Smoothed so that the signal has both slow and fast parts.
        const int raw = static_cast<int>(x % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
        previous = (previous * 3 + raw) / 4;
        s = static_cast<int16_t>(previous);
    }
    return out;
}

std::vector<int16_t> CSoundGenerator::titleTune(int sampleRate)
{
    // Eight notes of 0.25 s: a rising and falling figure that loops back to its start.
    return tune({392.0, 440.0, 523.25, 587.33, 659.25, 587.33, 523.25, 440.0}, 0.25, sampleRate);
}

std::vector<int16_t> CSoundGenerator::stageTune(int sampleRate)
{
    // Sixteen notes of 0.15 s: two bouncing arpeggios in C and F, back to C.
    return tune({523.25, 659.25, 783.99, 659.25, 523.25, 659.25, 783.99, 1046.5, 698.46, 880.0, 1046.5, 880.0, 698.46,
                 880.0, 783.99, 659.25},
                0.15, sampleRate);
}

std::vector<int16_t> CSoundGenerator::tune(const std::vector<double>& notes, double noteSeconds, int sampleRate)
{
    std::vector<int16_t> out;
    for (double note : notes)
    {
        const std::vector<int16_t> melody = tone(note, noteSeconds, sampleRate, 0.35);
        const std::vector<int16_t> bass = tone(note / 2.0, noteSeconds, sampleRate, 0.2);
        for (size_t i = 0; i < melody.size(); ++i)
        {
            out.push_back(static_cast<int16_t>(std::clamp(melody[i] + bass[i] / 2, -32768, 32767)));
            out.push_back(static_cast<int16_t>(std::clamp(melody[i] / 2 + bass[i], -32768, 32767)));
        }
    }
    return out;
}

std::vector<int16_t> CSoundGenerator::tap(int sampleRate)
{
    const int frames = sampleRate / 20;
    std::vector<int16_t> out(static_cast<size_t>(frames));
    double phase = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / frames;
        phase += 2.0 * M_PI * (1800.0 - 1000.0 * t) / sampleRate;
        out[static_cast<size_t>(i)] = static_cast<int16_t>(20000.0 * (1.0 - t) * std::sin(phase));
    }
    return out;
}

} // namespace content
