// Stand-ins for the device tests: a factory that records what the device asks of it, and event receivers at each
// stage of the device's event hand-over that log when they are asked and take the event as told.
#pragma once

#include "engine/CIrrFactory.h"
#include "engine/IEventReceiver.h"
#include "engine/gui/CGUIEnvironment.h"
#include "engine/scene/CCameraSceneNode.h"

#include <string>
#include <vector>

namespace irr
{
namespace test
{

//! A GUI environment that logs each event it is offered.
class CRecordingGUIEnvironment : public gui::CGUIEnvironment
{
public:
    CRecordingGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op,
                             std::vector<std::string>* events)
        : CGUIEnvironment(fileSystem, driver, op), m_events(events)
    {
    }

    bool postEventFromUser(const SEvent& /*event*/) override
    {
        if (m_events)
            m_events->push_back("gui");
        return takesEvents;
    }

    bool takesEvents = false;

private:
    std::vector<std::string>* m_events;
};

//! The default factory's components, with every call and its arguments noted; its GUI environment records events.
class CRecordingFactory : public CIrrFactory
{
public:
    struct SGUICall
    {
        io::IFileSystem* FileSystem;
        video::IVideoDriver* Driver;
        IOSOperator* Operator;
    };

    struct SSceneCall
    {
        video::IVideoDriver* Driver;
        io::IFileSystem* FileSystem;
        gui::ICursorControl* CursorControl;
        gui::IGUIEnvironment* GUIEnvironment;
    };

    io::IFileSystem* createFileSystem() override
    {
        calls.push_back("createFileSystem");
        return CIrrFactory::createFileSystem();
    }

    scene::ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                             gui::ICursorControl* cursorControl,
                                             gui::IGUIEnvironment* guiEnvironment) override
    {
        calls.push_back("createSceneManager");
        sceneCalls.push_back({driver, fileSystem, cursorControl, guiEnvironment});
        return CIrrFactory::createSceneManager(driver, fileSystem, cursorControl, guiEnvironment);
    }

    gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
                                               IOSOperator* op) override
    {
        calls.push_back("createGUIEnvironment");
        guiCalls.push_back({fileSystem, driver, op});
        lastGUI = new CRecordingGUIEnvironment(fileSystem, driver, op, &events);
        return lastGUI;
    }

    video::CTextureManager* createTextureManager(video::CNullDriver* driver) override
    {
        calls.push_back("createTextureManager");
        return CIrrFactory::createTextureManager(driver);
    }

    std::vector<std::string> calls;
    std::vector<SGUICall> guiCalls;
    std::vector<SSceneCall> sceneCalls;
    //! What the stages of the event hand-over saw, in order.
    std::vector<std::string> events;
    CRecordingGUIEnvironment* lastGUI = nullptr;
};

//! Installs a factory for the scope and goes back to the default one afterwards.
class CScopedFactory
{
public:
    explicit CScopedFactory(CIrrFactory* factory) { CIrrFactory::setInstance(factory); }
    ~CScopedFactory() { CIrrFactory::setInstance(nullptr); }
    CScopedFactory(const CScopedFactory&) = delete;
    CScopedFactory& operator=(const CScopedFactory&) = delete;
};

//! An application receiver that logs its name and takes events as told.
class CRecordingReceiver : public IEventReceiver
{
public:
    CRecordingReceiver(std::vector<std::string>* events, const char* name) : m_events(events), m_name(name) {}

    bool OnEvent(const SEvent& event) override
    {
        if (m_events)
            m_events->push_back(m_name);
        received.push_back(event);
        // The text of a log event lives only during the call.
        if (event.EventType == EET_LOG_TEXT_EVENT)
        {
            received.back().LogEvent.Text = nullptr;
            logLines.push_back(event.LogEvent.Text ? event.LogEvent.Text : "");
        }
        return takesEvents;
    }

    bool takesEvents = false;
    std::vector<SEvent> received;
    //! The texts of the log events, in order.
    std::vector<std::string> logLines;

private:
    std::vector<std::string>* m_events;
    std::string m_name;
};

//! A camera that logs its name for each event it is offered; a scene manager hands events to its active camera.
class CRecordingCamera : public scene::CCameraSceneNode
{
public:
    CRecordingCamera(std::vector<std::string>* events, const char* name)
        : CCameraSceneNode(-1, core::vector3df(0.0f, 0.0f, 0.0f), core::vector3df(0.0f, 0.0f, 100.0f)),
          m_events(events), m_name(name)
    {
    }

    bool OnEvent(const SEvent& /*event*/) override
    {
        if (m_events)
            m_events->push_back(m_name);
        return takesEvents;
    }

    bool takesEvents = false;

private:
    std::vector<std::string>* m_events;
    std::string m_name;
};

} // namespace test
} // namespace irr
