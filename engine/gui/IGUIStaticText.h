// A GUI element that shows a text, with an optional border and background.
#pragma once

#include "engine/gui/IGUIElement.h"

namespace irr
{
namespace gui
{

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
};

} // namespace gui
} // namespace irr
