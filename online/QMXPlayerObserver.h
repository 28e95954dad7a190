// What the web components report to the screen registered with them.
#pragma once

namespace qmlive
{

class QMXPlayerObserver
{
public:
    virtual ~QMXPlayerObserver() = default;
    virtual void OnMenuItemClicked(int /*id*/) {}
    //! The exchange failed on the network (or could not be sent at all).
    virtual void OnNetworkError() {}
    //! No reply within the time limit.
    virtual void OnRequestTimeout(int /*functionId*/) {}
    //! A reply with status "s": the payload that the component has not consumed (valid until its next request).
    virtual void OnRequestSuccess(int /*functionId*/, char* /*payload*/, int /*length*/) {}
    //! A reply with status "e", or a failure found by the component itself (-100 nothing sent, 40 bad login reply).
    virtual void OnRequestFailure(int /*functionId*/, int /*errorCode*/) {}

    // The chat layer's events.
    virtual void OnChatConnected() {}
    virtual void OnChatDisconnect(int /*error*/) {}
    virtual void OnChatRoster(const char*, const char*, const char*, int) {}
    virtual void OnChatRosterPresence(const char*, const char*, const char*, int) {}
    virtual void OnChatSession(char* /*peer*/) {}
    virtual void OnChatMessage(char* /*peer*/, char* /*text*/) {}
    virtual void OnChatAddBuddy(const char* /*jid*/) {}
    virtual void OnChatRemoveBuddy(const char* /*jid*/) {}
    virtual void OnChatBuddyRequest(const char* /*jid*/, const char* /*message*/) {}
    virtual void OnChatRoomInvitation(const char* /*room*/, const char* /*from*/, const char* /*reason*/,
                                      const char* /*password*/, const char* /*invitorName*/)
    {
    }
    virtual void OnChatRoomMessage(const char* /*room*/, const char* /*talker*/, const char* /*text*/) {}
    virtual void OnChatRoomFound(const char* /*jid*/, const char* /*name*/) {}
    virtual void OnChatRoomPresence(const char* /*room*/, const char* /*participant*/, int /*presence*/) {}
    virtual void OnChatRoomInvitationDecline(const char*, const char*, const char*) {}
    virtual void OnChatRoomConfigResult(const char* /*room*/, bool /*ok*/) {}
};

} // namespace qmlive
