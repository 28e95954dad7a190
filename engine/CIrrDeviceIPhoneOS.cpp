/*
 * Completes the engine device on top of the stub, which has already made the file system, timer
 * and logger link. Construction runs from the system text through cursor and driver to the GUI and
 * scene, each step using members set before it. Afterwards the caller drives everything: a call of
 * run moves the clock on and reports whether closeDevice has been called. The nested cursor keeps
 * one pixel position and converts it to and from fractions of the window or of a reference
 * rectangle.
 */
#include "engine/CIrrDeviceIPhoneOS.h"

#include "engine/COSOperator.h"
#include "engine/ITimer.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IFileSystem.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/COpenGLESDriver.h"

#include <sched.h>
#include <time.h>

namespace irr
{

CIrrDeviceIPhoneOS::CIrrDeviceIPhoneOS(const SIrrlichtCreationParameters& params) : CIrrDeviceStub(params)
{
    const core::stringc version = COSOperator::readSystemVersion();
    Operator = new (EMH_DEFAULT) COSOperator(version.c_str());
    os::Printer::log(version.c_str(), ELL_INFORMATION);

    CursorControl = new (EMH_DEFAULT) CCursorControl(CreationParams.WindowSize, this);

    // Must come before createGUIAndScene, which hands the current values of VideoDriver, Operator
    // and CursorControl to the factory; a driver made later would not reach the GUI or the scene
    // manager.
    createDriver();
    createGUIAndScene();
}

void CIrrDeviceIPhoneOS::createDriver()
{
    // The cast lets the enum's names share one switch with the plain numbers 16 and 24. The
    // branches that only log leave VideoDriver null, so later users of it must allow for that.
    switch (static_cast<s32>(CreationParams.DriverType))
    {
    case video::EDT_NULL:
        VideoDriver = video::createNullDriver(FileSystem, CreationParams.WindowSize);
        break;
    case video::EDT_OGLES1:
        // Draws into the GL context the platform layer made current, windowed or headless.
        VideoDriver = video::createOpenGLES1Driver(CreationParams, FileSystem, this);
        break;
    case 16:
    case 24:
        os::Printer::log("This driver is not available in OSX. Try OpenGL or Software renderer.", ELL_ERROR);
        break;
    default:
        os::Printer::log("Unable to create video driver of unknown type.", ELL_ERROR);
        break;
    }
}

bool CIrrDeviceIPhoneOS::run()
{
    os::Timer::tick();
    return m_running;
}

void CIrrDeviceIPhoneOS::yield()
{
    sched_yield();
}

void CIrrDeviceIPhoneOS::sleep(u32 timeMs, bool pauseTimer)
{
    // A missing timer counts as stopped, which keeps the pausing branch below from using a null
    // pointer.
    const bool wasStopped = Timer ? Timer->isStopped() : true;

    timespec ts;
    ts.tv_sec = static_cast<time_t>(timeMs / 1000);
    // Keeping only the rest below one second holds tv_nsec in the range nanosleep accepts: 1500 ms
    // become 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>(timeMs % 1000) * 1000000L;

    // A timer that was already stopped is left alone, as the start after the wait would end a
    // pause that somebody else began.
    if (pauseTimer && !wasStopped)
    {
        Timer->stop();
        nanosleep(&ts, nullptr);
        Timer->start();
    }
    else
    {
        nanosleep(&ts, nullptr);
    }
}

bool CIrrDeviceIPhoneOS::present(video::IImage* /*image*/, void* /*window*/, core::rect<s32>* /*src*/)
{
    return true;
}

// --- cursor control ---

CIrrDeviceIPhoneOS::CCursorControl::CCursorControl(const core::dimension2d<s32>& windowSize, CIrrDeviceIPhoneOS* device)
    : m_windowSize(windowSize),
      m_invWindowSize(windowSize.Width != 0 ? 1.0f / static_cast<f32>(windowSize.Width) : 0.0f,
                      windowSize.Height != 0 ? 1.0f / static_cast<f32>(windowSize.Height) : 0.0f),
      m_device(device)
{
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(const core::position2d<f32>& pos)
{
    setPosition(pos.X, pos.Y);
}

// Nothing is clamped: on a window 1024 wide, 0.3 gives 307 and 1.0 gives 1024, one past the last
// pixel column.
void CIrrDeviceIPhoneOS::CCursorControl::setPosition(f32 x, f32 y)
{
    setPosition(static_cast<s32>(x * static_cast<f32>(m_windowSize.Width)),
                static_cast<s32>(y * static_cast<f32>(m_windowSize.Height)));
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(const core::position2d<s32>& pos)
{
    if (pos != m_cursorPos)
        setPosition(pos.X, pos.Y);
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(s32 x, s32 y)
{
    m_cursorPos.X = x;
    m_cursorPos.Y = y;
}

core::position2d<f32> CIrrDeviceIPhoneOS::CCursorControl::getRelativePosition()
{
    // Uses the inverse sizes worked out in the constructor: x = 256 on a width of 1024 gives 0.25.
    // A window size of 0 gives 0 rather than a division by zero.
    if (!m_useReferenceRect)
        return core::position2d<f32>(static_cast<f32>(m_cursorPos.X) * m_invWindowSize.Width,
                                     static_cast<f32>(m_cursorPos.Y) * m_invWindowSize.Height);

    // The size rule of setReferenceRect keeps both sizes away from 0, except for crossed rectangles of size -1.
    const s32 width = m_referenceRect.getWidth();
    const s32 height = m_referenceRect.getHeight();
    return core::position2d<f32>(width != 0 ? static_cast<f32>(m_cursorPos.X) / static_cast<f32>(width) : 0.0f,
                                 height != 0 ? static_cast<f32>(m_cursorPos.Y) / static_cast<f32>(height) : 0.0f);
}

void CIrrDeviceIPhoneOS::CCursorControl::setReferenceRect(core::rect<s32>* rect)
{
    if (!rect)
    {
        // Only the flag changes; getReferenceRect still returns the last rectangle.
        m_useReferenceRect = false;
        return;
    }
    // The copy is what gets adjusted below, so the caller's rectangle stays unchanged and need not
    // outlive the call.
    m_referenceRect = *rect;
    m_useReferenceRect = true;

    // Even sizes keep the rectangle's centre on a whole pixel.
    const s32 height = m_referenceRect.getHeight();
    // Sizes 7 and 0 become 8 and 1, while 8 stays. The test is against 0 and not 1 because the
    // remainder of a negative odd size is -1; a size of -1 therefore becomes 0, which
    // getRelativePosition has to catch.
    if (height == 0 || height % 2 != 0)
        ++m_referenceRect.LowerRightCorner.Y;
    const s32 width = m_referenceRect.getWidth();
    if (width == 0 || width % 2 != 0)
        ++m_referenceRect.LowerRightCorner.X;
}

} // namespace irr
