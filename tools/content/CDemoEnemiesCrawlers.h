// The bat, the wall lizard and the spider of the demo bundle, with the spider's venom spit, its burst and its silk:
// models of boxes in key colours of their own (glowing eyes; the venom and the burst glowing green), the clips the
// game plays as real motion, the silk thread's texture and the three creatures' sounds.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesCrawlers
{
public:
    //! Key colours: the dusky violet bat, the green lizard, the black-brown spider, the venom green.
    static constexpr std::array<uint8_t, 3> BAT_KEY = {{120, 80, 150}};
    static constexpr std::array<uint8_t, 3> LIZARD_KEY = {{90, 175, 60}};
    static constexpr std::array<uint8_t, 3> SPIDER_KEY = {{70, 45, 35}};
    static constexpr std::array<uint8_t, 3> VENOM_KEY = {{140, 240, 60}};
    //! Clip lengths (ms). Bat: fly, chase, fall, stunned. Lizard: pause, crawl, fall. Spider: idle, spit. The venom's
    //! wobble and the burst.
    static constexpr int BAT_CLIPS[4] = {600, 300, 900, 800};
    static constexpr int LIZARD_CLIPS[3] = {1200, 600, 700};
    static constexpr int SPIDER_CLIPS[2] = {1600, 700};
    static constexpr int VENOM_CLIP = 400;
    static constexpr int BURST_CLIP = 500;
    //! The silk texture: pale strands across its width, the same down its length.
    static constexpr int SILK_WIDTH = 16;
    static constexpr int SILK_HEIGHT = 8;

    //! The bat's body hangs about its place, its wings from the shoulders; it faces -z.
    static std::vector<uint8_t> buildBat();
    //! The lizard lies on its belly in the x-y plane, back towards +z and head towards +y (the surface turns it).
    static std::vector<uint8_t> buildLizard();
    //! The spider hangs about its place, eight legs round it, facing -z.
    static std::vector<uint8_t> buildSpider();
    //! The venom drop flies along +y.
    static std::vector<uint8_t> buildVenom();
    //! The spider's burst: a flat green star that swells and shrinks to nothing.
    static std::vector<uint8_t> buildBurst();
    //! 16 x 8: a key colour speckled darker and lighter, for a creature's skin.
    static std::vector<uint8_t> skinTexture(const std::array<uint8_t, 3>& key, uint32_t seed);
    static std::vector<uint8_t> buildSilkTexture();
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The bat's flutter (378), the lizard's hiss (380) and the spider's spit (397).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
