// Receivers of input and engine events: scene-node animators and cameras take them through this interface.
#pragma once

#include "engine/ILogger.h"
#include "engine/core/irrTypes.h"

namespace irr
{

//! Kinds of events.
enum EEVENT_TYPE
{
    EET_MOUSE_INPUT_EVENT = 0,
    EET_KEY_INPUT_EVENT,
    //! Free for the application: the meaning of the user data is its own.
    EET_USER_EVENT,
    //! A log line offered to the application before it is printed (LogEvent).
    EET_LOG_TEXT_EVENT
};

//! Key codes of keyboard events; the values are listed in engine/Keycodes.h.
enum EKEY_CODE : u32;

//! What a mouse event reports.
enum EMOUSE_INPUT_EVENT
{
    EMIE_LMOUSE_PRESSED_DOWN = 0,
    EMIE_RMOUSE_PRESSED_DOWN,
    EMIE_MMOUSE_PRESSED_DOWN,
    EMIE_LMOUSE_LEFT_UP,
    EMIE_RMOUSE_LEFT_UP,
    EMIE_MMOUSE_LEFT_UP,
    EMIE_MOUSE_MOVED,
    EMIE_MOUSE_WHEEL,
    EMIE_COUNT
};

//! One event handed to receivers: the kind and, by kind, the mouse or key input, two words of user data or, for log
//! events, the line.
struct SEvent
{
    struct SMouseInput
    {
        //! Cursor position in window pixels.
        s32 X = 0;
        s32 Y = 0;
        //! Wheel turn for EMIE_MOUSE_WHEEL: positive away from the user.
        f32 Wheel = 0.0f;
        EMOUSE_INPUT_EVENT Event = EMIE_MOUSE_MOVED;
    };

    struct SKeyInput
    {
        wchar_t Char = 0;
        EKEY_CODE Key = static_cast<EKEY_CODE>(0);
        bool PressedDown = false;
        bool Shift = false;
        bool Control = false;
    };

    struct SLogEvent
    {
        //! Valid only during the call.
        const c8* Text = nullptr;
        ELOG_LEVEL Level = ELL_INFORMATION;
    };

    EEVENT_TYPE EventType = EET_USER_EVENT;
    s32 UserData1 = 0;
    s32 UserData2 = 0;
    SLogEvent LogEvent;
    SMouseInput MouseInput;
    SKeyInput KeyInput;
};

class IEventReceiver
{
public:
    virtual ~IEventReceiver() = default;

    //! Returns true when the receiver took the event, so that nobody else sees it.
    virtual bool OnEvent(const SEvent& event) = 0;
};

} // namespace irr
