/*
 * Takes devices from creation to teardown and checks what they log, own and give back. The fixture
 * captures the engine's log and insists that the process-buffer heap has no users before and after
 * a test, so a device that was not dropped shows up as a failure. Recording doubles, installed
 * through a scoped factory before the device is made, show the order in which components are built
 * and the path of an event from receiver to GUI to scene. The later tests follow the references of
 * logger, heap and components as devices go.
 */
#include "engine/CIrrDeviceIPhoneOS.h"
#include "engine/CLogger.h"
#include "engine/COSOperator.h"
#include "engine/ITimer.h"
#include "engine/collada/CResFileManager.h"
#include "engine/gui/IGUIEnvironment.h"
#include "engine/gui/IGUIStaticText.h"
#include "engine/io/IFileSystem.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/CSceneManager.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/IVideoDriver.h"
#include "platform/CVirtualClock.h"
#include "platform/IClock.h"
#include "tests/engine/DeviceTestDoubles.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using irr::ELL_ERROR;
using irr::ELL_INFORMATION;
using irr::ELL_WARNING;
using irr::IrrlichtDevice;
using irr::test::CScopedCaptureLogger;

const irr::core::dimension2d<irr::s32> DeviceTabletScreen(768, 1024);

// Every test starts without a device, so the process-buffer heap is not held.
class DeviceTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so a heap user left by an earlier
    // test is reported here and does not distort the counts checked later.
    void SetUp() override { ASSERT_EQ(irr::getProcessBufferHeapUsers(), 0u); }
    void TearDown() override { EXPECT_EQ(irr::getProcessBufferHeapUsers(), 0u); }

    //! The texts logged at a level, in order.
    std::vector<std::string> linesAt(irr::ELOG_LEVEL level) const
    {
        // The texts are copied out, so a result stays valid after a test clears the logger's
        // entries.
        std::vector<std::string> lines;
        for (const auto& entry : logger->entries)
            if (entry.level == level)
                lines.push_back(entry.text);
        return lines;
    }

    // As a fixture member it is destroyed after TearDown has run, so lines logged while a test
    // drops its device are still captured.
    CScopedCaptureLogger logger;
};

// --- driver types ---------------------------------------------------------------------------------------------------

struct SDriverCase
{
    // Kept as a plain number and cast at the call, so the table can also list values for which no
    // driver exists.
    irr::s32 type;
    bool givesDevice;
    const char* errorLine; // the one error line, or null for none
};

void PrintTo(const SDriverCase& c, std::ostream* os)
{
    *os << "driver type " << c.type;
}

class DeviceDriverTypeTest : public DeviceTest, public ::testing::WithParamInterface<SDriverCase>
{
};

TEST_P(DeviceDriverTypeTest, DriverTypeDecidesDeviceAndErrorLine)
{
    const SDriverCase& c = GetParam();
    // createDevice reports a driver it cannot start by returning null, not by throwing; the reason
    // is found only in the log.
    IrrlichtDevice* device =
        irr::createDevice(static_cast<irr::video::E_DRIVER_TYPE>(c.type), DeviceTabletScreen, 16, false, false, false);

    EXPECT_EQ(device != nullptr, c.givesDevice);
    const std::vector<std::string> errors = linesAt(ELL_ERROR);
    // The whole list is compared, so a second error line would fail the case just as a missing one
    // would.
    if (c.errorLine)
        EXPECT_EQ(errors, std::vector<std::string>{c.errorLine});
    else
        EXPECT_TRUE(errors.empty());

    if (device)
    {
        ASSERT_NE(device->getVideoDriver(), nullptr);
        EXPECT_EQ(device->getVideoDriver()->getDriverType(), irr::video::EDT_NULL);
        EXPECT_EQ(device->getVideoDriver()->getScreenSize(), DeviceTabletScreen);
        // The caller gets the one reference to a new device, so the single drop below destroys it.
        EXPECT_EQ(device->getReferenceCount(), 1);
        device->drop();
    }
    // A refused device is gone again, with everything it created.
    EXPECT_EQ(irr::collada::CResFileManager::getInstance(), nullptr);
    // The printer must still point at the fixture's logger, both after a device was dropped and
    // after a creation that failed half way.
    EXPECT_EQ(irr::os::Printer::getLogger(), &logger.get());
}

// Type 0 is the one case that yields a device. Type 9 fails for want of a current context, 16 and
// 24 share the message for drivers not available on the system, and the remaining numbers end in
// the message for unknown types.
INSTANTIATE_TEST_SUITE_P(
    Types, DeviceDriverTypeTest,
    ::testing::Values(SDriverCase{0, true, nullptr},
                      SDriverCase{9, false, "No OpenGL ES context is current: the GL driver cannot start."},
                      SDriverCase{16, false, "This driver is not available in OSX. Try OpenGL or Software renderer."},
                      SDriverCase{24, false, "This driver is not available in OSX. Try OpenGL or Software renderer."},
                      SDriverCase{1, false, "Unable to create video driver of unknown type."},
                      SDriverCase{8, false, "Unable to create video driver of unknown type."},
                      SDriverCase{10, false, "Unable to create video driver of unknown type."},
                      SDriverCase{100, false, "Unable to create video driver of unknown type."}));

// --- construction -------------------------------------------------------------------------------------------------

TEST_F(DeviceTest, StartLogsVersionThenSystemVersion)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);

    const std::vector<std::string> info = linesAt(ELL_INFORMATION);
    // Fatal on purpose: the lines below index the first two entries, which must exist.
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], "Irrlicht Engine version 1.4.2");
    // The expected text is read from the system again instead of being written down, so the test
    // holds on any system version.
    EXPECT_EQ(info[1], irr::COSOperator::readSystemVersion().c_str());
    EXPECT_STREQ(device->getOSOperator()->getOperationSystemVersion(), info[1].c_str());
    EXPECT_TRUE(linesAt(ELL_WARNING).empty());
    device->drop();
}

TEST_F(DeviceTest, OtherCallerVersionOnlyWarns)
{
    irr::SIrrlichtCreationParameters params;
    params.WindowSize = DeviceTabletScreen;
    // Stands for an application compiled against other headers; the mismatch is logged, but the
    // device is still made.
    params.SDK_version_do_not_use = "1.4.1";
    IrrlichtDevice* device = irr::createDeviceEx(params);
    ASSERT_NE(device, nullptr);

    EXPECT_EQ(linesAt(ELL_WARNING),
              std::vector<std::string>{"Warning: The library version of the Irrlicht Engine (1.4.2) does not match "
                                       "the version the application was compiled with (1.4.1). This may cause "
                                       "problems."});
    // The warning follows the version line and comes before the system's version.
    ASSERT_GE(logger->entries.size(), 3u);
    EXPECT_EQ(logger->entries[0].text, "Irrlicht Engine version 1.4.2");
    // Entry 1 sits between the engine's version line at 0 and the system's version, which comes at
    // 2 or later.
    EXPECT_EQ(logger->entries[1].level, ELL_WARNING);

    // The device's copy of the settings carries the engine's version.
    auto* stub = static_cast<irr::CIrrDeviceStub*>(device);
    // The caller passed 1.4.1, so reading 1.4.2 here shows that the device replaced the string in
    // its own copy.
    EXPECT_STREQ(stub->getCreationParameters().SDK_version_do_not_use, "1.4.2");
    EXPECT_STREQ(device->getVersion(), "1.4.2");
    device->drop();
}

TEST_F(DeviceTest, CreateDeviceFillsTheSettings)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen, 16, true, true, true);
    ASSERT_NE(device, nullptr);
    // The settings are not part of the public device interface, hence the cast to the common base.
    // It is unchecked and relies on createDevice returning a class derived from CIrrDeviceStub.
    const irr::SIrrlichtCreationParameters& p = static_cast<irr::CIrrDeviceStub*>(device)->getCreationParameters();
    EXPECT_EQ(p.DriverType, irr::video::EDT_NULL);
    EXPECT_EQ(p.WindowSize, DeviceTabletScreen);
    EXPECT_EQ(p.Bits, 16);
    EXPECT_EQ(p.ZBufferBits, 16);
    EXPECT_TRUE(p.Fullscreen);
    EXPECT_TRUE(p.Stencilbuffer);
    EXPECT_TRUE(p.Vsync);
    // The call above has no argument for the values from here on, apart from the receiver, which
    // was left out; they show what createDevice fills in by itself.
    EXPECT_FALSE(p.DriverFlag);
    EXPECT_EQ(p.Reserved, 0u);
    EXPECT_FALSE(p.ReservedFlags[0] || p.ReservedFlags[1] || p.ReservedFlags[2]);
    EXPECT_EQ(p.EventReceiver, nullptr);
    EXPECT_EQ(p.ReservedPointer, nullptr);
    EXPECT_EQ(p.ReservedValues[0], -1);
    EXPECT_EQ(p.ReservedValues[1], -1);
    EXPECT_TRUE(device->isFullscreen());
    device->drop();
}

TEST_F(DeviceTest, ComponentsComeFromTheFactoryInOrderAndMeetEachOther)
{
    irr::test::CRecordingFactory factory;
    // Installed before createDevice, which asks the current factory for its parts. Being declared
    // after the factory, it is destroyed first, so the factory is no longer the current one when
    // it goes.
    irr::test::CScopedFactory installed(&factory);

    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);

    // The null driver asks for its texture cache while it is built, between file system and GUI.
    EXPECT_EQ(factory.calls, (std::vector<std::string>{"createFileSystem", "createTextureManager",
                                                       "createGUIEnvironment", "createSceneManager"}));
    ASSERT_EQ(factory.guiCalls.size(), 1u);
    // The arguments recorded by the factory must be the very objects the device hands out later.
    // This ties the order down: the GUI needs file system, driver and operator to exist, and the
    // scene manager also needs cursor and GUI.
    EXPECT_EQ(factory.guiCalls[0].FileSystem, device->getFileSystem());
    EXPECT_EQ(factory.guiCalls[0].Driver, device->getVideoDriver());
    EXPECT_EQ(factory.guiCalls[0].Operator, device->getOSOperator());
    ASSERT_EQ(factory.sceneCalls.size(), 1u);
    EXPECT_EQ(factory.sceneCalls[0].Driver, device->getVideoDriver());
    EXPECT_EQ(factory.sceneCalls[0].FileSystem, device->getFileSystem());
    EXPECT_EQ(factory.sceneCalls[0].CursorControl, device->getCursorControl());
    EXPECT_EQ(factory.sceneCalls[0].GUIEnvironment, device->getGUIEnvironment());
    device->drop();
}

TEST_F(DeviceTest, GettersReturnTheOwnedComponents)
{
    irr::test::CRecordingReceiver receiver(nullptr, "receiver");
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen, 16, false, false, false, &receiver);
    ASSERT_NE(device, nullptr);

    ASSERT_NE(device->getFileSystem(), nullptr);
    ASSERT_NE(device->getGUIEnvironment(), nullptr);
    ASSERT_NE(device->getSceneManager(), nullptr);
    ASSERT_NE(device->getCursorControl(), nullptr);
    ASSERT_NE(device->getOSOperator(), nullptr);
    ASSERT_NE(device->getTimer(), nullptr);
    EXPECT_EQ(device->getSceneManager()->getVideoDriver(), device->getVideoDriver());
    EXPECT_EQ(device->getGUIEnvironment()->getVideoDriver(), device->getVideoDriver());
    EXPECT_EQ(device->getGUIEnvironment()->getFileSystem(), device->getFileSystem());
    EXPECT_EQ(device->getGUIEnvironment()->getOSOperator(), device->getOSOperator());
    EXPECT_EQ(device->getLogger(), &logger.get());
    EXPECT_EQ(device->getEventReceiver(), &receiver);
    EXPECT_EQ(device->getGUIEnvironment()->getUserEventReceiver(), &receiver);
    // The platform device answers null here, while the version in the common base, called further
    // down, returns an empty list.
    EXPECT_EQ(device->getVideoModeList(), nullptr);
    EXPECT_EQ(device->getColorFormat(), irr::video::ECF_R5G6B5);
    EXPECT_FALSE(device->isFullscreen());
    EXPECT_TRUE(device->isWindowActive());
    EXPECT_TRUE(device->isWindowFocused());
    EXPECT_FALSE(device->isWindowMinimized());

    // Getters lend: asking twice takes no reference.
    const irr::s32 driverCount = device->getVideoDriver()->getReferenceCount();
    // The counts are compared with an earlier reading and not with a fixed number, since other
    // components may hold references as well.
    const irr::s32 timerCount = device->getTimer()->getReferenceCount();
    device->getVideoDriver();
    device->getTimer();
    EXPECT_EQ(device->getVideoDriver()->getReferenceCount(), driverCount);
    EXPECT_EQ(device->getTimer()->getReferenceCount(), timerCount);

    // The stock video-mode list of the common part stays empty.
    irr::video::IVideoModeList* modes = static_cast<irr::CIrrDeviceStub*>(device)->CIrrDeviceStub::getVideoModeList();
    // The qualified call that fetched this list bypasses the virtual override, which would have
    // returned null.
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->getVideoModeCount(), 0);
    device->drop();
}

TEST_F(DeviceTest, GameAddsItsDebugTextToTheGUI)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();

    irr::gui::IGUIStaticText* text =
        gui->addStaticText(L"", irr::core::rect<irr::s32>(370, 70, 480, 320), false, true, nullptr, -1, false);
    ASSERT_NE(text, nullptr);
    // The call passed null as the parent, which places the text directly under the root element.
    EXPECT_EQ(text->getParent(), gui->getRootGUIElement());
    text->setText(L"F:30\tT:1200");
    EXPECT_STREQ(text->getText(), L"F:30\tT:1200");
    device->drop();
}

// --- run, close and sleep -----------------------------------------------------------------------------------------

TEST_F(DeviceTest, RunAdvancesTheEngineClockUntilClosed)
{
    platform::CVirtualClock clock;
    // The virtual clock goes in before the device is made, so the timer reads it from the start
    // and time moves only when the test advances it.
    platform::setSystemClock(&clock);
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    irr::ITimer* timer = device->getTimer();

    EXPECT_TRUE(device->run());
    // Taken after the first run, because run is what brings the timer up to the clock; later
    // values are measured from here.
    const irr::u32 start = timer->getTime();
    clock.advance(40);
    EXPECT_EQ(timer->getTime(), start); // constant within a frame
    EXPECT_TRUE(device->run());
    EXPECT_EQ(timer->getTime(), start + 40);

    device->closeDevice();
    clock.advance(10);
    // A closed device answers false but still ticks its timer: 40 from the earlier step and 10
    // from this one make start + 50.
    EXPECT_FALSE(device->run());
    EXPECT_EQ(timer->getTime(), start + 50);
    device->drop();
    // Takes the local clock out of the platform layer before it goes out of scope.
    platform::setSystemClock(nullptr);
}

TEST_F(DeviceTest, SleepLeavesTheTimerAsItWas)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    irr::ITimer* timer = device->getTimer();
    ASSERT_FALSE(timer->isStopped());

    // Sleeps for one millisecond and asks for the timer to be paused meanwhile; a running timer
    // must be running again afterwards.
    device->sleep(1, true);
    EXPECT_FALSE(timer->isStopped());

    // A stopped timer stays stopped: one start balances the one stop.
    timer->stop();
    device->sleep(1, true);
    EXPECT_TRUE(timer->isStopped());
    // Stops are counted, so a stop left over from the sleep would keep the timer halted after this
    // single start.
    timer->start();
    EXPECT_FALSE(timer->isStopped());
    device->drop();
}

TEST_F(DeviceTest, PresentLeavesTheFrameToThePlatformView)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    auto* platformDevice = static_cast<irr::CIrrDeviceIPhoneOS*>(device);
    // Null is accepted in place of an image, and the call still reports success.
    EXPECT_TRUE(platformDevice->present(nullptr));
    device->drop();
}

// --- events -------------------------------------------------------------------------------------------------------

struct SEventCase
{
    // Also used as the suffix of the generated test name, so it must be unique and made of letters
    // and digits only.
    const char* name;
    bool receiverTakes;
    bool guiTakes;
    bool cameraTakes;
    // The stages expected to see the event, in order; the one that takes it is the last entry.
    std::vector<std::string> seen;
    bool result;
};

void PrintTo(const SEventCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceEventTest : public DeviceTest, public ::testing::WithParamInterface<SEventCase>
{
};

TEST_P(DeviceEventTest, EventGoesToReceiverThenGUIThenScene)
{
    const SEventCase& c = GetParam();
    // Its event list is shared by receiver, GUI and camera, so one vector shows the order across
    // the three stages.
    irr::test::CRecordingFactory factory;
    irr::test::CScopedFactory installed(&factory);
    irr::test::CRecordingReceiver receiver(&factory.events, "receiver");
    receiver.takesEvents = c.receiverTakes;

    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen, 16, false, false, false, &receiver);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(factory.lastGUI, nullptr);
    // The GUI exists only once createDevice has run, so its answer is set here and not, like the
    // receiver's, beforehand.
    factory.lastGUI->takesEvents = c.guiTakes;
    // The scene stage is observed through the active camera, to which the scene manager passes the
    // event.
    auto* camera = new irr::test::CRecordingCamera(&factory.events, "scene");
    camera->takesEvents = c.cameraTakes;
    device->getSceneManager()->setActiveCamera(camera);
    // The scene manager took its own reference in setActiveCamera, so the camera lives on after
    // the test gives up the one from new.
    camera->drop();

    irr::SEvent event;
    event.UserData1 = 7;
    EXPECT_EQ(device->postEventFromUser(event), c.result);
    EXPECT_EQ(factory.events, c.seen);
    device->drop();
}

// A stage that takes the event hides it from those behind it. In GUITakes the camera would take it
// too, but the list ends at "gui". In NobodyTakes the event passes through all three stages and
// the post returns false.
INSTANTIATE_TEST_SUITE_P(
    Stages, DeviceEventTest,
    ::testing::Values(SEventCase{"ReceiverTakes", true, true, true, {"receiver"}, true},
                      SEventCase{"GUITakes", false, true, true, {"receiver", "gui"}, true},
                      SEventCase{"SceneTakes", false, false, true, {"receiver", "gui", "scene"}, true},
                      SEventCase{"NobodyTakes", false, false, false, {"receiver", "gui", "scene"}, false}),
    [](const ::testing::TestParamInfo<SEventCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, InputReceivingSceneManagerReplacesTheDevicesOwn)
{
    irr::test::CRecordingFactory factory;
    irr::test::CScopedFactory installed(&factory);
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);

    // This camera leaves takesEvents alone and declines, which is why the last post in this test
    // returns false.
    auto* ownCamera = new irr::test::CRecordingCamera(&factory.events, "own");
    device->getSceneManager()->setActiveCamera(ownCamera);
    ownCamera->drop();

    auto* other = new irr::scene::CSceneManager(device->getVideoDriver(), device->getFileSystem());
    auto* otherCamera = new irr::test::CRecordingCamera(&factory.events, "other");
    otherCamera->takesEvents = true;
    other->setActiveCamera(otherCamera);
    otherCamera->drop();

    device->setInputReceivingSceneManager(other);
    // One reference belongs to the test and one to the device, which keeps the manager alive while
    // events go to it.
    EXPECT_EQ(other->getReferenceCount(), 2);
    EXPECT_TRUE(device->postEventFromUser(irr::SEvent()));
    // No receiver was given, so the GUI comes first. The device's own camera must not appear,
    // since the other manager replaces the scene stage instead of adding to it.
    EXPECT_EQ(factory.events, (std::vector<std::string>{"gui", "other"}));

    // Back to the device's own manager.
    factory.events.clear();
    device->setInputReceivingSceneManager(nullptr);
    // Null makes the device give its reference back; only the test's is left.
    EXPECT_EQ(other->getReferenceCount(), 1);
    EXPECT_FALSE(device->postEventFromUser(irr::SEvent()));
    EXPECT_EQ(factory.events, (std::vector<std::string>{"gui", "own"}));

    other->drop();
    device->drop();
}

TEST_F(DeviceTest, SettingTheHeldSceneManagerAgainKeepsIt)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    auto* other = new irr::scene::CSceneManager(device->getVideoDriver(), device->getFileSystem());
    device->setInputReceivingSceneManager(other);
    other->drop(); // the device now holds the only reference

    // The setter must take the new reference before it releases the old one. The other way round
    // the count would fall from 1 to 0 and the manager would be deleted just before being stored
    // again.
    device->setInputReceivingSceneManager(other);
    EXPECT_EQ(other->getReferenceCount(), 1);
    EXPECT_EQ(other->getRootSceneNode(), static_cast<irr::scene::ISceneNode*>(other)); // still alive
    device->drop();
}

TEST_F(DeviceTest, SetEventReceiverReachesGUIAndLogger)
{
    auto* appLogger = new irr::CLogger();
    // Replaces the fixture's capture logger, because this test needs a logger that forwards its
    // lines to a receiver.
    irr::os::Printer::setLogger(appLogger);
    irr::test::CRecordingReceiver first(nullptr, "first");
    irr::test::CRecordingReceiver second(nullptr, "second");

    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen, 16, false, false, false, &first);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getLogger(), appLogger);
    // The test's reference and the device's. The printer uses the logger too, but holds no
    // reference of its own.
    EXPECT_EQ(appLogger->getReferenceCount(), 2);
    EXPECT_EQ(appLogger->getReceiver(), &first);
    // The receiver sees the device's own log lines once it is connected, e.g. the driver's errors.
    irr::os::Printer::log("late line", ELL_WARNING);
    // Guards the calls to back() below, which are undefined on an empty vector.
    ASSERT_FALSE(first.received.empty());
    EXPECT_EQ(first.received.back().EventType, irr::EET_LOG_TEXT_EVENT);
    EXPECT_EQ(first.logLines.back(), "late line");

    device->setEventReceiver(&second);
    EXPECT_EQ(device->getEventReceiver(), &second);
    // One call on the device has to change three places: the device itself, the logger and the
    // GUI. With one left out, the first receiver would go on being called.
    EXPECT_EQ(appLogger->getReceiver(), &second);
    EXPECT_EQ(device->getGUIEnvironment()->getUserEventReceiver(), &second);

    // The logger outlives the device and must not keep calling a receiver that may be gone.
    device->drop();
    EXPECT_EQ(appLogger->getReceiver(), nullptr);
    // Down to the test's own reference, although the printer still points at the logger.
    EXPECT_EQ(appLogger->getReferenceCount(), 1);
    EXPECT_EQ(irr::os::Printer::getLogger(), appLogger);
    // Must come before the drop below. The printer holds no reference, so it would be left
    // pointing at a deleted logger.
    irr::os::Printer::setLogger(&logger.get());
    appLogger->drop();
}

// --- logger and heap on the way out -------------------------------------------------------------------------------

TEST_F(DeviceTest, DeviceKeepsTheInstalledLoggerWithOneReference)
{
    // The fixture's reference alone; being installed in the printer does not count.
    EXPECT_EQ(logger->getReferenceCount(), 1);
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(logger->getReferenceCount(), 2);
    EXPECT_EQ(irr::os::Printer::getLogger(), &logger.get());
    device->drop();
    EXPECT_EQ(logger->getReferenceCount(), 1);
    EXPECT_EQ(irr::os::Printer::getLogger(), &logger.get());
}

TEST_F(DeviceTest, WithoutLoggerThePrinterStaysSilent)
{
    irr::os::Printer::setLogger(nullptr);
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getLogger(), nullptr);
    EXPECT_EQ(irr::os::Printer::getLogger(), nullptr);
    device->drop();
    EXPECT_EQ(irr::os::Printer::getLogger(), nullptr);
    // The version lines that a device logs at start are lost here and must not reach a logger that
    // was taken out.
    EXPECT_TRUE(logger->entries.empty());
}

TEST_F(DeviceTest, LoggerLeftOnlyToTheDeviceGivesWayToTheDefault)
{
    auto* appLogger = new irr::CLogger();
    irr::os::Printer::setLogger(appLogger);
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    appLogger->drop(); // the device holds the last reference
    // Destroys the device and with it the logger, whose count is 1. In
    // SetEventReceiverReachesGUIAndLogger the test kept a reference and the printer kept the
    // logger; here the device has to change the printer over.
    device->drop();
    // The printer does not point at the released logger.
    EXPECT_EQ(irr::os::Printer::getLogger(), irr::os::Printer::getDefaultLogger());
}

TEST_F(DeviceTest, SecondDeviceSharesTheHeapAndTheLastReleasesIt)
{
    IrrlichtDevice* first = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 1u);
    // The first device sets the heap up with 65536 bytes; later devices only add to the number of
    // users.
    EXPECT_EQ(irr::getProcessBufferHeap().getCapacity(), 65536u);
    void* block = irr::allocProcessBuffer(64);
    // Makes sure that the block came from the arena, otherwise the comparison after the second
    // device would prove nothing.
    ASSERT_TRUE(irr::getProcessBufferHeap().isInArena(block));

    IrrlichtDevice* second = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 2u);
    // The same arena: the block taken under the first device is still in it.
    EXPECT_TRUE(irr::getProcessBufferHeap().isInArena(block));
    // Given back before the last device goes, which would otherwise report it as still taken and
    // keep the arena.
    irr::releaseProcessBuffer(block);

    first->drop();
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 1u);
    // One user is left, so the arena keeps its full size; it falls to 0 only with the second drop.
    EXPECT_EQ(irr::getProcessBufferHeap().getCapacity(), 65536u);
    second->drop();
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 0u);
    EXPECT_EQ(irr::getProcessBufferHeap().getCapacity(), 0u);
    EXPECT_TRUE(linesAt(ELL_ERROR).empty());
}

TEST_F(DeviceTest, LastDeviceReportsBlocksStillTaken)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    void* block = irr::allocProcessBuffer(8);
    ASSERT_TRUE(irr::getProcessBufferHeap().isInArena(block));
    // Leaves just the lines written by the drop below to be counted.
    logger->entries.clear();

    device->drop();
    const std::vector<std::string> errors = linesAt(ELL_ERROR);
    // A heading and one line for the single block still taken.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Failed to free process buffer heap due to the following allocated blocks:");
    // Looks for the size column only, the 8 bytes asked for above, since the rest of the line may
    // differ from run to run.
    EXPECT_NE(errors[1].find(":        8"), std::string::npos) << errors[1];
    // The arena is kept while the block lives.
    EXPECT_TRUE(irr::getProcessBufferHeap().isInArena(block));

    irr::releaseProcessBuffer(block);
    // The device could not free the arena, so the test does it once the block is back; otherwise
    // it would stay for the tests that follow. A result of 0 means success.
    EXPECT_EQ(irr::setProcessBufferHeapSize(0), 0);
}

TEST_F(DeviceTest, ComponentsAreReleasedWithTheDevice)
{
    IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(device, nullptr);
    // Keep each component alive past the device to see that the device gave its reference back.
    irr::IReferenceCounted* parts[] = {
        device->getVideoDriver(),   device->getFileSystem(), device->getGUIEnvironment(), device->getSceneManager(),
        device->getCursorControl(), device->getOSOperator(), device->getTimer()};
    std::vector<irr::s32> counts;
    for (irr::IReferenceCounted* part : parts)
    {
        part->grab();
        // Read after the grab, so the recorded count includes the test's own reference as well as
        // the device's.
        counts.push_back(part->getReferenceCount());
    }
    // The components also hold each other, so only the loss of the device's own reference is certain.
    device->drop();
    for (size_t i = 0; i < counts.size(); ++i)
    {
        // Adds the index to a failure message, which tells the component by its place in the
        // array.
        SCOPED_TRACE(i);
        EXPECT_LT(parts[i]->getReferenceCount(), counts[i]);
    }
    // With the test's references gone nothing may be left (the leak checker watches).
    for (irr::IReferenceCounted* part : parts)
        part->drop();
}

// A scene manager that notes, as it goes with its device, which components the device still hands out.
class CTeardownProbe : public irr::scene::CSceneManager
{
public:
    // Takes the address of the device pointer and not its value, because the scene manager is
    // built inside createDevice, before the caller has a device to point to.
    CTeardownProbe(irr::video::IVideoDriver* driver, irr::io::IFileSystem* fileSystem, IrrlichtDevice** device,
                   std::vector<std::string>* stillLent)
        : CSceneManager(driver, fileSystem), m_device(device), m_stillLent(stillLent)
    {
    }

    ~CTeardownProbe() override
    {
        // Runs in the middle of the device's teardown. The getters are still callable, and a
        // component already released must come back as null and not as a stale pointer.
        IrrlichtDevice* device = *m_device;
        if (device->getFileSystem())
            m_stillLent->push_back("file system");
        if (device->getGUIEnvironment())
            m_stillLent->push_back("GUI environment");
        if (device->getVideoDriver())
            m_stillLent->push_back("video driver");
    }

private:
    // Points into the factory, as does the list below, so the factory must outlive the device.
    IrrlichtDevice** m_device;
    std::vector<std::string>* m_stillLent;
};

class CTeardownProbeFactory : public irr::CIrrFactory
{
public:
    irr::scene::ISceneManager* createSceneManager(irr::video::IVideoDriver* driver, irr::io::IFileSystem* fileSystem,
                                                  irr::gui::ICursorControl*, irr::gui::IGUIEnvironment*) override
    {
        return new CTeardownProbe(driver, fileSystem, &device, &stillLent);
    }

    // Null until createDevice returns and the test stores the result; the probe reads it only in
    // its destructor.
    IrrlichtDevice* device = nullptr;
    std::vector<std::string> stillLent;
};

TEST_F(DeviceTest, ComponentsAlreadyReleasedAreNoLongerLentDuringTheTeardown)
{
    CTeardownProbeFactory factory;
    irr::test::CScopedFactory installed(&factory);
    factory.device = irr::createDevice(irr::video::EDT_NULL, DeviceTabletScreen);
    ASSERT_NE(factory.device, nullptr);
    // The last reference, so the scene manager's destructor runs and fills the list within this
    // call.
    factory.device->drop();
    // File system, GUI environment and driver went before the scene manager.
    EXPECT_EQ(factory.stillLent, std::vector<std::string>{});
}

} // namespace
