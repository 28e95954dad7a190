// The engine device: the root object that creates the engine's components, hands them out and forwards events.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"
#include "engine/video/ECOLOR_FORMAT.h"

namespace irr
{

class ILogger;
class IEventReceiver;
class IOSOperator;
class ITimer;
struct SEvent;

namespace gui
{
class ICursorControl;
class IGUIEnvironment;
} // namespace gui

namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class ISceneManager;
} // namespace scene

namespace video
{
class IVideoDriver;
class IVideoModeList;
} // namespace video

//! Every live device shares the process-buffer heap: the first one creates it and the last one releases it.
//! Getters return borrowed pointers.
class IrrlichtDevice : public virtual IReferenceCounted
{
public:
    IrrlichtDevice();
    ~IrrlichtDevice() override;

    //! Advances the engine clock; false once the device was closed.
    virtual bool run() = 0;
    //! Gives up the processor for a moment.
    virtual void yield() = 0;
    //! Waits timeMs milliseconds; pauseTimer stops the virtual time meanwhile.
    virtual void sleep(u32 timeMs, bool pauseTimer = false) = 0;

    virtual video::IVideoDriver* getVideoDriver() = 0;
    virtual io::IFileSystem* getFileSystem() = 0;
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;
    virtual scene::ISceneManager* getSceneManager() = 0;
    virtual gui::ICursorControl* getCursorControl() = 0;
    virtual ILogger* getLogger() = 0;
    //! Null when the platform offers no choice of screen modes.
    virtual video::IVideoModeList* getVideoModeList() = 0;
    virtual IOSOperator* getOSOperator() = 0;
    virtual ITimer* getTimer() = 0;

    virtual void setWindowCaption(const wchar_t* text) = 0;
    virtual bool isWindowActive() const = 0;
    virtual bool isWindowFocused() const = 0;
    virtual bool isWindowMinimized() const = 0;
    virtual bool isFullscreen() const = 0;
    virtual video::ECOLOR_FORMAT getColorFormat() const = 0;
    //! run() answers false from now on.
    virtual void closeDevice() = 0;
    virtual const c8* getVersion() const = 0;

    //! The application's receiver (not grabbed, may be null); it sees every event first.
    virtual void setEventReceiver(IEventReceiver* receiver) = 0;
    virtual IEventReceiver* getEventReceiver() = 0;
    //! Offers the event to the application's receiver, the GUI and the scene in turn; true when one took it.
    virtual bool postEventFromUser(const SEvent& event) = 0;
    //! The scene manager that gets events instead of the device's own (grabbed; null for the device's own).
    virtual void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) = 0;

    virtual void setResizeAble(bool resize = false) = 0;
    //! No device of this engine captures the screen; kept for the interface.
    virtual void setScreenCapture(bool enable) = 0;
};

} // namespace irr
