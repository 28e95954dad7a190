// The demo sprite banks: pictures drawn in code, written as TGA, and the banks that place them.
#include "tools/content/CDemoSprites.h"

#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CBspriteWriter.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoLogo.h"
#include "tools/content/CPngEncoder.h"
#include "tools/content/CTgaWriter.h"
#include "game/menu/ResultNumberModules.h"
#include "game/sprite/FontCharacterMaps.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace content
{
namespace
{
SBspriteModule imageModule(int16_t x, int16_t y, int16_t w, int16_t h)
{
    SBspriteModule m;
    m.X = x;
    m.Y = y;
    m.Width = w;
    m.Height = h;
    return m;
}

//! Splash logo (bank 45, unscaled): frame 2 puts the game's logo in the middle of a 1024-pixel row; frames 0 and 1
//! are empty.
void logoBank(std::vector<CDemoBundle::SEntry>& out)
{
    SBspriteBank bank;
    bank.Modules = {imageModule(0, 0, CDemoLogo::kSplashWidth, CDemoLogo::kSplashHeight)};
    SBspriteFModule fm;
    fm.X = (1024 - CDemoLogo::kSplashWidth) / 2;
    bank.FModules = {fm};
    bank.Frames.resize(3);
    bank.Frames[2].ModuleCount = 1;
    out.push_back({"Sprites/splash02.bsprite", CBspriteWriter::write(bank)});
    CDemoBundle::addPixelBankTexture(out, "Sprites/splash02.tga", CTgaWriter::rleBytes(CDemoLogo::splash()));
}

//! One channel (0..255) of the title's sky at the precision the view keeps (bits of it), dithered between the two
//! nearest levels it keeps by a threshold of 0..15, and given back in 8 bits as the view reads it.
uint32_t skyChannel(double value, int bits, int threshold)
{
    const int top = (1 << bits) - 1;
    const double level = std::clamp(value, 0.0, 255.0) / 255.0 * top;
    const int low = static_cast<int>(level);
    const int kept = std::min(top, low + ((level - low) * 16.0 > threshold + 0.5 ? 1 : 0));
    return static_cast<uint32_t>((kept << (8 - bits)) | (kept >> (2 * bits - 8)));
}

//! Title picture (bank 44, unscaled): a 1024 x 768 sky over a hill, frame 0. The sky brightens smoothly towards the
//! horizon; the view keeps 5 bits of red and blue and 6 of green, so each channel is dithered (4 x 4 ordered) and no
//! band shows.
void titleBank(std::vector<CDemoBundle::SEntry>& out)
{
    static const int kOrder[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    SPixelImage sky(1024, 768);
    for (uint32_t y = 0; y < 768; ++y)
        for (uint32_t x = 0; x < 1024; ++x)
        {
            const int dx = static_cast<int>(x) - 512;
            const bool hill = static_cast<int>(y) > 560 + dx * dx / 2600;
            const double t = y / 600.0;
            const int threshold = kOrder[(y % 4) * 4 + x % 4];
            sky.at(x, y) = hill ? 0xFF3C9628u
                                : 0xFF000000u | skyChannel(52 + 116 * t, 5, threshold) << 16 |
                                      skyChannel(108 + 104 * t, 6, threshold) << 8 |
                                      skyChannel(222 + 24 * t, 5, threshold);
        }
    SBspriteBank bank = CBspriteWriter::moduleBank({imageModule(0, 0, 1024, 768)});
    out.push_back({"Sprites/splash01.bsprite", CBspriteWriter::write(bank)});
    CDemoBundle::addPixelBankTexture(out, "Sprites/splash01.tga", CTgaWriter::rleBytes(sky));
}

//! Title banners (bank 11, scaled): frame n is language n's banner, the game's name in every language. The game
//! draws it flipped with its origin at its right edge, so the record's offset is minus the width, and the record
//! flips it back to read.
void bannerBank(std::vector<CDemoBundle::SEntry>& out)
{
    SBspriteBank bank;
    bank.Modules = {imageModule(0, 0, CDemoLogo::kBannerWidth, CDemoLogo::kBannerHeight)};
    for (uint16_t language = 0; language < 8; ++language)
    {
        SBspriteFModule fm;
        fm.X = -CDemoLogo::kBannerWidth;
        fm.Flags = 1;
        bank.FModules.push_back(fm);
        SBspriteFrame frame;
        frame.ModuleCount = 1;
        frame.FirstModule = language;
        bank.Frames.push_back(frame);
    }
    out.push_back({"Sprites/g4_title.bsprite", CBspriteWriter::write(bank)});
    out.push_back({"Sprites/g4_title.tga", CTgaWriter::rleBytes(CDemoLogo::banner(1))});
    out.push_back({"Sprites/g4_title_x2.tga", CTgaWriter::rleBytes(CDemoLogo::banner(2))});
}
//! The Latin font banks 12 to 23, rendered from DejaVu Sans Bold; their positions scale with the screen, their
//! glyphs keep their pixel size, so their "_x2" textures are the same pictures.
void fontBanks(std::vector<CDemoBundle::SEntry>& out)
{
    for (const CDemoSprites::SFontStyle& f : CDemoSprites::latinFonts())
    {
        SBitmapFont font;
        if (!CBitmapFontWriter::render(CDemoSprites::latinFontOptions(f), font))
            continue;
        const std::string base = std::string("Sprites/") + f.Name;
        out.push_back({base + ".bsprite", font.Bank});
        CDemoBundle::addPixelBankTexture(out, base + ".tga", CTgaWriter::rleBytes(font.Texture));
    }
}

//! The Korean, Japanese and Chinese font banks 24 to 32: the glyphs of their character maps only, Latin signs from
//! DejaVu Sans Bold and the rest from the Asian fallback fonts, in the colours of their Latin counterparts (the small
//! font as font_garvo, the black one as font_garvo_black, the loading one as font_garvo_loading). The game reads
//! their textures as PNG.
void asianFontBanks(std::vector<CDemoBundle::SEntry>& out)
{
    for (int bank = FontCharacterMaps::FIRST_BANK; bank <= FontCharacterMaps::LAST_BANK; ++bank)
    {
        const SFontCharacterMap* map = FontCharacterMaps::ForBank(bank);
        const int kind = (bank - FontCharacterMaps::FIRST_BANK) % 3; // small, black, loading
        SBitmapFontOptions options;
        options.FallbackFiles = CBitmapFontWriter::asianFallbacks();
        options.Codes.assign(map->map, map->map + map->count);
        options.PixelSize = 24;
        options.Colour = kind == 0 ? 0xFFFFF0C0u : (kind == 1 ? 0xFF202020u : 0xFFFFFFFFu);
        options.Outline = kind == 0 ? 0xFF603010u : (kind == 1 ? 0x00000000u : 0xFF402000u);
        // The text engine lifts Asian fonts 5 layout units (11 pixels of the 1024 x 768 screen) less than Latin ones,
        // and their glyphs stand 4 pixels taller than the Latin capitals: 13 pixels up centre them on the capitals'
        // line; the loading one rides a little higher (see ASIAN_LOADING_FONT_LIFT).
        options.TopOffset -= 13 + (kind == 2 ? CDemoSprites::ASIAN_LOADING_FONT_LIFT : 0);
        SBitmapFont font;
        std::vector<uint8_t> png;
        if (!CBitmapFontWriter::render(options, font) || !CPngEncoder::encode(font.Texture, png))
            continue;
        const std::string base = std::string("Sprites/") + map->name;
        out.push_back({base + ".bsprite", font.Bank});
        CDemoBundle::addPixelBankTexture(out, base + ".png", std::move(png));
    }
}
} // namespace

namespace
{
//! The result screens paint their numbers with the green font's modules (bank 15): each digit, the sign between a row's
//! icon and its count ("×"), the slash of "level 3/5" and the colon before a score.
std::vector<std::pair<int, int>> resultNumberModules()
{
    std::vector<std::pair<int, int>> modules;
    for (int digit = '0'; digit <= '9'; ++digit)
        modules.push_back({digit + RESULT_DIGIT_SHIFT, digit});
    modules.push_back({RESULT_COUNT_SIGN_MODULE, 0xD7});
    modules.push_back({RESULT_SLASH_MODULE, '/'});
    modules.push_back({RESULT_SCORE_SIGN_MODULE, ':'});
    return modules;
}
} // namespace

const std::vector<CDemoSprites::SFontStyle>& CDemoSprites::latinFonts()
{
    // Every fill sits in an outline of at least 4.5 : 1 contrast, so that a label reads on any ground: light text
    // in a dark rim, dark text in a cream one. The rim is two pixels thick: over the busy 3D scene a one-pixel rim
    // is lost among the scene's own edges. The menus' small labels are 22 pixels high, readable at 1024 x 768.
    static const std::vector<SFontStyle> fonts = {
        {"font_garvo", 24, 0xFFFFF0C0u, 0xFF603010u, 2},
        {"font_brown_game", 22, 0xFF8A5020u, 0xFFFFF0D0u, 2},
        {"font_white_game", 22, 0xFFFFFFFFu, 0xFF000000u, 2},
        {"font_green_game", 22, 0xFF50D040u, 0xFF103010u, 2, resultNumberModules()},
        {"font_garvo_black", 24, 0xFF202020u, 0xFFFFF0D0u, 2},
        {"font_garvo_yellow", 24, 0xFFFFE040u, 0xFF603010u, 2},
        {"font_garvo_shine", 24, 0xFFFFFFE0u, 0xFF805010u, 2},
        {"font_garvo_black_small", 22, 0xFF202020u, 0xFFFFF0D0u, 2},
        {"font_garvo_black_small_shine", 22, 0xFF404040u, 0xFFFFFFFFu, 2},
        {"font_garvo_loading", 24, 0xFFFFFFFFu, 0xFF402000u, 2, {}, LOADING_FONT_LIFT},
        {"font_garvo_result", 28, 0xFFFFD020u, 0xFF603010u, 2},
        {"font_garvo_red", 24, 0xFFFF5040u, 0xFF000000u, 2},
    };
    return fonts;
}

SBitmapFontOptions CDemoSprites::latinFontOptions(const SFontStyle& style)
{
    SBitmapFontOptions options;
    options.PixelSize = style.Size;
    options.Colour = style.Colour;
    options.Outline = style.Outline;
    options.OutlineWidth = style.OutlineWidth;
    options.ScreenModules = style.ScreenModules;
    options.TopOffset -= style.Lift;
    // The outline keeps the glyphs apart: no pixel between their boxes.
    options.Spacing = 0;
    return options;
}

std::vector<CDemoBundle::SEntry> CDemoSprites::getEntries()
{
    std::vector<CDemoBundle::SEntry> entries;
    logoBank(entries);
    titleBank(entries);
    bannerBank(entries);
    fontBanks(entries);
    asianFontBanks(entries);
    for (CDemoBundle::SEntry& entry : CDemoHud::getEntries())
        entries.push_back(std::move(entry));
    return entries;
}

} // namespace content
