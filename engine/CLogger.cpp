/*
 * Turns each log call into one narrow line, offers it to the receiver, and falls back to the base
 * logger with the original arguments when the line is not taken.
 */
#include "engine/CLogger.h"

#include "engine/IEventReceiver.h"
#include "engine/core/irrString.h"

namespace irr
{

CLogger::CLogger(IEventReceiver* receiver, std::FILE* stream) : CStderrLogger(stream), m_receiver(receiver)
{
}

bool CLogger::offer(const c8* text, ELOG_LEVEL ll)
{
    if (!m_receiver || ll < getLogLevel() || ll >= ELL_NONE)
        return false;
    SEvent event;
    event.EventType = EET_LOG_TEXT_EVENT;
    // The event only borrows the text, which may belong to a local string of the calling overload,
    // so a receiver that keeps it must copy it.
    event.LogEvent.Text = text ? text : "";
    event.LogEvent.Level = ll;
    return m_receiver->OnEvent(event);
}

void CLogger::log(const c8* text, ELOG_LEVEL ll)
{
    // A line refused for its level is not printed either, since the base class applies the same
    // test again.
    if (!offer(text, ll))
        CStderrLogger::log(text, ll);
}

void CLogger::log(const c8* text, const c8* hint, ELOG_LEVEL ll)
{
    core::stringc line(text);
    line += ": ";
    line += hint;
    if (!offer(line.c_str(), ll))
        CStderrLogger::log(text, hint, ll);
}

void CLogger::log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll)
{
    // The receiver gets the low byte of each wide character; standard error gets the full text.
    core::stringc line(text);
    line += ": ";
    line += core::stringc(hint);
    if (!offer(line.c_str(), ll))
        CStderrLogger::log(text, hint, ll);
}

void CLogger::log(const wchar_t* text, ELOG_LEVEL ll)
{
    const core::stringc line(text);
    if (!offer(line.c_str(), ll))
        CStderrLogger::log(text, ll);
}

} // namespace irr
