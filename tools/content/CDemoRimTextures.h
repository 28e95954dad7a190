// The game's 32 rim textures ("sfx/rim0.tga" .. "sfx/rim31.tga"), loaded at every start: the reflection maps that
// shiny models take as their second layer on the devices that reflect. Each is a round light rim fading into a dark
// middle, its tint turning a little from one to the next.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoRimTextures
{
public:
    static constexpr int COUNT = 32;
    static constexpr uint32_t SIZE = 32;

    //! The textures as (name in "sfx.bar", TGA bytes).
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
