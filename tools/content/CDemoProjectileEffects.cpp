// The projectiles' ribbon texture and sounds, made from shaped noise and sweeps.
#include "tools/content/CDemoProjectileEffects.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using Mix = std::vector<double>;

//! Adds samples into mix from the sample at, scaled by gain (mix grows as needed).
void AddInto(Mix& mix, const std::vector<int16_t>& samples, size_t at, double gain)
{
    if (mix.size() < at + samples.size())
        mix.resize(at + samples.size(), 0.0);
    for (size_t i = 0; i < samples.size(); ++i)
        mix[at + i] += gain * samples[i];
}

//! The mix scaled so that its loudest sample reaches peak (of full scale), with raised-cosine fades over the first
//! fadeIn and the last fadeOut samples, so that it starts and ends in silence without a click.
std::vector<int16_t> Finished(const Mix& mix, double peak, size_t fadeIn, size_t fadeOut)
{
    double loudest = 0.0;
    for (double v : mix)
        loudest = std::max(loudest, std::fabs(v));
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<int16_t> out(mix.size());
    const size_t n = mix.size();
    for (size_t i = 0; i < n; ++i)
    {
        double gain = 1.0;
        if (i < fadeIn)
            gain *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / static_cast<double>(fadeIn));
        if (n - 1 - i < fadeOut)
            gain *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut));
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale * gain, -32767.0, 32767.0)));
    }
    return out;
}

size_t Samples(double seconds, int rate)
{
    return static_cast<size_t>(seconds * rate);
}

} // namespace

SPixelImage CDemoProjectileEffects::buildRibbon()
{
    SPixelImage image(RIBBON_LENGTH, RIBBON_WIDTH);
    for (uint32_t y = 0; y < RIBBON_WIDTH; ++y)
        for (uint32_t x = 0; x < RIBBON_LENGTH; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(RIBBON_LENGTH - 1);
            // Distance from the ribbon's middle line: 0 there, 1 on either edge.
            const float d = std::fabs(2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(RIBBON_WIDTH) - 1.0f);
            const float across = std::exp(-(d / 0.45f) * (d / 0.45f)) * (1.0f - d * d);
            // A short soft start at the head, then a long fall to nothing at the tail.
            const float head = std::min(1.0f, u / 0.08f);
            const float along = head * head * (3.0f - 2.0f * head) * std::pow(1.0f - u, 0.8f);
            const float cover = across * along;
            // Hot orange in the core, deep red toward the edges; the tail cools toward red as well.
            const float heat = std::exp(-(d / 0.3f) * (d / 0.3f)) * (1.0f - 0.5f * u);
            const float r = 205.0f + 50.0f * heat, g = 35.0f + 160.0f * heat, b = 15.0f + 55.0f * heat;
            auto channel = [cover](float c) { return static_cast<uint32_t>(c * cover + 0.5f); };
            image.at(x, y) =
                SPixelImage::argb(static_cast<uint32_t>(255.0f * cover + 0.5f), channel(r), channel(g), channel(b));
        }
    return image;
}

std::vector<int16_t> CDemoProjectileEffects::lavaStone(int rate)
{
    const double seconds = 0.9;
    const size_t n = Samples(seconds, rate);
    // The air the stone pushes aside, a faint sizzle of its glow, and a low swell rising with it that bubbles nine
    // times a second.
    Mix mix;
    AddInto(mix, CSoundGenerator::burst(900.0, seconds, rate, 372u, 0.5, 0.0), 0, 0.6);
    AddInto(mix, CSoundGenerator::burst(4000.0, seconds, rate, 373u, 0.5, 0.0), 0, 0.08);
    const std::vector<int16_t> swell = CSoundGenerator::sweep(70.0, 110.0, seconds, rate, 0.5, 0.0);
    for (size_t i = 0; i < swell.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        mix[i] += 0.7 * swell[i] * (0.6 + 0.4 * std::sin(2.0 * M_PI * 9.0 * t));
    }
    // The whole rises over its first third and dies away over the rest.
    for (size_t i = 0; i < n && i < mix.size(); ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        const double shape = t < 0.3 ? std::sin(M_PI / 2.0 * t / 0.3) : std::cos(M_PI / 2.0 * (t - 0.3) / 0.7);
        mix[i] *= shape * shape;
    }
    return Finished(mix, 0.5, Samples(0.03, rate), Samples(0.06, rate));
}

std::vector<int16_t> CDemoProjectileEffects::lightning(int rate)
{
    // A crack of bright noise with a zap falling through it, and the rumble rolling in 40 ms later.
    Mix mix;
    AddInto(mix, CSoundGenerator::burst(7000.0, 0.25, rate, 448u, 0.5, 9.0), 0, 0.9);
    AddInto(mix, CSoundGenerator::sweep(2400.0, 300.0, 0.3, rate, 0.5, 4.0), 0, 0.45);
    AddInto(mix, CSoundGenerator::burst(250.0, 1.26, rate, 449u, 0.55, 2.5), Samples(0.04, rate), 1.0);
    return Finished(mix, 0.6, Samples(0.004, rate), Samples(0.2, rate));
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoProjectileEffects::getFiles()
{
    std::vector<uint8_t> ribbon;
    CTgaWriter::write(buildRibbon(), STgaOptions(), ribbon);
    return {{"sfx/red_trace.tga", ribbon}};
}

std::vector<CDemoBundle::SEntry> CDemoProjectileEffects::getSounds(int rate)
{
    return {{LAVA_STONE_SOUND, CWavWriter::pcm16File(lavaStone(rate), 1, rate)},
            {LIGHTNING_SOUND, CWavWriter::pcm16File(lightning(rate), 1, rate)}};
}

} // namespace content
