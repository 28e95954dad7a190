// The chat layer.
#include "online/QMXPlayerChat.h"

#include "engine/os/Printer.h"
#include "online/QMLPlatform.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatDiscoverHandler.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerChatRoomHandler.h"
#include "online/QMXPlayerChatSessionHandler.h"
#include "online/QMXPlayerConfig.h"
#include "online/QMXPlayerObserver.h"
#include "online/XPAPI.h"

#include <gloox/disco.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/rostermanager.h>

#include <vector>

namespace qmlive
{

namespace
{
//! A writable copy for the observer callbacks that take char*.
std::vector<char> writable(const std::string& text)
{
    // The pointer from data() is good only while the returned vector lives, so callers keep it in
    // a local for the length of the callback.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back(0);
    return copy;
}
} // namespace

QMXPlayerChat::QMXPlayerChat()
{
    m_streamError = gloox::StreamErrorUndefined;
    m_authError = gloox::AuthErrorUndefined;
    // The result is not looked at: without the file the server and both domains stay empty, and
    // PrepareLogin refuses until a domain is set.
    LoadConfig();
}

QMXPlayerChat::~QMXPlayerChat()
{
    Logout();
}

int QMXPlayerChat::LoadConfig()
{
    char path[512];
    QMLGetConfigFilePath(path, "oconf.bar");
    QMXPlayerConfig config;
    // Returns before the setters run, so a failed reload keeps the values set earlier.
    if (!config.load(path, true))
    {
        XP_DEBUG_OUT("[QMXPlayerChat] load config - %s not found \n", path);
        return 0;
    }
    SetServer(config.m_chatServer.c_str());
    SetDomain(config.m_chatDomain.c_str());
    SetConferenceDomain(config.m_chatRoomDomain.c_str());
    return 1;
}

int QMXPlayerChat::SetServer(const char* server)
{
    // An empty server keeps the previous one. While m_server is still empty, PrepareLogin sets no
    // server and the library connects to the domain of the address instead.
    if (server && *server)
        m_server = server;
    return 1;
}

int QMXPlayerChat::SetDomain(const char* domain)
{
    m_domain = domain ? domain : "";
    return 1;
}

int QMXPlayerChat::SetConferenceDomain(const char* domain)
{
    m_conferenceDomain = domain ? domain : "";
    return 1;
}

bool QMXPlayerChat::PrepareLogin(const char* user, const char* password)
{
    // The old client and its handlers go first, since the pointers to them are overwritten below.
    // The serial then rises even when this login is refused, so rooms of an earlier login can be
    // told apart.
    Logout();
    ++m_serial;
    m_streamError = gloox::StreamErrorUndefined;
    m_authError = gloox::AuthErrorUndefined;
    // Drops a refusal that Update has not raised yet, so that it is not reported against this new
    // login.
    m_pendingError = 0;
    std::string lower(user ? user : "");
    // Lowers in place; the copy ends by writing the zero over the string's own terminator, which
    // also makes an empty name work.
    ToLower(lower.c_str(), &lower[0]);
    // User "Anna" on domain D becomes "anna@D/QMXPlayerChat".
    m_jid = lower + "@" + m_domain + "/QMXPlayerChat";
    const gloox::JID jid(m_jid);
    if (m_domain.empty() || !jid)
    {
        irr::os::Printer::log("[QMXPlayerChat] login refused: no chat domain or not a valid address", m_jid.c_str(),
                              irr::ELL_WARNING);
        // Only noted here and raised by the next Update, so the observer is not called from inside
        // Login. The client stays null and m_active false.
        m_pendingError = gloox::ConnNotConnected;
        return false;
    }
    m_active = true;
    // The keep-alive interval counts from here, before the connection is made.
    m_keepAliveTime = XP_API_GET_TIME();
    m_sessionHandler = new QMXPlayerChatSessionHandler(this);
    m_discoverHandler = new QMXPlayerChatDiscoverHandler(this);
    // Port given, so the library asks no DNS for a service record.
    m_client = new QMXPlayerChatClient(jid, password ? password : "", kPort);
    // Made after the client because it takes the client's pointer, unlike the two handlers above.
    m_roomHandler = new QMXPlayerChatRoomHandler(this, m_client);
    m_client->setTls(gloox::TLSDisabled);
    m_client->setCompression(false);
    m_client->setPresence(gloox::Presence::Available, 5);
    if (!m_server.empty())
        m_client->setServer(m_server);
    m_client->registerConnectionListener(this);
    m_client->registerMessageSessionHandler(m_sessionHandler, gloox::Message::Chat | gloox::Message::Groupchat);
    // False makes subscription requests asynchronous: the return value of
    // handleSubscriptionRequest is not the answer, and AcceptBuddyRequest sends it later.
    m_client->rosterManager()->registerRosterListener(this, false);
    m_client->registerMUCInvitationHandler(m_roomHandler);
    m_client->disco()->setVersion("Chat", gloox::GLOOX_VERSION, "Win32");
    m_client->disco()->setIdentity("client", "xplayer");
    m_client->disco()->registerDiscoHandler(m_discoverHandler);
    m_client->setCACerts(gloox::StringList(1, "/path/to/cacert.crt"));
    return true;
}

int QMXPlayerChat::Login(const char* user, const char* password)
{
    if (!PrepareLogin(user, password))
        return 0;
    // A non-blocking connect returns without running the receive loop, so logging in and all later
    // traffic advance only while Update is being called. A 1 therefore does not mean the player is
    // logged in; onConnect reports that.
    return m_client->connect(false) ? 1 : 0;
}

void QMXPlayerChat::Logout()
{
    // Sessions go back to the client before it is deleted.
    delete m_sessionHandler;
    // Each pointer is nulled after its delete, so a second Logout, or the one in the destructor,
    // deletes nothing twice.
    m_sessionHandler = nullptr;
    delete m_roomHandler;
    m_roomHandler = nullptr;
    delete m_discoverHandler;
    m_discoverHandler = nullptr;
    delete m_client;
    m_client = nullptr;
    m_active = false;
}

void QMXPlayerChat::Update()
{
    if (m_pendingError)
    {
        const int error = m_pendingError;
        // Cleared before the callback: if the observer logs in again at once and is refused, the
        // new error survives for the next Update.
        m_pendingError = 0;
        if (m_connectionObserver)
            m_connectionObserver->OnChatDisconnect(error);
        return;
    }
    // After a disconnection m_active is false and polling stops, though the client object stays
    // until the next Logout or login.
    if (!m_active || !m_client)
        return;
    // Waits at most 10 microseconds, so the frame is not held up. Incoming data calls the handlers
    // from inside this call, and onDisconnect may clear m_active there; that is why it is tested
    // again before the keep-alive.
    m_client->recv(10);
    // The clock wraps, so the difference is taken modulo its period.
    if (m_active && QMLElapsedMs(XP_API_GET_TIME(), m_keepAliveTime) > kKeepAliveMs)
        SendKeepAliveMessage();
}

// Update calls this once more than 180000 ms, three minutes, have passed since the login was
// prepared or the last ping was sent. Received traffic does not restart the interval.
void QMXPlayerChat::SendKeepAliveMessage()
{
    if (m_client)
        m_client->whitespacePing();
    m_keepAliveTime = XP_API_GET_TIME();
}

void QMXPlayerChat::ToLower(const char* src, char* dst)
{
    if (!src || !dst)
        return;
    // The do-while copies the terminating zero as well, so dst needs the length of src plus one.
    // Both may be the same buffer, as the callers here use it: lowering does not turn a byte into
    // zero, so the loop still ends at the right place. Bytes of multi-byte UTF-8 characters lie
    // outside A-Z and pass unchanged.
    do
    {
        *dst++ = (*src >= 'A' && *src <= 'Z') ? static_cast<char>(*src - 'A' + 'a') : *src;
    } while (*src++);
}

void QMXPlayerChat::CutText(std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return;
    size_t cut = bytes;
    // Looks at the first byte to be dropped. If it is a UTF-8 continuation byte, the cut would
    // split a character, so it moves back to that character's lead byte. For the bytes 61 C3 A9
    // and a limit of 2, text[2] is A9, cut becomes 1, text[1] is C3 and the loop stops, leaving
    // "a". The size check above keeps text[cut] inside the string.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
}

int QMXPlayerChat::AcceptBuddyRequest(const char* jid, const char* name, const char* group)
{
    const gloox::JID contact(jid ? jid : "");
    // Returns 1 here too, so the result does not tell whether anything was sent.
    if (!m_client || !contact)
        return 1;
    // Two directions: the acknowledgement lets the contact see the player's presence, and the
    // subscription below asks for the contact's presence and files the contact under name and
    // group.
    m_client->rosterManager()->ackSubscriptionRequest(contact, true);
    m_client->rosterManager()->subscribe(contact, name ? name : "", gloox::StringList(1, group ? group : ""), "");
    return 1;
}

bool QMXPlayerChat::LowerAddress(const char* text, std::string& lower, const char* what)
{
    lower = text ? text : "";
    // 63 bytes pass and 64 are refused. A null text becomes an empty string, which passes. On
    // refusal lower still holds the text, not lowered.
    if (lower.size() > kMaxRoomAddress)
    {
        irr::os::Printer::log(what, lower.c_str(), irr::ELL_WARNING);
        return false;
    }
    ToLower(lower.c_str(), &lower[0]);
    return true;
}

QMXPlayerChatRoom* QMXPlayerChat::CreateChatRoom(const char* name, const char* nick)
{
    std::string lower;
    if (!LowerAddress(name, lower, "[QMXPlayerChat] room name too long"))
        return nullptr;
    std::string address = lower + "@" + m_conferenceDomain;
    std::string nickText(nick ? nick : "");
    QMXPlayerChatRoom* room = new QMXPlayerChatRoom(this, address, lower, nickText);
    // A non-null result only means that the name passed the length check; nothing here waits for
    // the room to be entered.
    room->Join();
    return room;
}

QMXPlayerChatRoom* QMXPlayerChat::AcceptRoomInvitation(const char* address, const char* nick)
{
    std::string lower;
    if (!LowerAddress(address, lower, "[QMXPlayerChat] room address too long"))
        return nullptr;
    // The room name is the part before "@": "hall@rooms" gives "hall". Without an "@" find returns
    // npos and the whole text is the name.
    std::string name = lower.substr(0, lower.find('@'));
    std::string nickText(nick ? nick : "");
    QMXPlayerChatRoom* room = new QMXPlayerChatRoom(this, lower, name, nickText);
    room->Join();
    return room;
}

int QMXPlayerChat::RejectRoomInvitation(const char* address, const char* inviter, const char* nick)
{
    std::string lower;
    std::string lowerInviter;
    // Both addresses are checked before anything is sent, so an overlong inviter address also
    // means no decline.
    if (!LowerAddress(address, lower, "[QMXPlayerChat] room address too long") ||
        !LowerAddress(inviter, lowerInviter, "[QMXPlayerChat] inviter address too long"))
        return 0;
    std::string name = lower.substr(0, lower.find('@'));
    std::string nickText(nick ? nick : "");
    // A temporary room that exists only to send the decline; it is not joined here and ends with
    // this call.
    QMXPlayerChatRoom room(this, lower, name, nickText);
    room.Decline(lower.c_str(), lowerInviter.c_str(), nickText.c_str());
    return 1;
}

void QMXPlayerChat::onConnect()
{
    XP_DEBUG_OUT("[QMXPlayerChat] Connected!!!\n");
    if (m_connectionObserver)
        m_connectionObserver->OnChatConnected();
}

void QMXPlayerChat::onDisconnect(gloox::ConnectionError error)
{
    XP_DEBUG_OUT("[QMXPlayerChat] Disconnected: %d\n", static_cast<int>(error));
    // Cleared before the observer is told, so that IsActive is already false inside its callback.
    m_active = false;
    // The library resets both as soon as the listeners return.
    if (m_client)
    {
        // Copied before the observer call below, so that IsStreamConflict and GetAuthError answer
        // for this disconnection from within OnChatDisconnect.
        m_streamError = m_client->streamError();
        m_authError = m_client->authError();
    }
    if (error == gloox::ConnAuthenticationFailed)
        XP_DEBUG_OUT("[QMXPlayerChat] auth failed. reason: %d\n", m_authError);
    if (m_connectionObserver)
        m_connectionObserver->OnChatDisconnect(static_cast<int>(error));
}

bool QMXPlayerChat::onTLSConnect(const gloox::CertInfo& info)
{
    XP_DEBUG_OUT("[QMXPlayerChat] status: %d\nissuer: %s\npeer: %s\nprotocol: %s\nmac: %s\ncipher: %s\ncompression: "
                 "%s\n",
                 info.status, info.issuer.c_str(), info.server.c_str(), info.protocol.c_str(), info.mac.c_str(),
                 info.cipher.c_str(), info.compression.c_str());
    return true;
}

bool QMXPlayerChat::IsStreamConflict() const
{
    return m_streamError == gloox::StreamErrorConflict;
}

void QMXPlayerChat::handleItemAdded(const gloox::JID& jid)
{
    XP_DEBUG_OUT("[QMXPlayerChat] added %s\n", jid.bare().c_str());
}

void QMXPlayerChat::handleItemSubscribed(const gloox::JID& jid)
{
    XP_DEBUG_OUT("[QMXPlayerChat] subscribed %s\n", jid.bare().c_str());
    if (m_connectionObserver)
        m_connectionObserver->OnChatAddBuddy(jid.full().c_str());
}

void QMXPlayerChat::handleItemRemoved(const gloox::JID& jid)
{
    XP_DEBUG_OUT("[QMXPlayerChat] removed %s\n", jid.bare().c_str());
    if (m_connectionObserver)
        m_connectionObserver->OnChatRemoveBuddy(jid.full().c_str());
}

void QMXPlayerChat::handleItemUpdated(const gloox::JID& jid)
{
    XP_DEBUG_OUT("[QMXPlayerChat] updated %s\n", jid.bare().c_str());
}

void QMXPlayerChat::handleItemUnsubscribed(const gloox::JID& jid)
{
    XP_DEBUG_OUT("[QMXPlayerChat] unsubscribed %s\n", jid.bare().c_str());
}

// The received roster is not forwarded as a whole; the observer learns of contacts from the item
// and presence callbacks.
void QMXPlayerChat::handleRoster(const gloox::Roster& /*roster*/)
{
}

void QMXPlayerChat::handleRosterPresence(const gloox::RosterItem& item, const std::string& resource,
                                         gloox::Presence::PresenceType presence, const std::string& /*message*/)
{
    const std::string address = item.jidJID().full();
    const int number = PresenceNumber(presence);
    XP_DEBUG_OUT("[QMXPlayerChat] presence received: %s/%s -- %d\n", address.c_str(), resource.c_str(), number);
    if (!m_connectionObserver)
        return;
    // One event per group: a contact in two groups is reported twice, and one in no group not at
    // all. The resource is only logged, so the observer cannot tell two devices of one contact
    // apart.
    for (const std::string& group : item.groups())
        m_connectionObserver->OnChatRosterPresence(address.c_str(), item.name().c_str(), group.c_str(), number);
}

// Presence of the player's own account is logged and goes to no observer.
void QMXPlayerChat::handleSelfPresence(const gloox::RosterItem& item, const std::string& resource,
                                       gloox::Presence::PresenceType presence, const std::string& /*message*/)
{
    XP_DEBUG_OUT("[QMXPlayerChat] self presence received: %s/%s -- %d\n", item.jidJID().full().c_str(),
                 resource.c_str(), PresenceNumber(presence));
}

bool QMXPlayerChat::handleSubscriptionRequest(const gloox::JID& jid, const std::string& message)
{
    XP_DEBUG_OUT("[QMXPlayerChat] subscription: %s\n", jid.bare().c_str());
    // The bare address is handed out, and it is what AcceptBuddyRequest can take back to answer
    // the request.
    if (m_connectionObserver)
        m_connectionObserver->OnChatBuddyRequest(jid.bare().c_str(), message.c_str());
    // Has no effect on the request, because the listener was registered for asynchronous answers.
    return true;
}

bool QMXPlayerChat::handleUnsubscriptionRequest(const gloox::JID& jid, const std::string& /*message*/)
{
    XP_DEBUG_OUT("[QMXPlayerChat] unsubscription: %s\n", jid.bare().c_str());
    return true;
}

void QMXPlayerChat::handleNonrosterPresence(const gloox::Presence& presence)
{
    XP_DEBUG_OUT("[QMXPlayerChat] received presence from entity not in the roster: %s\n",
                 presence.from().full().c_str());
}

void QMXPlayerChat::handleRosterError(const gloox::IQ& /*iq*/)
{
    XP_DEBUG_OUT("[QMXPlayerChat] an roster-related error occured\n");
}

void QMXPlayerChat::OnChatMessageArrived(const char* sender, const char* body)
{
    XP_DEBUG_OUT("[QMXPlayerChat] received [%s] from [%s]\n", body, sender);
    if (!m_connectionObserver)
        return;
    // Neither pointer may be null, since both become strings here. The copies end with this
    // function, so an observer that keeps the text must copy it.
    std::vector<char> peer = writable(sender);
    std::vector<char> text = writable(body);
    m_connectionObserver->OnChatMessage(peer.data(), text.data());
}

void QMXPlayerChat::OnChatMUCInvitation(const gloox::JID& room, const gloox::JID& inviter, const std::string& reason,
                                        const std::string& body, const std::string& password)
{
    const std::string roomAddress = room.full();
    const std::string inviterAddress = inviter.full();
    // The inviter's display name is not among the arguments; the client holds it and it is read
    // while this invitation is being handled.
    const std::string name = m_client ? m_client->GetInvitorName() : std::string();
    XP_DEBUG_OUT("[QMXPlayerChat] invitation room=%s form %s invitee=%s reason=%s body=%s password=%s\n",
                 roomAddress.c_str(), name.c_str(), inviterAddress.c_str(), reason.c_str(), body.c_str(),
                 password.c_str());
    // The screens keep these addresses in fixed widths and answer through them.
    if (room.username().empty() || inviter.username().empty() || roomAddress.size() > kMaxRoomAddress ||
        inviterAddress.size() > kMaxRoomAddress)
    {
        // Dropped without a decline: neither the room nor the inviter is answered from here. An
        // address of 63 bytes still passes.
        irr::os::Printer::log("[QMXPlayerChat] invitation dropped: unusable room or inviter address",
                              (roomAddress + " " + inviterAddress).c_str(), irr::ELL_WARNING);
        return;
    }
    if (m_roomObserver)
        m_roomObserver->OnChatRoomInvitation(roomAddress.c_str(), inviterAddress.c_str(), reason.c_str(),
                                             password.c_str(), name.c_str());
}

std::string QMXPlayerChat::RoomAddress(gloox::MUCRoom* room)
{
    // Leaves out the nick, giving the same name "@" service form that CreateChatRoom builds.
    return room->name() + "@" + room->service();
}

void QMXPlayerChat::OnChatMUCMessage(gloox::MUCRoom* room, const std::string& nick, const std::string& text)
{
    std::string shown = text;
    if (shown.size() > kMaxRoomMessage)
    {
        irr::os::Printer::log("[QMXPlayerChat] room message cut to 1023 bytes", nick.c_str(), irr::ELL_WARNING);
        // A message of 1024 bytes comes out as 1023, or slightly shorter when a multi-byte
        // character lies across the limit.
        CutText(shown, kMaxRoomMessage);
    }
    if (m_roomObserver)
        m_roomObserver->OnChatRoomMessage(RoomAddress(room).c_str(), nick.c_str(), shown.c_str());
}

void QMXPlayerChat::OnChatMUCParticipantPresence(gloox::MUCRoom* room, const std::string& nick,
                                                 gloox::Presence::PresenceType presence)
{
    const int code = RoomPresenceCode(presence);
    // Code 0 stands for presence types that raise no room event, so they stop here.
    if (code && m_roomObserver)
        m_roomObserver->OnChatRoomPresence(RoomAddress(room).c_str(), nick.c_str(), code);
}

void QMXPlayerChat::OnChatMUCConfigResult(gloox::MUCRoom* room, bool success)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomConfigResult(RoomAddress(room).c_str(), success);
}

void QMXPlayerChat::OnChatMUCDiscover(const char* jid, const char* name)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomFound(jid, name);
}

void QMXPlayerChat::OnChatMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomInvitationDecline(RoomAddress(room).c_str(), invitee.full().c_str(),
                                                    reason.c_str());
}

int QMXPlayerChat::PresenceNumber(gloox::Presence::PresenceType presence)
{
    // Relies on gloox declaring Available, Chat, Away, DND, XA and Unavailable in a row from 0:
    // DND is 3 and gives 4. Later types such as Probe and Error give 0.
    if (presence >= gloox::Presence::Available && presence <= gloox::Presence::Unavailable)
        return static_cast<int>(presence) + 1;
    return 0;
}

// A different numbering from PresenceNumber: XA shares 3 with Away, and Unavailable is 5 where the
// roster number is 6. The two must not be mixed, since 5 means XA in one and gone in the other.
int QMXPlayerChat::RoomPresenceCode(gloox::Presence::PresenceType presence)
{
    switch (presence)
    {
    case gloox::Presence::Available:
        return 1;
    case gloox::Presence::Chat:
        return 2;
    case gloox::Presence::Away:
    case gloox::Presence::XA:
        return 3;
    case gloox::Presence::DND:
        return 4;
    case gloox::Presence::Unavailable:
        return 5;
    default:
        return 0;
    }
}

} // namespace qmlive
