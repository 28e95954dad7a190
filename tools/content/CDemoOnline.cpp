// The online client's demo pictures: a 256 x 256 sheet of four flat 128-pixel tiles and banks that place them.
#include "tools/content/CDemoOnline.h"

#include "tools/content/CGtxWriter.h"
#include "tools/content/COnlineSpriteWriter.h"
#include "tools/content/CQmlPackWriter.h"

#include <algorithm>

namespace content
{
namespace
{
constexpr int kTile = 128;
//! Tile index of each role on the sheet (row-major quarters).
enum ERole
{
    kBackgroundTile,
    kDialogTile,
    kButtonTile,
    kFieldTile
};

//! A layout rectangle (480 x 320) as screen pixels.
struct SScreenRect
{
    int x, y, w, h;
};

SScreenRect toScreen(int x, int y, int w, int h)
{
    return {x * 1024 / 480, y * 768 / 320, w * 1024 / 480, h * 768 / 320};
}

//! Frame modules covering the screen rectangle with the role's tile (the last row and column overlap inwards).
void cover(COnlineSpriteWriter& writer, const SScreenRect& r, int role)
{
    for (int y = 0; y < r.h; y += kTile)
        for (int x = 0; x < r.w; x += kTile)
            writer.addFModule(role, r.x + std::min(x, std::max(0, r.w - kTile)),
                              r.y + std::min(y, std::max(0, r.h - kTile)));
}
} // namespace

std::vector<uint8_t> CDemoOnline::menuSheet()
{
    SPixelImage sheet(2 * kTile, 2 * kTile);
    const uint32_t colours[4] = {kBackground, kDialog, kButton, kField};
    for (uint32_t y = 0; y < sheet.Height; ++y)
        for (uint32_t x = 0; x < sheet.Width; ++x)
            sheet.at(x, y) = colours[(y / kTile) * 2 + x / kTile];
    return CGtxWriter::rgba(sheet);
}

std::vector<uint8_t> CDemoOnline::menuBank()
{
    COnlineSpriteWriter writer;
    // Module i is tile i of the sheet (its rows as drawn from the top).
    for (int i = 0; i < 4; ++i)
        writer.addModule((i % 2) * kTile, (i / 2) * kTile, kTile, kTile);
    for (int frame = 0; frame < kMenuFrames; ++frame)
    {
        switch (frame)
        {
        case 0: // the full-screen background (also the dimming layer of boxes)
            cover(writer, {0, 0, 1024, 768}, kBackgroundTile);
            break;
        case 21: // notice box
            cover(writer, toScreen(99, 85, 280, 150), kDialogTile);
            break;
        case 135: // question box
            cover(writer, toScreen(99, 75, 280, 165), kDialogTile);
            break;
        case 109: // the login form's two fields
            cover(writer, toScreen(58, 92, 366, 53), kFieldTile);
            cover(writer, toScreen(58, 149, 366, 53), kFieldTile);
            break;
        case 26: // log in
        case 27:
            cover(writer, toScreen(174, 250, 163, 63), kButtonTile);
            break;
        case 28: // new account
        case 29:
        case 30: // forgotten password
        case 31:
            cover(writer, toScreen(frame < 30 ? 341 : 406, 249, 62, 65), kButtonTile);
            break;
        case 136: // yes and no of a question
        case 137:
        case 138:
        case 139:
            cover(writer, toScreen(frame < 138 ? 276 : 141, 167, 63, 45), kButtonTile);
            break;
        case 8: // the bottom bar's back and go buttons, sized by their rectangles
        case 9:
        case 10:
        case 11:
        {
            const SScreenRect r = toScreen(frame < 10 ? 12 : 406, 251, 62, 65);
            cover(writer, r, kButtonTile);
            writer.addFrame(0, 0, r.w, r.w * 65 / 62);
            continue;
        }
        default:
            break;
        }
        writer.addFrame(0, 0, 0, 0);
    }
    return writer.build();
}

std::vector<uint8_t> CDemoOnline::resPack()
{
    CQmlPackWriter pack(0);
    pack.addRecord("menu.bsprite", menuBank());
    pack.addRecord("menu.gtx", menuSheet());
    // Flags: one small tile a country, all on the dialog colour.
    COnlineSpriteWriter flags;
    flags.addModule(0, 0, 32, 32);
    for (int frame = 0; frame <= 85; ++frame)
    {
        if (frame > 0)
            flags.addFModule(0, 0, 0);
        flags.addFrame(0, 0, 32, 32);
    }
    pack.addRecord("flag.bsprite", flags.build());
    SPixelImage flag(32, 32, kDialog);
    pack.addRecord("flag.gtx", CGtxWriter::rgba(flag));
    return pack.build();
}

} // namespace content
