// Fuzzes the "BTEX" reader: the input is what follows the magic and kind (the PVR header and the levels). Every
// level the reader accepts must lie inside the data and hold every byte GL would read for it; PVRTC levels are
// decoded in software as on a GL without PVRTC.
#include "engine/video/PVRTCDecoder.h"
#include "engine/video/SBtexLayout.h"

#include <cstdint>
#include <cstring>
#include <vector>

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
