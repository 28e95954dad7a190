// The demo HUD banks: one square module per frame, cut from a texture of coloured squares, and short animations
// over frames of their own.
#include "tools/content/CDemoHud.h"

#include "tools/content/CBspriteWriter.h"
#include "tools/content/CTgaWriter.h"

#include <string>

namespace content
{
namespace
{
//! One HUD bank: its sprite-table row, file, the frames the HUD draws (0 .. frames - 1) and its animations.
struct SHudBank
{
    int row;
    const char* name;
    int frames;
    int anims;
    int colourBase; //!< first colour index, so that no two banks share a colour
};

const SHudBank BANKS[] = {
    {0, "Sprites/hint", 40, 8, 0},     {1, "Sprites/menu1", 52, 26, 56}, {2, "Sprites/qte", 4, 18, 160},
    {4, "Sprites/HUD1", 152, 27, 200}, {5, "Sprites/HUD2", 40, 1, 406},  {8, "Sprites/achievement", 32, 0, 448},
    {10, "Sprites/helix", 2, 0, 480},
};
constexpr int COLUMNS = 16;
constexpr int MENU_ROW = 1;

const SHudBank* Find(int row)
{
    for (const SHudBank& bank : BANKS)
        if (bank.row == row)
            return &bank;
    return nullptr;
}

int TotalFrames(const SHudBank& bank)
{
    return bank.frames + bank.anims * CDemoHud::ANIM_FRAMES;
}

//! Eight levels a channel, none near black, so that a drawn square never matches a cleared screen.
uint32_t Colour(int index)
{
    auto level = [](int k) { return static_cast<uint32_t>(0x30 + 0x1C * (k & 7)); };
    return SPixelImage::argb(255, level(index), level(index >> 3), level(index >> 6));
}

void WriteBank(const SHudBank& b, std::vector<CDemoBundle::SEntry>& out)
{
    const int total = TotalFrames(b);
    const int rows = (total + COLUMNS - 1) / COLUMNS;
    const int s = CDemoHud::SQUARE;
    SPixelImage texture(static_cast<uint32_t>(COLUMNS * s), static_cast<uint32_t>(rows * s), 0u);
    std::vector<SBspriteModule> modules;
    for (int f = 0; f < total; ++f)
    {
        SBspriteModule m;
        m.X = static_cast<int16_t>((f % COLUMNS) * s);
        m.Y = static_cast<int16_t>((f / COLUMNS) * s);
        m.Width = m.Height = static_cast<int16_t>(s);
        modules.push_back(m);
        const uint32_t colour = Colour(b.colourBase + f);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                texture.at(static_cast<uint32_t>(m.X + x), static_cast<uint32_t>(m.Y + y)) = colour;
    }
    SBspriteBank bank = CBspriteWriter::moduleBank(modules);
    for (int a = 0; a < b.anims; ++a)
    {
        SBspriteAnim anim;
        anim.FirstFrame = static_cast<uint16_t>(bank.AFrames.size());
        anim.FrameCount = CDemoHud::ANIM_FRAMES;
        for (int k = 0; k < CDemoHud::ANIM_FRAMES; ++k)
        {
            SBspriteAFrame af;
            af.Frame = static_cast<uint16_t>(CDemoHud::animFrame(b.row, a, k));
            af.Time = CDemoHud::ANIM_FRAME_TIME;
            bank.AFrames.push_back(af);
        }
        bank.Anims.push_back(anim);
    }
    STgaOptions options;
    options.Rle = true;
    std::vector<uint8_t> tga;
    CTgaWriter::write(texture, options, tga);
    out.push_back({std::string(b.name) + ".bsprite", CBspriteWriter::write(bank)});
    out.push_back({std::string(b.name) + ".tga", tga});
}
} // namespace

std::vector<CDemoBundle::SEntry> CDemoHud::getEntries()
{
    std::vector<CDemoBundle::SEntry> entries;
    for (const SHudBank& bank : BANKS)
        if (bank.row != MENU_ROW) // the menu bank is the front end's, which adds these frames and animations
            WriteBank(bank, entries);
    return entries;
}

uint32_t CDemoHud::frameColour(int row, int frame)
{
    const SHudBank* bank = Find(row);
    if (!bank || frame < 0 || frame >= TotalFrames(*bank))
        return 0;
    return Colour(bank->colourBase + frame);
}

int CDemoHud::animFrame(int row, int anim, int k)
{
    const SHudBank* bank = Find(row);
    if (!bank || anim < 0 || anim >= bank->anims || k < 0 || k >= ANIM_FRAMES)
        return -1;
    return bank->frames + anim * ANIM_FRAMES + k;
}

} // namespace content
