#include "engine/gui/CGUIStaticText.h"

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

} // namespace gui
} // namespace irr
