// What the web components report to the screen registered with them.
#pragma once

namespace qmlive
{

class QMXPlayerObserver
{
public:
    virtual ~QMXPlayerObserver() = default;
    virtual void OnMenuItemClicked(int /*id*/) {}
    //! The exchange failed on the network (or could not be sent at all).
    virtual void OnNetworkError() {}
    //! No reply within the time limit.
    virtual void OnRequestTimeout(int /*functionId*/) {}
    //! A reply with status "s": the payload that the component has not consumed (valid until its next request).
    virtual void OnRequestSuccess(int /*functionId*/, char* /*payload*/, int /*length*/) {}
    //! A reply with status "e", or a failure found by the component itself (-100 nothing sent, 40 bad login reply).
    virtual void OnRequestFailure(int /*functionId*/, int /*errorCode*/) {}
};

} // namespace qmlive
