// Generated sounds of the demo bundle and the tests: tones, sweeps, noise bursts, the two loopable tunes and a tap,
// all 16-bit.
#pragma once

#include <cstdint>
#include <string>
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
    //! A sine gliding from one frequency to another (mono), with a 3 ms attack and a decay of the given sharpness
    //! (0: held, larger: dies sooner) that reaches silence at the end.
    static std::vector<int16_t> sweep(double fromHz, double toHz, double seconds, int sampleRate, double amplitude,
                                      double decay = 3.0);
    //! A burst of noise (mono) through a one-pole low-pass at cutoffHz, dying away to silence at the end.
    static std::vector<int16_t> burst(double cutoffHz, double seconds, int sampleRate, uint32_t seed,
                                      double amplitude, double decay = 6.0);
    //! b added into a (a grows to b's length), clamped to 16 bits.
    static void mixInto(std::vector<int16_t>& a, const std::vector<int16_t>& b);
    //! The title tune: 16 bars at 96 beats a minute (40 s), a melody over chords and a bass line, stereo; both ends
    //! are silent so that it loops without a click.
    static std::vector<int16_t> titleTune(int sampleRate);
    //! Stage 0's music: a brisker 16 bars at 120 beats a minute (32 s) with a bouncing bass and a light beat,
    //! stereo, loopable like the title tune.
    static std::vector<int16_t> stageTune(int sampleRate);
    //! The menu tap: a short falling blip (mono).
    static std::vector<int16_t> tap(int sampleRate);

    //! One voice of a tune: notes as "NAME:EIGHTHS" tokens separated by spaces ("C5:2", "F#4:1", "-:2" a rest).
    struct SVoice
    {
        std::string Notes;
        double Volume;
        double Pan; //!< -1 left .. 1 right
        int Timbre; //!< 0 soft lead, 1 round bass, 2 plucked chord tone
        double Staccato; //!< part of each note that sounds (0..1]
    };
    //! Renders voices at a tempo (beats a minute) into interleaved stereo, peaking near 80 % of full scale.
    static std::vector<int16_t> song(const std::vector<SVoice>& voices, double beatsPerMinute, int sampleRate);
    //! Frequency of a note name ("A4" = 440 Hz, "C#5", "Bb3"); 0 for a rest or a bad name.
    static double noteFrequency(const std::string& name);
};

} // namespace content
