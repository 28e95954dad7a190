// The GUI environment's static-text element. The stock GUI has no font yet: drawing it draws its children only.
#pragma once

#include "engine/gui/IGUIStaticText.h"

namespace irr
{
namespace gui
{

class CGUIStaticText : public IGUIStaticText
{
public:
    //! text: null is the empty text.
    CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                   const core::rect<s32>& rectangle, bool background = false);

    void setDrawBorder(bool draw) override { m_border = draw; }
    bool isDrawBorderEnabled() const override { return m_border; }
    void setDrawBackground(bool draw) override { m_background = draw; }
    bool isDrawBackgroundEnabled() const override { return m_background; }
    void setWordWrap(bool enable) override { m_wordWrap = enable; }
    bool isWordWrapEnabled() const override { return m_wordWrap; }

private:
    bool m_border;
    bool m_background;
    bool m_wordWrap = false;
};

} // namespace gui
} // namespace irr
