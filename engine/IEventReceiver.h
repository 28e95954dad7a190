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

//! One event handed to receivers: the kind, two words of user data and, for log events, the line. The input kinds
//! carry nothing the engine reads yet.
struct SEvent
{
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
};

class IEventReceiver
{
public:
    virtual ~IEventReceiver() = default;

    //! Returns true when the receiver took the event, so that nobody else sees it.
    virtual bool OnEvent(const SEvent& event) = 0;
};

} // namespace irr
