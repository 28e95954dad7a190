// The terrain samples ("Samples/Terrain/"): a height map of a few round hills on a plain and a ground texture, for
// the engine's terrain node and the water and light nodes that stand on it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoTerrain
{
public:
    //! Pixels along each side of the height map: four patches of 17 vertices a side.
    static constexpr uint32_t HEIGHTMAP_SIZE = 65;
    //! The grey value (0..255) of height-map pixel (x, y), rows from the top.
    static uint8_t heightAt(uint32_t x, uint32_t y);
    //! The ground texture's two colours (0xAARRGGBB): grass and a darker stripe.
    static constexpr uint32_t GROUND_ARGB[2] = {0xFF4C9A2Au, 0xFF2E6B1Cu};

    //! Archive names and bytes for data.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
