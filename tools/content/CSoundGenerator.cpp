// Sound generation for the demo bundle and the tests.
#include "tools/content/CSoundGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace content
{
namespace
{
int16_t clamp16(double v)
{
    return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

//! Next value of a xorshift generator in -1..1.
double nextNoise(uint32_t& x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<double>(x) / 2147483647.5 - 1.0;
}

//! Linear rise over the first attack samples and fall over the last release ones, so every note starts and ends
//! at silence.
double edges(int i, int frames, int attack, int release)
{
    return std::min({1.0, static_cast<double>(i) / std::max(1, attack),
                     static_cast<double>(frames - i) / std::max(1, release)});
}

struct SNote
{
    double Hz; //!< 0 for a rest
    int Eighths;
};

std::vector<SNote> parseVoice(const std::string& text)
{
    std::vector<SNote> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token)
    {
        const size_t colon = token.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = token.substr(0, colon);
        // "x" is a hit of the beat voice, which has no pitch of its own.
        const double hz = name == "x" ? 1.0 : CSoundGenerator::noteFrequency(name);
        notes.push_back({hz, std::atoi(token.c_str() + colon + 1)});
    }
    return notes;
}

//! One sounding note of a timbre, mono, frames long, ending in silence.
void renderNote(int timbre, double hz, int frames, int rate, uint32_t& seed, std::vector<double>& out)
{
    out.assign(static_cast<size_t>(frames), 0.0);
    const int attack = timbre == 3 ? rate / 2000 : rate / 100;
    const int release = rate / 40;
    double phase = 0.0, previous = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0, body = 1.0;
        switch (timbre)
        {
        case 0: // soft lead: a few harmonics, a gentle vibrato once the note is held
        {
            const double vibrato = t > 0.15 ? 1.0 + 0.004 * std::sin(2.0 * M_PI * 5.5 * t) : 1.0;
            phase += 2.0 * M_PI * hz * vibrato / rate;
            v = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
            body = 0.7 + 0.3 * std::exp(-t * 6.0);
            break;
        }
        case 1: // round bass: fundamental with a touch of the third harmonic
            phase += 2.0 * M_PI * hz / rate;
            v = std::sin(phase) + 0.25 * std::sin(3.0 * phase) + 0.1 * std::sin(2.0 * phase);
            body = 0.6 + 0.4 * std::exp(-t * 4.0);
            break;
        case 2: // plucked chord tone
            phase += 2.0 * M_PI * hz / rate;
            v = std::sin(phase) + 0.4 * std::sin(2.0 * phase) * std::exp(-t * 12.0);
            body = std::exp(-t * 7.0);
            break;
        default: // beat: a tick of bright noise
        {
            const double n = nextNoise(seed);
            v = n - previous;
            previous = n;
            body = std::exp(-t * 55.0);
            break;
        }
        }
        out[static_cast<size_t>(i)] = v * body * edges(i, frames, attack, release);
    }
}
} // namespace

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

std::vector<int16_t> CSoundGenerator::sweep(double fromHz, double toHz, double seconds, int sampleRate,
                                            double amplitude, double decay)
{
    const int frames = static_cast<int>(seconds * sampleRate);
    std::vector<int16_t> out(static_cast<size_t>(std::max(0, frames)));
    double phase = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / frames;
        // A glide that is even in pitch: the ratio of the two frequencies spread over the length.
        phase += 2.0 * M_PI * fromHz * std::pow(toHz / fromHz, t) / sampleRate;
        const double envelope = std::exp(-decay * t) * edges(i, frames, sampleRate / 330, sampleRate / 200);
        out[static_cast<size_t>(i)] = clamp16(32767.0 * amplitude * envelope * std::sin(phase));
    }
    return out;
}

std::vector<int16_t> CSoundGenerator::burst(double cutoffHz, double seconds, int sampleRate, uint32_t seed,
                                            double amplitude, double decay)
{
    const int frames = static_cast<int>(seconds * sampleRate);
    std::vector<int16_t> out(static_cast<size_t>(std::max(0, frames)));
    uint32_t x = seed ? seed : 1;
    const double k = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / sampleRate);
    // The filter loses loudness as the cutoff falls: give it back so that every burst is as loud as asked.
    const double makeUp = std::min(8.0, 1.0 / std::sqrt(k));
    double low = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        low += k * (nextNoise(x) - low);
        const double t = static_cast<double>(i) / frames;
        const double envelope = std::exp(-decay * t) * edges(i, frames, sampleRate / 1000, sampleRate / 200);
        out[static_cast<size_t>(i)] = clamp16(32767.0 * amplitude * makeUp * envelope * low);
    }
    return out;
}

void CSoundGenerator::mixInto(std::vector<int16_t>& a, const std::vector<int16_t>& b)
{
    if (a.size() < b.size())
        a.resize(b.size(), 0);
    for (size_t i = 0; i < b.size(); ++i)
        a[i] = clamp16(static_cast<double>(a[i]) + b[i]);
}

double CSoundGenerator::noteFrequency(const std::string& name)
{
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2)
        return 0.0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return 0.0;
    int semitone = steps[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        return 0.0;
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<int16_t> CSoundGenerator::song(const std::vector<SVoice>& voices, double beatsPerMinute, int sampleRate)
{
    const double eighth = 30.0 / beatsPerMinute * sampleRate;
    std::vector<std::vector<SNote>> parsed;
    long total = 0;
    for (const SVoice& v : voices)
    {
        parsed.push_back(parseVoice(v.Notes));
        long eighths = 0;
        for (const SNote& n : parsed.back())
            eighths += n.Eighths;
        total = std::max(total, std::lround(eighths * eighth));
    }
    std::vector<double> left(static_cast<size_t>(total), 0.0), right(static_cast<size_t>(total), 0.0);
    std::vector<double> note;
    uint32_t seed = 0x2545F491u;
    for (size_t k = 0; k < voices.size(); ++k)
    {
        const SVoice& v = voices[k];
        const double gainL = v.Volume * std::min(1.0, 1.0 - v.Pan), gainR = v.Volume * std::min(1.0, 1.0 + v.Pan);
        long position = 0; // in eighths, so that rounding never drifts
        for (const SNote& n : parsed[k])
        {
            const long start = std::lround(position * eighth);
            position += n.Eighths;
            const long end = std::lround(position * eighth);
            if (n.Hz <= 0.0)
                continue;
            const int frames = static_cast<int>((end - start) * std::clamp(v.Staccato, 0.05, 1.0));
            renderNote(v.Timbre, n.Hz, frames, sampleRate, seed, note);
            for (int i = 0; i < frames && start + i < total; ++i)
            {
                left[static_cast<size_t>(start + i)] += gainL * note[static_cast<size_t>(i)];
                right[static_cast<size_t>(start + i)] += gainR * note[static_cast<size_t>(i)];
            }
        }
    }
    double peak = 1e-9;
    for (size_t i = 0; i < left.size(); ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    const double scale = 0.8 * 32767.0 / peak;
    std::vector<int16_t> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i)
    {
        out[2 * i] = clamp16(left[i] * scale);
        out[2 * i + 1] = clamp16(right[i] * scale);
    }
    return out;
}

namespace
{
//! A note name of a MIDI number ("C4" = 60).
std::string midiName(int midi)
{
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[midi % 12]) + std::to_string(midi / 12 - 1);
}

//! One bar of chord: its root (MIDI) and whether it is minor.
struct SChord
{
    int Root;
    bool Minor;
};

//! A voice that plays, bar by bar, the chord's notes picked by pattern: 0 root, 1 third, 2 fifth, 3 octave, -1 a
//! rest; each for the given eighths, shifted by octave octaves.
std::string chordVoice(const std::vector<SChord>& bars, const std::vector<int>& pattern, int eighths, int octave)
{
    std::string out;
    for (const SChord& c : bars)
        for (int p : pattern)
        {
            const int offsets[4] = {0, c.Minor ? 3 : 4, 7, 12};
            out += (p < 0 ? std::string("-") : midiName(c.Root + offsets[p] + 12 * octave)) + ":" +
                   std::to_string(eighths) + " ";
        }
    return out;
}

const int C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57;
} // namespace

std::vector<int16_t> CSoundGenerator::titleTune(int sampleRate)
{
    // C Am F G twice, then F G Em Am Dm G C G, which leads back to the first bar.
    const std::vector<SChord> bars = {{C3, false}, {A3, true},  {F3, false}, {G3, false}, {C3, false}, {A3, true},
                                      {F3, false}, {G3, false}, {F3, false}, {G3, false}, {E3, true},  {A3, true},
                                      {D3, true},  {G3, false}, {C3, false}, {G3, false}};
    const std::string melody = "E5:2 G5:2 E5:1 D5:1 C5:2  A4:2 C5:2 E5:3 -:1  F5:2 E5:1 D5:1 C5:2 A4:2  "
                               "B4:2 D5:2 G5:4  E5:2 G5:2 C6:2 B5:1 A5:1  A5:2 E5:2 C5:3 -:1  "
                               "F5:1 G5:1 A5:2 G5:2 F5:2  D5:4 B4:2 G4:2  A5:3 G5:1 F5:2 C5:2  "
                               "D5:2 G5:2 B5:3 -:1  G5:2 E5:2 B4:2 E5:2  C6:3 B5:1 A5:2 E5:2  "
                               "F5:2 A5:2 D5:2 F5:2  G5:3 F5:1 E5:2 D5:2  C5:2 E5:2 G5:2 E5:2  D5:4 B4:2 -:2";
    return song({{melody, 0.55, -0.3, 0, 0.95},
                 {chordVoice(bars, {0, 2}, 4, -1), 0.6, 0.3, 1, 0.95},
                 {chordVoice(bars, {0, 1, 2, 1, 3, 1, 2, 1}, 1, 0), 0.18, 0.1, 2, 1.0}},
                96.0, sampleRate);
}

std::vector<int16_t> CSoundGenerator::stageTune(int sampleRate)
{
    // C C F G, C Am Dm G, Am Em F C, Dm G C G.
    const std::vector<SChord> bars = {{C3, false}, {C3, false}, {F3, false}, {G3, false}, {C3, false}, {A3, true},
                                      {D3, true},  {G3, false}, {A3, true},  {E3, true},  {F3, false}, {C3, false},
                                      {D3, true},  {G3, false}, {C3, false}, {G3, false}};
    const std::string melody = "C5:1 E5:1 G5:1 E5:1 C6:2 G5:2  A5:1 G5:1 E5:1 G5:1 C5:4  "
                               "F5:1 A5:1 C6:1 A5:1 F5:2 A5:2  G5:1 F5:1 E5:1 D5:1 B4:2 G4:2  "
                               "E5:1 G5:1 C6:1 G5:1 E5:2 C5:2  A4:1 C5:1 E5:1 A5:1 G5:2 E5:2  "
                               "D5:1 F5:1 A5:1 F5:1 D5:2 F5:1 E5:1  D5:2 G5:2 B4:2 -:2  "
                               "C6:2 B5:1 A5:1 E5:2 A5:2  G5:2 E5:1 B4:1 E5:2 G5:2  "
                               "A5:1 G5:1 F5:1 E5:1 F5:2 C5:2  E5:1 D5:1 C5:1 D5:1 E5:2 G5:2  "
                               "F5:2 A5:1 F5:1 D5:2 F5:2  G5:1 A5:1 B5:1 G5:1 D6:2 B5:2  "
                               "C6:2 G5:2 E5:2 C5:2  D5:1 E5:1 F5:1 D5:1 B4:2 G4:2";
    std::string beat;
    for (int bar = 0; bar < 16; ++bar)
        beat += "-:1 x:1 -:1 x:1 -:1 x:1 -:1 x:1 ";
    return song({{melody, 0.5, -0.25, 0, 0.8},
                 {chordVoice(bars, {0, 2, 3, 2}, 2, -1), 0.65, 0.25, 1, 0.6},
                 {chordVoice(bars, {-1, 1, -1, 2, -1, 1, -1, 2}, 1, 0), 0.2, 0.15, 2, 1.0},
                 {beat, 0.12, 0.0, 3, 0.5}},
                120.0, sampleRate);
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
