// Fuzzes the movie path: bytes as a movie through the Ogg demultiplexer, the Theora and Vorbis decoders and the
// picture's conversion, each new picture copied into a texture of the null driver; 200 frames at most.
#include "engine/video/CNullDriver.h"
#include "engine/video/ITexture.h"
#include "platform/movie/COggMovieDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static irr::video::IVideoDriver* driver =
        irr::video::createNullDriver(nullptr, irr::core::dimension2d<irr::s32>(1024, 768));
    std::string error;
    std::unique_ptr<platform::COggMovieDecoder> movie =
        platform::COggMovieDecoder::open(std::vector<uint8_t>(data, data + size), error);
    if (!movie)
        return 0;
    float level = 0;
    movie->setSoundSink([&level](const float* const* planes, int channels, int frames) {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                level += planes[c][i] * planes[c][i];
    });
    const int width = movie->width(), height = movie->height();
    irr::video::ITexture* texture =
        driver->addTexture(irr::core::dimension2d<irr::s32>(width, height), "movie", irr::video::ECF_A8R8G8B8);
    for (int frame = 0; frame < 200; ++frame)
    {
        const double t = frame * movie->frameDuration();
        if (movie->finished(t))
            break;
        if (!movie->advanceTo(t) || !texture)
            continue;
        const std::vector<uint8_t>& rgb = movie->rgb();
        auto* pixels = static_cast<uint8_t*>(texture->lock());
        if (!pixels)
            continue;
        const irr::u32 pitch = texture->getPitch();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                const uint32_t argb = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                std::memcpy(pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4, &argb, 4);
            }
        texture->unlock();
    }
    if (texture)
        driver->removeTexture(texture);
    return level < 0 ? 1 : 0;
}
