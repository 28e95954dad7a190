// The socket's exchange state machine.
#include "online/QMXPlayerSocket.h"

#include "engine/os/Printer.h"
#include "online/CIPhoneSocket.h"
#include "online/QMLPlatform.h"
#include "online/QMXPlayerSocketObserver.h"
#include "online/XPAPI.h"

#include <cstring>

namespace qmlive
{

QMXPlayerSocket::QMXPlayerSocket(const char* host, int port, QMXPlayerSocketObserver* observer)
    : m_port(port), m_hostName(host), m_observer(observer)
{
}

// Resets the exchange to its first step without contacting the host; that happens in later calls
// of Run. The host is looked up anew for every exchange.
void QMXPlayerSocket::Start()
{
    std::memset(m_recvBuffer, 0, sizeof m_recvBuffer);
    // A connection left open by an earlier exchange that was replaced goes first.
    CloseSocket();
    m_state = ES_RESOLVE;
    m_hasHost = false;
    m_connectStep = 0;
    m_reply.reset();
}

void QMXPlayerSocket::Cancel()
{
    // An exchange that has finished or failed keeps its state, so its outcome can still be asked
    // for. After a cancel, Run returns early and the observer gets no reply.
    if (m_state != ES_IDLE && m_state != ES_DONE && m_state != ES_ERROR)
    {
        m_state = ES_CANCELLED;
        CloseSocket();
    }
}

bool QMXPlayerSocket::IsInProgress() const
{
    // Relies on the order of the enum: a new working state has to be declared between ES_RESOLVE
    // and ES_COMPLETE to count as in progress.
    return m_state >= ES_RESOLVE && m_state <= ES_COMPLETE;
}

// The observer is not called on a failure; the owner finds out by asking for the state.
void QMXPlayerSocket::Fail(const char* why)
{
    CloseSocket();
    m_state = ES_ERROR;
    m_connectStep = 0;
    irr::os::Printer::log("Online request failed", why, irr::ELL_WARNING);
}

// Advances the exchange by at most one step per call, so the owner calls it until IsInProgress is
// false. The one exception is a reply that becomes complete, which is delivered in the same call.
void QMXPlayerSocket::Run()
{
    if (m_state == ES_IDLE || m_state == ES_ERROR || m_state == ES_CANCELLED || m_state == ES_DONE)
    {
        XP_DEBUG_OUT("QMXPlayerSocket::Run(): m_state is: %d, quit Run()!!", m_state);
        return;
    }
    if (m_state == ES_RESOLVE)
    {
        // A lookup may need several calls. An unsuccessful attempt keeps this state until
        // kLookupLimitMs has passed.
        if (!m_hasHost && !GetHostByName(m_hostName, m_hostAddress))
        {
            if (QMLElapsedMs(QMLGetMSTime(), m_lookupStart) >= kLookupLimitMs)
                Fail("host lookup took too long");
            return;
        }
        // Remembered so that a failed CreateSocket is tried again on the next call without another
        // lookup.
        m_hasHost = true;
        if (CreateSocket())
            m_state = ES_CONNECT;
        return;
    }
    if (m_state == ES_CONNECT)
    {
        if (Connect() == 1)
        {
            m_state = ES_SEND;
            m_connectStep = 0;
        }
        else if (m_connectStep != 1)
        {
            Fail("connect failed");
        }
        return;
    }
    if (m_state == ES_SEND)
    {
        // The request text is fetched from the observer at this moment, and a negative result
        // alone counts as failure.
        if (Send(m_observer->GetRequestData(), m_observer->GetRequestLength()) < 0)
        {
            Fail("send failed");
            return;
        }
        XP_DEBUG_OUT("XSocket::Run(): Send successful. \n");
        m_reply.reset();
        m_state = ES_RECEIVE;
        return;
    }
    if (m_state == ES_RECEIVE)
    {
        // With nothing to read the state stays ES_RECEIVE and the next call asks again.
        if (Select(XSSF_READ) <= 0)
            return;
        std::memset(m_recvBuffer, 0, sizeof m_recvBuffer);
        const int n = Recv(m_recvBuffer, sizeof m_recvBuffer);
        if (n <= 0)
        {
            // Zero means the peer closed the connection. A complete reply would already have left
            // this state, so the close came too early.
            Fail(n == 0 ? "connection closed before the reply was complete" : "receive failed");
            return;
        }
        // The count received, not the first zero, says how much arrived: a full chunk has no zero at all.
        const CHttpReplyReader::EStatus status = m_reply.append(m_recvBuffer, static_cast<size_t>(n));
        if (status == CHttpReplyReader::EHRR_FAILED)
        {
            Fail(m_reply.failure());
            return;
        }
        // The chunks gathered so far stay in m_reply, and the next call adds to them.
        if (status != CHttpReplyReader::EHRR_COMPLETE)
            return;
        m_state = ES_COMPLETE;
    }
    if (m_state == ES_COMPLETE)
    {
        CloseSocket();
        // The body must be handed over before the reset below discards it. ES_DONE comes last, so
        // the exchange counts as in progress until the observer has the reply.
        m_observer->SetResponseData(m_reply.body().c_str(), static_cast<int>(m_reply.body().size()));
        m_reply.reset();
        m_state = ES_DONE;
    }
}

QMXPlayerSocket* QMXPlayerSocketFactory::GetSocket(const char* host, int port, QMXPlayerSocketObserver* observer)
{
    // The caller owns the new socket; QMXPlayerHttp deletes it in its destructor.
    return new CIPhoneSocket(host, port, observer);
}

} // namespace qmlive
