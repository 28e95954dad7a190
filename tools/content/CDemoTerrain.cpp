#include "tools/content/CDemoTerrain.h"

#include "tools/content/CPngEncoder.h"
#include "tools/content/SPixelImage.h"

#include <cmath>

namespace content
{

constexpr uint32_t CDemoTerrain::GROUND_ARGB[2];

namespace
{

struct SHill
{
    float X;
    float Y;
    float Radius;
    float Height;
};

// Centres in pixels; heights in grey levels above the plain.
const SHill HILLS[] = {{16.0f, 18.0f, 10.0f, 150.0f}, {46.0f, 22.0f, 8.0f, 110.0f}, {34.0f, 48.0f, 12.0f, 190.0f}};
constexpr float PLAIN = 20.0f;

} // namespace

uint8_t CDemoTerrain::heightAt(uint32_t x, uint32_t y)
{
    float height = PLAIN;
    for (const SHill& hill : HILLS)
    {
        const float dx = static_cast<float>(x) - hill.X, dy = static_cast<float>(y) - hill.Y;
        const float d2 = (dx * dx + dy * dy) / (hill.Radius * hill.Radius);
        height += hill.Height * std::exp(-d2);
    }
    return static_cast<uint8_t>(height > 255.0f ? 255.0f : height);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoTerrain::getFiles()
{
    SPixelImage heights(HEIGHTMAP_SIZE, HEIGHTMAP_SIZE);
    for (uint32_t y = 0; y < HEIGHTMAP_SIZE; ++y)
        for (uint32_t x = 0; x < HEIGHTMAP_SIZE; ++x)
        {
            const uint32_t grey = heightAt(x, y);
            heights.at(x, y) = SPixelImage::argb(255, grey, grey, grey);
        }

    // Diagonal stripes, so that stretching and tiling of the texture can be seen.
    SPixelImage ground(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            ground.at(x, y) = GROUND_ARGB[((x + y) / 4) % 4 == 0 ? 1 : 0];

    std::vector<uint8_t> heightPng, groundPng;
    CPngEncoder::encode(heights, heightPng);
    CPngEncoder::encode(ground, groundPng);
    const std::string folder = "Samples/Terrain/";
    return {{folder + "heightmap.png", heightPng}, {folder + "ground.png", groundPng}};
}

} // namespace content
