#include "tools/content/CDemoChains.h"

#include "tools/content/CStageTextures.h"
#include "tools/content/CTgaWriter.h"

#include <cmath>

namespace content
{

SPixelImage CDemoChains::links(uint32_t light, uint32_t shade)
{
    const double pi = 3.14159265358979;
    SPixelImage image(WIDTH, HEIGHT, GAP);
    for (uint32_t y = 0; y < HEIGHT; ++y)
        for (uint32_t x = 0; x < WIDTH; ++x)
        {
            // -1..1 across, rows from the centre of each link (wrapping, so the links close over the seam).
            const double across = (x + 0.5) / WIDTH * 2.0 - 1.0;
            const double ring = y + 0.5 - 16.0;
            double bar = y + 0.5 - 48.0;
            if (bar < -32.0)
                bar += HEIGHT;
            // Face on: between an outer and an inner ellipse; brightest halfway through the band.
            const double outer = std::hypot(across / 0.9, ring / 15.5);
            const double inner = std::hypot(across / 0.42, ring / 8.5);
            double brightness = -1.0;
            if (outer <= 1.0 && inner > 1.0)
            {
                const double band = (1.0 - outer) / ((1.0 - outer) + (inner - 1.0));
                brightness = std::sin(pi * (0.15 + 0.7 * band));
            }
            // Edge on: a bar with rounded ends, lit along its middle; it passes behind the face-on link.
            else if (std::hypot(across / 0.28, std::fabs(bar) > 17.0 ? (std::fabs(bar) - 17.0) / 2.5 : 0.0) <= 1.0)
                brightness = 0.85 * std::cos(0.5 * pi * across / 0.28);
            if (brightness >= 0.0)
                image.at(x, y) = CStageTextures::mix(shade, light, static_cast<float>(brightness));
        }
    return image;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoChains::getFiles()
{
    // Dark iron with a warm sheen: the witch's chains.
    std::vector<uint8_t> mine;
    CTgaWriter::write(links(0xFFD8CCBEu, 0xFF5A5048u), STgaOptions(), mine);
    return {{"Actors/chains_mine.tga", mine}};
}

} // namespace content
