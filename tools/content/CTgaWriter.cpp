// Truevision TGA writer.
#include "tools/content/CTgaWriter.h"

#include "tools/content/FileBytes.h"

#include <cstring>
#include <map>

namespace content
{

namespace
{

//! One 0xAARRGGBB colour as the bytes of a TGA pixel or map entry of depth bits (little-endian B, G, R, A).
void encodeColor(uint32_t argb, uint8_t depth, uint8_t* out)
{
    const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFFu, g = (argb >> 8) & 0xFFu, b = argb & 0xFFu;
    if (depth == 16)
    {
        // Keeps the top five bits of each colour channel: 0xFFFF8000 becomes 0x8000 | 0x7C00 |
        // 0x0200 = 0xFE00, stored as 00 FE.
        const uint32_t v = (a >= 128 ? 0x8000u : 0u) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        out[0] = static_cast<uint8_t>(v);
        out[1] = static_cast<uint8_t>(v >> 8);
        return;
    }
    out[0] = static_cast<uint8_t>(b);
    out[1] = static_cast<uint8_t>(g);
    out[2] = static_cast<uint8_t>(r);
    if (depth == 32)
        out[3] = static_cast<uint8_t>(a);
}

//! Run-length packets for count pixels of size bytes each: runs of two or more equal pixels become run packets,
//! the rest raw packets, at most 128 pixels a packet.
void encodeRle(const uint8_t* pixels, size_t count, size_t size, std::vector<uint8_t>& out)
{
    // Takes pixel indices, not byte offsets, and compares the encoded bytes, so colours that
    // became equal at a lower depth can share a run.
    auto same = [&](size_t a, size_t b) { return std::memcmp(pixels + a * size, pixels + b * size, size) == 0; };
    size_t i = 0;
    while (i < count)
    {
        size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run))
            ++run;
        if (run >= 2)
        {
            // The high bit marks a run and the low seven bits hold its length less one, so 128 is
            // the limit: three equal pixels give 0x82 and one pixel.
            out.push_back(static_cast<uint8_t>(0x80u | (run - 1)));
            out.insert(out.end(), pixels + i * size, pixels + (i + 1) * size);
            i += run;
            continue;
        }
        const size_t start = i;
        size_t raw = 0;
        // Stops in front of the next equal pair, which the outer loop then codes as a run: A A B C
        // C C becomes a run of 2, a raw packet of 1 and a run of 3. The first pixel always passes
        // this test, because run was 1, so raw is at least 1 below.
        while (i < count && raw < 128 && !(i + 1 < count && same(i, i + 1)))
        {
            ++i;
            ++raw;
        }
        out.push_back(static_cast<uint8_t>(raw - 1));
        out.insert(out.end(), pixels + start * size, pixels + (start + raw) * size);
    }
}

} // namespace

bool CTgaWriter::write(const SPixelImage& image, const STgaOptions& options, std::vector<uint8_t>& out,
                       std::string* error)
{
    // Cleared before the checks, and the first byte is added after the last of them, so a failed
    // call leaves out empty.
    out.clear();
    if (!image.isValid() || image.Width > 0xFFFFu || image.Height > 0xFFFFu)
        return failWith(error, "the picture is empty or larger than 65535 pixels a side");
    if (options.Id.size() > 255)
        return failWith(error, "the identification text is longer than 255 bytes");
    const uint8_t depth = options.Depth;
    if (options.Kind != ETK_GREY && depth != 16 && depth != 24 && depth != 32)
        return failWith(error, "depth must be 16, 24 or 32");

    // Colour map: the picture's distinct colours in the order they first appear.
    std::vector<uint32_t> palette;
    std::map<uint32_t, uint8_t> indexOf;
    if (options.Kind == ETK_COLOR_MAPPED)
    {
        for (uint32_t p : image.Pixels)
        {
            if (indexOf.count(p))
                continue;
            // Indices must fit a byte, and those below ColorMapFirst are lost: a first index of
            // 250 leaves room for six colours, 250 to 255. Colours count as distinct by all 32
            // bits, even if they encode alike at the chosen depth.
            if (options.ColorMapFirst + palette.size() >= 256)
                return failWith(error, "too many colours for an 8-bit colour map");
            indexOf[p] = static_cast<uint8_t>(options.ColorMapFirst + palette.size());
            palette.push_back(p);
        }
    }

    // Depth describes the map entries of a colour-mapped picture; its pixels are one-byte indices,
    // as grey pixels are one-byte values.
    const uint8_t pixelDepth = options.Kind == ETK_TRUE_COLOR ? depth : 8;
    const size_t pixelBytes = pixelDepth / 8;
    const uint8_t alphaDepth = options.Kind == ETK_GREY ? 0 : depth;
    // The descriptor's low bits must tell how many alpha bits a pixel or map entry carries: 8 at
    // depth 32, 1 at 16 and none at 24 or for grey.
    const uint8_t alphaBits = alphaDepth == 32 ? 8 : alphaDepth == 16 ? 1 : 0;
    uint8_t imageType = options.Kind == ETK_TRUE_COLOR ? 2 : options.Kind == ETK_GREY ? 3 : 1;
    // The run-length types lie 8 above the raw ones: 1, 2 and 3 become 9, 10 and 11.
    if (options.Rle)
        imageType = static_cast<uint8_t>(imageType + 8);

    // Header.
    out.push_back(static_cast<uint8_t>(options.Id.size()));
    out.push_back(options.Kind == ETK_COLOR_MAPPED ? 1 : 0);
    out.push_back(imageType);
    appendU16(out, options.Kind == ETK_COLOR_MAPPED ? options.ColorMapFirst : 0);
    appendU16(out, static_cast<uint32_t>(palette.size()));
    out.push_back(options.Kind == ETK_COLOR_MAPPED ? depth : 0);
    appendU16(out, 0);
    appendU16(out, 0);
    appendU16(out, image.Width);
    appendU16(out, image.Height);
    out.push_back(pixelDepth);
    out.push_back(static_cast<uint8_t>(alphaBits | (options.TopOrigin ? 0x20u : 0u)));
    out.insert(out.end(), options.Id.begin(), options.Id.end());

    // The colour map holds entries for indices ColorMapFirst and up only.
    for (uint32_t color : palette)
    {
        uint8_t entry[4];
        encodeColor(color, depth, entry);
        out.insert(out.end(), entry, entry + depth / 8);
    }

    // Pixels in file row order.
    std::vector<uint8_t> pixels(static_cast<size_t>(image.Width) * image.Height * pixelBytes);
    for (uint32_t row = 0; row < image.Height; ++row)
    {
        // Pictures are held top row first, so the default order flips them: with a height of 4,
        // file row 0 takes y = 3.
        const uint32_t y = options.TopOrigin ? row : image.Height - 1 - row;
        for (uint32_t x = 0; x < image.Width; ++x)
        {
            const uint32_t color = image.at(x, y);
            uint8_t* p = &pixels[(static_cast<size_t>(row) * image.Width + x) * pixelBytes];
            if (options.Kind == ETK_TRUE_COLOR)
                encodeColor(color, depth, p);
            else if (options.Kind == ETK_GREY)
                p[0] = static_cast<uint8_t>(color >> 8);
            else
                p[0] = indexOf[color];
        }
    }
    if (!options.Rle)
    {
        out.insert(out.end(), pixels.begin(), pixels.end());
    }
    else if (options.RleAcrossRows)
    {
        // The whole picture is one sequence here, so a run may begin in one row and end in the
        // next.
        encodeRle(pixels.data(), pixels.size() / pixelBytes, pixelBytes, out);
    }
    else
    {
        const size_t rowBytes = static_cast<size_t>(image.Width) * pixelBytes;
        // Coding each row by itself makes packets end at the row's edge: a plain row 130 pixels
        // wide gives a run of 128 and one of 2.
        for (uint32_t row = 0; row < image.Height; ++row)
            encodeRle(pixels.data() + row * rowBytes, image.Width, pixelBytes, out);
    }

    if (options.Footer)
    {
        // No extension area and no developer directory.
        for (int i = 0; i < 8; ++i)
            out.push_back(0);
        static const char signature[] = "TRUEVISION-XFILE.";
        out.insert(out.end(), signature, signature + sizeof(signature)); // with its terminating zero
    }
    return true;
}

std::vector<uint8_t> CTgaWriter::rleBytes(const SPixelImage& image)
{
    STgaOptions options;
    options.Rle = true;
    std::vector<uint8_t> bytes;
    // Default options otherwise: 32-bit true colour, rows from the bottom, with the footer.
    if (!write(image, options, bytes))
        bytes.clear();
    return bytes;
}

bool CTgaWriter::writeFile(const SPixelImage& image, const STgaOptions& options, const std::string& path,
                           std::string* error)
{
    std::vector<uint8_t> bytes;
    // The file is written only after encoding succeeded, so a refused picture doesn't touch what
    // is at path.
    return write(image, options, bytes, error) && writeBytesToFile(bytes, path, error);
}

std::vector<uint8_t> CTgaWriter::paint(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& pixel)
{
    SPixelImage image(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            image.at(x, y) = pixel(x, y);
    std::vector<uint8_t> bytes;
    // If write() refuses the size, bytes stays empty and so is the result.
    write(image, STgaOptions(), bytes);
    return bytes;
}

} // namespace content
