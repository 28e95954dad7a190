// An asynchronous URL request: the URL loading runs on a worker of the connection, and its outcome reaches the
// delegate on the thread that steps the connections (the host's tick, between frames), never on the worker. A reply
// arrives whole: the response, its data in one piece, then the finish; or else the failure. A delegate may end its
// connection from inside its finish or failure.
#pragma once

#include "platform/CUrlLoader.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform
{

class CUrlConnection
{
public:
    struct SDelegate
    {
        std::function<void(long status)> didReceiveResponse;
        std::function<void(const std::vector<unsigned char>& data)> didReceiveData;
        std::function<void()> didFinishLoading;
        std::function<void(const std::string& error)> didFailWithError;
    };

    //! Starts loading url, within timeoutSeconds in all; null when no connection can be made (not an http or https
    //! link), and then the delegate hears nothing.
    static std::unique_ptr<CUrlConnection> start(const std::string& url, double timeoutSeconds, SDelegate delegate);
    //! Starts loading url whatever it is: a link the loader refuses reaches the delegate as a failure, like any other
    //! (a web view reports every load it started).
    static std::unique_ptr<CUrlConnection> startAny(const std::string& url, double timeoutSeconds, SDelegate delegate);
    //! Ends the transfer (its delegate hears nothing more) and waits for the worker.
    ~CUrlConnection();
    CUrlConnection(const CUrlConnection&) = delete;
    CUrlConnection& operator=(const CUrlConnection&) = delete;

    //! True until the outcome has been handed to the delegate.
    bool isLoading() const { return !m_delivered; }
    //! Hands every finished load to its delegate (the window's tick calls it).
    static void stepAll();

private:
    CUrlConnection(SDelegate delegate) : m_delegate(std::move(delegate)) {}
    void step();

    SDelegate m_delegate;
    std::thread m_worker;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_done{false};
    bool m_delivered = false;
    CUrlLoader::SResult m_result;
};

} // namespace platform
