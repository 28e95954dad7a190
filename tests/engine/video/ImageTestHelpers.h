// Shared helpers of the image tests: loading from bytes, a write file in memory, and expected colours of pictures
// made with the content writers.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/io/IWriteFile.h"
#include "engine/video/IImage.h"
#include "engine/video/IImageLoader.h"
#include "tools/content/SPixelImage.h"

#include <cstring>
#include <string>
#include <vector>

namespace imagetest
{

using namespace irr;

//! A read file over an exact-size copy of bytes, so that any read past them is caught.
inline io::IReadFile* memoryFile(const std::vector<u8>& bytes, const c8* name)
{
    u8* copy = new (EMH_DEFAULT) u8[bytes.empty() ? 1 : bytes.size()];
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    return io::createMemoryReadFile(copy, static_cast<s32>(bytes.size()), name, true);
}

//! Loads through loader; the caller drops the image.
inline video::IImage* load(const video::IImageLoader& loader, const std::vector<u8>& bytes, const c8* name = "picture")
{
    io::IReadFile* file = memoryFile(bytes, name);
    video::IImage* image = loader.loadImage(file);
    file->drop();
    return image;
}

//! Keeps what is written; can be told to refuse writing after a number of bytes.
class CMemoryWriteFile : public io::IWriteFile
{
public:
    explicit CMemoryWriteFile(size_t failAfter = static_cast<size_t>(-1)) : m_failAfter(failAfter) {}

    s32 write(const void* buffer, u32 size) override
    {
        size_t count = size;
        if (m_position + count > m_failAfter)
            count = m_failAfter > m_position ? m_failAfter - m_position : 0;
        if (Bytes.size() < m_position + count)
            Bytes.resize(m_position + count);
        if (count)
            std::memcpy(Bytes.data() + m_position, buffer, count);
        m_position += count;
        return static_cast<s32>(count);
    }
    bool seek(s32 position, bool relative) override
    {
        const s64 target = relative ? static_cast<s64>(m_position) + position : position;
        if (target < 0)
            return false;
        m_position = static_cast<size_t>(target);
        return true;
    }
    s32 getPos() const override { return static_cast<s32>(m_position); }
    const c8* getFileName() const override { return "memory.png"; }

    std::vector<u8> Bytes;

private:
    size_t m_failAfter;
    size_t m_position = 0;
};

//! An 8-bit channel after a trip through 5 (or 6) bits: the top bits, repeated downwards.
inline u32 through5(u32 v)
{
    return ((v >> 3) << 3) | (v >> 5);
}
inline u32 through6(u32 v)
{
    return ((v >> 2) << 2) | (v >> 6);
}

inline video::SColor colorOf(u32 argb)
{
    return video::SColor::fromA8R8G8B8(argb);
}

//! A picture whose pixels repeat in runs of three and whose corners differ, drawn from count colours with varied
//! alpha; different rows start at different colours so a flipped picture does not match.
inline content::SPixelImage makePicture(u32 width, u32 height, u32 count)
{
    static const u32 palette[] = {
        0xFF000000u, 0xFFFFFFFFu, 0x80FF0000u, 0x4000FF00u, 0xC00000FFu, 0x00123456u, 0xFF7F7F7Fu, 0xFFABCDEFu,
        0x7FFEDCBAu, 0xFF102030u, 0xE0405060u, 0xFF708090u, 0x10A0B0C0u, 0xFFD0E0F0u, 0x90F0E0D0u, 0xFF0F1E2Du,
    };
    content::SPixelImage picture(width, height);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
        {
            const u32 index = (x / 3 + y * 5) % count;
            // Beyond the fixed colours, generated ones, still distinct.
            picture.at(x, y) =
                index < 16 ? palette[index] : content::SPixelImage::argb(255 - index, index, 255 - index, index * 7);
        }
    return picture;
}

} // namespace imagetest
