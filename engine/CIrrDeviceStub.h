// The platform-independent part of the engine device: the components it owns, their getters and event hand-over.
#pragma once

#include "engine/IrrlichtDevice.h"
#include "engine/SIrrlichtCreationParameters.h"
#include "engine/video/CVideoModeList.h"

namespace irr
{

namespace collada
{
class CResFileManager;
} // namespace collada

//! Creates the scene-file cache, timer, logger link and file system; the platform part creates the rest and then
//! calls createGUIAndScene. The destructor releases everything in a fixed order, the logger late so that the
//! components can still log while they go.
class CIrrDeviceStub : public IrrlichtDevice
{
public:
    explicit CIrrDeviceStub(const SIrrlichtCreationParameters& params);
    ~CIrrDeviceStub() override;

    video::IVideoDriver* getVideoDriver() override { return VideoDriver; }
    io::IFileSystem* getFileSystem() override { return FileSystem; }
    gui::IGUIEnvironment* getGUIEnvironment() override { return GUIEnvironment; }
    scene::ISceneManager* getSceneManager() override { return SceneManager; }
    gui::ICursorControl* getCursorControl() override { return CursorControl; }
    ILogger* getLogger() override { return Logger; }
    video::IVideoModeList* getVideoModeList() override { return &VideoModeList; }
    IOSOperator* getOSOperator() override { return Operator; }
    ITimer* getTimer() override { return Timer; }

    bool isFullscreen() const override { return CreationParams.Fullscreen; }
    //! The tablet's screen is 16-bit 5-6-5.
    video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_R5G6B5; }
    const c8* getVersion() const override { return IRRLICHT_SDK_VERSION; }

    //! Also hands the receiver to the logger (when it is a CLogger) and to the GUI environment.
    void setEventReceiver(IEventReceiver* receiver) override;
    IEventReceiver* getEventReceiver() override { return UserReceiver; }
    bool postEventFromUser(const SEvent& event) override;
    void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) override;

    void setScreenCapture(bool /*enable*/) override {}

    //! The settings the device was created with; the version is the engine's own.
    const SIrrlichtCreationParameters& getCreationParameters() const { return CreationParams; }
    //! The scene-file cache the device owns.
    collada::CResFileManager* getResFileManager() const { return ResFileManager; }

protected:
    //! The factory's GUI environment and scene manager, then hands both the user receiver.
    void createGUIAndScene();

    //! True when version is the engine's own; otherwise a warning and false.
    bool checkVersion(const c8* version);

    collada::CResFileManager* ResFileManager = nullptr;
    video::IVideoDriver* VideoDriver = nullptr;
    gui::IGUIEnvironment* GUIEnvironment = nullptr;
    scene::ISceneManager* SceneManager = nullptr;
    ITimer* Timer = nullptr;
    gui::ICursorControl* CursorControl = nullptr;
    IEventReceiver* UserReceiver = nullptr;
    ILogger* Logger = nullptr;
    IOSOperator* Operator = nullptr;
    io::IFileSystem* FileSystem = nullptr;
    scene::ISceneManager* InputReceivingSceneManager = nullptr;
    video::CVideoModeList VideoModeList;
    SIrrlichtCreationParameters CreationParams;
};

} // namespace irr
