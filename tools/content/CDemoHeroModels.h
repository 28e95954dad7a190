// The hero's small models and textures: the blob shadow, the dizzy stars, the key effect and the rope's texture.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoHeroModels
{
public:
    //! A flat disc of radius 100 on y = 0 facing up, textured by "shadow.tga" (dark at the centre, clear at the rim).
    static std::vector<uint8_t> buildShadow();
    //! Five star plates on a ring of radius 200, 300 above the origin, textured by "dizzy.tga".
    static std::vector<uint8_t> buildDizzy();
    //! A diamond 200 high and 120 wide about the origin, textured by "key_eff.tga".
    static std::vector<uint8_t> buildKeyEffect();
    //! The flying hero's broom: a handle 270 long in the y-z plane, rising towards +z, and a bristle bundle fanning
    //! out behind it towards -z, in the broom node's units (the hero scales it by 5 under his 0.2), textured by
    //! "saoba.tga".
    static std::vector<uint8_t> buildBroom();
    //! The boost's wind: a cone of streaks 200 across opening along -z, blended (the hero makes it additive),
    //! its first clip turning it about its axis once a second; textured by "wind2.tga".
    static std::vector<uint8_t> buildWind();
    //! The rope's texture: 8 x 64, braided strands along v.
    static std::vector<uint8_t> buildRopeTexture();
    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
