// Builds one web-service request as HTTP/1.1 (the whole URL in the request line) and carries it on its socket.
#pragma once

#include "online/QMXPlayerSocketObserver.h"

#include <string>

namespace qmlive
{

class QMXPlayerSocket;

class QMXPlayerHttp : public QMXPlayerSocketObserver
{
public:
    static constexpr int kGetBufferSize = 1024;
    static constexpr int kPort = 80;

    //! host and version are the owning component's texts (not copied).
    QMXPlayerHttp(const char* host, const char* version, const char* path);
    ~QMXPlayerHttp() override;

    QMXPlayerHttp(const QMXPlayerHttp&) = delete;
    QMXPlayerHttp& operator=(const QMXPlayerHttp&) = delete;

    //! Sends "GET url?query&v=version"; false, with nothing sent, when there is no URL or query or when the request
    //! would not fit in its 1024 bytes.
    bool sendByGet(const char* url, const char* query);
    //! Sends a form POST of body + "&v=version"; false without a URL or body.
    bool sendByPost(const char* url, const char* body);
    void UpdateRequest();
    bool IsInProgress() const;
    bool IsErrorOccurred() const;
    void Cancel();
    //! The last reply body, zero-terminated (empty before any).
    char* GetResponse() { return &m_reply[0]; }
    int GetResponseLength() const { return static_cast<int>(m_reply.size()) - 1; }

    const char* GetRequestData() override;
    int GetRequestLength() override;
    void SetResponseData(const char* data, int length) override;

    //! The text between a URL's second and third "/".
    static std::string HostOfUrl(const char* url);

private:
    QMXPlayerSocket* m_pSocket;
    char m_getRequest[kGetBufferSize] = {};
    bool m_bPost = false;
    const char* m_host;
    const char* m_version;
    const char* m_path;
    std::string m_postRequest;
    std::string m_reply = std::string(1, '\0');
    std::string m_hostOfUrl;
};

} // namespace qmlive
