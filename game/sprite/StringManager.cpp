// String files, string lookup and the font slots.
#include "game/sprite/StringManager.h"

#include "engine/os/Printer.h"
#include "game/flow/CGame.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/FontCharacterMaps.h"
#include "game/system/CNDSFile.h"

#include <cwchar>
#include <vector>

namespace
{
// Indexed by language number, so the order must match that numbering; the Asian languages sit at 5
// to 7.
const char* const STRING_FILES[StringManager::LANGUAGE_COUNT] = {
    "./strings/EN.bar", "./strings/FR.bar", "./strings/DE.bar", "./strings/IT.bar",
    "./strings/ES.bar", "./strings/KO.bar", "./strings/JA.bar", "./strings/ZH.bar",
};

//! Latin font bank of each slot (-1: none), and the slots that sample their texture by nearest pixel.
const int LATIN_FONT_BANKS[StringManager::FONT_SLOT_COUNT] = {12, 13, 14, 16, 15, 17, -1, 19, 20, 21, 22, 23};
const bool LATIN_NEAREST[StringManager::FONT_SLOT_COUNT] = {false, true,  true,  false, true,  false,
                                                            false, false, false, true,  false, false};

//! The first of the three Asian font banks (small, black, loading) of Korean, Japanese and Chinese.
const int ASIAN_FIRST_BANK[3] = {27, 24, 30};
//! Which of the three an Asian slot uses: 0 the small font, 1 the black one, 2 the loading one.
const int ASIAN_BANK_OF_SLOT[StringManager::FONT_SLOT_COUNT] = {0, 2, 2, 1, 2, 2, -1, 1, 2, 2, 2, 2};

// Assembles a little-endian value: the bytes 00 01 00 00 give 256. The top byte is widened to
// unsigned long before its shift, because as an int it could run into the sign bit.
long readU32(const unsigned char* p)
{
    return static_cast<long>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24));
}
} // namespace

StringManager::StringManager(int language)
{
    // The array has no initializer of its own, and -1 is the mark of a slot without a bank.
    for (int& bank : m_nFontBanks)
        bank = -1;
    // Going through SetLanguage applies the range check and sets the sprite flag from the start.
    SetLanguage(language);
}

StringManager::~StringManager()
{
    // The game's sprite cache owns the banks and releases them after the manager.
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot)
    {
        m_pFonts[slot] = nullptr;
        m_nFontBanks[slot] = -1;
    }
}

void StringManager::SetLanguage(int language)
{
    m_nLanguage = language >= 0 && language < LANGUAGE_COUNT ? language : 0;
    // The flag is static in ASprite, so it has to follow every language change. Fonts already in
    // the slots stay there until FreeAllFontRes drops them.
    ASprite::s_bAsianLanguage = IsAsianLanguage();
}

const char* StringManager::GetStringFileName(int language)
{
    return language >= 0 && language < LANGUAGE_COUNT ? STRING_FILES[language] : nullptr;
}

void StringManager::LoadString(int language)
{
    const char* name = GetStringFileName(language);
    if (!name)
        return;
    std::vector<unsigned char> bytes;
    if (!CNDSFile::ReadAll(name, bytes))
    {
        irr::os::Printer::log("cannot read string file; its texts are empty", name, irr::ELL_WARNING);
        return;
    }
    // The buffer may go away on return, since StringPack::Load copies offsets and text into its
    // own vectors.
    LoadStringData(language, bytes.data(), static_cast<long>(bytes.size()));
}

// The file holds a 16-bit pack count, count + 1 offsets of 32 bits, then the packs. All sizes are
// checked in a first pass and loaded in a second, so a bad table leaves every pack untouched.
bool StringManager::LoadStringData(int language, const unsigned char* data, long size)
{
    if (language < 0 || language >= LANGUAGE_COUNT)
        return false;
    const char* name = STRING_FILES[language];
    if (!data || size < 2)
    {
        irr::os::Printer::log("string file too short; its texts are empty", name, irr::ELL_WARNING);
        return false;
    }
    const int count = static_cast<short>(data[0] | (data[1] << 8));
    // The count is signed, so 0xFFFF reads as -1 and fails here. With 24 packs the table ends at 2
    // + 4 * 25 = 102, where the first pack begins. Packs beyond the 24th are ignored.
    if (count < PACK_COUNT || 2 + 4L * (count + 1) > size)
    {
        irr::os::Printer::log("string file without its 24 packs; its texts are empty", name, irr::ELL_WARNING);
        return false;
    }
    // Packs follow the table back to back; the table gives their sizes, which must not decrease or run past the
    // file.
    const unsigned char* table = data + 2;
    long at = 2 + 4L * (count + 1);
    long sizes[PACK_COUNT];
    for (int pack = 0; pack < PACK_COUNT; ++pack)
    {
        // Only differences of neighbouring offsets are used: 0 followed by 50 makes the first pack
        // 50 bytes long, at 102 to 151.
        const long from = readU32(table + 4 * pack);
        const long to = readU32(table + 4 * (pack + 1));
        sizes[pack] = to - from;
        // Comparing with the bytes left, rather than adding to the position first, keeps a huge
        // size from overflowing the sum.
        if (to < from || sizes[pack] > size - at)
        {
            irr::os::Printer::log("string file's pack table is damaged; its texts are empty", name, irr::ELL_WARNING);
            return false;
        }
        at += sizes[pack];
    }
    // Back to the first pack, since the checking pass moved the position on.
    at = 2 + 4L * (count + 1);
    bool intact = true;
    for (int pack = 0; pack < PACK_COUNT; ++pack)
    {
        // A damaged pack does not stop the loop, so the packs after it still load. A size below 2
        // counts as damaged unless the pack already has its text.
        if (!m_packs[language][pack].Load(data + at, static_cast<int>(sizes[pack])))
            intact = false;
        at += sizes[pack];
    }
    if (!intact)
        irr::os::Printer::log("string file has damaged packs; they are empty", name, irr::ELL_WARNING);
    return intact;
}

const wchar_t* StringManager::GetString(int id) const
{
    // 0x5FFF is the last index of pack 23; 0x6000 would select pack 24, past the end of the array.
    if (id < 0 || id == 0xFFFF || id > 0x5FFF)
        return nullptr;
    // Id 0x0405 is pack 1, string 5. The pack itself checks the index against its count.
    return m_packs[m_nLanguage][id >> 10].GetString(id & 0x3FF);
}

ASprite* StringManager::AcquireFontBank(int bank)
{
    CGame* game = CGame::GetGame();
    return game ? game->GetSprite(bank) : nullptr;
}

void StringManager::ReleaseFontBank(int bank)
{
    if (CGame* game = CGame::GetGame())
        game->UnLoadSprite(bank);
}

ASprite* StringManager::LoadFont(int slot)
{
    // Slot 6 holds -1 in both bank tables, so it must be turned away before either is used.
    if (slot < 0 || slot >= FONT_SLOT_COUNT || slot == 6)
        return nullptr;
    // A filled slot is returned whatever the language is now, so a language change needs
    // RefreshPacks before the fonts follow it.
    if (m_pFonts[slot])
        return m_pFonts[slot];
    if (IsAsianLanguage())
    {
        // Japanese slot 3 gives 24 + 1 = 25, Korean slot 1 gives 27 + 2 = 29. Several slots map to
        // the same bank and then share one sprite.
        const int bank = ASIAN_FIRST_BANK[m_nLanguage - 5] + ASIAN_BANK_OF_SLOT[slot];
        if (m_nLanguage == 6)
            return CreateAndSetJPFont(slot, bank);
        if (m_nLanguage == 7)
            return CreateAndSetSRFont(slot, bank);
        return SetUpAsianFont(slot, bank, 8);
    }
    const int bank = LATIN_FONT_BANKS[slot];
    ASprite* font = AcquireFontBank(bank);
    if (!font)
        return nullptr;
    // The slot is filled only once the bank is there, so after a failure the next call tries
    // again.
    m_pFonts[slot] = font;
    m_nFontBanks[slot] = bank;
    font->LoadCharacterMap();
    font->SetFontKind(false, false, false, 0);
    if (LATIN_NEAREST[slot])
        font->NearestImage();
    if (slot == 7)
        font->m_nLineSpacing = 6;
    // Passed for every Latin language, not just French, so a sprite used earlier in French loses
    // the setting.
    font->SetFrenchCapitals(m_nLanguage == 1);
    return font;
}

ASprite* StringManager::CreateAndSetJPFont(int slot, int bank)
{
    return SetUpAsianFont(slot, bank, 2);
}

ASprite* StringManager::CreateAndSetSRFont(int slot, int bank)
{
    return SetUpAsianFont(slot, bank, 0);
}

ASprite* StringManager::SetUpAsianFont(int slot, int bank, int lineSpacing)
{
    // The map is looked up before the bank is acquired, so a row that is no Asian font acquires
    // nothing.
    const SFontCharacterMap* map = FontCharacterMaps::ForBank(bank);
    if (slot < 0 || slot >= FONT_SLOT_COUNT || slot == 6 || !map)
        return nullptr;
    ASprite* font = AcquireFontBank(bank);
    if (!font)
        return nullptr;
    m_pFonts[slot] = font;
    m_nFontBanks[slot] = bank;
    font->FreeMapChar(map->language);
    font->SetCharacterMap(map->map);
    font->SetFontKind(map->language == 5, map->language == 6, map->language == 7, map->count);
    font->SetFrenchCapitals(false);
    font->m_nLineSpacing = lineSpacing;
    return font;
}

ASprite* StringManager::GetFont(int slot) const
{
    return slot >= 0 && slot < FONT_SLOT_COUNT ? m_pFonts[slot] : nullptr;
}

int StringManager::GetFontBank(int slot) const
{
    return slot >= 0 && slot < FONT_SLOT_COUNT ? m_nFontBanks[slot] : -1;
}

void StringManager::UnLoadFont(int bank)
{
    // Besides the Latin banks' own slots, every slot holding a released Asian bank forgets it: the game dropped
    // the bank, and a slot keeping its pointer would draw with freed memory.
    const bool asian = FontCharacterMaps::ForBank(bank) != nullptr;
    // Rows 12 to 23 are the Latin range; other rows that are not Asian fonts concern no slot.
    if ((bank < 12 || bank > 23) && !asian)
        return;
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot)
        if (asian ? m_nFontBanks[slot] == bank : LATIN_FONT_BANKS[slot] == bank)
        {
            m_pFonts[slot] = nullptr;
            m_nFontBanks[slot] = -1;
        }
}

// Drops only the fonts; the string packs of every language stay loaded.
int StringManager::RefreshPacks(int)
{
    FreeAllFontRes();
    return 0;
}

void StringManager::FreeAllFontRes()
{
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot)
    {
        if (!m_pFonts[slot])
            continue;
        // The bank number is saved before the slot is cleared, as the release still needs it. A
        // bank shared by several slots is given back once for each slot still holding it.
        const int bank = m_nFontBanks[slot];
        m_nFontBanks[slot] = -1;
        m_pFonts[slot] = nullptr;
        ReleaseFontBank(bank);
    }
}

int StringManager::GetFontLineSpace(int slot)
{
    // Asking for the spacing loads the font if the slot is empty.
    ASprite* font = LoadFont(slot);
    return font ? font->m_nLineSpacing : 0;
}

void StringManager::SetFontLineSpace(int slot, int space)
{
    // The spacing is kept in the sprite, so slots sharing an Asian bank change together, and the
    // value is set afresh when the font is set up again.
    if (ASprite* font = LoadFont(slot))
        font->m_nLineSpacing = space;
}

void StringManager::DrawString(int slot, const wchar_t* text, int x, int y, int flags, bool, int p7, int alpha, int p9,
                               int p10, int p11, bool p12, bool p13, int angle)
{
    if (!text)
        return;
    if (ASprite* font = LoadFont(slot))
        font->DrawString(text, x, y, flags, p7, alpha, p9, p10, p11, p12, p13, angle);
}

void StringManager::DrawString(int slot, int id, int x, int y, int flags, bool b, int p7, int alpha, int p9, int p10,
                               int p11, bool p12, bool p13, int angle)
{
    // Only this overload shifts: with flags 0 in slot 1, y 100 becomes 112 and flag 2 is added. A
    // caller drawing text by pointer gets y as given.
    if (!(flags & (0x10 | 0x20 | 2)) && (slot == 1 || slot == 2 || slot == 4 || slot == 9))
    {
        flags |= 2;
        y += 12;
    }
    DrawString(slot, GetString(id), x, y, flags, b, p7, alpha, p9, p10, p11, p12, p13, angle);
}

int StringManager::DrawPage(int slot, const wchar_t* text, int x, int y, int firstLine, int lineCount, int p7,
                            int flags, int width, int p10, bool p11, bool draw, bool wrapOption)
{
    ASprite* font = text ? LoadFont(slot) : nullptr;
    if (!font)
        return 0;
    // Wrapping breaks lines in place: work on a copy so the pack's text stays as loaded.
    std::vector<wchar_t> copy(text, text + std::wcslen(text) + 1);
    return font->DrawPage(copy.data(), x, y, width, firstLine, lineCount, p7, flags, 2, true, p10, p11, draw,
                          wrapOption);
}

int StringManager::DrawPage(int slot, int id, int x, int y, int flags, int width, int p7, bool p8, bool wrapOption)
{
    ASprite* font = LoadFont(slot);
    const wchar_t* text = GetString(id);
    if (!font || !text)
        return 0;
    std::vector<wchar_t> copy(text, text + std::wcslen(text) + 1);
    return font->DrawPage(copy.data(), x, y, width, 0, 20, -1, flags, 0, true, p7, p8, true, wrapOption);
}
