// The engine's log front end: every engine message goes through here to the current logger.
#pragma once

#include "engine/ILogger.h"

namespace irr
{
namespace os
{

//! Static log front end. Until a device installs its own logger, messages go to a standard-error logger
//! (CStderrLogger) so that no engine error is lost; with no logger at all (setLogger(nullptr)) every message is
//! dropped and getLogLevel answers ELL_NONE.
class Printer
{
public:
    static void log(const c8* message, ELOG_LEVEL ll = ELL_INFORMATION);
    static void log(const c8* message, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION);
    static void log(const wchar_t* message, ELOG_LEVEL ll = ELL_INFORMATION);

    static void setLogLevel(ELOG_LEVEL ll);
    //! The logger's level; ELL_NONE without a logger.
    static ELOG_LEVEL getLogLevel();

    //! Writes the text and a line end to standard output, whatever the logger.
    static void print(const c8* message);

    //! Installs a logger; the caller keeps it alive while installed (the printer takes no reference).
    static void setLogger(ILogger* logger);
    //! The current logger, null when there is none.
    static ILogger* getLogger();
    //! The standard-error logger that is current until a device installs another; it lives as long as the process.
    static ILogger* getDefaultLogger();
    //! Makes the standard-error logger current again (a device does it when it releases its own).
    static void restoreDefaultLogger();
};

} // namespace os
} // namespace irr
