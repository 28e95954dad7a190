// The string packs of every language and the twelve font slots that draw them.
#pragma once

#include "game/sprite/StringPack.h"

class ASprite;

//! Texts are named by 16-bit ids, pack << 10 | index. Fonts are sprite banks loaded lazily per slot for the current
//! language. Damaged string files and unknown ids give null texts, and a null text draws nothing.
class StringManager
{
public:
    static const int LANGUAGE_COUNT = 8;
    static const int FONT_SLOT_COUNT = 12;
    static const int PACK_COUNT = 24;

    //! language: 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, 5 Korean, 6 Japanese, 7 Chinese.
    explicit StringManager(int language = 0);
    //! Forgets the fonts (the game's sprite cache owns the banks) and frees every pack.
    virtual ~StringManager();

    //! The current language index, always 0..LANGUAGE_COUNT-1.
    int GetLanguage() const { return m_nLanguage; }
    //! A value outside 0..LANGUAGE_COUNT-1 (a damaged settings file) selects English, so that tables indexed by the
    //! language are never read outside their end.
    void SetLanguage(int language);
    //! Korean, Japanese and Chinese.
    bool IsAsianLanguage() const { return m_nLanguage >= 5; }
    //! The string file of a language ("./strings/EN.bar" ...), null outside the table.
    static const char* GetStringFileName(int language);

    //! Loads the 24 packs of a language from its string file; packs already loaded are kept.
    void LoadString(int language);
    //! The same from a string file in memory; false (one log line, packs left as they were) for a damaged file.
    bool LoadStringData(int language, const unsigned char* data, long size);
    //! The text of string id in the current language, or null.
    const wchar_t* GetString(int id) const;

    //! Loads the bank of a font slot for the current language; slot 6 and slots outside 0..11 have none.
    ASprite* LoadFont(int slot);
    //! The Japanese and Chinese set-up of a slot with one of their banks (24 to 26, 30 to 32): the bank's constant
    //! character map, glyph count and kind, and line spacing 2 (Japanese) or 0 (Chinese).
    ASprite* CreateAndSetJPFont(int slot, int bank);
    ASprite* CreateAndSetSRFont(int slot, int bank);
    ASprite* GetFont(int slot) const;
    int GetFontBank(int slot) const;
    //! Forgets the slot of a Latin font bank, or every slot of an Asian one (the game released it).
    void UnLoadFont(int bank);
    //! Releases every slot's bank so that fonts reload in the current language. Returns 0.
    int RefreshPacks(int unused);
    void FreeAllFontRes();
    int GetFontLineSpace(int slot);
    void SetFontLineSpace(int slot, int space);

    //! Draws a text in a font slot; nothing for a null text or a slot without a font.
    void DrawString(int slot, const wchar_t* text, int x, int y, int flags, bool = false, int p7 = 0, int alpha = 255,
                    int p9 = 0, int p10 = 100, int p11 = 100, bool p12 = false, bool p13 = false, int angle = 0);
    //! Draws string id; slots 1, 2, 4 and 9 centre it vertically 12 units lower unless flags 0x10, 0x20 or 2 say.
    void DrawString(int slot, int id, int x, int y, int flags, bool = false, int p7 = 0, int alpha = 255, int p9 = 0,
                    int p10 = 100, int p11 = 100, bool p12 = false, bool p13 = false, int angle = 0);
    //! Wraps a copy of the text to width and draws lines firstLine.. of it; returns the text's line count.
    int DrawPage(int slot, const wchar_t* text, int x, int y, int firstLine, int lineCount, int p7, int flags,
                 int width, int p10, bool p11, bool draw, bool wrapOption);
    //! Draws the page of string id (at most 20 lines); returns its line count.
    int DrawPage(int slot, int id, int x, int y, int flags, int width, int p7 = 0, bool p8 = false,
                 bool wrapOption = true);

protected:
    //! The game's bank of a sprite-table row (loaded on first use), null without a game.
    virtual ASprite* AcquireFontBank(int bank);
    //! Gives the game's bank back.
    virtual void ReleaseFontBank(int bank);

private:
    ASprite* SetUpAsianFont(int slot, int bank, int lineSpacing);

    ASprite* m_pFonts[FONT_SLOT_COUNT] = {};
    int m_nFontBanks[FONT_SLOT_COUNT];
    int m_nLanguage = 0;
    StringPack m_packs[LANGUAGE_COUNT][PACK_COUNT];
};
