// The arc-flying projectiles' models of the demo bundle: the burning fire brand, the witches' apple and its poison
// burst, the glowing lava stone and the fireball, made of rounded and boxy parts over one painted texture each, with
// the clips the game plays.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoProjectilesParabola
{
public:
    //! Clip lengths (ms): the brand tumbles and its flame flickers (looped), the burst spreads once, the stone rolls
    //! (looped), the fireball flares (looped on the thrown one, once on the line's markers).
    static constexpr int BRAND_CLIP_MS = 600;
    static constexpr int BURST_CLIP_MS = 700;
    static constexpr int STONE_CLIP_MS = 1200;
    static constexpr int FIRE_BALL_CLIP_MS = 500;
    //! Sizes in the models' own units: the stone's radius (the game's box at size 1 is 40 about its centre), the
    //! apple's (the game scales it by 10) and the fireball's core.
    static constexpr float STONE_RADIUS = 38.0f;
    static constexpr float APPLE_RADIUS = 4.0f;
    static constexpr float FIRE_BALL_RADIUS = 30.0f;

    //! A stick of charred wood, its head a ball of flame ("flame") that flickers while the brand ("brand") tumbles
    //! end over end.
    static std::vector<uint8_t> buildFireBrand();
    //! A red apple with a stem and a leaf; no clip.
    static std::vector<uint8_t> buildApple();
    //! A violet splash of petals and drops ("burst") spreading from the ground and fading flat.
    static std::vector<uint8_t> buildAppleBurst();
    //! A knobbly ball of dark rock veined with glowing cracks ("stone"), rolling.
    static std::vector<uint8_t> buildLavaStone();
    //! A bright core in six flame tongues ("flames") that flare and settle.
    static std::vector<uint8_t> buildFireBall();
    //! The textures: four bands of paint, each part's texture coordinates inside its band.
    static std::vector<uint8_t> buildTexture(const std::string& name);
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
