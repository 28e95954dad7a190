// Turns SDL events into the view's touches (mouse button 1 and fingers), tilt readings from the arrow keys, the
// landscape orientation flip (key O), focus changes and quitting.
#pragma once

#include "platform/IEventListener.h"

#include <SDL2/SDL.h>

#include <vector>

namespace platform
{

class CSurface;

class CInput
{
public:
    static constexpr uint32_t kMouseTouchId = 1;
    //! Readings arrive at 1/15 s.
    static constexpr uint32_t kAccelerometerIntervalMs = 67;
    //! A touch that begins this soon after the last one ended, this near it, counts one tap more.
    static constexpr uint32_t kMultiTapMs = 350;
    static constexpr float kMultiTapDistance = 20;

    CInput(CSurface& surface, IEventListener& listener);

    //! Waits at most maxWaitMs for a first event, then handles every pending one.
    void pump(uint32_t maxWaitMs);
    void handleEvent(const SDL_Event& event);

    //! Sends the current tilt reading (called by the accelerometer timer).
    void sampleAccelerometer();

    //! Touches now on the view.
    const std::vector<STouch>& touches() const { return m_touches; }

private:
    void touch(uint32_t id, ETouchPhase phase, SPoint windowPoint);
    void cancelAll();
    void key(SDL_Keycode key, bool down);

    CSurface& m_surface;
    IEventListener& m_listener;
    std::vector<STouch> m_touches;
    bool m_mouseDown = false;
    bool m_hasLastTap = false;
    uint32_t m_lastTapEndMs = 0;
    SPoint m_lastTapLocation;
    int m_lastTapCount = 0;
    int m_tiltX = 0; // -1, 0, 1 from the arrow keys
    int m_tiltY = 0;
};

} // namespace platform
