// The archery game's content: the bow with its string ends and its draw clips, the target with its painted rings,
// the arrow with its head, their textures, and the game's music.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoArchery
{
public:
    //! The bow's clips: clip i holds the limbs bent by BOW_REST + i * BOW_STEP radians (a slight tremble about it).
    static constexpr int BOW_CLIPS = 11;
    static constexpr int BOW_CLIP_MS = 400;
    static constexpr float BOW_REST = 0.63f;
    static constexpr float BOW_STEP = 0.05f;
    //! Limb base height over the grip's middle and the limbs' lengths, in model units (the game draws the bow at
    //! scale 2). The upper limb is the longer, as on a longbow held low: the string leans a little, so both of its
    //! crossed strips show from behind.
    static constexpr float LIMB_BASE = 15.0f;
    static constexpr float LIMB_UP = 90.0f;
    static constexpr float LIMB_DOWN = 80.0f;
    //! The target's ring radii in model units: gold, red, blue (the game scores 60, 140 and 200 at scale 2).
    static constexpr float RING_RADIUS[3] = {30.0f, 70.0f, 100.0f};
    //! The arrow's length from its nock (the model's origin) to its tip along -z, in model units.
    static constexpr float ARROW_LENGTH = 200.0f;

    //! The string end "Dummy01" (upper, sign 1) or "Dummy02" (lower, -1) at a bend angle, in the bow's space.
    static std::array<float, 3> stringEnd(int sign, float bend);

    static std::vector<uint8_t> buildBow();
    static std::vector<uint8_t> buildTarget();
    static std::vector<uint8_t> buildArrow();
    static std::vector<uint8_t> buildBowTexture();
    static std::vector<uint8_t> buildTargetTexture();
    static std::vector<uint8_t> buildArrowTexture();
    //! The target's painting at (u, v) of its face, 0..1 each; the colours of the rings, outside them the board.
    static uint32_t targetColour(float u, float v);

    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The game's music (sound 298) at rate.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
