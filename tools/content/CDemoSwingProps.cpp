#include "tools/content/CDemoSwingProps.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/SPixelImage.h"

#include <array>

namespace content
{

namespace
{
//! The second rope's key colour: a reddish tarred hemp, apart from the first rope's.
constexpr std::array<uint8_t, 3> ROPE2_KEY = {{170, 96, 60}};

std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int rate)
{
    return CWavWriter::pcm16File(samples, 1, rate);
}

//! A creak: a falling glide over a short knock of wood, pitched by size.
std::vector<int16_t> creak(double fromHz, double seconds, int rate, uint32_t seed)
{
    std::vector<int16_t> s = CSoundGenerator::sweep(fromHz, fromHz * 0.7, seconds, rate, 0.35, 4.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(900.0, 0.08, rate, seed, 0.3));
    return s;
}
} // namespace

std::vector<uint8_t> CDemoSwingProps::buildRope2Texture()
{
    // 16 x 16: two strands twisting round, each a band slanting one texel a row, so row 16 meets row 0.
    SPixelImage image(16, 16);
    const auto& k = ROPE2_KEY;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const uint32_t phase = (x + y) % 8;
            const bool groove = phase == 0;
            const bool lit = phase >= 2 && phase <= 4;
            const int shade = groove ? 2 : (lit ? 0 : 1);
            image.at(x, y) = SPixelImage::argb(255, k[0] - shade * 40, k[1] - shade * 28, k[2] - shade * 20);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoSwingProps::getFiles()
{
    return {{"Actors/rope2.tga", buildRope2Texture()}};
}

std::vector<CDemoBundle::SEntry> CDemoSwingProps::getSounds(int rate)
{
    const std::string objects = "Sound/sfx/objects/";
    const std::string hero = "Sound/sfx/main_character/interaction/";
    return {
        {objects + "sfx_ceiling_light_swing_big.wav", wav(creak(260.0, 0.7, rate, 346), rate)},
        {objects + "sfx_ceiling_light_swing_medium.wav", wav(creak(340.0, 0.5, rate, 347), rate)},
        {objects + "sfx_ceiling_light_swing_small.wav", wav(creak(440.0, 0.35, rate, 348), rate)},
        {hero + "sfx_garvo_grab_liana.wav", wav(CSoundGenerator::burst(2500.0, 0.12, rate, 422, 0.5, 9.0), rate)},
        {hero + "sfx_garvo_hand_release_liana.wav",
         wav(CSoundGenerator::burst(1800.0, 0.1, rate, 423, 0.4, 10.0), rate)},
        {hero + "sfx_garvo_hang_1.wav", wav(CSoundGenerator::sweep(220.0, 180.0, 0.3, rate, 0.3), rate)},
        {hero + "sfx_garvo_hang_2.wav", wav(CSoundGenerator::sweep(200.0, 240.0, 0.3, rate, 0.3), rate)},
        {hero + "sfx_garvo_swing_1.wav", wav(CSoundGenerator::burst(700.0, 0.4, rate, 427, 0.35, 3.0), rate)},
        {hero + "sfx_garvo_swing_2.wav", wav(CSoundGenerator::burst(500.0, 0.45, rate, 428, 0.35, 3.0), rate)},
        {objects + "sfx_mechanism_fire_hole.wav", wav(CSoundGenerator::burst(350.0, 1.2, rate, 431, 0.6, 2.5), rate)},
    };
}

} // namespace content
