#include "engine/CIrrDeviceStub.h"

#include "engine/CIrrFactory.h"
#include "engine/CLogger.h"
#include "engine/CTimer.h"
#include "engine/IEventReceiver.h"
#include "engine/IOSOperator.h"
#include "engine/collada/CResFileManager.h"
#include "engine/core/irrAllocator.h"
#include "engine/core/irrString.h"
#include "engine/gui/ICursorControl.h"
#include "engine/gui/IGUIEnvironment.h"
#include "engine/io/IFileSystem.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <cstring>

namespace irr
{

CIrrDeviceStub::CIrrDeviceStub(const SIrrlichtCreationParameters& params)
    : UserReceiver(params.EventReceiver), CreationParams(params)
{
    CreationParams.SDK_version_do_not_use = IRRLICHT_SDK_VERSION;

    ResFileManager = new (EMH_DEFAULT) collada::CResFileManager(this);

    // Starts the shared clock as well.
    Timer = new (EMH_DEFAULT) CTimer();

    // The device keeps whatever logger the process already uses and creates none of its own.
    Logger = os::Printer::getLogger();
    if (Logger)
    {
        Logger->grab();
        if (CLogger* logger = dynamic_cast<CLogger*>(Logger))
            logger->setReceiver(UserReceiver);
    }
    os::Printer::setLogger(Logger);

    FileSystem = CIrrFactory::getInstance()->createFileSystem();

    core::stringc line("Irrlicht Engine version ");
    line += getVersion();
    os::Printer::log(line.c_str(), ELL_INFORMATION);
    checkVersion(params.SDK_version_do_not_use);
}

CIrrDeviceStub::~CIrrDeviceStub()
{
    // Each getter answers null once its component is given back: a component going later (a scene node leaving
    // the scene-file cache, say) may still ask the device for the others.
    auto release = [](auto*& component)
    {
        if (component)
            component->drop();
        component = nullptr;
    };

    release(FileSystem);

    release(GUIEnvironment);
    release(VideoDriver);
    release(SceneManager);
    release(InputReceivingSceneManager);
    if (CursorControl)
        CursorControl->drop();
    release(Operator);

    CursorControl = nullptr;
    release(Timer);

    if (Logger)
    {
        // The logger may outlive the device: it must not call a receiver that may go with it.
        CLogger* logger = dynamic_cast<CLogger*>(Logger);
        if (logger && logger->getReceiver() == UserReceiver)
            logger->setReceiver(nullptr);
        const bool wasInstalled = os::Printer::getLogger() == Logger;
        if (Logger->drop() && wasInstalled)
            os::Printer::restoreDefaultLogger();
    }

    if (ResFileManager)
        ResFileManager->drop();
}

void CIrrDeviceStub::createGUIAndScene()
{
    CIrrFactory* factory = CIrrFactory::getInstance();
    GUIEnvironment = factory->createGUIEnvironment(FileSystem, VideoDriver, Operator);
    SceneManager = factory->createSceneManager(VideoDriver, FileSystem, CursorControl, GUIEnvironment);
    setEventReceiver(UserReceiver);
}

bool CIrrDeviceStub::checkVersion(const c8* version)
{
    if (version && std::strcmp(getVersion(), version) == 0)
        return true;
    core::stringc warning("Warning: The library version of the Irrlicht Engine (");
    warning += getVersion();
    warning += ") does not match the version the application was compiled with (";
    warning += version;
    warning += "). This may cause problems.";
    os::Printer::log(warning.c_str(), ELL_WARNING);
    return false;
}

void CIrrDeviceStub::setEventReceiver(IEventReceiver* receiver)
{
    UserReceiver = receiver;
    if (CLogger* logger = dynamic_cast<CLogger*>(Logger))
        logger->setReceiver(receiver);
    if (GUIEnvironment)
        GUIEnvironment->setUserEventReceiver(receiver);
}

bool CIrrDeviceStub::postEventFromUser(const SEvent& event)
{
    if (UserReceiver && UserReceiver->OnEvent(event))
        return true;
    if (GUIEnvironment && GUIEnvironment->postEventFromUser(event))
        return true;
    scene::ISceneManager* receiver = InputReceivingSceneManager ? InputReceivingSceneManager : SceneManager;
    return receiver ? receiver->postEventFromUser(event) : false;
}

void CIrrDeviceStub::setInputReceivingSceneManager(scene::ISceneManager* sceneManager)
{
    // Grab before dropping: the new manager may be the held one, with the device's reference as its only one.
    if (sceneManager)
        sceneManager->grab();
    if (InputReceivingSceneManager)
        InputReceivingSceneManager->drop();
    InputReceivingSceneManager = sceneManager;
}

} // namespace irr
