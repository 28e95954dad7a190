// The goose turret's and the small projectiles' models of the demo bundle: the goose statue with its body and muzzle
// nodes and its pecking clips, the molten lava ball, the apple, the whirlwind funnel and the witch light, each
// textured and lit in key colours of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoProjectilesGoose
{
public:
    //! The goose's clips (ms): 0 a slow sway of the neck, 1 a peck (rearing back, thrusting forward).
    static constexpr int GOOSE_IDLE_MS = 1000;
    static constexpr int GOOSE_PECK_MS = 600;
    //! Where the goose's body centre ("Dummy01") and beak tip ("Dummy02", at rest) lie in the statue's space: the
    //! statue looks along -x from a pedestal whose foot is at the origin.
    static constexpr float GOOSE_BODY_AT[3] = {20.0f, 300.0f, 0.0f};
    static constexpr float GOOSE_NECK_AT[3] = {-110.0f, 360.0f, 0.0f};
    static constexpr float GOOSE_BEAK_IN_NECK[3] = {-165.0f, 248.0f, 0.0f};
    //! The whirlwind funnel's height and top radius (the game scales it by 2.5) and its spin (ms a turn).
    static constexpr float WIND_HEIGHT = 400.0f;
    static constexpr float WIND_TOP_RADIUS = 100.0f;
    static constexpr int WIND_SPIN_MS = 600;
    //! The witch light's core: its height over the light's place and its radius; its halo's flicker (ms).
    static constexpr float LIGHT_CORE_Y = 40.0f;
    static constexpr float LIGHT_CORE_RADIUS = 28.0f;
    static constexpr int LIGHT_CLIP_MS = 500;

    static std::vector<uint8_t> buildGoose();
    static std::vector<uint8_t> buildWind();
    static std::vector<uint8_t> buildWitchLight();

    //! A 32 x 32 texture of four horizontal bands of 8 rows, each in its colour with a speckle of its own.
    static std::vector<uint8_t> bandTexture(const std::array<std::array<uint8_t, 3>, 4>& bands, int speckle);

    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
