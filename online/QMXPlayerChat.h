// The chat layer as the screens use it. Until the chat over XMPP lands it keeps the seam: the configuration and
// name lower-casing are real; a login reports itself connected in the next Update; rooms are created but never
// joined.
#pragma once

#include <string>

namespace qmlive
{

class QMXPlayerObserver;
class QMXPlayerChatRoom;

class QMXPlayerChat
{
public:
    QMXPlayerChat();

    //! Reads the chat keys of "oconf.bar"; 1 when the file was read, 0 when it is missing.
    int LoadConfig();
    int SetServer(const char* server);
    int SetDomain(const char* domain);
    int SetConferenceDomain(const char* domain);
    //! Starts a login; the connection observer hears OnChatConnected in the next Update.
    int Login(const char* user, const char* password);
    void Logout();
    void Update();
    //! A new room of this name (the caller owns it; never joined while the chat is not there).
    QMXPlayerChatRoom* CreateChatRoom(const char* name, const char* nick);
    //! Copies src to dst with A-Z lowered; nothing when either is null.
    static void ToLower(const char* src, char* dst);

    void SetConnectionObserver(QMXPlayerObserver* observer) { m_connectionObserver = observer; }
    void SetRoomObserver(QMXPlayerObserver* observer) { m_roomObserver = observer; }
    //! The last stream error of the connection ("conflict" when the account logged in elsewhere).
    const std::string& GetStreamError() const { return m_streamError; }
    bool IsActive() const { return m_active; }
    const std::string& GetServer() const { return m_server; }
    const std::string& GetDomain() const { return m_domain; }
    const std::string& GetConferenceDomain() const { return m_conferenceDomain; }
    //! The own address of the last login: "user@domain/QMXPlayerChat".
    const std::string& GetJid() const { return m_jid; }
    const std::string& GetLastRoom() const { return m_lastRoom; }

private:
    QMXPlayerObserver* m_connectionObserver = nullptr;
    QMXPlayerObserver* m_roomObserver = nullptr;
    std::string m_server;
    std::string m_domain;
    std::string m_conferenceDomain;
    std::string m_jid;
    std::string m_streamError;
    std::string m_lastRoom;
    bool m_active = false;
    bool m_connectPending = false;
};

} // namespace qmlive
