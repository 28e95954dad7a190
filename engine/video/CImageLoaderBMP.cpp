// Windows bitmap reader. The whole file is read first; every size, offset, count and run is checked against the
// bytes that are really there, so a damaged file gives a log line and no image.
#include "engine/video/CImageLoaderBMP.h"

#include "engine/os/Byteswap.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CColorConverter.h"
#include "engine/video/CImage.h"
#include "engine/video/ImageLoaders.h"

#include <algorithm>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

// Fourteen bytes of file header come first, then a second header whose first four bytes give its
// own size. readHeaders picks the field layout by that size: exactly 12 for the short form, 40 to
// 124 for the long ones.
constexpr u32 FILE_HEADER_SIZE = 14;
constexpr u32 CORE_HEADER_SIZE = 12;
constexpr u32 INFO_HEADER_SIZE = 40;
constexpr u32 LARGEST_HEADER_SIZE = 124;

// Compression methods.
constexpr u32 BI_RGB = 0;
constexpr u32 BI_RLE8 = 1;
constexpr u32 BI_RLE4 = 2;
constexpr u32 BI_BITFIELDS = 3;
constexpr u32 BI_ALPHABITFIELDS = 6;


// Filled once by readHeaders and only read afterwards. Offsets count from the start of the file.
struct SBmpInfo
{
    // The sides are s64 because a stored height of -2147483648 has no positive counterpart in 32
    // bits.
    s64 Width = 0;
    s64 Height = 0; //!< always positive; TopDown says the row order
    bool TopDown = false;
    u32 BitCount = 0;
    u32 Compression = BI_RGB;
    u32 ColorsUsed = 0;
    // The first byte after the header and after any channel masks that follow a 40-byte header.
    u32 PaletteOffset = 0;
    // 4 with the long headers, 3 with the short one. The colour is in the first three bytes either
    // way.
    u32 PaletteEntryBytes = 4;
    u32 DataOffset = 0;
    // Stays all zero for palette and 24-bit images, which never look at it. A zero alpha mask
    // makes the pixels opaque.
    u32 Masks[4] = {0, 0, 0, 0}; //!< red, green, blue, alpha
};

//! One channel mask taken apart: where it starts and how many bits it has.
struct SMaskChannel
{
    u32 Mask = 0;
    u32 Shift = 0;
    u32 Bits = 0;

    //! False for a mask whose bits are not contiguous.
    bool set(u32 mask)
    {
        Mask = mask;
        Shift = 0;
        Bits = 0;
        if (!mask)
            return true;
        // Ends because a zero mask has already returned. 0x07E0 gives Shift 5 here and Bits 6 in
        // the next loop.
        while (!(mask & 1u))
        {
            mask >>= 1;
            ++Shift;
        }
        while (mask & 1u)
        {
            mask >>= 1;
            ++Bits;
        }
        // Bits left over after the first group of ones mean a gap: 0x0F0F stops with Bits 4 and
        // 0xF0 remaining, so it is refused.
        return mask == 0;
    }

    // Gives absent when the file has no such channel, which lets the caller choose opaque for
    // alpha and zero for a colour. With mask 0x03E0 a pixel of 0x0200 yields 16, handed to widen
    // as a 5-bit value.
    u32 read(u32 pixel, u32 absent) const
    {
        if (!Mask)
            return absent;
        return CColorConverter::widen((pixel & Mask) >> Shift, Bits);
    }
};

// Borrows the file bytes and the file, so both must outlive it; the image it returns has pixel
// memory of its own. readHeaders has to succeed before any other step, since they all work from
// m_info.
class CBmpDecoder
{
public:
    CBmpDecoder(const u8* data, u32 size, io::IReadFile* file) : m_data(data), m_size(size), m_file(file) {}

    // Depths 1, 4 and 8 go through a palette; 16, 24 and 32 carry their colours directly.
    // Run-length data never reaches decodeDirect, because readHeaders ties it to 4 and 8 bits.
    IImage* decode()
    {
        if (!readHeaders())
            return nullptr;
        if (m_info.BitCount <= 8)
            return decodePalette();
        return decodeDirect();
    }

private:
    // Returns false so that bool methods can end with it in one statement; methods that return a
    // pointer call it and then return null themselves.
    bool fail(const c8* message) const
    {
        os::Printer::log(message, m_file->getFileName(), ELL_ERROR);
        return false;
    }

    bool readHeaders()
    {
        // The extra 4 bytes cover the header size field read below. It also means m_size is at
        // least 18, so the subtraction in the later length check cannot wrap.
        if (m_size < FILE_HEADER_SIZE + 4 || m_data[0] != 'B' || m_data[1] != 'M')
            return fail("BMP: not a bitmap file");
        // The file size field is often wrong in files in the wild and is not needed: the real size counts.
        m_info.DataOffset = os::Byteswap::readLittle32(m_data + 10);
        const u32 headerSize = os::Byteswap::readLittle32(m_data + FILE_HEADER_SIZE);
        // At least 40 bytes for a long header guarantees that the fields read below, the last one
        // ending at offset 36, lie inside it.
        if (headerSize != CORE_HEADER_SIZE && (headerSize < INFO_HEADER_SIZE || headerSize > LARGEST_HEADER_SIZE))
            return fail("BMP: unsupported header size");
        if (m_size - FILE_HEADER_SIZE < headerSize)
            return fail("BMP: header runs past the end of the file");
        const u8* h = m_data + FILE_HEADER_SIZE;
        u32 afterHeader = FILE_HEADER_SIZE + headerSize;

        if (headerSize == CORE_HEADER_SIZE)
        {
            // The short header has unsigned 16-bit sides and no compression field, so TopDown
            // stays false and Compression stays BI_RGB.
            m_info.Width = os::Byteswap::readLittle16(h + 4);
            m_info.Height = os::Byteswap::readLittle16(h + 6);
            m_info.BitCount = os::Byteswap::readLittle16(h + 10);
            m_info.PaletteEntryBytes = 3;
            if (m_info.BitCount != 1 && m_info.BitCount != 4 && m_info.BitCount != 8 && m_info.BitCount != 24)
                return fail("BMP: unsupported bit depth");
        }
        else
        {
            m_info.Width = static_cast<s32>(os::Byteswap::readLittle32(h + 4));
            // The sign carries the row order: 0xFFFFFE20 is -480, which becomes a Height of 480
            // with TopDown set. Widening to s64 before negating keeps the lowest 32-bit value from
            // overflowing.
            const s64 height = static_cast<s32>(os::Byteswap::readLittle32(h + 8));
            m_info.TopDown = height < 0;
            m_info.Height = height < 0 ? -height : height;
            m_info.BitCount = os::Byteswap::readLittle16(h + 14);
            m_info.Compression = os::Byteswap::readLittle32(h + 16);
            m_info.ColorsUsed = os::Byteswap::readLittle32(h + 32);

            const u32 bits = m_info.BitCount;
            if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return fail("BMP: unsupported bit depth");
            // Method and depth must agree here, because decodeRle chooses between nibbles and
            // bytes by the method alone and decodeDirect reads masked pixels as 2 or 4 bytes.
            switch (m_info.Compression)
            {
            case BI_RGB:
                break;
            case BI_RLE8:
                if (bits != 8)
                    return fail("BMP: 8-bit run-length encoding needs 8 bits per pixel");
                break;
            case BI_RLE4:
                if (bits != 4)
                    return fail("BMP: 4-bit run-length encoding needs 4 bits per pixel");
                break;
            case BI_BITFIELDS:
            case BI_ALPHABITFIELDS:
                if (bits != 16 && bits != 32)
                    return fail("BMP: channel masks need 16 or 32 bits per pixel");
                break;
            default:
                return fail("BMP: unsupported compression");
            }
            if ((m_info.Compression == BI_RLE8 || m_info.Compression == BI_RLE4) && m_info.TopDown)
                return fail("BMP: run-length images cannot be top-down");

            if (m_info.Compression == BI_BITFIELDS || m_info.Compression == BI_ALPHABITFIELDS)
            {
                const u32 maskCount = m_info.Compression == BI_ALPHABITFIELDS ? 4u : 3u;
                // Offset 40 is right in both cases: longer headers contain the masks there, and
                // after a 40-byte header they come next in the file.
                const u8* masks = h + INFO_HEADER_SIZE;
                if (headerSize == INFO_HEADER_SIZE)
                {
                    // The masks follow a plain information header.
                    if (m_size - afterHeader < maskCount * 4)
                        return fail("BMP: channel masks run past the end of the file");
                    // Moves the end of the headers past the masks, so that PaletteOffset does not
                    // point into them.
                    afterHeader += maskCount * 4;
                }
                for (u32 i = 0; i < 4; ++i)
                {
                    // A longer header may end before the last mask. With 52 bytes the first three
                    // are present and alpha, which would need 56, is taken as 0.
                    const bool present =
                        headerSize == INFO_HEADER_SIZE ? i < maskCount : INFO_HEADER_SIZE + (i + 1) * 4 <= headerSize;
                    m_info.Masks[i] = present ? os::Byteswap::readLittle32(masks + i * 4) : 0;
                }
            }
            else if (bits == 16)
            {
                // The layout of 16-bit pixels without stated masks, five bits per channel.
                // decodeDirect recognises exactly these values and keeps such images at 16 bits.
                m_info.Masks[0] = 0x7C00u;
                m_info.Masks[1] = 0x03E0u;
                m_info.Masks[2] = 0x001Fu;
            }
            else if (bits == 32)
            {
                // The top byte belongs to no channel here: the alpha mask stays 0, so these images
                // come out opaque whatever that byte holds.
                m_info.Masks[0] = 0x00FF0000u;
                m_info.Masks[1] = 0x0000FF00u;
                m_info.Masks[2] = 0x000000FFu;
            }
        }
        m_info.PaletteOffset = afterHeader;
        // Later code narrows both sides to u32 and multiplies them, so it relies on this check
        // having accepted them.
        return checkLoadedImageSize("BMP", m_info.Width, m_info.Height, 4, m_file->getFileName());
    }

    //! Row length in the file, rows padded to four bytes.
    u64 stride() const { return ((static_cast<u64>(m_info.Width) * m_info.BitCount + 31u) / 32u) * 4u; }

    //! The image row that file row i (counted from the start of the data) fills.
    u32 imageRow(u32 fileRow) const
    {
        // In a bottom-up image of height 4, file row 0 fills image row 3 and file row 3 fills
        // image row 0. fileRow must be below Height, or the subtraction wraps.
        return m_info.TopDown ? fileRow : static_cast<u32>(m_info.Height) - 1u - fileRow;
    }

    //! The pixel data of uncompressed images, checked to hold every row.
    const u8* rawPixels()
    {
        // Must come before the size comparison, whose subtraction would otherwise wrap to a huge
        // remainder.
        if (m_info.DataOffset > m_size)
        {
            fail("BMP: pixel data offset beyond the end of the file");
            return nullptr;
        }
        // The product is formed in 64 bits so it cannot wrap. Three pixels of 24 bits are 9 bytes,
        // padded to a stride of 12, so ten rows need 120 bytes.
        if (stride() * static_cast<u64>(m_info.Height) > m_size - m_info.DataOffset)
        {
            fail("BMP: pixel data runs past the end of the file");
            return nullptr;
        }
        return m_data + m_info.DataOffset;
    }

    // Works in three steps: read the palette, bring the pixels to one index per byte (from raw
    // rows or through decodeRle), then look each index up while writing R8G8B8 rows in image
    // order.
    IImage* decodePalette()
    {
        const u32 largest = 1u << m_info.BitCount;
        u32 colors = m_info.ColorsUsed ? m_info.ColorsUsed : largest;
        // With BitCount at most 8 this limits colors to 256, the size of the palette array below.
        if (colors > largest)
        {
            fail("BMP: more colours than the bit depth can index");
            return nullptr;
        }
        // Without a stated count, writers often store fewer entries than the depth could index: the palette is
        // then what fits between the headers and the pixel data.
        if (!m_info.ColorsUsed && m_info.DataOffset >= m_info.PaletteOffset)
        {
            // For a short header the palette starts at 26; with pixel data at 74 there is room for
            // (74 - 26) / 3 = 16 colours, even though 8 bits could index 256.
            const u32 room = (m_info.DataOffset - m_info.PaletteOffset) / m_info.PaletteEntryBytes;
            if (room < colors)
                colors = room;
        }
        // Happens when the pixel data starts right at the palette offset, leaving room for no
        // entry. From here on index 0 always has a colour, which pixels skipped by run-length data
        // depend on.
        if (colors == 0)
        {
            fail("BMP: palette image without palette");
            return nullptr;
        }
        const u32 paletteBytes = colors * m_info.PaletteEntryBytes;
        if (m_info.PaletteOffset > m_size || m_size - m_info.PaletteOffset < paletteBytes)
        {
            fail("BMP: palette runs past the end of the file");
            return nullptr;
        }
        SColor palette[256];
        for (u32 i = 0; i < colors; ++i)
        {
            // Entries are stored blue, green, red. A fourth byte, where there is one, is ignored
            // and the colour made opaque.
            const u8* e = m_data + m_info.PaletteOffset + i * m_info.PaletteEntryBytes;
            palette[i] = SColor(255u, e[2], e[1], e[0]);
        }

        const u32 width = static_cast<u32>(m_info.Width);
        const u32 height = static_cast<u32>(m_info.Height);
        // One palette index per pixel, in file row order.
        SImageLoaderBuffer indices;
        // Both branches leave the same layout: width bytes per row without padding, still in file
        // row order.
        if (m_info.Compression == BI_RGB)
        {
            const u8* pixels = rawPixels();
            if (!pixels || !indices.allocate(width * height))
                return nullptr;
            const u32 rowBytes = static_cast<u32>(stride());
            for (u32 row = 0; row < height; ++row)
            {
                const u8* source = pixels + static_cast<size_t>(row) * rowBytes;
                u8* target = indices.Data + static_cast<size_t>(row) * width;
                for (u32 x = 0; x < width; ++x)
                {
                    // The leftmost pixel sits in the highest bits. At 4 bits the byte 0x3A gives 3
                    // and then 10; at 1 bit 0x80 sets only the first of its eight pixels.
                    if (m_info.BitCount == 8)
                        target[x] = source[x];
                    else if (m_info.BitCount == 4)
                        target[x] = static_cast<u8>((source[x / 2] >> ((x & 1u) ? 0 : 4)) & 0x0Fu);
                    else
                        target[x] = static_cast<u8>((source[x / 8] >> (7u - (x & 7u))) & 1u);
                }
            }
        }
        else if (!decodeRle(indices))
        {
            return nullptr;
        }

        CImage* image = new (EMH_DEFAULT)
            CImage(ECF_R8G8B8, core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)));
        u8* target = static_cast<u8*>(image->lock());
        // An image that could not get its memory has a null lock(); the object itself still exists
        // and has to be dropped.
        if (!target)
        {
            image->drop();
            return nullptr;
        }
        for (u32 row = 0; row < height; ++row)
        {
            const u8* source = indices.Data + static_cast<size_t>(row) * width;
            // The flip to image order happens only here, and the target row is found by pitch
            // rather than by width * 3.
            u8* out = target + static_cast<size_t>(imageRow(row)) * image->getPitch();
            for (u32 x = 0; x < width; ++x, out += 3)
            {
                // A palette may be shorter than the depth allows: with 4 colours in a 4-bit image,
                // index 7 would read an entry that was never filled from the file. One such pixel
                // discards the whole image.
                if (source[x] >= colors)
                {
                    image->unlock();
                    image->drop();
                    fail("BMP: colour index outside the palette");
                    return nullptr;
                }
                const SColor c = palette[source[x]];
                out[0] = static_cast<u8>(c.getRed());
                out[1] = static_cast<u8>(c.getGreen());
                out[2] = static_cast<u8>(c.getBlue());
            }
        }
        image->unlock();
        return image;
    }

    //! Expands 8- or 4-bit run-length data into one index per pixel, rows from the bottom of the picture up.
    //! Pixels that the data skips keep index 0. Common encoders let the last run of a row cover the row's padding
    //! (the pixels up to the row's 4-byte boundary): such a run is taken and its pixels past the width dropped.
    bool decodeRle(SImageLoaderBuffer& indices)
    {
        if (m_info.DataOffset > m_size)
            return fail("BMP: pixel data offset beyond the end of the file");
        const u32 width = static_cast<u32>(m_info.Width);
        const u32 height = static_cast<u32>(m_info.Height);
        if (!indices.allocate(width * height))
            return false;
        // Four bytes hold 8 pixels at 4 bits and 4 pixels at 8 bits, so the row limit below
        // differs: a width of 9 gives 16 and 12.
        const bool four = m_info.Compression == BI_RLE4;
        // The pixels a row holds up to its 4-byte boundary, padding included.
        const u32 rowPixels = four ? (((width + 7u) / 8u) * 8u) : ((width + 3u) & ~3u);
        const u8* data = m_data + m_info.DataOffset;
        const u32 size = m_size - m_info.DataOffset;
        // Between codes pos never exceeds size and x never exceeds rowPixels, so the subtractions
        // in the checks below cannot wrap. y counts file rows and may go past height; anything
        // that writes pixels checks it first.
        u32 pos = 0;
        u32 x = 0;
        u32 y = 0;
        for (;;)
        {
            // Each code takes at least these two bytes, so the loop ends on any input.
            if (size - pos < 2)
            {
                // Data that stops after the last row without an end mark is still complete.
                if (y >= height)
                    return true;
                return fail("BMP: run-length data ends early");
            }
            const u32 count = data[pos];
            const u32 value = data[pos + 1];
            pos += 2;
            if (count > 0)
            {
                // The limit is the padded row, not the width. At width 5 the limit is 8: from x =
                // 5 a run of 3 is accepted and one of 4 refused.
                if (y >= height || count > rowPixels - x)
                    return fail("BMP: run-length run past the end of a row");
                u8* out = indices.Data + static_cast<size_t>(y) * width + x;
                // Only pixels inside the width are stored, since the next byte in the buffer
                // already belongs to the next row. At width 5 a run of 5 from x = 3 stores 2, yet
                // x still moves on to 8.
                const u32 kept = x < width ? std::min(count, width - x) : 0u;
                // A 4-bit run alternates two colours, high nibble first: count 5 with value 0x3A
                // gives 3, 10, 3, 10, 3.
                for (u32 i = 0; i < kept; ++i)
                    out[i] = four ? static_cast<u8>((i & 1u) ? (value & 0x0Fu) : (value >> 4)) : static_cast<u8>(value);
                x += count;
                continue;
            }
            if (value == 0)
            {
                // Only this code and the offset code change the row; a run that fills its row
                // leaves y alone, so the next run needs a row end before it.
                x = 0;
                ++y;
            }
            else if (value == 1)
            {
                // Accepted at any point, even with rows still to come.
                return true;
            }
            else if (value == 2)
            {
                if (size - pos < 2)
                    return fail("BMP: run-length data ends early");
                // Moves right and onward in file rows by two unsigned bytes. Landing exactly on
                // width or height is allowed, because no pixel is written here and a later run at
                // y == height is refused.
                x += data[pos];
                y += data[pos + 1];
                pos += 2;
                if (x > width || y > height)
                    return fail("BMP: run-length offset moves past the image");
            }
            else
            {
                // An absolute run of value indices, its bytes padded to a 16-bit boundary.
                const u32 bytes = four ? (value + 1u) / 2u : value;
                // Five 4-bit pixels take 3 bytes and are padded to 4; three 8-bit pixels take 3
                // and are padded to 4 as well.
                const u32 padded = (bytes + 1u) & ~1u;
                if (y >= height || value > rowPixels - x)
                    return fail("BMP: run-length run past the end of a row");
                // Asks for the pixel bytes only. A missing padding byte at the very end of the
                // data is tolerated, and the last step of this branch copes with it.
                if (size - pos < bytes)
                    return fail("BMP: run-length data ends early");
                u8* out = indices.Data + static_cast<size_t>(y) * width + x;
                const u32 kept = x < width ? std::min(value, width - x) : 0u;
                for (u32 i = 0; i < kept; ++i)
                {
                    const u8 b = data[pos + (four ? i / 2 : i)];
                    out[i] = four ? static_cast<u8>((i & 1u) ? (b & 0x0Fu) : (b >> 4)) : b;
                }
                x += value;
                // Stops at the end of the data when the padding byte is absent; a pos beyond size
                // would make the next size - pos wrap.
                pos += padded <= size - pos ? padded : size - pos;
            }
        }
    }

    // Keeps 24-bit pixels and the two common 16-bit layouts at their own size and turns everything
    // else into A8R8G8B8 through the channel masks. The format chosen before the loop decides both
    // how many bytes are read and how many are written per pixel.
    IImage* decodeDirect()
    {
        const u8* pixels = rawPixels();
        if (!pixels)
            return nullptr;
        const u32 width = static_cast<u32>(m_info.Width);
        const u32 height = static_cast<u32>(m_info.Height);
        const u32 rowBytes = static_cast<u32>(stride());
        const core::dimension2d<s32> size(static_cast<s32>(width), static_cast<s32>(height));

        ECOLOR_FORMAT format = ECF_A8R8G8B8;
        SMaskChannel channels[4];
        if (m_info.BitCount == 24)
        {
            format = ECF_R8G8B8;
        }
        else
        {
            // All masks are taken apart before the image is created, so a refused mask leaves
            // nothing to release.
            for (u32 i = 0; i < 4; ++i)
                if (!channels[i].set(m_info.Masks[i]))
                {
                    fail("BMP: channel mask with gaps");
                    return nullptr;
                }
            const u32* m = m_info.Masks;
            // The alpha mask must be 0 as well. A 5-5-5 file with alpha mask 0x8000 falls through
            // to A8R8G8B8, where its alpha is read instead of being forced to opaque.
            if (m_info.BitCount == 16 && m[0] == 0x7C00u && m[1] == 0x03E0u && m[2] == 0x001Fu && m[3] == 0)
                format = ECF_A1R5G5B5;
            else if (m_info.BitCount == 16 && m[0] == 0xF800u && m[1] == 0x07E0u && m[2] == 0x001Fu && m[3] == 0)
                format = ECF_R5G6B5;
        }

        CImage* image = new (EMH_DEFAULT) CImage(format, size);
        u8* target = static_cast<u8*>(image->lock());
        if (!target)
        {
            image->drop();
            return nullptr;
        }
        for (u32 row = 0; row < height; ++row)
        {
            // Recomputed for each row, because s stops after the last pixel and the padding behind
            // it has to be skipped.
            const u8* s = pixels + static_cast<size_t>(row) * rowBytes;
            u8* t = target + static_cast<size_t>(imageRow(row)) * image->getPitch();
            for (u32 x = 0; x < width; ++x)
            {
                switch (format)
                {
                case ECF_R8G8B8:
                    // The file stores blue first, the image red first.
                    t[0] = s[2];
                    t[1] = s[1];
                    t[2] = s[0];
                    s += 3;
                    t += 3;
                    break;
                case ECF_A1R5G5B5:
                {
                    // No alpha in the file: every pixel is opaque.
                    const u16 v = static_cast<u16>(os::Byteswap::readLittle16(s) | 0x8000u);
                    // Copying bytes puts the value in the machine's own byte order and asks no
                    // alignment of t.
                    std::memcpy(t, &v, 2);
                    s += 2;
                    t += 2;
                    break;
                }
                case ECF_R5G6B5:
                {
                    const u16 v = os::Byteswap::readLittle16(s);
                    std::memcpy(t, &v, 2);
                    s += 2;
                    t += 2;
                    break;
                }
                default:
                {
                    const u32 v = m_info.BitCount == 16 ? os::Byteswap::readLittle16(s) : os::Byteswap::readLittle32(s);
                    s += m_info.BitCount / 8;
                    // Without an alpha mask the pixel is opaque; a missing colour channel reads as
                    // 0.
                    const SColor c(channels[3].read(v, 255u), channels[0].read(v, 0u), channels[1].read(v, 0u),
                                   channels[2].read(v, 0u));
                    CColorConverter::writePixel(t, ECF_A8R8G8B8, c);
                    t += 4;
                    break;
                }
                }
            }
        }
        image->unlock();
        return image;
    }

    const u8* m_data;
    u32 m_size;
    io::IReadFile* m_file;
    SBmpInfo m_info;
};

} // namespace

CImageLoaderBMP::CImageLoaderBMP()
{
    setDebugName("CImageLoaderBMP");
}

bool CImageLoaderBMP::isALoadableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "bmp");
}

bool CImageLoaderBMP::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file)
        return false;
    c8 magic[2];
    // Reads from wherever the file stands and does not restore the position. A file shorter than
    // two bytes gives false.
    return file->read(magic, 2) == 2 && magic[0] == 'B' && magic[1] == 'M';
}

IImage* CImageLoaderBMP::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    // Owns the file bytes until this function returns, which covers the whole life of the decoder
    // that points into them.
    SImageLoaderBuffer buffer;
    if (!buffer.readRest(file))
    {
        os::Printer::log("BMP: could not read the file", file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    CBmpDecoder decoder(buffer.Data, buffer.Size, file);
    return decoder.decode();
}

IImageLoader* createImageLoaderBMP()
{
    return new (EMH_DEFAULT) CImageLoaderBMP();
}

} // namespace video
} // namespace irr
