// A view of text: font, colours, alignment, a line count and shrinking to fit the width.
#pragma once

#include "platform/views/CView.h"
#include "platform/views/SFont.h"

#include <string>

namespace platform
{

class CLabel : public CView
{
public:
    enum EAlignment
    {
        Left = 0,
        Centre = 1,
        Right = 2
    };

    explicit CLabel(SRect frame = {});

    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }
    const SFont& font() const { return m_font; }
    void setFont(SFont font) { m_font = font; }
    const SColour& textColour() const { return m_colour; }
    void setTextColour(SColour colour) { m_colour = colour; }
    void setHighlightedTextColour(SColour colour) { m_highlightedColour = colour; }
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    //! 0: as many lines as fit.
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines) { m_lines = lines; }
    bool adjustsFontSizeToFitWidth() const { return m_shrink; }
    void setAdjustsFontSizeToFitWidth(bool shrink) { m_shrink = shrink; }

    //! The font the text is drawn with: shrunk (down to half) until one line fits the width when asked to.
    SFont drawnFont() const;

    void drawContent(CViewCompositor& compositor, SRect where, float alpha) const override;

private:
    std::string m_text;
    SFont m_font;
    SColour m_colour{0, 0, 0, 1};
    SColour m_highlightedColour{0, 0, 0, 1};
    int m_alignment = Left;
    int m_lines = 1;
    bool m_shrink = false;
};

} // namespace platform
