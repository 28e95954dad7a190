// Reading an HTTP reply from its chunks.
#include "online/CHttpReplyReader.h"

#include <cstring>
#include <strings.h>

namespace qmlive
{

void CHttpReplyReader::reset()
{
    m_reply.clear();
    m_headPending = true;
    m_contentLength = -1;
    m_status = EHRR_MORE;
    m_failure = "";
}

CHttpReplyReader::EStatus CHttpReplyReader::fail(const char* why)
{
    m_failure = why;
    m_status = EHRR_FAILED;
    m_reply.clear();
    return m_status;
}

long CHttpReplyReader::parseContentLength(const std::string& head)
{
    static const char kKey[] = "\r\ncontent-length:";
    const size_t keyLength = sizeof kKey - 1;
    for (size_t at = 0; at + keyLength <= head.size(); ++at)
    {
        if (strncasecmp(head.c_str() + at, kKey, keyLength) != 0)
            continue;
        size_t i = at + keyLength;
        while (i < head.size() && (head[i] == ' ' || head[i] == '\t'))
            ++i;
        long value = 0;
        size_t digits = 0;
        for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i, ++digits)
        {
            value = value * 10 + (head[i] - '0');
            if (value > kMaxBody)
                return -1;
        }
        while (i < head.size() && (head[i] == ' ' || head[i] == '\t'))
            ++i;
        const bool lineEnds = i == head.size() || head.compare(i, 2, "\r\n") == 0;
        return digits > 0 && lineEnds ? value : -1;
    }
    return 0;
}

CHttpReplyReader::EStatus CHttpReplyReader::append(const char* data, size_t n)
{
    if (m_status != EHRR_MORE)
        return m_status;
    if (n > 0 && std::memchr(data, 0, n))
        return fail("zero byte in the reply");
    m_reply.append(data, n);
    if (m_headPending)
    {
        const size_t end = m_reply.find("\r\n\r\n");
        if (end == std::string::npos)
            return m_reply.size() > kMaxHead ? fail("reply head over 8 KiB") : m_status;
        if (end > kMaxHead)
            return fail("reply head over 8 KiB");
        m_contentLength = parseContentLength(m_reply.substr(0, end));
        if (m_contentLength < 0)
            return fail("Content-Length is no decimal in range");
        m_reply.erase(0, end + 4);
        m_headPending = false;
    }
    if (static_cast<long>(m_reply.size()) > m_contentLength)
        return fail("more body than announced");
    if (static_cast<long>(m_reply.size()) == m_contentLength)
        m_status = EHRR_COMPLETE;
    return m_status;
}

} // namespace qmlive
