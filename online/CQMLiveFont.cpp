// Bitmap text of the online client: glyph codes from UTF-8, measuring, drawing, numbers, cutting and wrapping.
#include "online/CQMLiveFont.h"

#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveGraphics.h"

#include <cstring>
#include <string>

namespace
{
//! Code points 0x80..0xFF to glyph codes; 160 where the sheet has no glyph.
int mapCharExt(int c)
{
    static const struct
    {
        unsigned char from;
        unsigned char to;
    } table[] = {{0xA1, 212}, {0xA3, 214}, {0xA4, 213}, {0xA5, 215}, {0xB0, 218}, {0xB4, 217}, {0xBF, 209},
                 {0xC0, 161}, {0xC1, 162}, {0xC2, 163}, {0xC3, 164}, {0xC4, 165}, {0xC7, 210}, {0xC8, 166},
                 {0xC9, 167}, {0xCA, 168}, {0xCB, 169}, {0xCC, 170}, {0xCD, 171}, {0xCE, 172}, {0xCF, 173},
                 {0xD1, 183}, {0xD2, 174}, {0xD3, 175}, {0xD4, 176}, {0xD5, 177}, {0xD6, 178}, {0xD9, 179},
                 {0xDA, 180}, {0xDB, 181}, {0xDC, 182}, {0xDF, 207}, {0xE0, 184}, {0xE1, 185}, {0xE2, 186},
                 {0xE3, 187}, {0xE4, 188}, {0xE7, 211}, {0xE8, 189}, {0xE9, 190}, {0xEA, 191}, {0xEB, 192},
                 {0xEC, 193}, {0xED, 194}, {0xEE, 195}, {0xEF, 196}, {0xF1, 206}, {0xF2, 197}, {0xF3, 198},
                 {0xF4, 199}, {0xF5, 200}, {0xF6, 201}, {0xF9, 202}, {0xFA, 203}, {0xFB, 204}, {0xFC, 205},
                 {0xFD, 57},  {0xFE, 48},  {0xFF, 34}};
    // The search compares whole code points, so c may be any int; a value missing from the table
    // falls through to 160, which is still measured and painted as a glyph.
    for (const auto& e : table)
        if (e.from == c)
            return e.to;
    return 160;
}

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

//! Drops the last UTF-8 character of s.
void dropLastChar(std::string& s)
{
    // In UTF-8 the bytes after the lead byte come last, so they go first and the lead byte after
    // them: for C3 A9, A9 is popped here and C3 below. An empty string stays empty.
    while (!s.empty() && isContinuation(static_cast<unsigned char>(s.back())))
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

int charCount(const std::string& s)
{
    int n = 0;
    // Lead bytes and plain ASCII count, continuation bytes do not, so "é" (two bytes) adds one.
    for (unsigned char c : s)
        if (!isContinuation(c))
            ++n;
    return n;
}
} // namespace

CQMLiveFont::~CQMLiveFont()
{
    if (m_bOwnsSprite)
        delete m_pSprite;
}

void CQMLiveFont::Load(const char* name, const char* imageName)
{
    // Only a bank made by an earlier Load is freed; one handed in by SetSprite belongs to its
    // owner.
    if (m_bOwnsSprite)
        delete m_pSprite;
    m_pSprite = new CQMLiveASprite(name, imageName, 1, false);
    m_bOwnsSprite = true;
}

void CQMLiveFont::SetSprite(CQMLiveASprite* sprite)
{
    // The font's own bank is deleted before the new pointer is taken, so sprite must not be the
    // bank Load created. The one given has to outlive its use here.
    if (m_bOwnsSprite)
        delete m_pSprite;
    m_pSprite = sprite;
    m_bOwnsSprite = false;
}

int CQMLiveFont::GetChar(const char* str, int& i)
{
    const unsigned char b0 = static_cast<unsigned char>(str[i]);
    int code = -1;
    // The three-byte form is tested first because its lead byte also passes the two-byte test
    // below. Checking str[i + 1] before str[i + 2] keeps a string cut off in mid-character from
    // being read past its NUL.
    if ((b0 & 0xE0) == 0xE0 && str[i + 1] && isContinuation(static_cast<unsigned char>(str[i + 1])) && str[i + 2] &&
        isContinuation(static_cast<unsigned char>(str[i + 2])))
    {
        // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC, which ends as glyph code 213 below.
        code = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(str[i + 1]) & 0x3F) << 6) |
               (static_cast<unsigned char>(str[i + 2]) & 0x3F);
        i += 2;
    }
    else if ((b0 & 0xC0) == 0xC0 && str[i + 1] && isContinuation(static_cast<unsigned char>(str[i + 1])))
    {
        // C3 A9 gives 0xC0 | 0x29 = 0xE9, which mapCharExt turns into 190. A three-byte lead with
        // only one continuation byte also lands here; the wide mask keeps its value at 0x800 or
        // more, so it ends as 160.
        code = ((b0 & 0x3F) << 6) | (static_cast<unsigned char>(str[i + 1]) & 0x3F);
        i += 1;
    }
    else
    {
        // A stray or incomplete byte shows as 160 and leaves i alone, so the caller's loop resumes
        // at the very next byte.
        return b0 < 0x80 ? b0 : 160;
    }
    if (code < 0x80)
        return code;
    if (code <= 0xFF)
        return mapCharExt(code);
    if (code == 0x2122)
        return 216;
    if (code == 0x20AC)
        return 213;
    if (code == 0x2022)
        return 217;
    return 160;
}

int CQMLiveFont::GlyphIndex(int code)
{
    if (code == 32)
        return 0;
    if (code < 32)
        return -1;
    if (code <= 127)
        return code - 32;
    // GetChar has already turned these into sheet positions (160 to 218), so they must not be
    // shifted by 32 like ASCII.
    return code;
}

void CQMLiveFont::PlaceByAnchor(int anchor, int& sx, int& sy) const
{
    // The size must have been measured in screen pixels beforehand. An anchor with none of these
    // four bits, such as 20, leaves the point as the top left corner.
    if (anchor & 8)
        sx -= m_width;
    else if (anchor & 1)
        sx -= m_width / 2;
    if (anchor & 32)
        sy -= m_height;
    else if (anchor & 2)
        sy -= m_height / 2;
}

int CQMLiveFont::GlyphWidth(int glyph) const
{
    return m_pSprite ? m_pSprite->GetFrameModuleWidth(0, glyph) : 0;
}

int CQMLiveFont::Language() const
{
    if (m_language >= 0)
        return m_language;
    return g_pQMLiveInstance ? g_pQMLiveInstance->GetLanguage() : 0;
}

int CQMLiveFont::GetLineHeight() const
{
    // Only the glyph height is scaled from screen to layout units; the spacing is added as it
    // stands. A module 24 high with spacing 4 gives 10 + 4 = 14.
    const unsigned h = m_pSprite ? static_cast<unsigned>(m_pSprite->GetModuleHeight(0)) : 0u;
    return m_lineSpacing + static_cast<int>(h * 320u / 768u);
}

int CQMLiveFont::GetStringSize() const
{
    // m_width is in screen pixels: 256 of them are 120 layout units.
    return static_cast<int>(static_cast<unsigned>(m_width) * 480u / 1024u);
}

void CQMLiveFont::UpdateStringSize(const char* str, bool /*unused*/)
{
    UpdateStringSizeEN(str);
}

void CQMLiveFont::UpdateStringSizeEN(const char* str)
{
    // Walks the text as DrawStringEN does, so both must treat codes alike. The width is that of
    // the widest line, with one character spacing counted per glyph; two lines of height 24 with
    // spacing 4 give a height of 52. Without text the height is still one line.
    m_width = 0;
    const int lineHeight = m_pSprite ? m_pSprite->GetModuleHeight(0) : 0;
    m_height = lineHeight;
    if (!str || !m_pSprite)
        return;
    const int spaceWidth = m_pSprite->GetModuleWidth(0);
    int line = 0;
    // DrawPage narrows this range to one wrapped line; -1 at both ends means the whole string.
    // GetChar leaves i on the character's last byte, so ++i reaches the next one.
    for (int i = m_subStart > 0 ? m_subStart : 0; str[i] && (m_subEnd < 0 || i < m_subEnd); ++i)
    {
        const int code = GetChar(str, i);
        if (code == 32)
            line += m_charSpacing + spaceWidth;
        else if (code == 10)
        {
            if (line > m_width)
                m_width = line;
            line = 0;
            m_height += m_lineSpacing + lineHeight;
        }
        else if (code > 32)
            line += m_charSpacing + GlyphWidth(GlyphIndex(code));
    }
    // The last line has no line break to close it, so it is compared here.
    if (line > m_width)
        m_width = line;
}

void CQMLiveFont::DrawString(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor)
{
    if (!g)
        return;
    // The tint is a state of the graphics object, so it is switched off again after the text;
    // otherwise later images would be painted with it too.
    g->m_bTintImages = true;
    g->m_color = m_fontColor;
    DrawStringEN(g, str, x, y, anchor, false);
    g->m_bTintImages = false;
}

void CQMLiveFont::DrawStringEN(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor, bool altMinus)
{
    if (!str || !m_pSprite)
        return;
    int sx = x * 1024 / 480;
    int sy = y * 768 / 320;
    // Measuring happens only for anchors that need it. With a plain top left anchor, m_width and
    // m_height keep the values of an earlier measurement, which DrawScrollString relies on.
    if (anchor & (1 | 2 | 8 | 32))
    {
        UpdateStringSizeEN(str);
        PlaceByAnchor(anchor, sx, sy);
    }
    // Each advance includes a full character spacing, so starting half a spacing in splits the
    // spare gap between both ends of the line.
    const int lineStart = sx + m_charSpacing / 2;
    int cx = lineStart;
    for (int i = m_subStart > 0 ? m_subStart : 0; str[i] && (m_subEnd < 0 || i < m_subEnd); ++i)
    {
        const int code = GetChar(str, i);
        if (code == 32)
            cx += m_charSpacing + GlyphWidth(0);
        else if (code == 10)
        {
            // Lines after a break return to the same left edge: the anchor places the block by its
            // widest line and does not centre the lines one by one.
            cx = lineStart;
            sy += m_lineSpacing + m_pSprite->GetFrameModuleHeight(0, 0);
        }
        else if (code > 32)
        {
            const int glyph = GlyphIndex(code);
            // The other minus comes from frame 13 and sits 3 pixels lower, but the pen still
            // advances by the width of the ordinary one.
            if (altMinus && code == '-')
                m_pSprite->PaintFModule(g, 13, 0, cx, sy + 3, 0, 0, 0);
            else
                m_pSprite->PaintFModule(g, 0, glyph, cx, sy, 0, 0, 0);
            cx += m_charSpacing + GlyphWidth(glyph);
        }
    }
}

int CQMLiveFont::DrawString(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor, int maxWidth)
{
    if (!str || !*str)
        return 0;
    std::string copy(str);
    UpdateStringSizeEN(copy.c_str());
    const int limit = maxWidth * 1024 / 480;
    bool dotted = false;
    // Each pass shortens the text and measures it again, so m_width ends as the width of what is
    // left. "Hello" becomes "Hel..", "He..", "H..", "H.", ".." and at last ".", which is drawn
    // even if it is too wide; that case ends the loop.
    while (limit < m_width)
    {
        const int chars = charCount(copy);
        if (!dotted)
        {
            dotted = true;
            if (chars >= 2)
            {
                dropLastChar(copy);
                dropLastChar(copy);
                copy += "..";
            }
            else
                copy = ".";
        }
        else if (copy == ".")
            break;
        else if (copy == "..")
            copy = ".";
        else if (chars == 2)
            copy = "..";
        else if (chars == 3)
            copy = copy.substr(0, copy.size() - 2) + ".";
        else
        {
            // Takes off the two dots of the pass before, drops one whole character in front of
            // them and puts the dots back.
            copy.resize(copy.size() - 2);
            dropLastChar(copy);
            copy += "..";
        }
        UpdateStringSizeEN(copy.c_str());
    }
    // A cut just after a space would leave a gap before the dots: "Hello .." becomes "Hello...".
    if (copy.size() > 3 && copy.compare(copy.size() - 3, 3, " ..") == 0)
        copy[copy.size() - 3] = '.';
    DrawString(g, copy.c_str(), x, y, anchor);
    return 0;
}

void CQMLiveFont::DrawScrollString(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int width)
{
    if (!g || !m_pSprite)
        return;
    g->SaveClip();
    g->SetClip(x * 1024 / 480, y * 768 / 320, width * 1024 / 480, m_pSprite->GetModuleHeight(0) * 768 / 320);
    // The offset moves one layout unit per call, so the speed follows how often this is drawn. The
    // text starts at the middle of the box and restarts once its end has passed the left edge:
    // with a width of 200 and a text of 120, after 220. The text must be measured beforehand, as
    // GetStringSize gives the last measured width.
    ++m_scrollOffset;
    if (m_scrollOffset > width / 2 + GetStringSize() || m_scrollOffset < 0)
        m_scrollOffset = 0;
    DrawString(g, str, x + width / 2 - m_scrollOffset, y, 20);
    g->LoadClip();
}

void CQMLiveFont::UpdateStringSize(int n)
{
    m_bNoGroupSeparator = false;
    m_height = m_pSprite ? m_pSprite->GetModuleHeight(0) : 0;
    int w = 0;
    // The wider type lets the smallest int be negated without overflow.
    long long value = n;
    if (value < 0)
    {
        w += m_charSpacing + GlyphWidth(GlyphIndex('-'));
        value = -value;
    }
    int digits = 0;
    // The body runs at least once, so 0 is measured as one digit.
    do
    {
        w += m_charSpacing + GlyphWidth(GlyphIndex('0' + static_cast<int>(value % 10)));
        value /= 10;
        ++digits;
    } while (value > 0);
    if (digits > 3)
    {
        const int language = Language();
        // Languages 3 and 5 write 1234 without a separator but still group from five digits on.
        // DrawNumber reads this flag, so it has to measure before it draws.
        if ((language == 3 || language == 5) && digits == 4)
            m_bNoGroupSeparator = true;
        else
        {
            const int separator = language == 2 ? '.' : (language <= 1 ? ',' : ' ');
            // One separator per full group of three behind the leading digits: 7 digits take 2, 4
            // digits take 1.
            w += ((digits - 1) / 3) * (m_charSpacing + GlyphWidth(GlyphIndex(separator)));
        }
    }
    m_width = w;
}

void CQMLiveFont::DrawNumber(qmlive::CQMLiveGraphics* g, int n, int x, int y, int anchor)
{
    if (!g || !m_pSprite)
        return;
    int sx = static_cast<int>(static_cast<unsigned>(x) * 1024u / 480u);
    int sy = static_cast<int>(static_cast<unsigned>(y) * 768u / 320u);
    const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
    // The magnitude is measured without its sign, so the anchor places the digits alone and the
    // minus hangs to their left. The clamp keeps the magnitude of the smallest int within the
    // parameter's range.
    UpdateStringSize(static_cast<int>(magnitude > 0x7FFFFFFF ? 0x7FFFFFFF : magnitude));
    PlaceByAnchor(anchor, sx, sy);

    const int language = Language();
    const int separator = GlyphIndex(language == 2 ? '.' : (language <= 1 ? ',' : ' '));
    g->m_bTintImages = true;
    g->m_color = m_fontColor;
    // Digits come out lowest first, so the pen starts at the right edge and moves left.
    int pen = sx + m_width;
    long long rest = magnitude;
    for (int k = 0;; ++k)
    {
        int glyph;
        // Every fourth step is a separator slot: 1234 runs 4, 3, 2, separator, 1. The loop can end
        // only after a digit, so 123 stops before its slot and gets no leading separator.
        if (k % 4 == 3)
        {
            if (m_bNoGroupSeparator)
                continue;
            glyph = separator;
        }
        else
        {
            glyph = GlyphIndex('0' + static_cast<int>(rest % 10));
            rest /= 10;
        }
        pen -= m_charSpacing + GlyphWidth(glyph);
        m_pSprite->PaintFModule(g, 0, glyph, pen, sy, 0, 0, 0);
        if (k % 4 != 3 && rest == 0)
            break;
    }
    if (n < 0)
    {
        const int minus = GlyphIndex('-');
        m_pSprite->PaintFModule(g, 0, minus, pen - m_charSpacing - GlyphWidth(minus), sy, 0, 0, 0);
    }
    g->m_bTintImages = false;
}

void CQMLiveFont::SetLineEnd(int line, int position)
{
    if (line >= 0 && line < kMaxLines)
        m_lineEnd[line] = position;
}

// Fills m_lineEnd in one pass. w is the width of the current line so far, s its width up to and
// including the last space (0 if none), l the line and top its vertical offset. An empty text
// gives one line ending at 0.
void CQMLiveFont::Wrap(const char* str, int limit, int linkStart, int linkEnd, int x, int y, int* out)
{
    m_width = 0;
    m_lineCount = 0;
    if (!str || !m_pSprite)
        return;
    const int length = static_cast<int>(std::strlen(str));
    const int spaceWidth = GlyphWidth(0);
    const int lineAdvance = m_lineSpacing + m_pSprite->GetFrameModuleHeight(0, 0);
    int w = 0;
    int s = 0;
    int l = 0;
    int top = 0;
    bool truncated = false;
    auto mark = [&](int position) {
        if (!out)
            return;
        // The pen is recorded before the character is placed. A character pushed to the next line
        // is visited twice, and the second visit overwrites the first. Positions are byte offsets
        // of a character's start; -1 matches none, and out keeps its old values for a position not
        // reached.
        if (position == linkStart)
        {
            out[0] = x + w;
            out[1] = y + top;
        }
        if (position == linkEnd)
        {
            out[2] = x + w;
            out[3] = y + top;
        }
    };
    // Moves to the next line; false once the table is full (the rest of the text is left out).
    auto nextLine = [&]() {
        if (l + 1 >= kMaxLines)
        {
            truncated = true;
            return false;
        }
        ++l;
        top += lineAdvance;
        return true;
    };
    for (int i = 0; i < length && !truncated; ++i)
    {
        const int position = i;
        mark(position);
        const int code = GetChar(str, i);
        if (code == 32)
        {
            // Each space sets a provisional end that a later space on the line overwrites. When a
            // word then overflows, the line already ends at the right place.
            SetLineEnd(l, position);
            w += m_charSpacing + spaceWidth;
            s = w;
            if (w < limit)
                continue;
            // A space past the limit ends its line like an overlong glyph after a space.
            m_width = s;
            w -= s + m_charSpacing;
            if (!nextLine())
                break;
            s = 0;
        }
        else if (code == 10)
        {
            SetLineEnd(l, position);
            if (!nextLine())
                break;
            w = s = 0;
        }
        else if (code > 32)
        {
            const int width = GlyphWidth(GlyphIndex(code));
            // w can be negative here, as a wrap at a space takes off one character spacing more
            // than the line's width.
            const bool firstOnLine = w <= 0;
            w += width + m_charSpacing;
            m_width = w;
            // A glyph wider than the limit is kept when it is alone on its line; otherwise it
            // would be pushed on from line to line until the table was full.
            if (w <= limit || (s == 0 && firstOnLine))
                continue;
            if (s > 0)
            {
                m_width = s;
                // The part of the word already measured moves down with it, so nothing is scanned
                // again: with w = 105, s = 80 and spacing 1, the next line starts at 24.
                w -= s + m_charSpacing;
            }
            else
            {
                // With no space to break at, the end is the last byte of the previous character.
                // DrawPage tells this case apart by finding neither a space nor a line break
                // there.
                SetLineEnd(l, position - 1);
                w = 0;
                i = position - 1; // the character starts the next line
            }
            if (!nextLine())
                break;
            s = 0;
        }
    }
    // When the table is full, the last line's end was set before nextLine refused, and it must not
    // be stretched to the end of the text.
    if (!truncated)
    {
        mark(length);
        SetLineEnd(l, length);
    }
    m_lineCount = l + 1;
}

void CQMLiveFont::InitPage(const char* str, int maxWidth)
{
    Wrap(str, static_cast<int>(static_cast<unsigned>(maxWidth) * 1024u / 480u), -1, -1, 0, 0, nullptr);
}

void CQMLiveFont::InitLinkPosition(const char* str, int x, int y, int maxWidth, int linkStart, int linkEnd, int out[4])
{
    // maxWidth is passed on unscaled, so unlike in InitPage it counts in screen pixels, as do x, y
    // and out. This also replaces the line table that DrawPage reads.
    Wrap(str, maxWidth, linkStart, linkEnd, x, y, out);
}

void CQMLiveFont::DrawPage(qmlive::CQMLiveGraphics* g, const char* str, int x, int y, int anchor, int maxLines)
{
    if (!g || !str || !m_pSprite)
        return;
    // InitPage must have run on the same str. If the lines do not fit, one is given up for the
    // dots: 10 lines with maxLines 4 draw 3 and then "...".
    const int n = (maxLines > 0 && maxLines < m_lineCount) ? maxLines - 1 : m_lineCount;
    const int lh = m_lineSpacing + static_cast<int>(static_cast<unsigned>(m_pSprite->GetModuleHeight(0)) * 320u / 768u);
    // DrawString anchors each line by its own height, so the block moves only by the lines beyond
    // the first: 3 lines of 14 go up by 28.
    if (anchor & 32)
        y -= (n - 1) * lh;
    else if (anchor & 2)
        y -= (n - 1) * lh / 2;
    const int length = static_cast<int>(std::strlen(str));
    for (int i = 0; i < n; ++i)
    {
        m_subStart = i == 0 ? 0 : m_lineEnd[i - 1] + 1;
        const int end = m_lineEnd[i];
        // m_subEnd is exclusive. "ab cd" broken at its space has end 2, and the next line starts
        // at 3, skipping the space. "abcdef" split after "abc" also has end 2, but there the c
        // must still be drawn, so m_subEnd becomes 3.
        const bool open = end < length && str[end] != ' ' && str[end] != '\n';
        m_subEnd = open ? end + 1 : end;
        const int lineY = y + i * lh;
        // Lines outside the clip are skipped, with a line height to spare on both sides because
        // the anchor may shift the text up from lineY.
        if (g->GetClipTop() > (lineY + lh) * 768 / 320 || g->GetClipBottom() < (lineY - lh) * 768 / 320)
            continue;
        DrawString(g, str, x, lineY, anchor);
    }
    // The range has to be reset before the dots are drawn, or they and later strings would be cut
    // to the last line's bytes.
    m_subStart = m_subEnd = -1;
    if (n < m_lineCount)
        DrawString(g, "...", x, y + n * lh, anchor);
}
