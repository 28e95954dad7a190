// The mailbox component: counts per message type, the received and sent lists, reading, sending and deleting.
#pragma once

#include "online/QMXPlayerWebComponent.h"

#include <string>
#include <vector>

namespace qmlive
{

class QMXPlayerMessage : public QMXPlayerWebComponent
{
public:
    struct SMessage
    {
        int id = 0;
        int type = 0;
        std::string title;
        std::string sender; //!< the recipient in the sent list
        std::string extra;
        std::string created;
        int read = 0;
    };

    //! Function 74; types -1 sends no type list.
    void SendGetMessageCount(int types, int r);
    //! Function 75.
    void SendGetMessageHeader(int types, int r, int a, int c);
    //! Function 76; id becomes the current message.
    void SendReadMessage(int id);
    //! Function 77; refused for type 1 and missing texts.
    void SendOnlineMessage(const char* recipient, int type, const char* title, const char* body, int bodyLength);
    //! Function 78.
    void SendDeleteMessage(int id);
    //! Function 92.
    void SendGetMySentMessageHeader(int types, int a, int c);
    //! Function 93; id becomes the current message.
    void SendReadMySentMessage(int id);
    //! Function 94.
    void SendDeleteMySentMessage(int id);

    int getMsgListCount() const { return static_cast<int>(m_list.size()); }
    int getMsgID(int i) const;
    int getMsgType(int i) const;
    const char* getMsgTitle(int i) const;
    //! Replaces the title of entry i (a decoded one); nothing outside the list.
    void setMsgTitle(int i, const std::string& title);
    const char* getMsgSender(int i) const;
    int getMsgReadState(int i) const;
    //! The creation time in local time ("%F %T"); valid until the next call.
    const char* getMsgCreatedTime(int i) const;
    const char* getMsgBody() const { return m_body.c_str(); }
    //! Replaces the opened message's body (a decoded one).
    void setMsgBody(const std::string& body) { m_body = body; }
    //! Count k (0..2) of message type 1, 2, 4, 8, 16 or 32; -1 otherwise.
    int getMsgCount(int type, int k) const;
    int getCurrentMsgPosition() const;
    int getCurrentMsgId() const { return m_currentId; }

    //! The type list of a type bit set: "1,2,..."; bit 32 only when allow32.
    static std::string TypeList(int types, bool allow32);

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    void ParseList(const char* payload, bool sent);
    void SendIdRequest(int functionId, int id);
    const SMessage* at(int i) const;

    int m_counts[6][3] = {};
    std::vector<SMessage> m_list;
    std::string m_body;
    int m_currentId = -1;
};

} // namespace qmlive
