// Fuzzes the views' text: the bytes after a six-byte header are a label's text, decoded from UTF-8, measured, wrapped
// and rendered with the header's font size, style, width, height, alignment and line count, and shrunk to fit as a
// label does. Checks that decoding yields only characters that encode back to what decodes the same, and that the
// rendered bitmap has the size asked for.
#include "platform/Utf8.h"
#include "platform/views/CFontRenderer.h"
#include "platform/views/CLabel.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6 || size > 4096)
        return 0;
    const platform::SFont font{static_cast<float>(1 + data[0] % 64), static_cast<platform::SFont::EStyle>(data[1] % 3)};
    const int width = data[2] * 2; // 0 .. 510
    const int height = data[3];    // 0 .. 255
    const int align = data[4] % 3;
    const int lines = data[5] % 5; // 0: as many as fit
    const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);

    const std::vector<uint32_t> codes = platform::CFontRenderer::decode(text);
    std::string again;
    for (uint32_t code : codes)
    {
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            std::abort();
        platform::AppendUtf8(again, code);
    }
    if (platform::CFontRenderer::decode(again) != codes)
        std::abort();

    platform::CFontRenderer& renderer = platform::CFontRenderer::shared();
    const platform::SSize measured =
        renderer.measureGlyphs(text, font, {static_cast<float>(width), static_cast<float>(height)}, lines);
    if (!(measured.width >= 0) || !(measured.height >= 0))
        std::abort();
    const std::vector<uint8_t> pixels = renderer.render(text, font, width, height, align, lines);
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        std::abort();

    platform::CLabel label({0, 0, static_cast<float>(width), static_cast<float>(height)});
    label.setText(text);
    label.setFont(font);
    label.setAdjustsFontSizeToFitWidth(true);
    const platform::SFont drawn = label.drawnFont();
    if (drawn.size > font.size || drawn.size < font.size / 2 - 1)
        std::abort();
    return 0;
}
