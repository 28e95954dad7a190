// Truevision TGA reader. The whole file is read first; every field is checked against the bytes that are really
// there before it is used, so a damaged file gives a log line and no image.
#include "engine/video/CImageLoaderTGA.h"

#include "engine/os/Byteswap.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CColorConverter.h"
#include "engine/video/CImage.h"
#include "engine/video/ImageLoaders.h"

#include <cstring>

namespace irr
{
namespace video
{

namespace
{

constexpr u32 HEADER_SIZE = 18;

// Image types of the header.
constexpr u8 TYPE_COLOR_MAPPED = 1;
constexpr u8 TYPE_TRUE_COLOR = 2;
constexpr u8 TYPE_GREY = 3;
// Added to a base type: 9, 10 and 11 are the run-length forms of 1, 2 and 3.
constexpr u8 TYPE_RLE_FLAG = 8;

// Descriptor bits: alpha bit count, right-to-left columns, top-to-bottom rows.
constexpr u8 DESCRIPTOR_ALPHA_BITS = 0x0F;
constexpr u8 DESCRIPTOR_RIGHT_TO_LEFT = 0x10;
constexpr u8 DESCRIPTOR_TOP_TO_BOTTOM = 0x20;

// Holds decoded values and is not laid over the file bytes: the 16-bit field at file offset 3
// would be aligned differently in memory.
struct STgaHeader
{
    u8 IdLength;
    u8 ColorMapType;
    u8 ImageType;
    u16 ColorMapFirst;
    u16 ColorMapLength;
    u8 ColorMapEntrySize;
    u16 Width;
    u16 Height;
    u8 PixelDepth;
    u8 Descriptor;
};

// Does no checking of its own; p must point to at least HEADER_SIZE bytes, which both callers make
// sure of.
STgaHeader parseHeader(const u8* p)
{
    STgaHeader h;
    h.IdLength = p[0];
    h.ColorMapType = p[1];
    h.ImageType = p[2];
    h.ColorMapFirst = os::Byteswap::readLittle16(p + 3);
    h.ColorMapLength = os::Byteswap::readLittle16(p + 5);
    h.ColorMapEntrySize = p[7];
    // Bytes 8 to 11 are the screen origin, which says nothing about the pixels.
    h.Width = os::Byteswap::readLittle16(p + 12);
    h.Height = os::Byteswap::readLittle16(p + 14);
    h.PixelDepth = p[16];
    h.Descriptor = p[17];
    return h;
}

bool isTrueColorDepth(u8 depth)
{
    return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

//! Null when the header describes something this loader reads, else why not.
const c8* checkHeader(const STgaHeader& h)
{
    if (h.ColorMapType > 1)
        return "TGA: unknown colour map type";
    // Without the run-length bit, raw and packed images share the checks below. Type 10 gives kind
    // 2, while type 8 gives kind 0 and is refused.
    const u8 kind = static_cast<u8>(h.ImageType & ~TYPE_RLE_FLAG);
    if (h.ImageType > 11 || kind < TYPE_COLOR_MAPPED || kind > TYPE_GREY)
        return "TGA: unsupported image type";
    // Checked for every kind of image, since a true-colour or grey file may also carry a map, and
    // loadImage needs its entry size to skip it.
    if (h.ColorMapType == 1 && !isTrueColorDepth(h.ColorMapEntrySize))
        return "TGA: unsupported colour map entry size";
    if (kind == TYPE_COLOR_MAPPED)
    {
        if (h.ColorMapType != 1 || h.ColorMapLength == 0)
            return "TGA: colour-mapped image without colour map";
        // The conversion loop reads an index from a single byte.
        if (h.PixelDepth != 8)
            return "TGA: unsupported colour map index size";
    }
    else if (kind == TYPE_TRUE_COLOR)
    {
        if (!isTrueColorDepth(h.PixelDepth))
            return "TGA: unsupported bit depth";
    }
    else if (h.PixelDepth != 8)
    {
        return "TGA: unsupported grey bit depth";
    }
    // The loader takes the rows as stored one after another, which the two top bits would
    // contradict.
    if (h.Descriptor & 0xC0)
        return "TGA: interleaved rows are not supported";
    return nullptr;
}

//! Reads a 15-, 16-, 24- or 32-bit little-endian BGR(A) value as a colour; alpha comes from the value only when the
//! header announces alpha bits.
SColor readFileColor(const u8* p, u8 depth, bool useAlpha)
{
    switch (depth)
    {
    case 15:
    case 16:
    {
        const u32 v = os::Byteswap::readLittle16(p);
        // Only a 16-bit value uses its top bit as alpha, and then it is all or nothing: with
        // useAlpha, 0xFC00 is opaque red and 0x7C00 the same red with alpha 0.
        const u32 alpha = (depth == 16 && useAlpha) ? ((v & 0x8000u) ? 255u : 0u) : 255u;
        return SColor(alpha, CColorConverter::widen(v >> 10, 5), CColorConverter::widen(v >> 5, 5),
                      CColorConverter::widen(v, 5));
    }
    case 24:
        // The file stores blue first, hence the reversed indices.
        return SColor(255u, p[2], p[1], p[0]);
    default:
        // Only depth 32 arrives here, because checkHeader refuses every depth not handled above.
        return SColor(useAlpha ? p[3] : 255u, p[2], p[1], p[0]);
    }
}

// Takes the depth of a map entry for colour-mapped images and the pixel depth for true colour. The
// last return serves 32 bits.
ECOLOR_FORMAT formatForDepth(u8 depth)
{
    if (depth == 15 || depth == 16)
        return ECF_A1R5G5B5;
    if (depth == 24)
        return ECF_R8G8B8;
    return ECF_A8R8G8B8;
}

void logError(const c8* message, io::IReadFile* file)
{
    os::Printer::log(message, file->getFileName(), ELL_ERROR);
}

//! Expands the run-length packets at data[0..size) into out, which holds exactly pixelCount pixels of pixelBytes.
//! Null on success, else why it failed.
const c8* decodeRle(const u8* data, u32 size, u32 pixelBytes, u32 pixelCount, u8* out)
{
    // Throughout the loop read stays at or below size and written at or below pixelCount, so the
    // unsigned subtractions below cannot wrap.
    u32 read = 0;
    u32 written = 0;
    while (written < pixelCount)
    {
        if (read >= size)
            return "TGA: run-length data ends early";
        const u8 packet = data[read++];
        // The low seven bits hold the count less one and the top bit selects the kind: 0x83
        // repeats one pixel four times, 0x03 is followed by four separate pixels.
        const u32 count = (packet & 0x7Fu) + 1u;
        // Compared with the rest of the image, not of the row, so a packet may cross a row end.
        // This check also keeps both copies below inside out.
        if (count > pixelCount - written)
            return "TGA: run-length packet runs past the end of the image";
        if (packet & 0x80u)
        {
            if (size - read < pixelBytes)
                return "TGA: run-length data ends early";
            for (u32 i = 0; i < count; ++i)
                std::memcpy(out + static_cast<size_t>(written + i) * pixelBytes, data + read, pixelBytes);
            read += pixelBytes;
        }
        else
        {
            // At most 128 pixels of 4 bytes, 512 in all, so the product cannot overflow.
            const u32 bytes = count * pixelBytes;
            if (size - read < bytes)
                return "TGA: run-length data ends early";
            std::memcpy(out + static_cast<size_t>(written) * pixelBytes, data + read, bytes);
            read += bytes;
        }
        written += count;
    }
    return nullptr;
}

} // namespace

CImageLoaderTGA::CImageLoaderTGA()
{
    setDebugName("CImageLoaderTGA");
}

bool CImageLoaderTGA::isALoadableFileExtension(const c8* fileName) const
{
    return hasFileExtension(fileName, "tga");
}

bool CImageLoaderTGA::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file)
        return false;
    u8 bytes[HEADER_SIZE];
    if (file->read(bytes, HEADER_SIZE) != static_cast<s32>(HEADER_SIZE))
        return false;
    const STgaHeader header = parseHeader(bytes);
    // checkHeader does not look at the dimensions, so an image without pixels is refused here.
    return checkHeader(header) == nullptr && header.Width > 0 && header.Height > 0;
}

IImage* CImageLoaderTGA::loadImage(io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    // The header, the colour map and raw pixels are all read in place from this buffer, so it has
    // to stay in scope until the last pixel is converted.
    SImageLoaderBuffer buffer;
    if (!buffer.readRest(file))
    {
        logError("TGA: could not read the file", file);
        return nullptr;
    }
    // parseHeader reads 18 bytes without asking how many there are.
    if (buffer.Size < HEADER_SIZE)
    {
        logError("TGA: file too short", file);
        return nullptr;
    }
    const u32 fileSize = buffer.Size;
    const u8* data = buffer.Data;

    const STgaHeader header = parseHeader(data);
    if (const c8* problem = checkHeader(header))
    {
        logError(problem, file);
        return nullptr;
    }
    // 15-bit pixels occupy two bytes, but 15 / 8 would give 1, so they need their own case.
    const u32 pixelBytes = header.PixelDepth == 15 ? 2u : header.PixelDepth / 8u;
    // Comes before the 32-bit products of width, height and pixel size further down, which depend
    // on the dimensions being limited.
    if (!checkLoadedImageSize("TGA", header.Width, header.Height, 4, file->getFileName()))
        return nullptr;

    // Identification field, then the colour map.
    u32 offset = HEADER_SIZE + header.IdLength;
    // Rounds up to whole bytes: 15 + 7 = 22 gives 2, and 24 + 7 = 31 gives 3.
    const u32 entryBytes = header.ColorMapType ? (header.ColorMapEntrySize + 7u) / 8u : 0u;
    const u32 mapBytes = header.ColorMapType ? entryBytes * header.ColorMapLength : 0u;
    // The first test keeps the subtraction in the second from wrapping. Once both pass, offset
    // stays within the file even after mapBytes is added, which the later size checks rely on.
    if (offset > fileSize || fileSize - offset < mapBytes)
    {
        logError("TGA: colour map runs past the end of the file", file);
        return nullptr;
    }
    const u8* colorMap = data + offset;
    offset += mapBytes;

    // The file's pixels in file order, run-length data expanded.
    const u32 pixelCount = static_cast<u32>(header.Width) * header.Height;
    const u32 pixelDataBytes = pixelCount * pixelBytes;
    const u8* pixels = data + offset;
    SImageLoaderBuffer expanded;
    if (header.ImageType & TYPE_RLE_FLAG)
    {
        // A packet covers at most 128 pixels, so a file shorter than that bound cannot hold the image.
        const u64 leastBytes = static_cast<u64>((pixelCount + 127u) / 128u) * (1u + pixelBytes);
        // Tested before the buffer is allocated, so a tiny file cannot request a huge one. For
        // example, 1000 pixels of 3 bytes need at least 8 packets of 4 bytes, 32 in all.
        if (fileSize - offset < leastBytes)
        {
            logError("TGA: run-length data ends early", file);
            return nullptr;
        }
        if (!expanded.allocate(pixelDataBytes))
            return nullptr;
        if (const c8* problem = decodeRle(pixels, fileSize - offset, pixelBytes, pixelCount, expanded.Data))
        {
            logError(problem, file);
            return nullptr;
        }
        // From here on, raw and run-length images look the same to the conversion loop.
        pixels = expanded.Data;
    }
    else if (fileSize - offset < pixelDataBytes)
    {
        logError("TGA: pixel data runs past the end of the file", file);
        return nullptr;
    }

    const u8 kind = static_cast<u8>(header.ImageType & ~TYPE_RLE_FLAG);
    const bool useAlpha = (header.Descriptor & DESCRIPTOR_ALPHA_BITS) != 0;
    // Grey images keep this default; the other two kinds replace it.
    ECOLOR_FORMAT format = ECF_R8G8B8;
    if (kind == TYPE_COLOR_MAPPED)
        format = formatForDepth(header.ColorMapEntrySize);
    else if (kind == TYPE_TRUE_COLOR)
        format = formatForDepth(header.PixelDepth);

    const core::dimension2d<s32> size(header.Width, header.Height);
    CImage* image = new (EMH_DEFAULT) CImage(format, size);
    u8* target = static_cast<u8*>(image->lock());
    if (!target)
    {
        image->drop();
        return nullptr;
    }
    // Source and target steps can differ: an index takes one byte in the file, but its pixel takes
    // the size of the map entry's format.
    const u32 targetBytes = image->getBytesPerPixel();
    const u32 pitch = image->getPitch();
    // A clear bit means that the first row in the file is the bottom one. With a height of 4, file
    // row 0 then goes to image row 3.
    const bool bottomUp = !(header.Descriptor & DESCRIPTOR_TOP_TO_BOTTOM);
    const bool rightToLeft = (header.Descriptor & DESCRIPTOR_RIGHT_TO_LEFT) != 0;

    for (u32 row = 0; row < header.Height; ++row)
    {
        const u32 y = bottomUp ? header.Height - 1u - row : row;
        const u8* source = pixels + static_cast<size_t>(row) * header.Width * pixelBytes;
        u8* targetRow = target + static_cast<size_t>(y) * pitch;
        for (u32 column = 0; column < header.Width; ++column, source += pixelBytes)
        {
            const u32 x = rightToLeft ? header.Width - 1u - column : column;
            SColor color;
            if (kind == TYPE_COLOR_MAPPED)
            {
                const u32 index = source[0];
                // Map entries are numbered from ColorMapFirst: with first 16 and length 32,
                // indices 16 to 47 are valid and 16 selects entry 0. Testing the lower bound first
                // keeps the subtraction from wrapping.
                if (index < header.ColorMapFirst || index - header.ColorMapFirst >= header.ColorMapLength)
                {
                    // The image is already partly filled, so it is unlocked and released before
                    // the load fails.
                    image->unlock();
                    image->drop();
                    logError("TGA: colour index outside the colour map", file);
                    return nullptr;
                }
                color = readFileColor(colorMap + (index - header.ColorMapFirst) * entryBytes, header.ColorMapEntrySize,
                                      useAlpha);
            }
            else if (kind == TYPE_TRUE_COLOR)
            {
                color = readFileColor(source, header.PixelDepth, useAlpha);
            }
            else
            {
                // The single grey byte serves as red, green and blue; alpha is fixed at 255
                // whatever the descriptor says.
                color = SColor(255u, source[0], source[0], source[0]);
            }
            CColorConverter::writePixel(targetRow + static_cast<size_t>(x) * targetBytes, format, color);
        }
    }
    image->unlock();
    return image;
}

IImageLoader* createImageLoaderTGA()
{
    return new (EMH_DEFAULT) CImageLoaderTGA();
}

} // namespace video
} // namespace irr
