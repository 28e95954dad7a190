// The web components' socket on BSD sockets: host names resolve on a short-lived worker thread into a small cache
// shared by the process; the connect is non-blocking and polled.
#pragma once

#include "online/QMXPlayerSocket.h"

#include <memory>

namespace qmlive
{

class CIPhoneSocket : public QMXPlayerSocket
{
public:
    static constexpr int kHostCacheSize = 4;

    CIPhoneSocket(const char* host, int port, QMXPlayerSocketObserver* observer);
    ~CIPhoneSocket() override;

    //! Empties the host cache and keeps a write to a closed connection from ending the process.
    static void Startup();
    //! Frees the host cache.
    static void Clearup();
    //! Names in the host cache (for the tests and the log).
    static int GetHostCacheCount();

    bool GetHostByName(const char* name, in_addr& address) override;
    int CreateSocket() override;
    int SetNonBlocking() override;
    int Connect() override;
    int CloseSocket() override;
    int Select(XSocketSelectFlag flag) override;
    int Send(const char* data, int length) override;
    int Recv(char* buffer, int length) override;
    int GetLastError() override;
    bool IsReadyForRW() const { return m_ready; }

    //! The lookup a worker thread runs; shared with it so that neither outlives what the other reads.
    struct SLookup;

private:
    std::shared_ptr<SLookup> m_lookup;
    bool m_ready = false;
};

} // namespace qmlive
