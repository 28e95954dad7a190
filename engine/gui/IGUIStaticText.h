// A GUI element that shows a text, with an optional border and background.
#pragma once

#include "engine/gui/IGUIElement.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace gui
{

class IGUIFont;

class IGUIStaticText : public IGUIElement
{
public:
    IGUIStaticText(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_STATIC_TEXT, environment, parent, id, rectangle)
    {
    }

    virtual void setDrawBorder(bool draw) = 0;
    virtual bool isDrawBorderEnabled() const = 0;
    virtual void setDrawBackground(bool draw) = 0;
    virtual bool isDrawBackgroundEnabled() const = 0;
    //! Whether the text breaks into lines at the element's width.
    virtual void setWordWrap(bool enable) = 0;
    virtual bool isWordWrapEnabled() const = 0;
    //! The font to draw with instead of the environment's built-in one (null: the built-in one); grabbed.
    virtual void setOverrideFont(IGUIFont* font) = 0;
    virtual IGUIFont* getOverrideFont() const = 0;
    //! The text colour, used once enabled (setting it enables it).
    virtual void setOverrideColor(video::SColor color) = 0;
    virtual void enableOverrideColor(bool enable) = 0;
    virtual bool isOverrideColorEnabled() const = 0;
    virtual video::SColor getOverrideColor() const = 0;
};

} // namespace gui
} // namespace irr
