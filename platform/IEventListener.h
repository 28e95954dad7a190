// What the platform tells the application: touches, tilt, orientation, focus and the end of the process.
#pragma once

#include "platform/CLandscapeMapping.h"

#include <cstdint>
#include <vector>

namespace platform
{

enum class ETouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Cancelled
};

//! One finger (or the mouse) on the portrait view, in view points.
struct STouch
{
    uint32_t id = 0;  //!< stable from began to ended or cancelled
    ETouchPhase phase = ETouchPhase::Began;
    SPoint location;
    SPoint previousLocation;
    int tapCount = 1;
};

class IEventListener
{
public:
    virtual ~IEventListener() = default;

    //! Every touch on the view, each with its own phase; sent when one of them changes.
    virtual void onTouches(const std::vector<STouch>& touches) = 0;
    //! An accelerometer reading in g along the device's axes.
    virtual void onAcceleration(double x, double y, double z) = 0;
    //! The device turned to landscape orientation 3 or 4.
    virtual void onOrientationChanged(int orientation) = 0;
    //! The window gained (true) or lost (false) the focus.
    virtual void onActiveChanged(bool active) = 0;
    //! The window was closed or the process was asked to end.
    virtual void onQuit() = 0;
};

} // namespace platform
