// The HTTP request of a web component.
#include "online/QMXPlayerHttp.h"

#include "engine/os/Printer.h"
#include "online/QMXPlayerSocket.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <cstring>

namespace qmlive
{

QMXPlayerHttp::QMXPlayerHttp(const char* host, const char* version, const char* path)
    : m_pSocket(nullptr), m_host(host), m_version(version), m_path(path)
{
    // Passing this as the observer lets the socket fetch the request text when it is ready to send
    // and hand back the reply body.
    m_pSocket = QMXPlayerSocketFactory::GetSocket(m_host, kPort, this);
}

QMXPlayerHttp::~QMXPlayerHttp()
{
    // Cancel closes the connection of an exchange that is still running before the owned socket
    // goes.
    m_pSocket->Cancel();
    delete m_pSocket;
}

std::string QMXPlayerHttp::HostOfUrl(const char* url)
{
    const char* first = url ? std::strchr(url, '/') : nullptr;
    const char* second = first ? std::strchr(first + 1, '/') : nullptr;
    if (!second)
        return std::string();
    const char* third = std::strchr(second + 1, '/');
    return third ? std::string(second + 1, third) : std::string(second + 1);
}

bool QMXPlayerHttp::sendByGet(const char* url, const char* query)
{
    if (!url || !query)
        return false;
    XP_DEBUG_OUT("QMXPlayerHttp::sendByGet()\n");
    const std::string host = HostOfUrl(url);
    const int n = std::snprintf(m_getRequest, sizeof m_getRequest, "GET %s?%s&v=%s HTTP/1.1\r\nHost: %s\r\n\r\n", url,
                                query, m_version ? m_version : "", host.c_str());
    // snprintf returns the length the whole text needs, so 1023 still fits beside the terminating
    // zero while 1024 means the text was cut.
    if (n < 0 || n >= kGetBufferSize)
    {
        // Emptied so that the cut text cannot be picked up as the current request.
        m_getRequest[0] = 0;
        irr::os::Printer::log("Online GET request over 1024 bytes, not sent", url, irr::ELL_WARNING);
        return false;
    }
    // The old reply is dropped before the exchange starts, so GetResponse reads as empty until a
    // new body arrives.
    m_reply.assign(1, '\0');
    m_bPost = false;
    // Start only arms the exchange; UpdateRequest has to be called repeatedly to move it on.
    m_pSocket->Start();
    return true;
}

bool QMXPlayerHttp::sendByPost(const char* url, const char* body)
{
    if (!url || !body)
        return false;
    XP_DEBUG_OUT("QMXPlayerHttp::sendByPost()\n");
    const std::string host = HostOfUrl(url);
    // The version belongs to the content and must be in place before its length is taken: body
    // "a=1" with version "2" becomes "a=1&v=2", length 7. The body is held in a string, so only
    // the head has a size limit.
    const std::string content = std::string(body) + "&v=" + (m_version ? m_version : "");
    char head[1024 + 512];
    const int n = std::snprintf(head, sizeof head,
                                "POST %s HTTP/1.1\r\nHost: %s\r\nContent-type: application/x-www-form-urlencoded\r\n"
                                "Content-length: %d\r\n\r\n",
                                url, host.c_str(), static_cast<int>(content.size()));
    if (n < 0 || n >= static_cast<int>(sizeof head))
    {
        irr::os::Printer::log("Online POST request head too long, not sent", url, irr::ELL_WARNING);
        return false;
    }
    m_postRequest.assign(head, static_cast<size_t>(n));
    m_postRequest += content;
    m_reply.assign(1, '\0');
    m_bPost = true;
    m_pSocket->Start();
    return true;
}

void QMXPlayerHttp::UpdateRequest()
{
    m_pSocket->Run();
}

bool QMXPlayerHttp::IsInProgress() const
{
    return m_pSocket->IsInProgress();
}

bool QMXPlayerHttp::IsErrorOccurred() const
{
    return m_pSocket->IsErrorOccurred();
}

void QMXPlayerHttp::Cancel()
{
    m_pSocket->Cancel();
}

// The socket asks for this when it sends, not when sendByGet or sendByPost returns, so the request
// buffers must stay unchanged until then.
const char* QMXPlayerHttp::GetRequestData()
{
    return m_bPost ? m_postRequest.c_str() : m_getRequest;
}

int QMXPlayerHttp::GetRequestLength()
{
    return m_bPost ? static_cast<int>(m_postRequest.size()) : static_cast<int>(std::strlen(m_getRequest));
}

void QMXPlayerHttp::SetResponseData(const char* data, int length)
{
    // A negative length is taken as an empty body. The zero added after the data is the one that
    // GetResponseLength subtracts.
    m_reply.assign(data, static_cast<size_t>(length > 0 ? length : 0));
    m_reply.push_back('\0');
}

} // namespace qmlive
