// The witches of the later stages for data2.bar: the attacking witch (a violet witch on her broom who casts lightning,
// on the enemies' skeleton with their poses: fly, cast, hurt and three falls) and the glow that rings her while she
// patrols (motes circling her at two heights, swelling and easing). The standing witch flies the broom witch's model.
#pragma once

#include "tools/content/CDemoEnemyModels.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesWitches
{
public:
    static constexpr const char* GLOW_FILE = "Actors/eff_light3.bdae";
    //! The glow's key colour, the radius of its ring and the length of its looping clip (ms).
    static constexpr std::array<uint8_t, 3> GLOW_KEY = {{200, 160, 255}};
    static constexpr float GLOW_RADIUS = 260.0f;
    static constexpr int GLOW_CLIP = 1200;

    //! The attacking witch: six clips (fly, cast, hurt, three falls).
    static const CDemoEnemyModels::SKind& attackWitch();
    //! The glow: a ring of motes at hip height turning once a clip, a smaller one over her head turning the other way.
    static std::vector<uint8_t> buildGlow();
    //! The models and their textures.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
