// Records every chat callback as one text line, for the chat layer's tests.
#pragma once

#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerObserver.h"

#include <algorithm>
#include <string>
#include <vector>

// Turns each chat callback into one line of text, appended to a list in the order of arrival, so
// that a test can check both what happened and in which order. A line starts with a word for the
// kind of event, and the arguments follow, separated by spaces. The lookups search these lines by
// whole text or by prefix, and the dump joins them, one per row, to show in a failure message.
class CChatRecorder : public qmlive::QMXPlayerObserver
{
public:
    // Nothing in this class empties the list, so a test that cares only about later events clears
    // it itself.
    std::vector<std::string> calls;
    //! When set, a disconnection also records whether the layer saw a conflict at that moment.
    qmlive::QMXPlayerChat* chat = nullptr;

    void OnChatConnected() override { calls.push_back("connected"); }
    void OnChatDisconnect(int error) override
    {
        // A null chat leaves the suffix out, so a plain "disconnect 5" means either no conflict or
        // no layer to ask.
        calls.push_back("disconnect " + std::to_string(error) +
                        (chat && chat->IsStreamConflict() ? " conflict" : ""));
    }
    void OnChatRosterPresence(const char* jid, const char* name, const char* group, int presence) override
    {
        // The pointers go into a std::string unchecked, so none may be null. An empty name leaves
        // two spaces in a row.
        calls.push_back(std::string("presence ") + jid + " " + name + " " + group + " " + std::to_string(presence));
    }
    void OnChatSession(char* peer) override { calls.push_back(std::string("session ") + peer); }
    void OnChatMessage(char* peer, char* text) override
    {
        calls.push_back(std::string("message ") + peer + " " + text);
    }
    void OnChatAddBuddy(const char* jid) override { calls.push_back(std::string("add ") + jid); }
    void OnChatRemoveBuddy(const char* jid) override { calls.push_back(std::string("remove ") + jid); }
    void OnChatBuddyRequest(const char* jid, const char* message) override
    {
        calls.push_back(std::string("request ") + jid + " " + message);
    }
    void OnChatRoomInvitation(const char* room, const char* from, const char* reason, const char* password,
                              const char* invitorName) override
    {
        // The brackets keep empty fields visible: without reason or password the line ends in "[]
        // [] [bob]".
        calls.push_back(std::string("invitation ") + room + " " + from + " [" + reason + "] [" + password + "] [" +
                        invitorName + "]");
    }
    void OnChatRoomMessage(const char* room, const char* talker, const char* text) override
    {
        calls.push_back(std::string("roommessage ") + room + " [" + talker + "] " + text);
    }
    void OnChatRoomPresence(const char* room, const char* participant, int presence) override
    {
        calls.push_back(std::string("roompresence ") + room + " " + participant + " " + std::to_string(presence));
    }
    void OnChatRoomInvitationDecline(const char* room, const char* invitee, const char* reason) override
    {
        calls.push_back(std::string("decline ") + room + " " + invitee + " [" + reason + "]");
    }
    void OnChatRoomConfigResult(const char* room, bool ok) override
    {
        calls.push_back(std::string("config ") + room + (ok ? " ok" : " failed"));
    }

    bool has(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    bool hasPrefix(const std::string& prefix) const
    {
        // A line shorter than the prefix compares unequal. "room" matches both "roommessage" and
        // "roompresence" lines.
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
    }
    int count(const std::string& prefix) const
    {
        // The prefix may end inside a word or number: "disconnect 1" also counts "disconnect 12".
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c)
                                              { return c.compare(0, prefix.size(), prefix) == 0; }));
    }
    std::string dump() const
    {
        std::string out;
        for (const std::string& c : calls)
            out += c + "\n";
        return out;
    }
};
