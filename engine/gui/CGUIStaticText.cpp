#include "engine/gui/CGUIStaticText.h"

#include "engine/gui/IGUIEnvironment.h"
#include "engine/gui/IGUIFont.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace gui
{

CGUIStaticText::CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent,
                               s32 id, const core::rect<s32>& rectangle, bool background)
    : IGUIStaticText(environment, parent, id, rectangle), m_border(border), m_background(background)
{
    setText(text);
}

CGUIStaticText::~CGUIStaticText()
{
    if (m_overrideFont)
        m_overrideFont->drop();
}

void CGUIStaticText::setOverrideFont(IGUIFont* font)
{
    if (font == m_overrideFont)
        return;
    if (font)
        font->grab();
    if (m_overrideFont)
        m_overrideFont->drop();
    m_overrideFont = font;
}

void CGUIStaticText::setOverrideColor(video::SColor color)
{
    m_overrideColor = color;
    m_overrideColorEnabled = true;
}

core::stringw CGUIStaticText::wrappedText(IGUIFont* font, s32 width) const
{
    if (!m_wordWrap || !font)
        return Text;
    core::stringw out;
    core::stringw line;
    core::stringw word;
    const wchar_t space[2] = {L' ', 0};
    auto widthOf = [font](const core::stringw& s) { return font->getDimension(s.c_str()).Width; };
    // Adds the word to the line, or starts a new line with it when it does not fit.
    auto place = [&]() {
        if (word.size() == 0)
            return;
        core::stringw joined = line;
        if (joined.size() > 0)
            joined += space;
        joined += word;
        if (line.size() > 0 && widthOf(joined) > width)
        {
            out += line;
            out += L"\n";
            line = word;
        }
        else
            line = joined;
        word = L"";
    };
    for (u32 i = 0; i <= Text.size(); ++i)
    {
        const wchar_t c = i < Text.size() ? Text[i] : L'\0';
        if (c == L' ' || c == L'\n' || c == L'\0')
        {
            place();
            if (c == L'\n')
            {
                out += line;
                out += L"\n";
                line = L"";
            }
            continue;
        }
        const wchar_t one[2] = {c, 0};
        word += one;
    }
    out += line;
    return out;
}

void CGUIStaticText::draw()
{
    if (!IsVisible)
        return;
    video::IVideoDriver* driver = Environment ? Environment->getVideoDriver() : nullptr;
    if (driver)
    {
        const core::rect<s32> frame = getAbsolutePosition();
        if (m_background)
            driver->draw2DRectangle(video::SColor(BACKGROUND_COLOR), frame);
        if (m_border)
        {
            const video::SColor edge(BORDER_COLOR);
            const core::rect<s32>& f = frame;
            driver->draw2DRectangle(edge, core::rect<s32>(f.UpperLeftCorner.X, f.UpperLeftCorner.Y,
                                                          f.LowerRightCorner.X, f.UpperLeftCorner.Y + 1));
            driver->draw2DRectangle(edge, core::rect<s32>(f.UpperLeftCorner.X, f.LowerRightCorner.Y - 1,
                                                          f.LowerRightCorner.X, f.LowerRightCorner.Y));
            driver->draw2DRectangle(edge, core::rect<s32>(f.UpperLeftCorner.X, f.UpperLeftCorner.Y,
                                                          f.UpperLeftCorner.X + 1, f.LowerRightCorner.Y));
            driver->draw2DRectangle(edge, core::rect<s32>(f.LowerRightCorner.X - 1, f.UpperLeftCorner.Y,
                                                          f.LowerRightCorner.X, f.LowerRightCorner.Y));
        }
        IGUIFont* font = m_overrideFont ? m_overrideFont : Environment->getBuiltInFont();
        if (font && Text.size() > 0)
        {
            // The border takes the outer pixel row and column.
            core::rect<s32> inner = frame;
            if (m_border)
            {
                inner.UpperLeftCorner += core::position2d<s32>(2, 2);
                inner.LowerRightCorner -= core::position2d<s32>(2, 2);
            }
            const core::stringw text = wrappedText(font, inner.getWidth());
            const video::SColor color = m_overrideColorEnabled ? m_overrideColor : video::SColor(DEFAULT_TEXT_COLOR);
            font->draw(text.c_str(), inner, color, false, false, &frame);
        }
    }
    IGUIElement::draw();
}

} // namespace gui
} // namespace irr
