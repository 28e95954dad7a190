// The GUI environment: the tree of GUI elements over the video driver, file system and OS operator.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/rect.h"

namespace irr
{

class IEventReceiver;
class IOSOperator;
struct SEvent;

namespace io
{
class IFileSystem;
} // namespace io

namespace video
{
class IVideoDriver;
} // namespace video

namespace gui
{

class IGUIElement;
class IGUIFont;
class IGUIStaticText;

class IGUIEnvironment : public virtual IReferenceCounted
{
public:
    ~IGUIEnvironment() override = default;

    //! The services the environment was built over; borrowed, each may be null.
    virtual video::IVideoDriver* getVideoDriver() const = 0;
    virtual io::IFileSystem* getFileSystem() const = 0;
    virtual IOSOperator* getOSOperator() const = 0;

    //! The element that holds the top-level elements; borrowed.
    virtual IGUIElement* getRootGUIElement() = 0;

    //! A new static text under parent (the root for null), held by its parent: the caller gets no reference.
    virtual IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border = false,
                                          bool wordWrap = true, IGUIElement* parent = nullptr, s32 id = -1,
                                          bool fillBackground = false) = 0;

    //! The font of a font file, read once and kept for the environment's life; null (logged once a name) when it
    //! cannot be read, or while no such file exists (a later call tries again). Borrowed.
    virtual IGUIFont* getFont(const c8* fileName) = 0;
    //! The font the elements draw with: the bundle's "GUI/builtinfont.xml"; null while it cannot be read.
    virtual IGUIFont* getBuiltInFont() = 0;

    //! Draws every visible element, from the root down.
    virtual void drawAll() = 0;

    //! Offers an input event to the elements; true when one took it.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    //! The application's receiver, which sees GUI events before the elements; not grabbed.
    virtual void setUserEventReceiver(IEventReceiver* receiver) = 0;
    virtual IEventReceiver* getUserEventReceiver() const = 0;

    //! Removes every element.
    virtual void clear() = 0;
};

} // namespace gui
} // namespace irr
