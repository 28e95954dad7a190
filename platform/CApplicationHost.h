// Runs the application: opens the screen, hands the life cycle, the accelerometer and orientation changes to the
// application delegate and touches to the view, and turns the run loop until the process is asked to end.
#pragma once

#include "platform/CInput.h"
#include "platform/COptions.h"
#include "platform/CPaths.h"
#include "platform/CReplayScript.h"
#include "platform/CRunLoop.h"
#include "platform/CSurface.h"
#include "platform/IApplicationDelegate.h"
#include "platform/ITouchResponder.h"
#include "platform/SDeviceFacts.h"

#include <memory>

namespace platform
{

class CApplicationHost : public IEventListener
{
public:
    explicit CApplicationHost(const COptions& options);
    ~CApplicationHost() override;

    //! Opens the screen and the run loop; false with a message when there is no OpenGL ES surface.
    bool open(std::string& error);
    //! Timed input fed through the real input handler once the loop runs (--replay); set before open.
    void setReplay(std::vector<SReplayEvent> events) { m_replay = std::make_unique<CReplayScript>(std::move(events)); }
    const CReplayScript* replay() const { return m_replay.get(); }

    //! The one host of the process (null outside run()).
    static CApplicationHost* shared();

    //! Connects the delegate and the view that events go to (run() does this itself).
    void attach(IApplicationDelegate* delegate, ITouchResponder* view);

    //! Launches the delegate, lays the view out and turns the run loop until quit or stop().
    void run(IApplicationDelegate& delegate, ITouchResponder& view, const std::function<void()>& layoutView);
    //! Ends run() after the current timer callback (used by --frames).
    void stop();

    CSurface& surface() { return m_surface; }
    CRunLoop& runLoop() { return *m_loop; }
    const COptions& options() const { return m_options; }
    const CPaths& paths() const { return m_paths; }
    const SDeviceFacts& deviceFacts() const { return m_facts; }

    //! The orientation the device reports: 3 and 4 are the landscape ones, the others (portrait, face up or down,
    //! unknown) can only come from a replay or a test.
    int deviceOrientation() const { return m_deviceOrientation; }
    //! The device turned: landscape orientations also turn the picture; the delegate hears of every change.
    void setDeviceOrientation(int orientation);
    //! Readings go to the delegate every intervalMs from now on; 0 stops them.
    void setAccelerometerInterval(uint32_t intervalMs);

private:
    void onTouches(const std::vector<STouch>& touches) override;
    void onAcceleration(double x, double y, double z) override;
    void onOrientationChanged(int orientation) override;
    void onActiveChanged(bool active) override;
    void onQuit() override;

    const COptions& m_options;
    CPaths m_paths;
    SDeviceFacts m_facts;
    CSurface m_surface;
    std::unique_ptr<IClock> m_virtualClock;
    std::unique_ptr<CRunLoop> m_loop;
    std::unique_ptr<CInput> m_input;
    std::unique_ptr<CReplayScript> m_replay;
    IApplicationDelegate* m_delegate = nullptr;
    ITouchResponder* m_view = nullptr;
    CRunLoop::TimerId m_accelerometerTimer = 0;
    int m_deviceOrientation = 3;
    bool m_active = true;
    bool m_terminated = false;
};

} // namespace platform
