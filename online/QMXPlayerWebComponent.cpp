// The web component's request, time limit and reply status.
#include "online/QMXPlayerWebComponent.h"

#include "engine/os/Printer.h"
#include "online/QMLPlatform.h"
#include "online/QMXPlayerHttp.h"
#include "online/QMXPlayerObserver.h"
#include "online/SSEncDec.h"
#include "online/XPAPI.h"

#include <cstring>
#include <memory>

namespace qmlive
{

// Carries one request at a time from text to observer callback. BeginRequest encodes the text and
// starts the HTTP exchange; Update, called once a frame, steps it until it ends, fails or passes
// the time limit. A finished reply goes to OnUpdateParse, which reads it token by token through
// the shared m_cursor and calls OnUpdateSuccess or OnUpdateFailure for derived classes to extend.
// m_enable marks a request as pending, and Update does nothing without it.
QMXPlayerWebComponent::QMXPlayerWebComponent()
{
    char path[512];
    QMLGetConfigFilePath(path, "oconf.bar");
    if (!m_config.load(path))
        irr::os::Printer::log("[QMXPlayerUser] load config - not found", path, irr::ELL_WARNING);
    m_gameId = m_config.m_gameId;
    m_pHttp = new QMXPlayerHttp(m_config.m_host.c_str(), m_config.m_version.c_str(), m_config.m_path.c_str());
}

QMXPlayerWebComponent::~QMXPlayerWebComponent()
{
    delete m_pHttp;
}

// Moves the 'g' functions into a range of their own: 'f' with 7 stays 7, while 'g' with 7 becomes
// 507.
int QMXPlayerWebComponent::GetFunctionID(char letter, int n)
{
    if (letter == 'f')
        return n;
    if (letter == 'g')
        return n + 500;
    return -1;
}

void QMXPlayerWebComponent::BeginRequest(const char* requestText, bool post)
{
    char field[kTokenSize];
    // The function number is read back from field 1 of the text, so a request must begin like
    // "f|81|".
    XP_API_PARSE_DATA(requestText, field, sizeof field, 1, '|');
    m_functionId = XP_API_ATOI(field);
    m_sendTime = QMLGetMSTime();
    m_enable = true;
    m_noUrlPending = false;

    // The encoded text is owned here and released with delete[] once it has been copied into
    // m_body.
    std::unique_ptr<char[]> blob(SSEncDec_String2Blob(requestText));
    m_body = "b=";
    m_body += blob.get();
    if (m_config.m_url.empty())
    {
        // Without a web service the request cannot go out; the observer learns it in the next frame.
        m_noUrlPending = true;
        return;
    }
    const bool sent = post ? m_pHttp->sendByPost(m_config.m_url.c_str(), m_body.c_str())
                           : m_pHttp->sendByGet(m_config.m_url.c_str(), m_body.c_str());
    if (!sent)
    {
        // Cancel resets m_functionId to -1, so the number is saved first for the observer.
        const int id = m_functionId;
        Cancel();
        if (m_observer)
            m_observer->OnRequestFailure(id, -100);
    }
}

std::string QMXPlayerWebComponent::RequestHead(int functionId) const
{
    // Function 81 with game 5 and uid "abc" gives "f|81|i|5|u|abc". No bar closes it, so callers
    // open the next pair with one.
    return "f|" + std::to_string(functionId) + "|i|" + std::to_string(m_gameId) + "|u|" + m_uid;
}

// Reports within the caller's own call and leaves a request already running untouched.
void QMXPlayerWebComponent::ReportRefused(int functionId)
{
    XP_DEBUG_OUT("Request %d refused: invalid arguments\n", functionId);
    if (m_observer)
        m_observer->OnRequestFailure(functionId, -100);
}

void QMXPlayerWebComponent::SendByGet(char* requestText)
{
    if (!requestText)
        return;
    std::string text = requestText;
    // Closes the last field when the text does not: "f|103|i|5|u|abc" goes out with a bar at its
    // end.
    if (!text.empty() && text.back() != '|')
        text += '|';
    XP_DEBUG_OUT("SendByGet %s\n", text.c_str());
    BeginRequest(text.c_str(), false);
}

void QMXPlayerWebComponent::SendByPost(char* requestText)
{
    if (requestText)
        BeginRequest(requestText, true);
}

// Drops the request without telling the observer; callers that want a report make it themselves.
void QMXPlayerWebComponent::Cancel()
{
    m_enable = false;
    m_noUrlPending = false;
    m_pHttp->Cancel();
    m_sendTime = 0;
    m_functionId = -1;
}

void QMXPlayerWebComponent::Update()
{
    if (!m_enable)
        return;
    if (m_noUrlPending)
    {
        // The flags are cleared before the callback, because an observer may start a new request
        // there and clearing them afterwards would drop it.
        m_enable = false;
        m_noUrlPending = false;
        if (m_observer)
            m_observer->OnNetworkError();
        return;
    }
    m_pHttp->UpdateRequest();
    if (!m_pHttp->IsInProgress())
    {
        m_enable = false;
        XP_DEBUG_OUT("QMXPlayerWebComponent::Update(): m_enable is changed to false!!\n");
        if (m_pHttp->IsErrorOccurred())
        {
            if (m_observer)
                m_observer->OnNetworkError();
        }
        else
        {
            OnUpdateParse();
        }
        return;
    }
    // Checked only while the exchange still runs, so a reply completed in this same step is parsed
    // even if it is late.
    if (QMLElapsedMs(QMLGetMSTime(), m_sendTime) > kRequestLimitMs)
    {
        const int id = m_functionId;
        Cancel();
        XP_DEBUG_OUT("QMXPlayerWebComponent::Update(): Cancel!!\n");
        if (m_observer)
            m_observer->OnRequestTimeout(id);
    }
}

// Handles a body supplied by the caller as if it had just been received, and ends any pending
// state first.
void QMXPlayerWebComponent::ParseReply(const char* body, int length)
{
    m_enable = false;
    m_noUrlPending = false;
    m_pHttp->SetResponseData(body, length);
    OnUpdateParse();
}

// dst must hold kTokenSize characters. A longer token is cut but consumed whole, so the next read
// starts at the right field. At the end of the reply the result is an empty string.
void QMXPlayerWebComponent::GetNextResponseToken(char* dst)
{
    int n = 0;
    if (m_cursor)
    {
        while (*m_cursor && *m_cursor != '|')
        {
            if (n < kTokenSize - 1)
                dst[n++] = *m_cursor;
            ++m_cursor;
        }
        if (*m_cursor == '|')
            ++m_cursor;
    }
    dst[n] = 0;
}

bool QMXPlayerWebComponent::IsNextResponseStringToken(const char* text)
{
    char token[kTokenSize];
    // The token is consumed even when it does not match.
    GetNextResponseToken(token);
    return text && std::strcmp(token, text) == 0;
}

int QMXPlayerWebComponent::GetNextResponseIntToken()
{
    char token[kTokenSize];
    GetNextResponseToken(token);
    return XP_API_ATOI(token);
}

void QMXPlayerWebComponent::OnUpdateParse()
{
    // A good reply looks like "f|81|r|s|" followed by its data: letter, number, the "r" mark, then
    // "s" for success or "e" for an error. A null or empty response gives an empty letter and ends
    // as a network error.
    m_cursor = m_pHttp->GetResponse();
    char letter[kTokenSize];
    GetNextResponseToken(letter);
    if ((std::strcmp(letter, "f") != 0 && std::strcmp(letter, "g") != 0))
    {
        if (m_observer)
            m_observer->OnNetworkError();
        return;
    }
    const int n = GetNextResponseIntToken();
    if (!IsNextResponseStringToken("r"))
    {
        if (m_observer)
            m_observer->OnNetworkError();
        return;
    }
    const int id = GetFunctionID(letter[0], n);
    char status[kTokenSize];
    GetNextResponseToken(status);
    if (std::strcmp(status, "s") == 0)
        OnUpdateSuccess(id);
    else if (std::strcmp(status, "e") == 0)
        OnUpdateFailure(id);
}

void QMXPlayerWebComponent::OnUpdateSuccess(int functionId)
{
    // The observer gets the unread rest of the reply as a pointer into the response, not as a
    // copy.
    if (m_observer)
        m_observer->OnRequestSuccess(functionId, m_cursor, static_cast<int>(std::strlen(m_cursor)));
}

void QMXPlayerWebComponent::OnUpdateFailure(int functionId)
{
    const int code = GetNextResponseIntToken();
    if (m_observer)
        m_observer->OnRequestFailure(functionId, code);
}

} // namespace qmlive
