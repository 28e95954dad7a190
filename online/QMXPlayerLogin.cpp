// The session component.
#include "online/QMXPlayerLogin.h"

#include "online/QMLPlatform.h"
#include "online/QMXPlayerObserver.h"
#include "online/QMXPlayerPayload.h"
#include "online/XPAPI.h"

#include <cstdlib>
#include <cstring>

namespace qmlive
{

// Sending does not change the logged-in flag; that waits for the reply in OnUpdateSuccess.
void QMXPlayerLogin::SendLogin(const char* user, const char* password, int t, int o, bool n, const char* d,
                               const char* l, const char* udid)
{
    if (!user || !password)
        return ReportRefused(15);
    std::string text;
    // With game id 7, o 0, null d, udid and l, and no game version, the finished text is
    // "f|15|i|7|u|bob|p|pw|un|1|n|0|l||t|0". Absent optional fields lose their name as well, while
    // l keeps its name with an empty value.
    AppendFormat(text, "f|%d|i|%d|u|%s|p|%s", 15, m_gameId, user, password);
    if (o > 0)
        AppendFormat(text, "|o|%d", o);
    if (d)
        AppendFormat(text, "|d|%s", d);
    if (udid)
        AppendFormat(text, "|udid|%s", udid);
    if (m_config.m_hasGameVersion)
        AppendFormat(text, "|ver|%s", m_config.m_gameVersion.c_str());
    text += "|un|1";
    AppendFormat(text, "|n|%d|l|%s", n ? 1 : 0, l ? l : "");
    AppendFormat(text, "|t|%d", t);
    SendText(text);
}

void QMXPlayerLogin::SendWithStamp(int functionId)
{
    std::string text = RequestHead(functionId);
    // The stamp is the one taken from the latest login or keep-alive reply, so successive requests
    // carry the server's newest value.
    AppendFormat(text, "|t|%d|", m_timeStamp);
    SendText(text);
}

void QMXPlayerLogin::SendKeepAlive()
{
    // The interval restarts at sending, not at the reply; otherwise Update would send another
    // keep-alive on every call until the answer came.
    m_lastKeepAlive = QMLGetMSTime();
    SendWithStamp(16);
}

void QMXPlayerLogin::SendLogout()
{
    // Cleared before the request so that keep-alives stop even if no reply arrives.
    m_bLoggedIn = false;
    SendWithStamp(17);
}

bool QMXPlayerLogin::ShouldSendKeepAlive() const
{
    return m_bLoggedIn && QMLElapsedMs(QMLGetMSTime(), m_lastKeepAlive) > kKeepAliveMs;
}

void QMXPlayerLogin::KeepAlive()
{
    if (ShouldSendKeepAlive())
        SendKeepAlive();
}

void QMXPlayerLogin::Update()
{
    // A keep-alive that is due goes out before the base class does its own update.
    KeepAlive();
    QMXPlayerWebComponent::Update();
}

void QMXPlayerLogin::OnUpdateSuccess(int functionId)
{
    if (functionId == 15)
    {
        char uid[kTokenSize];
        char stamp[kTokenSize];
        // The reply is read strictly in sequence: the name "u", the user id, the name "t", the
        // stamp. Changing the order of these calls would pair names with the wrong values.
        const bool hasUid = IsNextResponseStringToken("u");
        GetNextResponseToken(uid);
        const bool hasStamp = IsNextResponseStringToken("t");
        GetNextResponseToken(stamp);
        if (!hasUid || !hasStamp || !uid[0] || !stamp[0])
        {
            m_bLoggedIn = false;
            if (m_observer)
                m_observer->OnRequestFailure(15, 40);
            // Leaving here skips the base class's success handling, and the previous user id and
            // stamp remain.
            return;
        }
        SetUID(uid);
        m_timeStamp = XP_API_ATOI(stamp);
        m_bLoggedIn = true;
    }
    else if (functionId == 16)
    {
        char skipped[kTokenSize];
        // The token ahead of the stamp is read just to get past it.
        GetNextResponseToken(skipped);
        m_timeStamp = GetNextResponseIntToken();
    }
    else if (functionId == 17)
    {
        m_bLoggedIn = false;
    }
    // Called last, so the user id, stamp and login flag are already updated when the base class
    // handles the success.
    QMXPlayerWebComponent::OnUpdateSuccess(functionId);
}

} // namespace qmlive
