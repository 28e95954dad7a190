// Collects an HTTP reply as it arrives in chunks: finds the head wherever it ends, reads the announced body length
// and says when the body is complete or the reply is unusable.
#pragma once

#include <string>

namespace qmlive
{

class CHttpReplyReader
{
public:
    enum EStatus
    {
        EHRR_MORE,     //!< waiting for more bytes
        EHRR_COMPLETE, //!< the announced body has arrived
        EHRR_FAILED    //!< the reply cannot be used (see failure())
    };

    static constexpr size_t kMaxHead = 8 * 1024;
    static constexpr long kMaxBody = 1024 * 1024;

    void reset();
    //! Adds n received bytes.
    EStatus append(const char* data, size_t n);
    EStatus status() const { return m_status; }
    //! The body once the head is cut off (what has arrived of it).
    const std::string& body() const { return m_reply; }
    //! The announced length; -1 until the head has arrived.
    long contentLength() const { return m_contentLength; }
    //! Why the reply failed, for the log.
    const char* failure() const { return m_failure; }

    //! The value of "Content-Length:" (any case) in a head: 0 when absent, -1 when it is no decimal in 0..kMaxBody.
    static long parseContentLength(const std::string& head);

private:
    EStatus fail(const char* why);

    std::string m_reply;
    bool m_headPending = true;
    long m_contentLength = -1;
    EStatus m_status = EHRR_MORE;
    const char* m_failure = "";
};

} // namespace qmlive
