// Generated sounds: note names give their pitches, a song plays each note at its pitch and time, starting and ending
// in silence, and the two demo tunes carry a melody over a moving bass line.
#include "tools/content/CSoundGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
//! Energy of one frequency in a stretch of one channel of interleaved stereo (Goertzel).
double SoundGenTestEnergy(const std::vector<int16_t>& s, size_t from, size_t frames, int channel, double hz, int rate)
{
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double a = 0.0, b = 0.0;
    for (size_t i = from; i < from + frames; ++i)
    {
        const double c = s[2 * i + static_cast<size_t>(channel)] + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

//! The strongest of the semitones from MIDI note lo to hi in a stretch.
int SoundGenTestStrongest(const std::vector<int16_t>& s, size_t from, size_t frames, int channel, int lo, int hi,
                          int rate)
{
    int best = -1;
    double bestEnergy = 0.0;
    for (int m = lo; m <= hi; ++m)
    {
        const double e = SoundGenTestEnergy(s, from, frames, channel, 440.0 * std::pow(2.0, (m - 69) / 12.0), rate);
        if (e > bestEnergy)
            bestEnergy = e, best = m;
    }
    return best;
}
} // namespace

TEST(CSoundGenerator, NoteNamesGiveTheirPitches)
{
    const struct
    {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.626}, {"C#5", 554.365}, {"Bb3", 233.082}, {"G2", 97.999},
                 {"-", 0.0},    {"H4", 0.0},     {"C", 0.0},       {"C#", 0.0},      {"Cx4", 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(content::CSoundGenerator::noteFrequency(c.name), c.hz, 0.01) << c.name;
}

TEST(CSoundGenerator, ASongPlaysEachNoteAtItsPitchAndTime)
{
    const int rate = 16000;
    // Two half notes at 120 beats a minute: one second each, the second after a rest of an eighth.
    const auto s = content::CSoundGenerator::song({{"A4:3 -:1 E5:4", 1.0, 0.0, 1, 1.0}}, 120.0, rate);
    ASSERT_EQ(s.size(), 2u * 2 * rate);
    const size_t quarter = static_cast<size_t>(rate) / 4;
    EXPECT_GT(SoundGenTestEnergy(s, 0, 2 * quarter, 0, 440.0, rate),
              20 * SoundGenTestEnergy(s, 0, 2 * quarter, 0, 659.255, rate));
    EXPECT_GT(SoundGenTestEnergy(s, 5 * quarter, 2 * quarter, 0, 659.255, rate),
              20 * SoundGenTestEnergy(s, 5 * quarter, 2 * quarter, 0, 440.0, rate));
    // The rest is silent, and so are both ends.
    for (size_t i = 3 * quarter + 10; i < 4 * quarter - 10; ++i)
        ASSERT_EQ(s[2 * i], 0) << i;
    EXPECT_EQ(s[0], 0);
    EXPECT_LE(std::abs(s[s.size() - 2]), 200);
}

TEST(CSoundGenerator, TheTunesCarryAMelodyOverAMovingBassLine)
{
    const int rate = 32000;
    const struct
    {
        const char* name;
        std::vector<int16_t> samples;
        double bpm;
    } tunes[] = {{"title", content::CSoundGenerator::titleTune(rate), 96.0},
                 {"stage", content::CSoundGenerator::stageTune(rate), 120.0}};
    for (const auto& t : tunes)
    {
        const size_t frames = t.samples.size() / 2;
        EXPECT_GE(frames, static_cast<size_t>(30 * rate)) << t.name;
        // Beat by beat: the strongest melody note (G4 up) on the left, the strongest bass note (below C3) on the right.
        const size_t beat = static_cast<size_t>(60.0 / t.bpm * rate);
        std::set<int> melody, bass;
        for (size_t at = 0; at + beat <= frames; at += beat)
        {
            melody.insert(SoundGenTestStrongest(t.samples, at, beat / 2, 0, 67, 86, rate));
            bass.insert(SoundGenTestStrongest(t.samples, at, beat, 1, 36, 47, rate));
        }
        EXPECT_GE(melody.size(), 8u) << t.name << ": a melody, not a drone";
        EXPECT_GE(bass.size(), 4u) << t.name << ": the bass moves";
    }
}
