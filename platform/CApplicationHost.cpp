/*
 * Sets up paths, clock, surface, run loop and input, then turns the loop while passing events on
 * to a delegate and a view. Events arrive through the listener callbacks and are handed on only
 * while attach() has connected a receiver. open() has to succeed before run(), which uses the loop
 * without checking it. The loop can end by a quit event or by stop(), and a termination flag
 * shared by onQuit() and run() keeps applicationWillTerminate to one call per run.
 */
#include "platform/CApplicationHost.h"

#include "platform/CAudioPacer.h"
#include "platform/CVirtualClock.h"

#include <cstdlib>
#include <utility>

namespace platform
{

namespace
{
// Set as the last step of a successful open() and cleared by that host's destructor.
CApplicationHost* g_sharedHost = nullptr;

// "fr_FR.UTF-8" -> "fr"; the C and POSIX locales count as English.
std::string languageFromEnvironment()
{
    // The first variable that is set and not empty decides; later ones are not looked at.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string text = value;
        if (text == "C" || text.rfind("C.", 0) == 0 || text == "POSIX")
            return "en";
        // Without a separator the search gives npos and the whole text is kept: "de" stays "de".
        return text.substr(0, text.find_first_of("_.@"));
    }
    return "en";
}
} // namespace

// The options are held by reference, so the caller's object must outlive the host. Options that
// are not empty replace the default facts and the environment's language.
CApplicationHost::CApplicationHost(const COptions& options) : m_options(options)
{
    m_facts.language = languageFromEnvironment();
    if (!options.machine.empty())
        m_facts.machine = options.machine;
    if (!options.firmware.empty())
        m_facts.firmware = options.firmware;
    if (!options.country.empty())
        m_facts.country = options.country;
    if (!options.identifier.empty())
        m_facts.identifier = options.identifier;
    if (!options.language.empty())
        m_facts.language = options.language;
}

CApplicationHost::~CApplicationHost()
{
    if (g_sharedHost == this)
        g_sharedHost = nullptr;
    // The input was built on the surface, so it goes first.
    m_input.reset();
    m_surface.close();
    // The pacer and the system clock let go of the virtual clock while it still exists. The member
    // itself is destroyed after m_loop, which was created with that clock.
    if (m_virtualClock)
    {
        CAudioPacer::shared().clockDetached();
        setSystemClock(nullptr);
    }
}

CApplicationHost* CApplicationHost::shared()
{
    return g_sharedHost;
}

bool CApplicationHost::open(std::string& error)
{
    if (!m_paths.resolve(m_options.bundleDir, m_options.documentsDir, error))
        return false;
    CPaths::setProcess(m_paths);
    // The virtual clock must be installed before the run loop is created below, because the loop
    // is given whatever getSystemClock() returns then.
    if (m_options.fixedStepMs > 0)
    {
        auto clock = std::make_unique<CVirtualClock>(m_options.fixedStepMs);
        clock->setPacer(&CAudioPacer::shared());
        m_virtualClock = std::move(clock);
        setSystemClock(m_virtualClock.get());
    }
    if (!m_surface.open(m_options.headless, error))
        return false;
    m_loop = std::make_unique<CRunLoop>(getSystemClock());
    m_input = std::make_unique<CInput>(m_surface, *this);
    // Each pump handles real input first and then lets the replay deliver by the current clock
    // time, through the same input object.
    m_loop->setEventPump([this](uint32_t maxWaitMs) {
        m_input->pump(maxWaitMs);
        if (m_replay)
            m_replay->deliver(getSystemClock().nowMs(), *m_input);
    });
    g_sharedHost = this;
    return true;
}

void CApplicationHost::run(IApplicationDelegate& delegate, ITouchResponder& view,
                           const std::function<void()>& layoutView)
{
    attach(&delegate, &view);
    // Reset so that a further run() reports its own end to the delegate.
    m_terminated = false;
    delegate.applicationDidFinishLaunching();
    // A device that starts generating orientation notifications (the delegate does so at launch) reports the
    // orientation it is already in, so the game turns its drawing to match before the first frame.
    onOrientationChanged(m_deviceOrientation);
    layoutView();
    m_loop->run();
    // Still false when stop() ended the loop; after onQuit() the delegate has already been told.
    if (!m_terminated)
    {
        m_terminated = true;
        delegate.applicationWillTerminate();
    }
    // The timer is cancelled before the receivers are disconnected.
    setAccelerometerInterval(0);
    attach(nullptr, nullptr);
}

void CApplicationHost::attach(IApplicationDelegate* delegate, ITouchResponder* view)
{
    m_delegate = delegate;
    m_view = view;
}

void CApplicationHost::stop()
{
    if (m_loop)
        m_loop->stop();
}

void CApplicationHost::setAccelerometerInterval(uint32_t intervalMs)
{
    if (!m_loop)
        return;
    // Cancelling first keeps at most one accelerometer timer, so a new interval replaces the old
    // one.
    m_loop->cancel(m_accelerometerTimer);
    m_accelerometerTimer = 0;
    if (intervalMs > 0)
        m_accelerometerTimer = m_loop->schedule(intervalMs, true, [this] { m_input->sampleAccelerometer(); });
}

void CApplicationHost::onTouches(const std::vector<STouch>& touches)
{
    if (!m_view || touches.empty())
        return;
    // The changed touch decides the callback, as one event carries one kind of change.
    for (const STouch& t : touches)
    {
        // Stationary touches are passed over, and the first touch in another phase picks the
        // callback, which gets the whole list: {Stationary, Moved} calls touchesMoved with both. A
        // list of only stationary touches calls nothing.
        switch (t.phase)
        {
        case ETouchPhase::Began:
            m_view->touchesBegan(touches);
            return;
        case ETouchPhase::Moved:
            m_view->touchesMoved(touches);
            return;
        case ETouchPhase::Ended:
            m_view->touchesEnded(touches);
            return;
        case ETouchPhase::Cancelled:
            m_view->touchesCancelled(touches);
            return;
        case ETouchPhase::Stationary:
            break;
        }
    }
}

void CApplicationHost::onAcceleration(double x, double y, double z)
{
    if (m_delegate)
        m_delegate->accelerometerDidAccelerate(x, y, z);
}

void CApplicationHost::onOrientationChanged(int orientation)
{
    // Stored even without a delegate, so that run() can report it after launch.
    m_deviceOrientation = orientation;
    if (m_delegate)
        m_delegate->didRotate();
}

void CApplicationHost::setDeviceOrientation(int orientation)
{
    // Only the landscape orientations turn the picture; the portrait one is the status bar's.
    if (orientation == CLandscapeMapping::kLandscapeLeft || orientation == CLandscapeMapping::kLandscapeRight)
        m_surface.setOrientation(orientation);
    onOrientationChanged(orientation);
}

void CApplicationHost::onActiveChanged(bool active)
{
    // Repeated states are dropped. Without a delegate m_active is left alone too, so the change is
    // not recorded as reported.
    if (!m_delegate || active == m_active)
        return;
    m_active = active;
    if (active)
        m_delegate->applicationDidBecomeActive();
    else
        m_delegate->applicationWillResignActive();
}

void CApplicationHost::onQuit()
{
    if (m_delegate && !m_terminated)
    {
        // Set before the call, so a quit arriving during the callback does not notify twice, and
        // run() skips its own notice.
        m_terminated = true;
        m_delegate->applicationWillTerminate();
    }
    stop();
}

} // namespace platform
