#include "engine/os/Printer.h"

#include "engine/CStderrLogger.h"
#include "engine/core/irrAllocator.h"

#include <cstdio>

namespace irr
{
namespace os
{

namespace
{
// Constant-initialised, so messages logged from static constructors and destructors find a valid state.
ILogger* g_logger = nullptr;
bool g_loggerInstalled = false;

ILogger* currentLogger()
{
    return g_loggerInstalled ? g_logger : Printer::getDefaultLogger();
}
} // namespace

void Printer::log(const c8* message, ELOG_LEVEL ll)
{
    if (ILogger* logger = currentLogger())
        logger->log(message, ll);
}

void Printer::log(const c8* message, const c8* hint, ELOG_LEVEL ll)
{
    if (ILogger* logger = currentLogger())
        logger->log(message, hint, ll);
}

void Printer::log(const wchar_t* message, ELOG_LEVEL ll)
{
    if (ILogger* logger = currentLogger())
        logger->log(message, ll);
}

void Printer::setLogLevel(ELOG_LEVEL ll)
{
    if (ILogger* logger = currentLogger())
        logger->setLogLevel(ll);
}

ELOG_LEVEL Printer::getLogLevel()
{
    ILogger* logger = currentLogger();
    return logger ? logger->getLogLevel() : ELL_NONE;
}

void Printer::print(const c8* message)
{
    std::puts(message ? message : "");
}

void Printer::setLogger(ILogger* logger)
{
    g_logger = logger;
    g_loggerInstalled = true;
}

ILogger* Printer::getLogger()
{
    return currentLogger();
}

ILogger* Printer::getDefaultLogger()
{
    // Never destroyed: the process-buffer heap reports leftovers from its exit destructor, after other statics are
    // gone.
    static ILogger* const logger = new (EMH_DEFAULT) CStderrLogger();
    return logger;
}

void Printer::restoreDefaultLogger()
{
    g_logger = nullptr;
    g_loggerInstalled = false;
}

} // namespace os
} // namespace irr
