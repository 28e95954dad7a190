// Bitmap-font text of a sprite bank: characters to glyphs, measuring, alignment, wrapping and pages.
#include "game/sprite/ASprite.h"

#include "game/flow/CGame.h"

#include <cmath>
#include <vector>

// Measures, wraps and draws text using frame 0 of the bank as the glyph table. NextUnit turns the
// characters at an index into a glyph, a blank, a newline or nothing, and both GetStringSize and
// DrawString walk a text through it. The statics _index1 and _index2 hand a range to
// UpdateStringSize and DrawString, while _text_w and _text_h carry the size back, so each
// measurement overwrites the last. DrawPage wraps the caller's buffer first, splits it into line
// ranges, then draws the lines one by one through those statics.
bool ASprite::s_bAsianLanguage = false;

void ASprite::SetFontKind(bool korean, bool japanese, bool chinese, int glyphCount)
{
    m_bKoreanFont = korean;
    m_bJapaneseFont = japanese;
    m_bChineseFont = chinese;
    m_nGlyphCount = glyphCount;
}

float ASprite::Proportion()
{
    const float w = GetWidthProportion();
    const float h = GetHeightProportion();
    return w > h ? w : h;
}

int ASprite::TextLength(const wchar_t* text, int limit)
{
    int n = 0;
    while (text && (limit < 0 || n < limit) && text[n] != 0)
        ++n;
    return n;
}

bool ASprite::IsNoBreakMark(wchar_t c)
{
    // Chinese wrapping measures a character together with a following mark from this list, so no
    // break falls between the two.
    static const wchar_t marks[] = {0x21,   0x22,   0x26,   0x27,   0x2C,   0x2D,   0x2E,   0x2F,  0x3B,
                                    0x3C,   0x3D,   0x3E,   0x3F,   0x40,   0x5C,   0x5F,   0xA9,  0x201C,
                                    0x201D, 0x2122, 0x3002, 0xFF01, 0xFF0C, 0xFF0D, 0xFF1A, 0xFF1F};
    for (wchar_t m : marks)
        if (c == m)
            return true;
    return false;
}

// Glyph 0 supplies the letter spacing for the whole font: its module width in an Asian font, its x
// offset otherwise. A bank without that record has none.
int ASprite::Spacing() const
{
    SFModule fm;
    if (!GetFModule(0, 0, fm))
        return 0;
    if (IsAsianFont())
        return GetModuleWidth(fm.index & 0xFF);
    return fm.ox & 0xFFFF;
}

int ASprite::GlyphAdvance(int glyph) const
{
    SFModule fm;
    if (!GetFModule(0, glyph, fm))
        return 0;
    // An Asian glyph number is itself the module number; other fonts go through the frame-module
    // record, cut to 8 bits.
    const int module = IsAsianFont() ? glyph : (fm.index & 0xFF);
    return GetModuleWidth(module) + (fm.ox & 0xFFFF) + Spacing();
}

int ASprite::BlankAdvance() const
{
    return IsAsianFont() ? 11 : Spacing() + GetModuleWidth(0);
}

int ASprite::LineHeight0() const
{
    // In unscaled units: the default spacing of 12 and a module 0 of height 20 give 32, which
    // callers multiply by Proportion().
    return m_nLineSpacing + (GetModuleHeight(0) & 0xFF);
}

int ASprite::GlyphOf(int code, bool drawing) const
{
    if (IsAsianFont())
    {
        code &= 0xFFFF;
        // These two codes have fixed glyphs and are answered before the map is needed.
        if (m_bKoreanFont && code == 231)
            return 151;
        if (m_bKoreanFont && code == 241)
            return 161;
        if (!m_pMapChar)
            return -1;
        // Binary search, so the first m_nGlyphCount map entries must be in ascending order. A
        // count of 0 or a missing code gives -1, which NextUnit skips without any width.
        int lo = 0, hi = m_nGlyphCount - 1;
        while (lo <= hi)
        {
            const int mid = (lo + hi) / 2;
            if (m_pMapChar[mid] == code)
                return mid;
            if (m_pMapChar[mid] < code)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return -1;
    }
    // Codes are cut to 8 bits here, so 0x2122 needs its own value when drawing; 253 lies outside
    // the ranges folded below.
    int c = (drawing && code == 0x2122) ? 253 : (code & 0xFF);
    if (c >= 'a' && c <= 'z')
        c -= 32;
    else if ((c >= 224 && c <= 228) || (c >= 232 && c <= 239) || (c >= 241 && c <= 246) || (c >= 249 && c <= 252))
        c -= 32;
    // Runs after the lower-case folding and relies on it: 233 has already become 201, which turns
    // into 'E' here. 231 is not folded, hence its own test beside 199.
    if (m_bFrenchCapitals)
    {
        if (c == 192 || c == 194)
            c = 'A';
        else if (c >= 200 && c <= 203)
            c = 'E';
        else if (c == 206 || c == 207)
            c = 'I';
        else if (c == 212)
            c = 'O';
        else if (c >= 217 && c <= 219)
            c = 'U';
        else if (c == 199 || c == 231)
            c = 'C';
    }
    // The index can be anything up to 255, so a map for a non-Asian font needs 256 entries.
    return m_pMapChar ? (m_pMapChar[c] & 0xFF) : c;
}

// '^' with the character after it, and a backslash followed by 0 or 1, come back as NOTHING: they
// are stepped over without a glyph or a width.
int ASprite::NextUnit(const wchar_t* text, int i, int end, bool drawing, STextUnit& out) const
{
    out.kind = STextUnit::NOTHING;
    out.glyph = -1;
    out.last = false;
    const wchar_t c = text[i];
    // Reads as 0 at the end of the range, so looking ahead never leaves it and a pair cut by the
    // range is not joined.
    const wchar_t next = i + 1 < end ? text[i + 1] : 0;
    int code = static_cast<int>(c);
    int after = i + 1;
    // The two values are the sign-extended UTF-8 bytes C3 A7 and C3 B1, joined here into the
    // single codes 231 and 241.
    if (c == -61 && (next == -89 || next == -79))
    {
        code = next == -89 ? 231 : 241;
        after = i + 2;
    }
    else if (c == -127 && next == L'_' && i + 2 < end && text[i + 2] == L'x')
    {
        out.kind = STextUnit::GLYPH;
        out.glyph = GlyphOf(4, drawing);
        // Both walkers stop after this unit, so whatever follows the marker is neither measured
        // nor drawn.
        out.last = true;
        return i + 3;
    }
    else if (c == L'^')
        return i + 1 < end ? i + 2 : i + 1;
    else if (c == L'\\' && (next == L'0' || next == L'1'))
        return i + 2;
    else if (c == L' ')
    {
        out.kind = STextUnit::BLANK;
        return after;
    }
    else if (c == L'\n')
    {
        out.kind = STextUnit::NEWLINE;
        return after;
    }
    else if (c == L'|' && m_bJapaneseFont && drawing)
    {
        out.kind = STextUnit::BLANK;
        return after;
    }
    else if (c == L'_' && !IsAsianFont() && !s_bAsianLanguage)
    {
        out.kind = STextUnit::BLANK;
        return after;
    }
    out.glyph = GlyphOf(code, drawing);
    if (out.glyph >= 0)
        out.kind = STextUnit::GLYPH;
    return after;
}

int ASprite::GetStringSize(const wchar_t* text, int start, int end, bool, bool multiLine)
{
    if (!text)
        return 0;
    // Only as far as the range reaches: wrapping measures word after word of long pages.
    const int length = TextLength(text, end);
    if (start < 0)
        start = 0;
    if (end < 0 || end > length)
        end = length;
    // The sum is truncated after each unit, as DrawString does with its pen: at 1.5 two advances
    // of 13 give 19, then 38 rather than 39.
    const float f = Proportion();
    int width = 0;
    for (int i = start; i < end;)
    {
        STextUnit unit;
        i = NextUnit(text, i, end, false, unit);
        if (unit.kind == STextUnit::GLYPH)
            width = static_cast<int>(width + f * GlyphAdvance(unit.glyph));
        else if (unit.kind == STextUnit::BLANK)
            width = static_cast<int>(width + f * BlankAdvance());
        else if (unit.kind == STextUnit::NEWLINE && multiLine)
        {
            // _text_w is only ever raised here, so the caller zeroes it first and compares the
            // returned last line with it afterwards.
            if (width > _text_w)
                _text_w = width;
            width = 0;
        }
        if (unit.last)
            break;
    }
    return width;
}

int ASprite::UpdateStringSize(const wchar_t* text, bool)
{
    _text_w = 0;
    // The height of a single line, however many lines the range holds.
    _text_h = GetModuleHeight(0) & 0xFF;
    const int last = GetStringSize(text, _index1, _index2, false, true);
    if (last > _text_w)
        _text_w = last;
    // Each glyph's advance includes the spacing after it; the one behind the last glyph is taken
    // off.
    if (_text_w > 0)
        _text_w -= Spacing();
    return last;
}

int ASprite::GetSubStringIndex(const wchar_t* text, int start, int width)
{
    const int length = TextLength(text);
    int sum = 0;
    int i = start < 0 ? 0 : start;
    while (i < length && text[i] != L'\n')
    {
        const int len = i + 1 < length && IsNoBreakMark(text[i + 1]) ? 2 : 1;
        const int w = GetStringSize(text, i, i + len);
        // One less than the unit that did not fit, and DrawPage adds the 1 back: with units 10
        // wide and a width of 25 from 0, unit 2 fails, 1 is returned and the next line starts at
        // 2.
        if (sum + w > width)
            return i - 1;
        sum += w;
        i += len;
    }
    return i;
}

int ASprite::WrapText(wchar_t* text, int width, bool japaneseBreaks)
{
    if (!text)
        return 0;
    const int length = TextLength(text);
    const float f = Proportion();
    int lines = 1;
    // Chinese text is only counted, not changed; DrawPage finds its breaks with GetSubStringIndex.
    if (m_bChineseFont)
    {
        int sum = 0;
        for (int i = 0; i < length;)
        {
            if (text[i] == L'\n')
            {
                ++lines;
                sum = 0;
                ++i;
                continue;
            }
            const int len = i + 1 < length && IsNoBreakMark(text[i + 1]) ? 2 : 1;
            const int w = GetStringSize(text, i, i + len);
            if (sum + w > width && i != 0)
            {
                ++lines;
                sum = w;
            }
            else
                sum += w;
            i += len;
        }
        return lines;
    }
    // Old line ends become mere places where a line may break, so the text is laid out afresh for
    // this width.
    if (m_bJapaneseFont && japaneseBreaks)
        for (int i = 0; i < length; ++i)
            if (text[i] == L'\n')
                text[i] = L'|';
    const int spacing = Spacing();
    int running = 0;
    for (int i = 0; i < length;)
    {
        const wchar_t c = text[i];
        if (c == L' ')
        {
            running = static_cast<int>(running + f * BlankAdvance());
            ++i;
            continue;
        }
        if (c == L'|')
        {
            ++i;
            continue;
        }
        if (c == L'\n')
        {
            running = 0;
            if (i != 0)
                ++lines;
            ++i;
            continue;
        }
        int end = i;
        while (end < length && text[end] != L' ' && text[end] != L'|' && text[end] != L'\n')
            ++end;
        // UpdateStringSize measures the static range, so the caller's range is put back after each
        // word. _text_w is left holding the word's width.
        const int saved1 = _index1, saved2 = _index2;
        _index1 = i;
        _index2 = end;
        UpdateStringSize(text);
        _index1 = saved1;
        _index2 = saved2;
        // The trailing spacing that UpdateStringSize removed counts again, except for the text's
        // last word, which has nothing after it.
        int word = _text_w + spacing;
        if (end == length)
            word -= spacing;
        if (running + word > width && i != 0)
        {
            // A word after the start always follows a separator, so the break replaces that
            // character and the text keeps its length. With words of 40, a blank of 10 and a width
            // of 80, the second word reaches 90 and the blank before it becomes the break.
            text[i - 1] = L'\n';
            ++lines;
            running = word;
        }
        else
            running += word;
        i = end;
    }
    return lines;
}

void ASprite::DrawString(const wchar_t* text, int x, int y, int flags, int, int alpha, int, int, int, bool, bool,
                         int angle)
{
    if (!text)
        return;
    const float f = Proportion();
    const int length = TextLength(text);
    const int start = _index1 < 0 ? 0 : (_index1 > length ? length : _index1);
    const int end = _index2 < 0 || _index2 > length ? length : _index2;
    const int originX = x;
    // 0x2B is the union of the four alignment bits; without any of them the text is not measured
    // and the size statics stay as they were.
    if (flags & 0x2B)
    {
        UpdateStringSize(text);
        if (flags & 0x08)
            x -= _text_w;
        else if (flags & 0x01)
            x -= _text_w >> 1;
        // _text_w already contains the proportion, but _text_h does not and is scaled here.
        if (flags & 0x20)
            y = static_cast<int>(y - f * _text_h);
        else if (flags & 0x02)
            y -= static_cast<int>(f * _text_h) >> 1;
    }
    y -= IsAsianFont() ? 18 : 23;
    // Taken after the alignment and the shift up, this is the point the glyph positions turn
    // about.
    const int blockX = x, blockY = y;
    const double a = angle * 3.141592653589793 / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    EXT_DRAW_INFO ext;
    ext.angle = angle;
    int penX = x;
    // Kept as a float so that fractions of the line height add up over the lines; it is truncated
    // only when painting.
    float penY = static_cast<float>(y);
    for (int i = start; i < end;)
    {
        STextUnit unit;
        const int next = NextUnit(text, i, end, true, unit);
        if (unit.kind == STextUnit::GLYPH)
        {
            if (angle != 0)
            {
                // The pen's offset from the block is rotated while ext turns the glyph itself: at
                // 90 degrees a pen 30 to the right lands 30 below.
                const double dx = penX - blockX, dy = penY - blockY;
                PaintFModule(0, unit.glyph, static_cast<int>(blockX + ca * dx - sa * dy),
                             static_cast<int>(blockY + sa * dx + ca * dy), 0, 0, 0, alpha, 0, 100, 100, &ext);
            }
            else
                PaintFModule(0, unit.glyph, penX, static_cast<int>(penY), 0, 0, 0, alpha, 0, 100, 100, nullptr);
            penX = static_cast<int>(penX + f * GlyphAdvance(unit.glyph));
        }
        else if (unit.kind == STextUnit::BLANK)
            penX = static_cast<int>(penX + f * BlankAdvance());
        else if (unit.kind == STextUnit::NEWLINE)
        {
            penY += f * static_cast<float>(LineHeight0());
            if (!(flags & 0x09))
                penX = originX;
            else
            {
                // Each following line is placed by the widest of the lines from it to the end of the range.
                const int saved1 = _index1, saved2 = _index2, savedW = _text_w;
                // Zeroed because GetStringSize only raises it, and restored below so that the size
                // measured for the whole range survives.
                _text_w = 0;
                int w = GetStringSize(text, next, end, false, true);
                if (_text_w > w)
                    w = _text_w;
                if (w > 0)
                    w -= Spacing();
                // For a positive w the spacing just removed is added again: 100 wide starts 100
                // left of originX when right-aligned and 50 when centred.
                penX = (flags & 0x08) ? originX - (w + Spacing()) : originX - ((w + Spacing()) >> 1);
                _index1 = saved1;
                _index2 = saved2;
                _text_w = savedW;
            }
        }
        if (unit.last)
            break;
        i = next;
    }
}

int ASprite::DrawPage(wchar_t* text, int x, int y, int width, int firstLine, int lineCount, int, int flags, int, bool,
                      int, bool, bool draw, bool japaneseBreaks)
{
    if (!text)
        return 0;
    // Must come before anything is measured, since it writes the line breaks that the code below
    // looks for.
    WrapText(text, width, japaneseBreaks);
    const float f = Proportion();
    const int h = static_cast<int>(f * LineHeight0());
    const int length = TextLength(text);
    int starts[MAX_PAGE_LINES];
    int ends[MAX_PAGE_LINES];
    int lines = 0;
    int height = 0;
    // Counts breaks, not lines: three lines give 2 * h. DrawString accounts for the height of the
    // remaining line when it aligns each one.
    for (int i = 0; i < length; ++i)
        if (text[i] == L'\n')
            height += h;
    if (m_bChineseFont)
    {
        for (int start = 0; start < length && lines < MAX_PAGE_LINES;)
        {
            // When the search stopped on a newline, the 1 steps past it, so the newline belongs to
            // the line it closes.
            int end = GetSubStringIndex(text, start, width) + 1;
            // A unit wider than the page still takes a line of its own.
            if (end <= start)
                end = start + 1;
            if (end > length)
                end = length;
            starts[lines] = start;
            ends[lines++] = end;
            start = end;
        }
    }
    else
    {
        int start = 0;
        // Running up to length itself closes the last line, which has no newline behind it.
        for (int i = 0; i <= length && lines < MAX_PAGE_LINES; ++i)
            if (i == length || text[i] == L'\n')
            {
                starts[lines] = start;
                ends[lines++] = i;
                start = i + 1;
            }
    }
    // Happens only for an empty text in a Chinese font; the other walk yields at least one line.
    if (lines == 0)
    {
        starts[0] = ends[0] = 0;
        lines = 1;
    }
    const int last = firstLine + lineCount < lines ? firstLine + lineCount : lines;
    if (draw)
    {
        // Whichever line comes first, it is drawn at this height, so later pages start at the same
        // place as the first.
        int yy = (flags & 0x20) ? y - height : ((flags & 0x02) ? y - (height >> 1) : y);
        for (int line = firstLine < 0 ? 0 : firstLine; line < last; ++line)
        {
            // Each call covers one line only, so DrawString aligns every line by its own width.
            _index1 = starts[line];
            _index2 = ends[line];
            DrawString(text, x, yy, flags, 0, 255, 0, 100, 100, false, false, 0);
            yy += h;
        }
        // Back to the whole text; a range the caller had set before is not kept.
        _index1 = -1;
        _index2 = -1;
    }
    return lines;
}
