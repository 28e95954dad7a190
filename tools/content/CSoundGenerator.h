// Generated sounds of the demo bundle and the tests: tones, a short tune and a tap, all 16-bit.
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

class CSoundGenerator
{
public:
    //! A sine tone (mono) with a 5 ms fade at both ends.
    static std::vector<int16_t> tone(double frequency, double seconds, int sampleRate, double amplitude = 0.5);
    //! A deterministic pseudo-random signal (interleaved), for bit-exact decoder tests.
    static std::vector<int16_t> noise(int frames, int channels, uint32_t seed, int amplitude = 12000);
    //! The title tune: a short loopable melody in stereo.
    static std::vector<int16_t> titleTune(int sampleRate);
    //! Stage 0's music: a brisker loopable melody in stereo, over its own bass line.
    static std::vector<int16_t> stageTune(int sampleRate);
    //! The menu tap: a short falling blip (mono).
    static std::vector<int16_t> tap(int sampleRate);

private:
    //! Notes of equal length, each over the note an octave down, the melody leaning left and the bass right.
    static std::vector<int16_t> tune(const std::vector<double>& notes, double noteSeconds, int sampleRate);
};

} // namespace content
