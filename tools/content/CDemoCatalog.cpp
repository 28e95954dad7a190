// Builds the demo bundle's catalog files from code.
#include "tools/content/CDemoCatalog.h"

#include "tools/content/CCatalogWriter.h"
#include "tools/content/CPngEncoder.h"
#include "tools/content/FileBytes.h"

#include <filesystem>
#include <iterator>

namespace content
{

namespace
{
// The catalog is put together in memory first and then written out as six loose files.
// CDemoCatalog::writeTo() walks kGames once and turns each row into a config record, one pack per
// language and, where the game has a demo, its demo files. CCatalogWriter lays out the bytes,
// except for the window art, which windowPack() packs itself. The list from languages() drives the
// texts, the packs, the demo files and the last pictures of the window art, so these stay in step.
struct SDemoGame
{
    const char* code;
    // "XXXX" stands for no demo: writeTo() then neither counts the game nor makes demo files for
    // it.
    const char* demoCode;
    const char* name;
    // 0xRRGGBBAA, alpha in the lowest byte, the order in which CPngEncoder::framed() gets its
    // colours.
    uint32_t colour;
    // Copied slot by slot into the config record, so the order here is the record's order.
    int32_t priority[4];
};

// Codes and demo codes become the first part of file names such as "SKYO_EN.ZOR", so two games
// must not share a code, nor two demos a demo code.
const SDemoGame kGames[] = {
    {"SKYO", "XXXX", "Sky Orchard", 0x3A8FD8FF, {1, 1, 0, 2}},
    {"TIDE", "TDDM", "Tide Runner", 0x2BB39AFF, {2, 2, 1, 0}},
    {"EMBR", "XXXX", "Ember Forge", 0xD8572AFF, {3, 0, 2, 1}},
    {"LUMA", "XXXX", "Luma Lanes", 0xE2C044FF, {4, 3, 0, 3}},
    {"MOSS", "MSDM", "Moss Keeper", 0x5E9E3CFF, {5, 0, 3, 0}},
    {"VOLT", "XXXX", "Volt Derby", 0x8E44ADFF, {6, 4, 4, 4}},
    {"GLAC", "XXXX", "Glacier Post", 0xA7D7E8FF, {7, 5, 0, 0}},
    {"DUNE", "XXXX", "Dune Kites", 0xC9A26BFF, {8, 0, 5, 5}},
};

//! Our wording of the catalog's texts (ids the pages and the core use; the rest stay numbered).
std::vector<std::string> texts(const std::string& lang)
{
    // The place in the vector is the text's id, so all 54 must exist before the wording below
    // replaces some of them.
    std::vector<std::string> out;
    for (int i = 0; i < 54; ++i)
        out.push_back("Catalog text " + std::to_string(i) + " (" + lang + ")");
    // The wording is English for every language; only the numbered texts carry the language. For
    // "FR", text 2 is "Catalog" and text 4 is "Catalog text 4 (FR)".
    const std::pair<int, const char*> kWording[] = {
        {0, "Best sellers"},
        {1, "For you"},
        {2, "Catalog"},
        {3, "What's new"},
        {9, "Best sellers"},
        {10, "Top games"},
        {11, "The store link could not be opened. Please try again later."},
        {12, "The page could not be opened. Please try again later."},
        {13, "All our games"},
        {14, "Free"},
        {16, "Game details"},
        {19, "OK"},
        {47, "reviews"},
        {48, "review"},
        {49, "Full games"},
        {50, "Free demos"},
        {52, "Top deals"},
        {53, "Top deals"},
    };
    // The index is unchecked: an id in the table must stay below 54, the number of texts filled in
    // above.
    for (const auto& [id, text] : kWording)
        out[static_cast<size_t>(id)] = text;
    return out;
}

// Only secondText depends on the language; the pictures, name and description are the same in all
// of a game's packs.
CCatalogWriter::SPack packOf(const SDemoGame& game, const std::string& lang)
{
    CCatalogWriter::SPack pack;
    pack.cover = CPngEncoder::framed(256, 256, game.colour, 0xFFFFFFFF, 8);
    pack.icon = CPngEncoder::framed(64, 64, game.colour, 0x202020FF, 4);
    pack.name = game.name;
    pack.secondText = lang;
    pack.description = std::string(game.name) + ": a made-up game of the demo catalog.";
    pack.screenshot = CPngEncoder::framed(256, 192, game.colour, 0x000000FF, 2);
    return pack;
}

//! The catalog page's tab switch (490 x 80): the chosen tab's half red under its white label, the other half light
//! under its dark red one, in a dark red frame. The page mirrors the picture when the right-hand tab is chosen.
std::vector<uint8_t> tabSwitchPicture()
{
    // With a frame of 3 the inside runs from x 3 to 486 and y 3 to 76, and the halves meet at x
    // 245.
    const uint32_t width = 490, height = 80, frame = 3;
    SPixelImage picture(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const bool edge = x < frame || y < frame || x >= width - frame || y >= height - frame;
            // Pixels set directly are 0xAARRGGBB, unlike the 0xRRGGBBAA colours given to framed();
            // a value moved from one to the other needs its alpha byte moved too.
            picture.at(x, y) = edge ? 0xFF5A0C0Cu : (x < width / 2 ? 0xFF8C1C1Cu : 0xFFFFF8ECu);
        }
    std::vector<uint8_t> png;
    CPngEncoder::encode(picture, png);
    return png;
}

// Records carry no name or id, only a byte count before the picture, so a picture is known by its
// place alone. The table gives 25 and the languages two each: 25 + 6 * 2 = 37 records.
std::vector<uint8_t> windowPack()
{
    std::vector<uint8_t> out;
    // The 32-bit size goes first so that a reader can step from one picture to the next without
    // decoding it.
    auto record = [&out](const std::vector<uint8_t>& image)
    {
        appendU32(out, static_cast<uint32_t>(image.size()));
        out.insert(out.end(), image.begin(), image.end());
    };
    // The art pack's pictures in record order: size, fill and border (frames are clear inside).
    struct SArt
    {
        uint32_t width, height, fill, border, borderWidth;
    };
    // Adding, removing or moving a row shifts the place of each record after it. The fixed size of
    // 25 rejects an extra row, but a missing one would leave a row of zeros at the end.
    static const SArt kArt[25] = {
        {32, 32, 0x808080FF, 0xFFFFFFFF, 1},    // arrow up
        {247, 122, 0xF2C94CFF, 0xFFFFFFFF, 4},  // buy button
        {66, 64, 0x2D6CDFFF, 0xFFFFFFFF, 3},    // back button
        {247, 122, 0x6FCF97FF, 0xFFFFFFFF, 4},  // video button
        {768, 1024, 0xF4EEE0FF, 0xF4EEE0FF, 0}, // page background
        {32, 32, 0xC04040FF, 0xFFFFFFFF, 1},    // best-sellers tab
        {32, 32, 0x40C040FF, 0xFFFFFFFF, 1},    // what's-new tab
        {32, 32, 0x4040C0FF, 0xFFFFFFFF, 1},    // catalog tab
        {32, 32, 0xC0C040FF, 0xFFFFFFFF, 1},    // top-deals tab
        {768, 418, 0x00000000, 0xFFFFFFFF, 6},  // landscape screenshot frame
        {512, 512, 0x101828FF, 0x101828FF, 0},  // cover-flow background
        {768, 5, 0xC8C8C8FF, 0xC8C8C8FF, 0},    // line
        {248, 236, 0xE8B923FF, 0xFFFFFFFF, 6},  // rank star
        {768, 103, 0x7A1010FF, 0x400000FF, 3},  // header
        {64, 32, 0x808080FF, 0xFFFFFFFF, 1},    // OK button
        {32, 32, 0x40C0C0FF, 0xFFFFFFFF, 1},    // for-you tab
        {22, 21, 0xF2B705FF, 0x806000FF, 1},    // full star
        {22, 21, 0xF7DC8AFF, 0x806000FF, 1},    // half star
        {22, 21, 0xD0D0D0FF, 0x808080FF, 1},    // empty star
        {84, 84, 0xFFFFFFFF, 0xA0A0A0FF, 3},    // icon holder
        {490, 80, 0xB03030FF, 0xFFFFFFFF, 3},   // tab selection (two halves: tabSwitchPicture)
        {324, 418, 0x00000000, 0xFFFFFFFF, 6},  // portrait screenshot frame
        {43, 23, 0xE03030FF, 0xFFFFFFFF, 1},    // new badge
        {384, 100, 0xFFF3C060, 0xFFF3C060, 0},  // catalog row highlight
        {87, 42, 0xF2C94CFF, 0xFFFFFFFF, 2},    // catalog buy button
    };
    // Must follow the tab selection row if the table changes. That row's colours and size are not
    // used, as tabSwitchPicture() draws the record instead.
    constexpr size_t kTabSelection = 20;
    for (size_t i = 0; i < std::size(kArt); ++i)
    {
        const SArt& art = kArt[i];
        record(i == kTabSelection ? tabSwitchPicture()
                                  : CPngEncoder::framed(art.width, art.height, art.fill, art.border, art.borderWidth));
    }
    // Two identical 64 x 32 pictures per language, so a language added to languages() lengthens
    // the pack by two records.
    for (size_t i = 0; i < CDemoCatalog::languages().size() * 2; ++i)
        record(CPngEncoder::framed(64, 32, 0x404040FF, 0xFFFFFFFF, 1));
    return out;
}
} // namespace

// The order counts, as the texts are stored by place in this list. The list is built on the first
// call and lives until the program ends, so callers may keep the reference.
const std::vector<std::string>& CDemoCatalog::languages()
{
    static const std::vector<std::string> langs = {"EN", "FR", "DE", "IT", "SP", "JP"};
    return langs;
}

bool CDemoCatalog::writeTo(const std::string& outDir, std::vector<std::string>* written, std::string* error)
{
    std::vector<CCatalogWriter::SGame> games;
    // Ends up with 8 games * 6 languages = 48 packs.
    std::vector<std::pair<std::string, CCatalogWriter::SPack>> packs;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> demoFiles;
    std::vector<std::vector<std::string>> allTexts;
    for (const std::string& lang : languages())
        allTexts.push_back(texts(lang));
    // Has to agree with the demo files gathered below, since demodata() gets both. TIDE and MOSS
    // make it 2, with 1 icon and 6 * 2 texts each: 26 files.
    uint32_t demos = 0;
    for (const SDemoGame& g : kGames)
    {
        CCatalogWriter::SGame record;
        record.code = g.code;
        record.demoCode = g.demoCode;
        for (int i = 0; i < 4; ++i)
            record.priority[i] = g.priority[i];
        // Each list is a row of "country:value;" entries, the same for every game here. Slots not
        // named keep what SGame starts with. Slot 5 holds prices, with the euro sign written as
        // its three UTF-8 bytes.
        record.lists[0] = "US:120;FR:40;DE:35;XX:10;";
        record.lists[1] = "US:8;FR:7;DE:9;XX:6;";
        record.lists[5] = "US:$2.99;FR:2,99 \xE2\x82\xAC;DE:2,99 \xE2\x82\xAC;XX:2.99;";
        games.push_back(record);
        for (const std::string& lang : languages())
            packs.push_back({std::string(g.code) + "_" + lang + ".ZOR", packOf(g, lang)});
        // Wrapped in std::string to compare the characters; two plain char pointers would compare
        // addresses.
        if (std::string(g.demoCode) != "XXXX")
        {
            ++demos;
            demoFiles.push_back(
                {std::string(g.demoCode) + "_icon.png", CPngEncoder::framed(64, 64, g.colour, 0xFFFFFFFF, 2)});
            for (const std::string& lang : languages())
            {
                const std::string title = std::string(g.name) + " demo";
                const std::string description = "Try the first levels of " + std::string(g.name) + ".";
                // The text goes in as bare UTF-8 bytes with no closing zero, under a name such as
                // "TDDM_gametitle_EN.txt".
                demoFiles.push_back({std::string(g.demoCode) + "_gametitle_" + lang + ".txt",
                                     std::vector<uint8_t>(title.begin(), title.end())});
                demoFiles.push_back({std::string(g.demoCode) + "_gamedescription_" + lang + ".txt",
                                     std::vector<uint8_t>(description.begin(), description.end())});
            }
        }
    }
    // All contents are built before the first write, so a failed write is the only way to leave
    // just some of the files behind.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"zordata", CCatalogWriter::zordata("GV4I", "1.0.0", languages())},
        {"ZORConfig", CCatalogWriter::config(games)},
        {"textures", CCatalogWriter::textures(packs)},
        {"window", windowPack()},
        {"strings.bar", CCatalogWriter::stringsBar(allTexts)},
        {"demodata", CCatalogWriter::demodata(demos, demoFiles)},
    };
    for (const auto& [name, bytes] : files)
    {
        const std::string path = (std::filesystem::path(outDir) / name).string();
        // Files written before the failure stay on disk, and their paths stay in written; the
        // message comes from writeBytesToFile().
        if (!writeBytesToFile(bytes, path, error))
            return false;
        // The caller may pass null when the paths are of no interest. Paths are added to what the
        // list already holds, and only once the file is written.
        if (written)
            written->push_back(path);
    }
    return true;
}

} // namespace content
