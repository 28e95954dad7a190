// A logger for tests: records every message it receives, and installs itself in irr::os::Printer while it lives.
#pragma once

#include "engine/ILogger.h"
#include "engine/os/Printer.h"

#include <string>
#include <vector>

namespace irr
{
namespace test
{

// Stores each message as an entry in order of arrival, with narrow and wide forms all ending in
// record(). The level set here is only remembered and handed back; it filters nothing, so a test
// sees messages of every level.
class CCaptureLogger : public ILogger
{
public:
    struct SEntry
    {
        std::string text;
        std::string hint;
        ELOG_LEVEL level;
    };

    ELOG_LEVEL getLogLevel() const override { return m_level; }
    void setLogLevel(ELOG_LEVEL ll) override { m_level = ll; }

    void log(const c8* text, ELOG_LEVEL ll) override { record(text, "", ll); }
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll) override { record(text, hint, ll); }
    void log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll) override { record(text, narrow(hint), ll); }
    // The temporary string lives until record() returns, and record() copies the text, so the
    // pointer stays valid long enough.
    void log(const wchar_t* text, ELOG_LEVEL ll) override { record(narrow(text).c_str(), "", ll); }

    std::vector<SEntry> entries;

private:
    // Cuts each character to one char, so ASCII text comes through unchanged; a null pointer gives
    // an empty string.
    static std::string narrow(const wchar_t* text)
    {
        std::string out;
        for (; text && *text; ++text)
            out += static_cast<char>(*text);
        return out;
    }

    void record(const c8* text, const std::string& hint, ELOG_LEVEL ll)
    {
        entries.push_back({text ? text : "", hint, ll});
    }

    ELOG_LEVEL m_level = ELL_INFORMATION;
};

//! Installs a capture logger for the scope and restores the default logger afterwards.
class CScopedCaptureLogger
{
public:
    CScopedCaptureLogger() : m_logger(new CCaptureLogger) { os::Printer::setLogger(m_logger); }
    ~CScopedCaptureLogger()
    {
        // The default logger goes back in before the reference from new is dropped, so the Printer
        // is no longer using this logger when it may be destroyed.
        os::Printer::restoreDefaultLogger();
        m_logger->drop();
    }
    // A copy would drop the same logger a second time.
    CScopedCaptureLogger(const CScopedCaptureLogger&) = delete;
    CScopedCaptureLogger& operator=(const CScopedCaptureLogger&) = delete;

    CCaptureLogger* operator->() const { return m_logger; }
    CCaptureLogger& get() const { return *m_logger; }

private:
    CCaptureLogger* m_logger;
};

} // namespace test
} // namespace irr
