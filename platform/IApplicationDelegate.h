// The application's side of the process life cycle, as the host calls it on the main thread.
#pragma once

namespace platform
{

class IApplicationDelegate
{
public:
    virtual ~IApplicationDelegate() = default;

    virtual void applicationDidFinishLaunching() = 0;
    virtual void applicationWillResignActive() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void applicationWillTerminate() = 0;
    //! A reading of the accelerometer, delivered at the interval set on the host.
    virtual void accelerometerDidAccelerate(double x, double y, double z) = 0;
    //! The device orientation changed; the host's deviceOrientation() tells the new one.
    virtual void didRotate() = 0;
};

} // namespace platform
