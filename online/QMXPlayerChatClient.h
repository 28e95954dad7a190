// The chat layer's XMPP client: keeps the inviter's display name of an incoming room invitation while the library
// hands the invitation on, since the library's invitation callback does not carry it, and trims a room's user blocks
// to what the library's parser of them can take.
#pragma once

#include <gloox/client.h>

#include <string>

namespace qmlive
{

class QMXPlayerChatClient : public gloox::Client
{
public:
    static constexpr size_t kMaxInvitorName = 127;

    QMXPlayerChatClient(const gloox::JID& jid, const std::string& password, int port);

    //! The "invitorName" of the invitation being handled (cut to 127 bytes); empty outside that call.
    const std::string& GetInvitorName() const { return m_invitorName; }

    //! Every stanza the server sends, before the library reads it.
    void handleTag(gloox::Tag* tag) override;

private:
    std::string m_invitorName;
};

} // namespace qmlive
