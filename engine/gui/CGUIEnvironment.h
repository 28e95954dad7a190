// The device's GUI environment: holds elements for the application; nothing in it takes input.
#pragma once

#include "engine/gui/IGUIElement.h"
#include "engine/gui/IGUIEnvironment.h"

#include <map>
#include <set>
#include <string>

namespace irr
{
namespace gui
{

class CGUIEnvironment : public IGUIEnvironment
{
public:
    //! Holds a reference to each of the services that is given.
    CGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op);
    //! Removes the elements first, then lets the services go.
    ~CGUIEnvironment() override;

    video::IVideoDriver* getVideoDriver() const override { return m_driver; }
    io::IFileSystem* getFileSystem() const override { return m_fileSystem; }
    IOSOperator* getOSOperator() const override { return m_operator; }

    IGUIElement* getRootGUIElement() override { return &m_root; }

    IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border = false,
                                  bool wordWrap = true, IGUIElement* parent = nullptr, s32 id = -1,
                                  bool fillBackground = false) override;

    //! The file of the built-in font, in the bundle.
    static constexpr const c8* BUILT_IN_FONT_FILE = "GUI/builtinfont.xml";

    IGUIFont* getFont(const c8* fileName) override;
    IGUIFont* getBuiltInFont() override { return getFont(BUILT_IN_FONT_FILE); }

    //! No element here reacts to input, so every event is left to the scene.
    void drawAll() override { m_root.draw(); }
    bool postEventFromUser(const SEvent& event) override;

    void setUserEventReceiver(IEventReceiver* receiver) override { m_userReceiver = receiver; }
    IEventReceiver* getUserEventReceiver() const override { return m_userReceiver; }

    void clear() override;

private:
    //! The root lives inside the environment; its count is never handed out.
    class CRootElement : public IGUIElement
    {
    public:
        explicit CRootElement(IGUIEnvironment* environment);
    };

    io::IFileSystem* m_fileSystem;
    video::IVideoDriver* m_driver;
    IOSOperator* m_operator;
    IEventReceiver* m_userReceiver = nullptr;
    CRootElement m_root;
    //! Fonts by file name; a file that could not be read maps to null, so that it is neither read nor logged again.
    std::map<std::string, IGUIFont*> m_fonts;
    //! Names asked for while no such file existed (logged once each).
    std::set<std::string> m_missingFonts;
};

} // namespace gui
} // namespace irr
