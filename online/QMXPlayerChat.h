// The chat layer: the player's XMPP connection (gloox, without TLS or compression), polled once a frame, with the
// roster, presence, one-to-one sessions and rooms turned into the chat callbacks of the registered screen.
#pragma once

#include <gloox/connectionlistener.h>
#include <gloox/presence.h>
#include <gloox/rosterlistener.h>

#include <string>

namespace gloox
{
class JID;
class MUCRoom;
} // namespace gloox

namespace qmlive
{

class QMXPlayerObserver;
class QMXPlayerChatClient;
class QMXPlayerChatSessionHandler;
class QMXPlayerChatRoomHandler;
class QMXPlayerChatDiscoverHandler;
class QMXPlayerChatRoom;

class QMXPlayerChat : public gloox::ConnectionListener, public gloox::RosterListener
{
public:
    static constexpr int kPort = 5222;
    static constexpr unsigned kKeepAliveMs = 180000;
    //! Widths of the room, inviter and invitee addresses that the screens keep.
    static constexpr size_t kMaxRoomAddress = 63;
    static constexpr size_t kMaxInviteeAddress = 127;
    static constexpr size_t kMaxRoomMessage = 1023;

    QMXPlayerChat();
    ~QMXPlayerChat() override;

    QMXPlayerChat(const QMXPlayerChat&) = delete;
    QMXPlayerChat& operator=(const QMXPlayerChat&) = delete;

    //! Reads the chat keys of "oconf.bar"; 1 when the file was read, 0 when it is missing.
    int LoadConfig();
    //! The server only when not empty; the domains always.
    int SetServer(const char* server);
    int SetDomain(const char* domain);
    int SetConferenceDomain(const char* domain);
    //! Starts a login; 1 when the TCP connection was made. Without a domain, or for an address that is not valid,
    //! it refuses (0) and the connection observer hears OnChatDisconnect(18) in the next Update.
    int Login(const char* user, const char* password);
    //! Ends the connection without an event; harmless when logged out.
    void Logout();
    //! The poll: receives what arrived and keeps the connection alive.
    void Update();
    void SendKeepAliveMessage();
    //! Copies src to dst with A-Z lowered; nothing when either is null.
    static void ToLower(const char* src, char* dst);
    //! Cuts text to at most bytes bytes, on a UTF-8 character boundary.
    static void CutText(std::string& text, size_t bytes);
    int AcceptBuddyRequest(const char* jid, const char* name, const char* group);

    //! A joined room for the lower-cased name "@" conference domain; the caller owns it. Null when the name makes
    //! no usable address.
    QMXPlayerChatRoom* CreateChatRoom(const char* name, const char* nick);
    //! A joined room for the lower-cased address of an invitation; the caller owns it. Null when not usable.
    QMXPlayerChatRoom* AcceptRoomInvitation(const char* address, const char* nick);
    //! Sends the room a decline for the inviter; 1 (0 when the addresses are not usable).
    int RejectRoomInvitation(const char* address, const char* inviter, const char* nick);

    // gloox::ConnectionListener
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;

    // gloox::RosterListener
    void handleItemAdded(const gloox::JID& jid) override;
    void handleItemSubscribed(const gloox::JID& jid) override;
    void handleItemRemoved(const gloox::JID& jid) override;
    void handleItemUpdated(const gloox::JID& jid) override;
    void handleItemUnsubscribed(const gloox::JID& jid) override;
    void handleRoster(const gloox::Roster& roster) override;
    void handleRosterPresence(const gloox::RosterItem& item, const std::string& resource,
                              gloox::Presence::PresenceType presence, const std::string& message) override;
    void handleSelfPresence(const gloox::RosterItem& item, const std::string& resource,
                            gloox::Presence::PresenceType presence, const std::string& message) override;
    bool handleSubscriptionRequest(const gloox::JID& jid, const std::string& message) override;
    bool handleUnsubscriptionRequest(const gloox::JID& jid, const std::string& message) override;
    void handleNonrosterPresence(const gloox::Presence& presence) override;
    void handleRosterError(const gloox::IQ& iq) override;

    // What the handlers report.
    void OnChatMessageArrived(const char* sender, const char* body);
    void OnChatMUCInvitation(const gloox::JID& room, const gloox::JID& inviter, const std::string& reason,
                             const std::string& body, const std::string& password);
    void OnChatMUCMessage(gloox::MUCRoom* room, const std::string& nick, const std::string& text);
    void OnChatMUCParticipantPresence(gloox::MUCRoom* room, const std::string& nick,
                                      gloox::Presence::PresenceType presence);
    void OnChatMUCConfigResult(gloox::MUCRoom* room, bool success);
    void OnChatMUCDiscover(const char* jid, const char* name);
    void OnChatMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason);

    //! The observers' presence number: unknown 0, available 1, chat 2, away 3, dnd 4, xa 5, unavailable 6.
    static int PresenceNumber(gloox::Presence::PresenceType presence);
    //! The room presence code: available 1, chat 2, away 3, dnd 4, xa 3, unavailable 5; 0 raises no room event.
    static int RoomPresenceCode(gloox::Presence::PresenceType presence);

    void SetConnectionObserver(QMXPlayerObserver* observer) { m_connectionObserver = observer; }
    void SetRoomObserver(QMXPlayerObserver* observer) { m_roomObserver = observer; }
    QMXPlayerObserver* GetConnectionObserver() const { return m_connectionObserver; }
    QMXPlayerObserver* GetRoomObserver() const { return m_roomObserver; }
    //! The stream error that ended the last connection (gloox::StreamError; the account logging in elsewhere gives
    //! gloox::StreamErrorConflict), kept from inside the disconnection until the next Login.
    int GetStreamError() const { return m_streamError; }
    //! The authentication error of the last connection (gloox::AuthenticationError).
    int GetAuthError() const { return m_authError; }
    bool IsStreamConflict() const;
    bool IsActive() const { return m_active; }
    //! Counts the logins: a room remembers the one that made it.
    int GetSerial() const { return m_serial; }
    QMXPlayerChatClient* GetClient() const { return m_client; }
    QMXPlayerChatRoomHandler* GetRoomHandler() const { return m_roomHandler; }
    const std::string& GetServer() const { return m_server; }
    const std::string& GetDomain() const { return m_domain; }
    const std::string& GetConferenceDomain() const { return m_conferenceDomain; }
    //! The own address of the last login: "user@domain/QMXPlayerChat".
    const std::string& GetJid() const { return m_jid; }
    //! Builds the client of a login with every handler registered, without connecting (Login's first half).
    bool PrepareLogin(const char* user, const char* password);

private:
    //! The address of a library room in events: room name "@" service.
    static std::string RoomAddress(gloox::MUCRoom* room);
    //! The lower-cased text, or false (logged) when it is longer than the width of a room address.
    static bool LowerAddress(const char* text, std::string& lower, const char* what);

    QMXPlayerObserver* m_connectionObserver = nullptr;
    QMXPlayerObserver* m_roomObserver = nullptr;
    std::string m_domain;
    std::string m_conferenceDomain;
    std::string m_server;
    QMXPlayerChatClient* m_client = nullptr;
    QMXPlayerChatSessionHandler* m_sessionHandler = nullptr;
    QMXPlayerChatRoomHandler* m_roomHandler = nullptr;
    QMXPlayerChatDiscoverHandler* m_discoverHandler = nullptr;
    bool m_active = false;
    unsigned m_keepAliveTime = 0;
    std::string m_jid;
    int m_serial = 0;
    int m_streamError = 0;
    int m_authError = 0;
    //! A refused login's error, raised in the next Update (0: none).
    int m_pendingError = 0;
};

} // namespace qmlive
