// A logger that lets the application's event receiver see each line first.
#pragma once

#include "engine/CStderrLogger.h"

namespace irr
{

class IEventReceiver;

//! Each line that passes the level goes to the receiver as a log-text event; lines the receiver does not take are
//! written to standard error. The device hands this logger its event receiver when the logger is of this kind.
class CLogger : public CStderrLogger
{
public:
    //! receiver: not grabbed, may be null.
    explicit CLogger(IEventReceiver* receiver = nullptr, std::FILE* stream = nullptr);

    void setReceiver(IEventReceiver* receiver) { m_receiver = receiver; }
    IEventReceiver* getReceiver() const { return m_receiver; }

    void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) override;
    //! The receiver sees "<text>: <hint>".
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) override;

private:
    //! Whether the receiver took the line; false without a receiver or below the level.
    bool offer(const c8* text, ELOG_LEVEL ll);

    IEventReceiver* m_receiver;
};

} // namespace irr
