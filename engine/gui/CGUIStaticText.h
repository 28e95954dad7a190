// The GUI environment's static-text element: its text in the element's rectangle, broken at spaces when word wrap is
// on, over an optional background and inside an optional border.
#pragma once

#include "engine/gui/IGUIStaticText.h"

namespace irr
{
namespace gui
{

class CGUIStaticText : public IGUIStaticText
{
public:
    //! Colours used when nothing overrides them: white text (the built-in font outlines its glyphs in black, so it
    //! reads on any picture), a dark grey background and a light grey border.
    static constexpr u32 DEFAULT_TEXT_COLOR = 0xFFFFFFFFu;
    static constexpr u32 BACKGROUND_COLOR = 0xC0202020u;
    static constexpr u32 BORDER_COLOR = 0xFFA0A0A0u;

    //! text: null is the empty text.
    CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                   const core::rect<s32>& rectangle, bool background = false);
    ~CGUIStaticText() override;

    //! Background, border and text, clipped to the element's rectangle; then the children.
    void draw() override;

    void setDrawBorder(bool draw) override { m_border = draw; }
    bool isDrawBorderEnabled() const override { return m_border; }
    void setDrawBackground(bool draw) override { m_background = draw; }
    bool isDrawBackgroundEnabled() const override { return m_background; }
    void setWordWrap(bool enable) override { m_wordWrap = enable; }
    bool isWordWrapEnabled() const override { return m_wordWrap; }
    void setOverrideFont(IGUIFont* font) override;
    IGUIFont* getOverrideFont() const override { return m_overrideFont; }
    void setOverrideColor(video::SColor color) override;
    void enableOverrideColor(bool enable) override { m_overrideColorEnabled = enable; }
    bool isOverrideColorEnabled() const override { return m_overrideColorEnabled; }
    video::SColor getOverrideColor() const override { return m_overrideColor; }

    //! The text as drawn in a rectangle width pixels wide: with word wrap, lines broken at the last space that fits
    //! (a word wider than the line stands alone on its line); without, as it is.
    core::stringw wrappedText(IGUIFont* font, s32 width) const;

private:
    bool m_border;
    bool m_background;
    bool m_wordWrap = false;
    bool m_overrideColorEnabled = false;
    video::SColor m_overrideColor = video::SColor(DEFAULT_TEXT_COLOR);
    IGUIFont* m_overrideFont = nullptr;
};

} // namespace gui
} // namespace irr
