// The rim textures: reflection maps drawn as a light rim round a dark middle.
#include "tools/content/CDemoRimTextures.h"

#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoRimTextures::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (int i = 0; i < COUNT; ++i)
    {
        // From a cool white to a warm one over the set.
        const double warm = static_cast<double>(i) / (COUNT - 1);
        SPixelImage image(SIZE, SIZE);
        for (uint32_t y = 0; y < SIZE; ++y)
            for (uint32_t x = 0; x < SIZE; ++x)
            {
                const double r = std::hypot(x + 0.5 - SIZE / 2.0, y + 0.5 - SIZE / 2.0) / (SIZE / 2.0);
                const double light = 0.25 + 0.75 * std::pow(std::min(r, 1.0), 3.0);
                auto channel = [light](double c) { return static_cast<uint32_t>(std::lround(255.0 * c * light)); };
                image.at(x, y) =
                    SPixelImage::argb(255, channel(0.85 + 0.15 * warm), channel(0.9), channel(1.0 - 0.2 * warm));
            }
        std::vector<uint8_t> tga;
        CTgaWriter::write(image, STgaOptions(), tga);
        files.push_back({"sfx/rim" + std::to_string(i) + ".tga", std::move(tga)});
    }
    return files;
}

} // namespace content
