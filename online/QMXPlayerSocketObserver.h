// What a socket asks of the request it carries: the bytes to send, and where the reply body goes.
#pragma once

namespace qmlive
{

class QMXPlayerSocketObserver
{
public:
    virtual ~QMXPlayerSocketObserver() = default;
    virtual const char* GetRequestData() = 0;
    virtual int GetRequestLength() = 0;
    //! The complete reply body (length bytes, zero-terminated).
    virtual void SetResponseData(const char* data, int length) = 0;
};

} // namespace qmlive
