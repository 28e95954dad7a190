/*
 * Filters messages by level and writes the accepted ones as single lines. The log overloads differ
 * only in turning wide text into UTF-8 before they meet in the common write step.
 */
#include "engine/CStderrLogger.h"

#include "platform/Utf8.h"

#include <string>

namespace irr
{

namespace
{

// Wide texts become UTF-8 so that nothing of them is lost on the way to the terminal.
std::string toUtf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (; *text; ++text)
        platform::AppendUtf8(out, static_cast<u32>(*text));
    return out;
}

} // namespace

CStderrLogger::CStderrLogger(std::FILE* stream) : m_stream(stream) {}

ELOG_LEVEL CStderrLogger::getLogLevel() const
{
    return m_level;
}

void CStderrLogger::setLogLevel(ELOG_LEVEL ll)
{
    m_level = ll;
}

void CStderrLogger::log(const c8* text, ELOG_LEVEL ll)
{
    if (passes(ll))
        write(ll, text, nullptr);
}

void CStderrLogger::log(const c8* text, const c8* hint, ELOG_LEVEL ll)
{
    if (passes(ll))
        write(ll, text, hint);
}

void CStderrLogger::log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll)
{
    // The converted string lives until the call ends, long enough for printing. A null wide hint
    // becomes "" and still prints its separator, whereas a null narrow hint drops it.
    if (passes(ll))
        write(ll, text, toUtf8(hint).c_str());
}

void CStderrLogger::log(const wchar_t* text, ELOG_LEVEL ll)
{
    if (passes(ll))
        write(ll, toUtf8(text).c_str(), nullptr);
}

const c8* CStderrLogger::getLevelName(ELOG_LEVEL ll)
{
    switch (ll)
    {
    case ELL_INFORMATION:
        return "information";
    case ELL_WARNING:
        return "warning";
    case ELL_ERROR:
        return "error";
    default:
        return "none";
    }
}

bool CStderrLogger::passes(ELOG_LEVEL ll) const
{
    // Relies on the levels being declared in rising order with ELL_NONE last. Setting the level to
    // ELL_NONE silences everything, as no level can meet both conditions.
    return ll >= m_level && ll < ELL_NONE;
}

void CStderrLogger::write(ELOG_LEVEL ll, const c8* text, const c8* hint)
{
    // One fprintf per line so that the line reaches the stream whole.
    std::FILE* stream = m_stream ? m_stream : stderr;
    // The texts are passed as arguments, not as the format, so a percent sign in a message prints
    // unchanged.
    if (hint)
        std::fprintf(stream, "%s: %s: %s\n", getLevelName(ll), text ? text : "", hint);
    else
        std::fprintf(stream, "%s: %s\n", getLevelName(ll), text ? text : "");
}

} // namespace irr
