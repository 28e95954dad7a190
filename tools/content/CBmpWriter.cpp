// Windows bitmap writer.
#include "tools/content/CBmpWriter.h"

#include "tools/content/FileBytes.h"

#include <map>

namespace content
{

namespace
{

// A bitmap is laid out as file header, information header, palette, then pixel rows. The file
// header size and the chosen information header size are added up in write() to find where the
// palette starts.
constexpr uint32_t FILE_HEADER_SIZE = 14;
constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr uint32_t V4_HEADER_SIZE = 108;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

//! Run-length encoding of one row of indices: (count, value) runs, absolute runs of three or more (padded to 16
//! bits), then an end-of-line mark. For RLE4 a run's byte holds the index twice, so equal indices repeat.
void encodeRleRow(const std::vector<uint8_t>& row, bool four, std::vector<uint8_t>& out)
{
    // The row 5 5 5 7 8 9 at 8 bits becomes 3 5 (a run), 0 3 7 8 9 0 (an absolute run with one
    // padding byte), then 0 0 for the end of the line.
    const size_t width = row.size();
    auto runAt = [&](size_t i)
    {
        size_t run = 1;
        // Counts are stored in one byte, so a run stops at 255; 300 equal pixels come out as runs
        // of 255 and 45.
        while (i + run < width && run < 255 && row[i + run] == row[i])
            ++run;
        return run;
    };
    size_t i = 0;
    while (i < width)
    {
        const size_t run = runAt(i);
        if (run >= 2)
        {
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(four ? static_cast<uint8_t>((row[i] << 4) | row[i]) : row[i]);
            i += run;
            continue;
        }
        // Collects pixels until a repeat of two or more begins. The first pixel has already failed
        // the run test, so the literal holds at least one pixel and the outer loop moves on.
        size_t literal = 0;
        while (i + literal < width && literal < 255 && runAt(i + literal) < 2)
            ++literal;
        // After a zero byte the values 0, 1 and 2 are escape codes (end of line, end of bitmap,
        // move), so an absolute run cannot have a count below three.
        if (literal < 3)
        {
            // Too short for an absolute run: single-pixel runs.
            for (size_t k = 0; k < literal; ++k)
            {
                out.push_back(1);
                out.push_back(four ? static_cast<uint8_t>(row[i + k] << 4) : row[i + k]);
            }
        }
        else
        {
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(literal));
            size_t bytes = 0;
            for (size_t k = 0; k < literal; ++k)
            {
                if (!four)
                {
                    out.push_back(row[i + k]);
                    ++bytes;
                }
                else if (k % 2 == 0)
                {
                    out.push_back(static_cast<uint8_t>(row[i + k] << 4));
                    ++bytes;
                }
                else
                {
                    // The odd pixel fills the low half of the byte its even neighbour has just
                    // pushed.
                    out.back() = static_cast<uint8_t>(out.back() | row[i + k]);
                }
            }
            // Padding counts data bytes, not pixels: five 4-bit pixels take three bytes and so get
            // one more.
            if (bytes % 2)
                out.push_back(0);
        }
        i += literal;
    }
    out.push_back(0);
    out.push_back(0);
}

} // namespace

bool CBmpWriter::write(const SPixelImage& image, const SBmpOptions& options, std::vector<uint8_t>& out,
                       std::string* error)
{
    // Cleared first and filled only once every check has passed, so a failure leaves the output
    // empty.
    out.clear();
    // Width and height are signed 32-bit fields in the header, which sets the upper limit.
    if (!image.isValid() || image.Width > 0x7FFFFFFFu || image.Height > 0x7FFFFFFFu)
        return failWith(error, "the picture is empty or too large");
    const uint32_t bits = options.BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return failWith(error, "bit count must be 1, 4, 8, 16, 24 or 32");
    const bool rle = options.Rle;
    if (rle && bits != 4 && bits != 8)
        return failWith(error, "run-length encoding needs 4 or 8 bits");
    if (rle && options.TopDown)
        return failWith(error, "run-length images are bottom-up");

    // Palette: the distinct colours (alpha dropped) in the order they first appear.
    std::vector<uint32_t> palette;
    std::map<uint32_t, uint8_t> indexOf;
    if (bits <= 8)
    {
        for (uint32_t p : image.Pixels)
        {
            const uint32_t rgb = p & 0x00FFFFFFu;
            if (indexOf.count(rgb))
                continue;
            // Tested before a new colour is added, so at 1 bit the third distinct colour fails,
            // and at 8 bits the highest index is 255 and fits the map's byte.
            if (palette.size() >= (1u << bits))
                return failWith(error, "too many colours for the bit count");
            indexOf[rgb] = static_cast<uint8_t>(palette.size());
            palette.push_back(rgb);
        }
    }

    const bool v4 = bits == 32 && options.AlphaMasks;
    const uint32_t headerSize = v4 ? V4_HEADER_SIZE : INFO_HEADER_SIZE;
    const uint32_t compression = rle ? (bits == 8 ? BI_RLE8 : BI_RLE4) : v4 ? BI_BITFIELDS : BI_RGB;

    // Pixel data in file row order.
    std::vector<uint8_t> data;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes, giving a
    // stride of 16.
    const size_t stride = ((static_cast<size_t>(image.Width) * bits + 31) / 32) * 4;
    for (uint32_t row = 0; row < image.Height; ++row)
    {
        const uint32_t y = options.TopDown ? row : image.Height - 1 - row;
        if (bits <= 8)
        {
            std::vector<uint8_t> indices(image.Width);
            // The lookup drops alpha just as the palette pass did, so every pixel finds its entry
            // and none is added here.
            for (uint32_t x = 0; x < image.Width; ++x)
                indices[x] = indexOf[image.at(x, y) & 0x00FFFFFFu];
            if (rle)
            {
                encodeRleRow(indices, bits == 4, data);
                continue;
            }
            std::vector<uint8_t> packed(stride, 0);
            for (uint32_t x = 0; x < image.Width; ++x)
            {
                // The leftmost pixel takes the highest bits of its byte: at 4 bits pixel 0 is the
                // upper half, at 1 bit pixel 0 is bit 7.
                if (bits == 8)
                    packed[x] = indices[x];
                else if (bits == 4)
                    packed[x / 2] = static_cast<uint8_t>(packed[x / 2] | (indices[x] << ((x & 1) ? 0 : 4)));
                else
                    packed[x / 8] = static_cast<uint8_t>(packed[x / 8] | (indices[x] << (7 - (x & 7))));
            }
            data.insert(data.end(), packed.begin(), packed.end());
            continue;
        }
        const size_t start = data.size();
        for (uint32_t x = 0; x < image.Width; ++x)
        {
            const uint32_t p = image.at(x, y);
            const uint32_t a = p >> 24, r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
            if (bits == 16)
            {
                // Keeps the top five bits of each channel and leaves bit 15 clear, so white
                // becomes 0x7FFF.
                appendU16(data, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            }
            else
            {
                // Bytes go out blue first, which read as a little-endian number matches the masks
                // written in the version 4 header.
                data.push_back(static_cast<uint8_t>(b));
                data.push_back(static_cast<uint8_t>(g));
                data.push_back(static_cast<uint8_t>(r));
                if (bits == 32)
                    data.push_back(static_cast<uint8_t>(v4 ? a : 0));
            }
        }
        data.resize(start + stride, 0);
    }
    if (rle)
    {
        // The last end-of-line becomes the end-of-bitmap mark.
        data.back() = 1;
    }

    const uint32_t paletteOffset = FILE_HEADER_SIZE + headerSize;
    // A palette entry takes four bytes, so an 8-bit image of two colours has its pixels at 14 + 40
    // + 8 = 62.
    const uint32_t dataOffset = paletteOffset + static_cast<uint32_t>(palette.size()) * 4;
    const uint32_t fileSize = dataOffset + static_cast<uint32_t>(data.size());

    out.push_back('B');
    out.push_back('M');
    appendU32(out, fileSize);
    appendU32(out, 0);
    appendU32(out, dataOffset);

    appendU32(out, headerSize);
    appendU32(out, image.Width);
    // A top-down height is stored negated in two's complement: 2 rows give 0xFFFFFFFE.
    appendU32(out, options.TopDown ? static_cast<uint32_t>(-static_cast<int64_t>(image.Height)) : image.Height);
    appendU16(out, 1);
    appendU16(out, bits);
    appendU32(out, compression);
    appendU32(out, static_cast<uint32_t>(data.size()));
    appendU32(out, 2835); // 72 dots per inch
    appendU32(out, 2835);
    // The palette holds just the colours found, so readers need this count to know its length; it
    // is 0 above 8 bits, where no palette is built.
    appendU32(out, static_cast<uint32_t>(palette.size()));
    appendU32(out, 0);
    if (v4)
    {
        // Masks in the order red, green, blue, alpha. With the colour space and the 48 zero bytes
        // after it they add 68 bytes to the plain 40, making the 108 declared as header size.
        appendU32(out, 0x00FF0000u);
        appendU32(out, 0x0000FF00u);
        appendU32(out, 0x000000FFu);
        appendU32(out, 0xFF000000u);
        appendU32(out, 0x73524742u); // "sRGB"
        for (int i = 0; i < 12; ++i)
            appendU32(out, 0); // end points and gamma, unused with sRGB
    }
    for (uint32_t color : palette)
    {
        out.push_back(static_cast<uint8_t>(color));
        out.push_back(static_cast<uint8_t>(color >> 8));
        out.push_back(static_cast<uint8_t>(color >> 16));
        out.push_back(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return true;
}

bool CBmpWriter::writeFile(const SPixelImage& image, const SBmpOptions& options, const std::string& path,
                           std::string* error)
{
    std::vector<uint8_t> bytes;
    // The file is written only if encoding succeeded, so a rejected picture does not touch the
    // path.
    return write(image, options, bytes, error) && writeBytesToFile(bytes, path, error);
}

} // namespace content
