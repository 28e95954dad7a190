// One HTTP exchange at a time as a state machine stepped once a frame: resolve, connect, send, receive, hand over.
// Nothing blocks the frame but the final send.
#pragma once

#include "online/CHttpReplyReader.h"

#include <netinet/in.h>

namespace qmlive
{

class QMXPlayerSocketObserver;

class QMXPlayerSocket
{
public:
    enum EState
    {
        ES_IDLE = 0,
        ES_RESOLVE = 1,
        ES_CONNECT = 2,
        ES_SEND = 3,
        ES_RECEIVE = 4,
        ES_COMPLETE = 5,
        ES_DONE = 6,
        ES_ERROR = 7,
        ES_CANCELLED = 8
    };
    //! What Select waits for.
    enum XSocketSelectFlag
    {
        XSSF_READ = 0,
        XSSF_WRITE = 1
    };

    static constexpr unsigned kLookupLimitMs = 10000;
    static constexpr unsigned kConnectLimitMs = 30000;

    QMXPlayerSocket(const char* host, int port, QMXPlayerSocketObserver* observer);
    virtual ~QMXPlayerSocket() = default;

    QMXPlayerSocket(const QMXPlayerSocket&) = delete;
    QMXPlayerSocket& operator=(const QMXPlayerSocket&) = delete;

    //! Begins a new exchange from any state.
    virtual void Start();
    //! One step of the exchange.
    virtual void Run();
    //! Abandons a running exchange (state 8); nothing after it.
    virtual void Cancel();
    virtual bool IsInProgress() const;
    virtual bool IsErrorOccurred() const { return m_state == ES_ERROR; }

    //! True, with the host's IPv4 address, once name is known; otherwise starts a lookup when none runs.
    virtual bool GetHostByName(const char* name, in_addr& address) = 0;
    virtual int CreateSocket() = 0;
    virtual int SetNonBlocking() = 0;
    //! One step of the non-blocking connect to the resolved host: 1 once connected.
    virtual int Connect() = 0;
    virtual int CloseSocket() = 0;
    //! A zero-time poll for readable or writable: the poll's result, -1 without a descriptor.
    virtual int Select(XSocketSelectFlag flag) = 0;
    virtual int Send(const char* data, int length) = 0;
    virtual int Recv(char* buffer, int length) = 0;
    virtual int GetLastError() = 0;

    int GetState() const { return m_state; }

protected:
    //! Ends the exchange in error: the connection closes and the reason goes to the log.
    void Fail(const char* why);

    int m_state = ES_IDLE;
    int m_socket = -1;
    bool m_hasHost = false;
    in_addr m_hostAddress{};
    int m_port;
    const char* m_hostName;
    QMXPlayerSocketObserver* m_observer;
    char m_recvBuffer[2048] = {};
    CHttpReplyReader m_reply;
    int m_connectStep = 0;
    unsigned m_connectStart = 0;
    unsigned m_lookupStart = 0;
};

//! Makes the socket that carries a web component's requests.
class QMXPlayerSocketFactory
{
public:
    static QMXPlayerSocket* GetSocket(const char* host, int port, QMXPlayerSocketObserver* observer);
};

} // namespace qmlive
