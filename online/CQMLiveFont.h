// Bitmap text of the online client: UTF-8 strings, numbers with group separators, strings cut to a width or
// scrolling in a box, and word-wrapped pages, drawn with a glyph bank whose frame 0 holds one module per glyph.
#pragma once

#include <cstdint>

class CQMLiveASprite;
namespace qmlive
{
class CQMLiveGraphics;
} // namespace qmlive

class CQMLiveFont
{
public:
    static constexpr int kMaxLines = 1000;

    CQMLiveFont() = default;
    ~CQMLiveFont();

    CQMLiveFont(const CQMLiveFont&) = delete;
    CQMLiveFont& operator=(const CQMLiveFont&) = delete;

    //! Loads the glyph bank name on the sheet imageName; the font owns it.
    void Load(const char* name, const char* imageName);
    //! Uses a bank owned elsewhere.
    void SetSprite(CQMLiveASprite* sprite);
    CQMLiveASprite* GetSprite() const { return m_pSprite; }

    void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }
    int GetLineSpacing() const { return m_lineSpacing; }
    void SetCharSpacing(int spacing) { m_charSpacing = spacing; }
    int GetCharSpacing() const { return m_charSpacing; }
    void SetFontColor(int color) { m_fontColor = static_cast<uint32_t>(color); }
    uint32_t GetFontColor() const { return m_fontColor; }
    //! The language whose group separator numbers take; -1 (the default) follows the front object.
    void SetLanguage(int language) { m_language = language; }

    //! Line height in layout units.
    int GetLineHeight() const;
    //! The last measured width in layout units.
    int GetStringSize() const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasNoGroupSeparator() const { return m_bNoGroupSeparator; }
    int GetLineCount() const { return m_lineCount; }
    int GetLineEnd(int line) const { return line >= 0 && line < kMaxLines ? m_lineEnd[line] : 0; }

    void UpdateStringSize(const char* str, bool unused);
    void UpdateStringSizeEN(const char* str);
    void UpdateStringSize(int n);

    void DrawString(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor);
    void DrawStringEN(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor, bool altMinus);
    //! The string cut with dots to maxWidth layout units; answers 0.
    int DrawString(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor, int maxWidth);
    void DrawScrollString(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int width);
    void DrawNumber(qmlive::CQMLiveGraphics* g, int n, int x, int y, int anchor);

    void InitPage(const char* str, int maxWidth);
    void DrawPage(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor, int maxLines);
    void InitLinkPosition(const char* str, int x, int y, int maxWidth, int linkStart, int linkEnd, int out[4]);

    //! The glyph code of the character at byte i, with i moved to its last byte.
    static int GetChar(const char* str, int& i);
    //! Frame-module index of a glyph code: 0 for the space, code - 32 up to 127, the code itself above; -1 for the
    //! line break and other control codes.
    static int GlyphIndex(int code);

private:
    int GlyphWidth(int glyph) const;
    //! Moves a screen point by the last measured size: right wins over the horizontal centre, bottom over the
    //! vertical one.
    void PlaceByAnchor(int anchor, int& sx, int& sy) const;
    int Language() const;
    //! The wrapping walk of InitPage and InitLinkPosition over a limit in screen pixels.
    void Wrap(const char* str, int limit, int linkStart, int linkEnd, int x, int y, int* out);
    //! Adds a line end, keeping within the table.
    void SetLineEnd(int line, int position);

    CQMLiveASprite* m_pSprite = nullptr;
    int m_lineSpacing = 4;
    int m_charSpacing = 1;
    bool m_bOwnsSprite = false;
    int m_lineEnd[kMaxLines] = {};
    int m_lineCount = 0;
    int m_subStart = -1;
    int m_subEnd = -1;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_fontColor = 0xFFFFFFFFu;
    int m_scrollOffset = 0;
    bool m_bNoGroupSeparator = false;
    int m_language = -1;
};
