// Base of GUI elements: a rectangle relative to the parent, an id, a text, visibility and the children.
#pragma once

#include "engine/IEventReceiver.h"
#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/core/rect.h"
#include "engine/gui/EGUIElementTypes.h"

namespace irr
{
namespace gui
{

class IGUIEnvironment;

//! An element holds one reference to each child; a parent given at construction takes the element as its child.
class IGUIElement : public virtual IReferenceCounted, public IEventReceiver
{
public:
    IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);
    //! Orphans and drops the children.
    ~IGUIElement() override;

    IGUIElement* getParent() const { return Parent; }
    const core::array<IGUIElement*>& getChildren() const { return Children; }

    //! Takes a reference to child and moves it here from its former parent; null and this are ignored.
    virtual void addChild(IGUIElement* child);
    //! Orphans child and drops this element's reference to it; an element that is not a child is ignored.
    virtual void removeChild(IGUIElement* child);
    //! Leaves the parent (which may release the element).
    virtual void remove();

    const core::rect<s32>& getRelativePosition() const { return RelativeRect; }
    void setRelativePosition(const core::rect<s32>& rectangle) { RelativeRect = rectangle; }
    //! The rectangle in screen pixels: the relative one moved by every ancestor's position.
    core::rect<s32> getAbsolutePosition() const;

    s32 getID() const { return ID; }
    void setID(s32 id) { ID = id; }
    EGUI_ELEMENT_TYPE getType() const { return Type; }
    IGUIEnvironment* getEnvironment() const { return Environment; }

    virtual void setText(const wchar_t* text);
    virtual const wchar_t* getText() const;

    virtual bool isVisible() const { return IsVisible; }
    virtual void setVisible(bool visible) { IsVisible = visible; }

    //! Draws the element, then its children in order; a hidden element draws nothing, its children neither.
    virtual void draw();

    //! The first element below this one (children first, then their children) with that id; null when none.
    IGUIElement* getElementFromId(s32 id, bool searchChildren = false) const;

    //! Elements take no input.
    bool OnEvent(const SEvent& event) override;

protected:
    IGUIElement* Parent = nullptr;
    core::array<IGUIElement*> Children;
    core::rect<s32> RelativeRect;
    core::stringw Text;
    s32 ID;
    bool IsVisible = true;
    EGUI_ELEMENT_TYPE Type;
    //! Not grabbed: the environment outlives its elements.
    IGUIEnvironment* Environment;
};

} // namespace gui
} // namespace irr
