// The online client's demo pictures: a 256 x 256 sheet of four flat 128-pixel tiles and banks that place them.
#include "tools/content/CDemoOnline.h"

#include "tools/content/CDemoOnlineTexts.h"
#include "tools/content/CGtxWriter.h"
#include "tools/content/COnlineFontWriter.h"
#include "tools/content/CPngEncoder.h"
#include "tools/content/COnlineSpriteWriter.h"
#include "tools/content/CQmlPackWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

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

//! Frame modules covering a screen rectangle with pieces of one role's tile, each piece a module of its own size
//! (made once per role and size), so that nothing is drawn outside the rectangle.
class CTileCover
{
public:
    explicit CTileCover(COnlineSpriteWriter& writer) : m_writer(writer) {}

    void cover(const SScreenRect& r, int role)
    {
        for (int y = 0; y < r.h; y += kTile)
            for (int x = 0; x < r.w; x += kTile)
                m_writer.addFModule(module(role, std::min(kTile, r.w - x), std::min(kTile, r.h - y)), r.x + x, r.y + y);
    }

private:
    int module(int role, int w, int h)
    {
        const auto key = std::make_tuple(role, w, h);
        const auto found = m_modules.find(key);
        if (found != m_modules.end())
            return found->second;
        const int index = m_writer.addModule((role % 2) * kTile, (role / 2) * kTile, w, h);
        m_modules.emplace(key, index);
        return index;
    }

    COnlineSpriteWriter& m_writer;
    std::map<std::tuple<int, int, int>, int> m_modules;
};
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
    // Frames placed on the screen by their modules, as a layout rectangle (480 x 320) of one role.
    struct SPlaced
    {
        int frame;
        int x, y, w, h;
        int role;
    };
    static const SPlaced kPlaced[] = {
        {21, 99, 85, 280, 150, kDialogTile},  // notice box
        {135, 99, 75, 280, 165, kDialogTile}, // question box
        {109, 58, 92, 366, 53, kFieldTile},   // the login form's two fields
        {109, 58, 149, 366, 53, kFieldTile},
        {26, 174, 250, 163, 63, kButtonTile}, // log in
        {27, 174, 250, 163, 63, kButtonTile},
        {28, 341, 249, 62, 65, kButtonTile}, // new account
        {29, 341, 249, 62, 65, kButtonTile},
        {30, 406, 249, 62, 65, kButtonTile}, // forgotten password
        {31, 406, 249, 62, 65, kButtonTile},
        {136, 276, 167, 63, 45, kButtonTile}, // yes and no of a question
        {137, 276, 167, 63, 45, kButtonTile},
        {138, 141, 167, 63, 45, kButtonTile},
        {139, 141, 167, 63, 45, kButtonTile},
        {8, 12, 251, 56, 56, kButtonTile}, // back and go of every screen
        {9, 12, 251, 56, 56, kButtonTile},
        {10, 406, 251, 62, 56, kButtonTile},
        {11, 406, 251, 62, 56, kButtonTile},
        {85, 406, 251, 62, 56, kButtonTile}, // go on the forgotten-password form
        {86, 406, 251, 62, 56, kButtonTile},
        {15, 36, 98, 200, 48, kFieldTile}, // the new-account form's four fields
        {15, 243, 98, 200, 48, kFieldTile},
        {16, 35, 155, 200, 48, kFieldTile},
        {16, 243, 155, 200, 48, kFieldTile},
        {97, 30, 60, 415, 145, kDialogTile}, // the terms text's page
        {17, 58, 210, 25, 25, kButtonTile},  // remember me: ticked, empty, pressed
        {18, 58, 210, 25, 25, kFieldTile},
        {19, 58, 210, 25, 25, kDialogTile},
        {116, 10, 20, 250, 130, kDialogTile}, // main menu: the player's panel
        {116, 252, 10, 69, 71, kButtonTile},  // and its six buttons
        {116, 326, 10, 69, 71, kButtonTile},
        {116, 400, 10, 69, 71, kButtonTile},
        {116, 252, 96, 69, 71, kButtonTile},
        {116, 326, 96, 69, 71, kButtonTile},
        {116, 400, 96, 69, 71, kButtonTile},
        {117, 193, 203, 285, 70, kDialogTile}, // the advertisement's panel
        {233, 285, 281, 244, 28, kButtonTile}, // leaderboard
        {234, 285, 281, 244, 28, kButtonTile},
        {124, 99, 64, 282, 200, kDialogTile},   // new-messages notice
        {33, 99, 64, 282, 200, kDialogTile},    // reputation detail
        {198, 200, 120, 80, 80, kFieldTile},    // the loading spinner's hub, tinted when drawn
        {130, 0, 0, 480, 45, kDialogTile},      // messages: the header band
        {134, 105, 115, 265, 164, kDialogTile}, // the text's box
        {133, 105, 65, 270, 25, kFieldTile},    // the recipient's field
        {159, 255, 250, 60, 60, kButtonTile},   // write, delete, sent box, reload
        {160, 255, 250, 60, 60, kButtonTile},
        {161, 332, 250, 60, 60, kButtonTile},
        {162, 332, 250, 60, 60, kButtonTile},
        {163, 408, 250, 60, 60, kButtonTile},
        {164, 408, 250, 60, 60, kButtonTile},
        {165, 408, 15, 60, 35, kButtonTile},
        {166, 408, 15, 60, 35, kButtonTile},
        {78, 408, 250, 60, 60, kButtonTile}, // delete in the sent box
        {79, 408, 250, 60, 60, kButtonTile},
        {87, 408, 250, 60, 60, kButtonTile}, // reply, add friend
        {88, 408, 250, 60, 60, kButtonTile},
        {89, 408, 180, 60, 60, kButtonTile},
        {90, 408, 180, 60, 60, kButtonTile},
        {131, 408, 35, 60, 60, kButtonTile}, // choose the recipient
        {132, 408, 35, 60, 60, kButtonTile},
    };
    // Frames drawn at a position the screen gives: their modules start at the frame's origin.
    struct SAnchored
    {
        int frame;
        int x, y, w, h; //!< from the point the frame is drawn at
        int role;
    };
    static const SAnchored kAnchored[] = {
        // avatar still loading, then none (one a language group)
        {227, 0, 0, 97, 97, kFieldTile},      {228, 0, 0, 97, 97, kFieldTile}, {229, 0, 0, 97, 97, kFieldTile},
        {230, 0, 0, 97, 97, kFieldTile},      {231, 0, 0, 97, 97, kFieldTile}, {232, 0, 0, 97, 97, kFieldTile},
        {115, 0, 0, 18, 18, kButtonTile},     // a lit reputation star
        {83, 0, 0, 18, 18, kFieldTile},       // an unlit one
        {114, 0, 0, 12, 12, kButtonTile},     // the trophy mark after the total
        {84, 0, 0, 12, 53, kButtonTile},      // the forgotten-password field's mark
        {96, 0, 0, 8, 150, kFieldTile},       // the terms' scroll bar
        {99, 0, 0, 20, 20, kButtonTile},      // and its thumb
        {274, 34, 0, 413, 46, kButtonTile},   // the selected row of a list
        {153, 0, 0, 30, 20, kFieldTile},      // a read message's envelope
        {154, 0, 0, 30, 20, kButtonTile},     // an unread one
        {95, 34, 0, 413, 2, kFieldTile},      // the rows' separator
        {155, 440, 55, 20, 10, kButtonTile},  // more rows above
        {157, 440, 225, 20, 10, kButtonTile}, // more rows below
        {185, 0, 0, 8, 154, kFieldTile},      // the text's scroll bar
    };

    COnlineSpriteWriter writer;
    CTileCover tiles(writer);
    for (int frame = 0; frame < kMenuFrames; ++frame)
    {
        int w = 0, h = 0;
        if (frame == 0) // the full-screen background (also the dimming layer of boxes)
            tiles.cover({0, 0, 1024, 768}, kBackgroundTile);
        for (const SPlaced& p : kPlaced)
            if (p.frame == frame)
            {
                const SScreenRect r = toScreen(p.x, p.y, p.w, p.h);
                tiles.cover(r, p.role);
                w = r.w;
                h = r.h;
            }
        for (const SAnchored& a : kAnchored)
            if (a.frame == frame)
            {
                const SScreenRect r = toScreen(a.x, a.y, a.w, a.h);
                tiles.cover(r, a.role);
                w = r.w;
                h = r.h;
            }
        // The spinner's twelve segments around its hub.
        if (frame >= 199 && frame <= 210)
        {
            const double turn = (frame - 199) * 3.14159265358979 / 6;
            const int cx = 240 + static_cast<int>(60 * std::sin(turn)) - 8;
            const int cy = 160 - static_cast<int>(60 * std::cos(turn)) - 8;
            const SScreenRect r = toScreen(cx, cy, 16, 16);
            tiles.cover(r, kFieldTile);
        }
        writer.addFrame(0, 0, w, h);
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

std::vector<uint8_t> CDemoOnline::strPack()
{
    CQmlPackWriter pack(0);
    for (const std::string& language : CDemoOnlineTexts::languages())
    {
        const auto records = CDemoOnlineTexts::records(CDemoOnlineTexts::texts(language));
        pack.addRecord(language + ".off", records.first);
        pack.addRecord(language + ".bin", records.second);
    }
    return pack.build();
}

std::vector<uint8_t> CDemoOnline::adPack()
{
    // The head names the file and the picture's sides; the client skips it whole.
    std::vector<uint8_t> out = {'Q', 'M', 'L', 'A', 'D', 1, 0, 0, 0};
    for (int side : {kAdWidth, kAdHeight})
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(side >> shift));
    std::vector<uint8_t> png;
    CPngEncoder::encode(SPixelImage(kAdWidth, kAdHeight, kAdvertisement), png);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

std::string CDemoOnline::config(const std::string& address)
{
    return "QGI: " + std::to_string(kGameId) + "\nXPlayerURL: http://" + address +
           "/xplayer/index.php\nXPPHPVerNo: 1.0\nGameVer: 1.0.0\nChatServer: " + address +
           "\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
}

bool CDemoOnline::writeTo(const std::string& outDir, std::string* error)
{
    std::string why;
    const std::vector<uint8_t> fonts = COnlineFontWriter::fontPack(&why);
    if (fonts.empty())
    {
        if (error)
            *error = "online fonts: " + why;
        return false;
    }
    const std::string text = config("127.0.0.1");
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
        {"qml_font.pak", fonts},
        {"qml_res.pak", resPack()},
        {"qml_str.pak", strPack()},
        {"qml_ad.pak", adPack()},
        {"oconf.bar", std::vector<uint8_t>(text.begin(), text.end())}};
    for (const auto& file : files)
    {
        const std::string path = (std::filesystem::path(outDir) / file.first).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.second.data()), static_cast<std::streamsize>(file.second.size()));
        if (!out)
        {
            if (error)
                *error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace content
