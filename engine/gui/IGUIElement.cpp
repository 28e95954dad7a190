#include "engine/gui/IGUIElement.h"

namespace irr
{
namespace gui
{

IGUIElement::IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : RelativeRect(rectangle), ID(id), Type(type), Environment(environment)
{
    if (parent)
        parent->addChild(this);
}

IGUIElement::~IGUIElement()
{
    for (u32 i = 0; i < Children.size(); ++i)
    {
        Children[i]->Parent = nullptr;
        Children[i]->drop();
    }
}

void IGUIElement::addChild(IGUIElement* child)
{
    if (!child || child == this)
        return;
    // Grab first: the old parent may hold the only other reference.
    child->grab();
    child->remove();
    child->Parent = this;
    Children.push_back(child);
}

void IGUIElement::removeChild(IGUIElement* child)
{
    const s32 index = Children.linear_search(child);
    if (index < 0)
        return;
    Children.erase(static_cast<u32>(index));
    child->Parent = nullptr;
    child->drop();
}

void IGUIElement::remove()
{
    if (Parent)
        Parent->removeChild(this);
}

core::rect<s32> IGUIElement::getAbsolutePosition() const
{
    core::rect<s32> absolute = RelativeRect;
    for (const IGUIElement* ancestor = Parent; ancestor; ancestor = ancestor->Parent)
        absolute += ancestor->RelativeRect.UpperLeftCorner;
    return absolute;
}

void IGUIElement::setText(const wchar_t* text)
{
    Text = text ? text : L"";
}

const wchar_t* IGUIElement::getText() const
{
    return Text.c_str();
}

IGUIElement* IGUIElement::getElementFromId(s32 id, bool searchChildren) const
{
    for (u32 i = 0; i < Children.size(); ++i)
        if (Children[i]->ID == id)
            return Children[i];
    if (searchChildren)
        for (u32 i = 0; i < Children.size(); ++i)
            if (IGUIElement* found = Children[i]->getElementFromId(id, true))
                return found;
    return nullptr;
}

bool IGUIElement::OnEvent(const SEvent& /*event*/)
{
    return false;
}

void IGUIElement::draw()
{
    if (!IsVisible)
        return;
    for (u32 i = 0; i < Children.size(); ++i)
        Children[i]->draw();
}

} // namespace gui
} // namespace irr
