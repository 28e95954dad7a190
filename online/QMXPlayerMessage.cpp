// The mailbox component.
#include "online/QMXPlayerMessage.h"

#include "online/QMXPlayerPayload.h"
#include "online/XPAPI.h"

namespace qmlive
{

namespace
{
// The order matters twice: a bit's position here is its row in m_counts, and 32 must stay last
// because TypeList stops there when it is not allowed.
const int kTypes[6] = {1, 2, 4, 8, 16, 32};
}

// Types 13 is 1 + 4 + 8 and gives "1,4,8," before the last comma is removed. Without a known bit
// the list stays empty.
std::string QMXPlayerMessage::TypeList(int types, bool allow32)
{
    std::string list;
    for (int bit : kTypes)
    {
        if (bit == 32 && !allow32)
            break;
        if (types & bit)
            AppendFormat(list, "%d,", bit);
    }
    if (!list.empty())
        list.pop_back();
    return list;
}

// With types -1 the r field is dropped along with the list. Types 5 and r 0 add "t|1,4|r|0|" to
// the head.
void QMXPlayerMessage::SendGetMessageCount(int types, int r)
{
    std::string text = RequestHead(74) + "|";
    if (types != -1)
        AppendFormat(text, "t|%s|r|%d|", TypeList(types, false).c_str(), r);
    SendText(text);
}

// Unlike the count request, r is sent even without a type list, and bit 32 may appear in the list.
void QMXPlayerMessage::SendGetMessageHeader(int types, int r, int a, int c)
{
    std::string text = RequestHead(75) + "|";
    if (types != -1)
        AppendFormat(text, "t|%s|", TypeList(types, true).c_str());
    AppendFormat(text, "r|%d|a|%d|c|%d|", r, a, c);
    SendText(text);
}

void QMXPlayerMessage::SendIdRequest(int functionId, int id)
{
    std::string text = RequestHead(functionId);
    AppendFormat(text, "|m|%d|", id);
    SendText(text);
}

void QMXPlayerMessage::SendReadMessage(int id)
{
    // Set at sending, so getCurrentMsgPosition already finds the message while its text is on the
    // way. Until the reply comes, m_body still holds the previous text.
    m_currentId = id;
    SendIdRequest(76, id);
}

void QMXPlayerMessage::SendOnlineMessage(const char* recipient, int type, const char* title, const char* body,
                                         int bodyLength)
{
    // bodyLength serves just as a test for an empty body; the text itself is written up to its
    // terminating zero.
    if (!recipient || !title || !body || bodyLength == 0 || type == 1)
        return ReportRefused(77);
    std::string text = RequestHead(77);
    AppendFormat(text, "|t|%d|l|%s|o|%s|n|%s|", type, title, body, recipient);
    SendText(text);
}

// The local list is not touched, here or on the reply, so the entry stays visible until a header
// list is fetched again.
void QMXPlayerMessage::SendDeleteMessage(int id)
{
    SendIdRequest(78, id);
}

// Takes no r field and leaves bit 32 out of the list.
void QMXPlayerMessage::SendGetMySentMessageHeader(int types, int a, int c)
{
    std::string text = RequestHead(92) + "|";
    if (types != -1)
        AppendFormat(text, "t|%s|", TypeList(types, false).c_str());
    AppendFormat(text, "a|%d|c|%d|", a, c);
    SendText(text);
}

void QMXPlayerMessage::SendReadMySentMessage(int id)
{
    m_currentId = id;
    SendIdRequest(93, id);
}

void QMXPlayerMessage::SendDeleteMySentMessage(int id)
{
    SendIdRequest(94, id);
}

void QMXPlayerMessage::ParseList(const char* payload, bool sent)
{
    // Field 1 announces the count and the entries start at field 3. "x|2|y|A|B" has five fields,
    // so two entries are read, from fields 3 and 4. The bound keeps a wrong count from sizing the
    // list beyond the fields received; entries past the end of the text read as empty.
    const int count = BoundedCount(PayloadInt(payload, 1, '|'), PayloadFieldCount(payload, '|'));
    std::vector<SMessage> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const std::string entry = PayloadField(payload, i + 3, '|', 4096);
        const char* e = entry.c_str();
        SMessage& m = list[static_cast<size_t>(i)];
        m.id = PayloadInt(e, 0, '^');
        // The two layouts differ, so f counts the positions. A received entry is
        // id^type^title^sender^extra^created^read; a sent one has no type and puts extra before
        // sender. The type of a sent entry therefore stays 0.
        int f = 1;
        if (!sent)
            m.type = PayloadInt(e, f++, '^');
        m.title = PayloadField(e, f++, '^', sent ? 127 : 255);
        if (sent)
        {
            m.extra = PayloadField(e, f++, '^', 127);
            m.sender = PayloadField(e, f++, '^', 127);
        }
        else
        {
            m.sender = PayloadField(e, f++, '^', 127);
            m.extra = PayloadField(e, f++, '^', 127);
        }
        m.created = PayloadField(e, f++, '^', 127);
        m.read = PayloadInt(e, f, '^') != 0 ? 1 : 0;
    }
    // Received and sent lists share m_list, so the latest reply of either kind replaces the other.
    // Indexes and text pointers obtained earlier no longer hold.
    m_list.swap(list);
}

void QMXPlayerMessage::OnUpdateSuccess(int functionId)
{
    const char* payload = GetResponseCursor();
    switch (functionId)
    {
    case 74:
        // Six fields come in the order of kTypes, with the counts at positions 1 to 3 inside each.
        // A first field "1^5^2^7" fills row 0 with 5, 2 and 7; its position 0 is not read.
        for (int t = 0; t < 6; ++t)
        {
            const std::string field = PayloadField(payload, t, '|', 255);
            for (int k = 0; k < 3; ++k)
                m_counts[t][k] = PayloadInt(field.c_str(), k + 1, '^');
        }
        break;
    case 75:
        ParseList(payload, false);
        break;
    case 92:
        ParseList(payload, true);
        break;
    case 76:
    case 93:
        // Both kinds of opened message share this one body, copied from the rest of the reply.
        m_body = payload;
        break;
    default:
        break;
    }
    // The lists, counts and body are stored before the base class handles the success.
    QMXPlayerWebComponent::OnUpdateSuccess(functionId);
}

// The common range check of the getters: they turn its null into -1 for numbers and into a null
// pointer for texts, so callers must test texts before use.
const QMXPlayerMessage::SMessage* QMXPlayerMessage::at(int i) const
{
    return i >= 0 && i < getMsgListCount() ? &m_list[static_cast<size_t>(i)] : nullptr;
}

int QMXPlayerMessage::getMsgID(int i) const
{
    const SMessage* m = at(i);
    return m ? m->id : -1;
}

int QMXPlayerMessage::getMsgType(int i) const
{
    const SMessage* m = at(i);
    return m ? m->type : -1;
}

const char* QMXPlayerMessage::getMsgTitle(int i) const
{
    const SMessage* m = at(i);
    // Points into the list entry, so it is valid until the list is replaced or this title is set.
    return m ? m->title.c_str() : nullptr;
}

void QMXPlayerMessage::setMsgTitle(int i, const std::string& title)
{
    if (i >= 0 && i < getMsgListCount())
        m_list[static_cast<size_t>(i)].title = title;
}

const char* QMXPlayerMessage::getMsgSender(int i) const
{
    const SMessage* m = at(i);
    return m ? m->sender.c_str() : nullptr;
}

int QMXPlayerMessage::getMsgReadState(int i) const
{
    const SMessage* m = at(i);
    return m ? m->read : -1;
}

const char* QMXPlayerMessage::getMsgCreatedTime(int i) const
{
    const SMessage* m = at(i);
    return m ? convertTime(m->created.c_str()) : nullptr;
}

int QMXPlayerMessage::getMsgCount(int type, int k) const
{
    if (k < 0 || k > 2)
        return -1;
    // The row is found by the type's position: type 8 is the fourth entry and reads row 3. A
    // combination such as 3 matches none.
    for (int t = 0; t < 6; ++t)
        if (kTypes[t] == type)
            return m_counts[t][k];
    return -1;
}

// Gives -1 when the current message is not in the loaded list, for example after the other mailbox
// was fetched.
int QMXPlayerMessage::getCurrentMsgPosition() const
{
    for (int i = 0; i < getMsgListCount(); ++i)
        if (m_list[static_cast<size_t>(i)].id == m_currentId)
            return i;
    return -1;
}

} // namespace qmlive
