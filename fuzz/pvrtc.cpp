// Fuzzes the software PVRTC decoder: the first two bytes choose the level's sides (1 to 256) and the third the bit
// rate and alpha; the rest is the block data, copied to an exact-size buffer so that any read past it is caught.
#include "engine/video/PVRTCDecoder.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint32_t width = static_cast<uint32_t>(data[0]) + 1;
    const uint32_t height = static_cast<uint32_t>(data[1]) + 1;
    const bool two = data[2] & 1;
    const bool alpha = data[2] & 2;
    std::vector<uint8_t> blocks(data + 3, data + size);
    blocks.shrink_to_fit();
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    const bool decoded = irr::video::decodePVRTC(blocks.empty() ? nullptr : blocks.data(), blocks.size(), width, height,
                                                 two, alpha, rgba.data());
    // A level the data holds must decode; one it does not must be refused.
    size_t needed = 0;
    {
        const uint32_t bw = two ? 8 : 4;
        uint32_t bx = 1, by = 1;
        while (bx * bw < width)
            bx <<= 1;
        while (by * 4 < height)
            by <<= 1;
        needed = static_cast<size_t>(bx < 2 ? 2 : bx) * (by < 2 ? 2 : by) * 8;
    }
    if (decoded != (blocks.size() >= needed))
        __builtin_trap();
    return 0;
}
