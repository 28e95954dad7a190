#include "platform/CInput.h"

#include "platform/CSurface.h"
#include "platform/CTextInput.h"
#include "platform/IClock.h"
#include "platform/movie/CMoviePlayerController.h"

#include <algorithm>

namespace platform
{

namespace
{
constexpr double kTilt = 0.5; // g added along an axis while an arrow key is held
// Gravity at rest, held tipped back: cos and -sin of 140 degrees.
constexpr double kRestX = -0.76604444;
constexpr double kRestZ = -0.64278761;

// Finger ids from SDL are 64-bit and may be large; fold them into ids that never meet the mouse's.
uint32_t fingerTouchId(SDL_FingerID finger)
{
    return 0x10000u + static_cast<uint32_t>(finger & 0xFFFF);
}
} // namespace

CInput::CInput(CSurface& surface, IEventListener& listener) : m_surface(surface), m_listener(listener) {}

void CInput::pump(uint32_t maxWaitMs)
{
    SDL_Event event;
    if (maxWaitMs > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(maxWaitMs)) : SDL_PollEvent(&event))
    {
        handleEvent(event);
        while (SDL_PollEvent(&event))
            handleEvent(event);
    }
}

void CInput::handleEvent(const SDL_Event& event)
{
    const float windowW = CLandscapeMapping::kWindowWidth;
    const float windowH = CLandscapeMapping::kWindowHeight;
    // While a text input has the keyboard, typing goes to it and not to the game's keys.
    if ((event.type == SDL_TEXTINPUT || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
        CTextInput::dispatch(event))
        return;
    switch (event.type)
    {
    case SDL_QUIT:
        m_listener.onQuit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            cancelAll();
            m_listener.onActiveChanged(false);
        }
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            m_listener.onActiveChanged(true);
        else if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            CMoviePlayerController::setWindowHidden(true); // the platform's own pause of a playing movie
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches already arrive as finger events; SDL's mouse copies of them are skipped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        m_mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        touch(kMouseTouchId, m_mouseDown ? ETouchPhase::Began : ETouchPhase::Ended,
              {float(event.button.x), float(event.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown)
            touch(kMouseTouchId, ETouchPhase::Moved, {float(event.motion.x), float(event.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        ETouchPhase phase = event.type == SDL_FINGERDOWN   ? ETouchPhase::Began
                            : event.type == SDL_FINGERUP   ? ETouchPhase::Ended
                                                           : ETouchPhase::Moved;
        touch(fingerTouchId(event.tfinger.fingerId), phase, {event.tfinger.x * windowW, event.tfinger.y * windowH});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat)
            key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
}

void CInput::touch(uint32_t id, ETouchPhase phase, SPoint windowPoint)
{
    SPoint location = CLandscapeMapping::viewFromWindow(m_surface.orientation(), windowPoint);
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const STouch& t) { return t.id == id; });
    if (phase == ETouchPhase::Began)
    {
        if (it != m_touches.end())
            return; // a second press of a touch that is down: nothing new
        STouch t;
        t.id = id;
        t.location = t.previousLocation = location;
        const uint32_t now = getSystemClock().nowMs();
        const float dx = location.x - m_lastTapLocation.x, dy = location.y - m_lastTapLocation.y;
        const bool again = m_hasLastTap && now - m_lastTapEndMs <= kMultiTapMs &&
                           dx * dx + dy * dy <= kMultiTapDistance * kMultiTapDistance;
        t.tapCount = again ? m_lastTapCount + 1 : 1;
        m_touches.push_back(t);
        it = m_touches.end() - 1;
    }
    else if (it == m_touches.end())
    {
        return; // moves and releases of touches that never began on the view
    }
    else
    {
        it->previousLocation = it->location;
        it->location = location;
    }
    for (STouch& t : m_touches)
        t.phase = ETouchPhase::Stationary;
    it->phase = phase;
    m_listener.onTouches(m_touches);
    if (phase == ETouchPhase::Ended)
    {
        m_hasLastTap = true;
        m_lastTapEndMs = getSystemClock().nowMs();
        m_lastTapLocation = it->location;
        m_lastTapCount = it->tapCount;
    }
    if (phase == ETouchPhase::Ended || phase == ETouchPhase::Cancelled)
        m_touches.erase(std::find_if(m_touches.begin(), m_touches.end(), [id](const STouch& t) { return t.id == id; }));
}

void CInput::cancelAll()
{
    if (m_touches.empty())
        return;
    for (STouch& t : m_touches)
        t.phase = ETouchPhase::Cancelled;
    m_listener.onTouches(m_touches);
    m_touches.clear();
    m_mouseDown = false;
}

void CInput::key(SDL_Keycode key, bool down)
{
    int delta = down ? 1 : -1;
    switch (key)
    {
    case SDLK_LEFT:
        m_tiltY += delta;
        break;
    case SDLK_RIGHT:
        m_tiltY -= delta;
        break;
    case SDLK_UP:
        m_tiltX -= delta;
        break;
    case SDLK_DOWN:
        m_tiltX += delta;
        break;
    case SDLK_o:
        if (down)
        {
            int next = m_surface.orientation() == CLandscapeMapping::kLandscapeLeft
                           ? CLandscapeMapping::kLandscapeRight
                           : CLandscapeMapping::kLandscapeLeft;
            cancelAll();
            m_surface.setOrientation(next);
            m_listener.onOrientationChanged(next);
        }
        break;
    default:
        break;
    }
    m_tiltX = std::clamp(m_tiltX, -1, 1);
    m_tiltY = std::clamp(m_tiltY, -1, 1);
}

void CInput::sampleAccelerometer()
{
    // The device rests as a player holds a tablet in landscape, tipped back 40 degrees from lying flat, which the
    // game reads as level (the broom neither climbs nor dives); arrows tilt it, mirrored in the other landscape
    // orientation so that "left" stays the player's left and "up" tips the top edge away.
    double sign = m_surface.orientation() == CLandscapeMapping::kLandscapeLeft ? 1.0 : -1.0;
    m_listener.onAcceleration(sign * (kRestX + kTilt * m_tiltX), sign * kTilt * m_tiltY, kRestZ);
}

} // namespace platform
