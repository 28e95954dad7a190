// Fuzzes the "BTEX" reader: the input is what follows the magic and kind (the PVR header and the levels). Every
// level the reader accepts must lie inside the data and hold every byte GL would read for it; PVRTC levels are
// decoded in software as on a GL without PVRTC.
//
// fuzz/seeds/btex/ holds what the content builder's writer makes for every pixel type, written by running the target
// once with GARVO_FUZZ_WRITE_SEEDS=<folder> set.
#include "engine/video/PVRTCDecoder.h"
#include "engine/video/SBtexLayout.h"
#include "tools/content/CBtexWriter.h"
#include "tools/content/FileBytes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Named after the target: the seed runner compiles the targets together in batches.
namespace fuzz_btex
{

//! Colour and alpha change from pixel to pixel, so that no level packs to a run of one value.
content::SPixelImage picture(uint32_t width, uint32_t height)
{
    content::SPixelImage image(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.at(x, y) = content::SPixelImage::argb(255 - (x + y) * 255 / (width + height), x * 255 / width,
                                                        y * 255 / height, ((x ^ y) * 97) & 0xFF);
    return image;
}

void writeSeeds(const std::string& folder)
{
    using namespace content;
    struct SSeed
    {
        const char* Name;
        uint32_t Width;
        uint32_t Height;
        SBtexOptions Options;
    };
    // Every pixel type, small; some with mip-map levels, odd or unequal sides where the type allows them.
    const SSeed seeds[] = {
        {"argb1555-4x4", 4, 4, {EBPT_ARGB_1555, 0, true}},
        {"rgba4444-4x4-one-level-more", 4, 4, {EBPT_RGBA_4444, 1, true}},
        {"rgba5551-2x6", 2, 6, {EBPT_RGBA_5551, 0, true}},
        {"rgba8888-8x8-every-level", 8, 8, {EBPT_RGBA_8888, 3, true}},
        {"rgb565-8x4", 8, 4, {EBPT_RGB_565, 0, true}},
        {"rgb888-3x5-one-level-more", 3, 5, {EBPT_RGB_888, 1, true}},
        {"i8-8x8", 8, 8, {EBPT_I_8, 0, true}},
        {"ai88-4x4", 4, 4, {EBPT_AI_88, 0, true}},
        {"pvrtc2-16x8-opaque", 16, 8, {EBPT_PVRTC_2, 0, false}},
        {"pvrtc4-8x8-alpha-every-level", 8, 8, {EBPT_PVRTC_4, 3, true}},
    };
    for (const SSeed& seed : seeds)
    {
        std::vector<uint8_t> file;
        std::string error;
        // The target reads what follows the magic and kind.
        if (!CBtexWriter::write(picture(seed.Width, seed.Height), seed.Options, file, &error) ||
            !writeBytesToFile(std::vector<uint8_t>(file.begin() + 8, file.end()), folder + "/" + seed.Name + ".bin",
                              &error))
        {
            std::fprintf(stderr, "btex seed %s: %s\n", seed.Name, error.c_str());
            std::abort();
        }
    }
}

} // namespace fuzz_btex

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("GARVO_FUZZ_WRITE_SEEDS"))
        fuzz_btex::writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::vector<uint8_t> bytes(data, data + size);
    bytes.shrink_to_fit();
    irr::video::SBtexLayout layout;
    if (!layout.parse(bytes.empty() ? nullptr : bytes.data(), bytes.size()))
        return 0;
    const irr::video::SBtexPixelType& type = *layout.PixelType;
    for (const irr::video::SBtexLevel& level : layout.Levels)
    {
        if (level.Offset + level.Size > bytes.size() || level.Size == 0)
            __builtin_trap();
        volatile uint8_t sink = bytes[level.Offset] ^ bytes[level.Offset + level.Size - 1];
        (void)sink;
        if (!type.Compressed)
        {
            // GL reads width * height pixels of BitsPerPixel with an unpack alignment of 1.
            if (static_cast<uint64_t>(level.Width) * level.Height * type.BitsPerPixel / 8 > level.Size)
                __builtin_trap();
            continue;
        }
        if (static_cast<uint64_t>(level.Width) * level.Height > (1u << 22))
            continue;
        std::vector<uint8_t> rgba(static_cast<size_t>(level.Width) * level.Height * 4);
        irr::video::decodePVRTC(bytes.data() + level.Offset, level.Size, level.Width, level.Height, type.Type == 0x18,
                                layout.Alpha, rgba.data());
    }
    return 0;
}
