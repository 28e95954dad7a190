// The logger interface that irr::os::Printer writes the engine's messages to.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

#include <cwchar>

namespace irr
{

//! Message levels; a logger passes on the messages at or above its level, and ELL_NONE passes nothing.
enum ELOG_LEVEL
{
    ELL_INFORMATION = 0,
    ELL_WARNING = 1,
    ELL_ERROR = 2,
    ELL_NONE = 3
};

class ILogger : public virtual IReferenceCounted
{
public:
    ~ILogger() override = default;

    virtual ELOG_LEVEL getLogLevel() const = 0;
    virtual void setLogLevel(ELOG_LEVEL ll) = 0;

    virtual void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    //! hint: a second text, usually a file name.
    virtual void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
};

} // namespace irr
