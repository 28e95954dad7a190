// The session component: login, keep-alive every 50 seconds while logged in, and logout.
#pragma once

#include "online/QMXPlayerWebComponent.h"

namespace qmlive
{

class QMXPlayerLogin : public QMXPlayerWebComponent
{
public:
    static constexpr unsigned kKeepAliveMs = 50000;

    //! Function 15: t the saved time stamp, o (sent when above 0), n, d the device token, l the server language code,
    //! udid the device identifier (d and udid may be null).
    void SendLogin(const char* user, const char* password, int t, int o, bool n, const char* d, const char* l,
                   const char* udid);
    //! Function 16.
    void SendKeepAlive();
    //! Function 17; the session ends at once.
    void SendLogout();
    //! Sends a keep-alive when one is due.
    void KeepAlive();
    bool ShouldSendKeepAlive() const;
    void Update() override;

    int GetTimeStamp() const { return m_timeStamp; }
    bool IsLoggedIn() const { return m_bLoggedIn; }
    //! Ends the session without a request (the login screen does it on failures).
    void SetLoggedIn(bool loggedIn) { m_bLoggedIn = loggedIn; }

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    void SendWithStamp(int functionId);

    bool m_bLoggedIn = false;
    int m_timeStamp = 0;
    unsigned m_lastKeepAlive = 0;
};

} // namespace qmlive
