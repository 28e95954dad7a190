// The string packs of the current language and the font slots: a placeholder until texts land (no pack is read and
// no font is loaded yet; only the language index is kept).
#pragma once

class StringManager
{
public:
    static const int LANGUAGE_COUNT = 8;
    static const int FONT_SLOT_COUNT = 12;

    //! language: 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, 5 Korean, 6 Japanese, 7 Chinese.
    explicit StringManager(int language = 0) { SetLanguage(language); }

    //! The current language index, always 0..LANGUAGE_COUNT-1.
    int GetLanguage() const { return m_nLanguage; }
    //! A value outside 0..LANGUAGE_COUNT-1 (a damaged settings file) selects English, so that tables indexed by the
    //! language are never read outside their end.
    void SetLanguage(int language) { m_nLanguage = language >= 0 && language < LANGUAGE_COUNT ? language : 0; }

    //! Loads the string packs of a language.
    void LoadString(int /*language*/) {}
    //! Empties every font slot so that fonts reload in the current language; the argument is not used. Returns 0.
    int RefreshPacks(int /*unused*/) { return 0; }
    //! Empties all font slots.
    void FreeAllFontRes() {}
    //! Forgets the font that uses sprite bank spriteIndex.
    void UnLoadFont(int /*spriteIndex*/) {}

    //! Draws a text of the current language by id in a font slot, at a layout position with anchor flags.
    void DrawString(int /*font*/, int /*textId*/, int /*x*/, int /*y*/, int /*anchor*/, bool = false, int = 0,
                    int /*alpha*/ = 255, int = 0, int /*scaleX*/ = 100, int /*scaleY*/ = 100, bool = false,
                    bool = false, int = 0)
    {
    }

private:
    int m_nLanguage = 0;
};
