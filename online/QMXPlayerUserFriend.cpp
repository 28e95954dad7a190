// The friends component.
#include "online/QMXPlayerUserFriend.h"

#include "online/QMXPlayerPayload.h"
#include "online/XPAPI.h"

namespace qmlive
{

// Sends the friend requests and keeps the list that the replies bring. Function 61 delivers full
// entries and function 73 only a number, yet both replace the same vector, so the later of the two
// decides what the getters show. Other replies change nothing here and go on to the base class,
// which tells the observer. The indexed getters go through at(), so a bad index gives null or -1
// instead of a read outside the list.
void QMXPlayerUserFriend::sendAddUserFriend(const char* name, const char* message)
{
    std::string text = RequestHead(59);
    AppendFormat(text, "|n|%s|", name ? name : "");
    // The name pair has already closed with a bar, so this one opens without: "|n|bob|m|hello|".
    if (message)
        AppendFormat(text, "m|%s|", message);
    SendText(text);
}

void QMXPlayerUserFriend::sendDelUserFriend(const char* name)
{
    std::string text = RequestHead(60);
    AppendFormat(text, "|n|%s|", name ? name : "");
    SendText(text);
}

void QMXPlayerUserFriend::sendGetUserFriends(int a, int c)
{
    std::string text = RequestHead(61);
    AppendFormat(text, "|a|%d|c|%d|", a, c);
    SendText(text);
}

void QMXPlayerUserFriend::sendConfirmUserFriend(const char* name, bool accept)
{
    std::string text = RequestHead(62);
    // Accepting and declining share one function; only c differs, 1 or 0.
    AppendFormat(text, "|n|%s|c|%d|", name ? name : "", accept ? 1 : 0);
    SendText(text);
}

void QMXPlayerUserFriend::sendGetUserFriendsCount()
{
    std::string text = RequestHead(73) + "|";
    SendText(text);
}

void QMXPlayerUserFriend::OnUpdateSuccess(int functionId)
{
    const char* payload = GetResponseCursor();
    if (functionId == 61)
    {
        // Field 1 is the announced count. It passes through BoundedCount with the reply's real
        // field count before it sizes the vector, so the announced number does not decide the
        // allocation alone.
        const int count = BoundedCount(PayloadInt(payload, 1, '|'), PayloadFieldCount(payload, '|'));
        std::vector<SFriend> friends(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            // The entries begin at field 3, so entry 0 is field 3 and entry 1 is field 4.
            const std::string entry = PayloadField(payload, i + 3, '|', 4096);
            const char* e = entry.c_str();
            SFriend& f = friends[static_cast<size_t>(i)];
            f.first = PayloadField(e, 0, '^', 127);
            f.name = PayloadField(e, 1, '^', 127);
            f.country = PayloadField(e, 2, '^', 127);
            // A third level of separators: "4.5,2,9" inside the entry gives reputation 4.5, bad 2
            // and good 9.
            const std::string triple = PayloadField(e, 3, '^', 127);
            f.reputation = XP_API_ATOF(PayloadField(triple.c_str(), 0, ',', 63).c_str());
            f.bad = PayloadInt(triple.c_str(), 1, ',');
            f.good = PayloadInt(triple.c_str(), 2, ',');
            f.totalTrophy = PayloadInt(e, 4, '^');
            f.state = PayloadInt(e, 5, '^');
            f.game = PayloadField(e, 6, '^', 127);
            f.number = PayloadInt(e, 7, '^');
            f.language = PayloadField(e, 8, '^', 9);
            f.avatarId = ComposeAvatarId(PayloadField(e, 9, '^', 63), PayloadField(e, 10, '^', 31), 63);
        }
        m_friends.swap(friends);
    }
    else if (functionId == 73)
    {
        // Only the count is known; the entries stay empty until the list itself arrives.
        const int announced = PayloadInt(payload, 0, '|');
        // An announced 3 gives three blank entries, so GetName(0) is then an empty string and not
        // null. A negative number or one above 10000 gives an empty list.
        m_friends.assign(static_cast<size_t>(announced > 0 && announced <= 10000 ? announced : 0), SFriend());
    }
    QMXPlayerWebComponent::OnUpdateSuccess(functionId);
}

const QMXPlayerUserFriend::SFriend* QMXPlayerUserFriend::at(int i) const
{
    // The pointer refers into m_friends and ends when the next reply 61 or 73 replaces the list.
    return i >= 0 && i < GetFriendsCount() ? &m_friends[static_cast<size_t>(i)] : nullptr;
}

const char* QMXPlayerUserFriend::GetName(int i) const
{
    const SFriend* f = at(i);
    return f ? f->name.c_str() : nullptr;
}

const char* QMXPlayerUserFriend::GetCountry(int i) const
{
    const SFriend* f = at(i);
    return f ? f->country.c_str() : nullptr;
}

double QMXPlayerUserFriend::GetReputation(int i) const
{
    const SFriend* f = at(i);
    return f ? f->reputation : -1.0;
}

int QMXPlayerUserFriend::GetState(int i) const
{
    const SFriend* f = at(i);
    return f ? f->state : -1;
}

const char* QMXPlayerUserFriend::GetCurrentGame(int i) const
{
    const SFriend* f = at(i);
    return f ? f->game.c_str() : nullptr;
}

const char* QMXPlayerUserFriend::GetCurrentLanguage(int i) const
{
    const SFriend* f = at(i);
    return f ? f->language.c_str() : nullptr;
}

const char* QMXPlayerUserFriend::GetAvatarId(int i) const
{
    const SFriend* f = at(i);
    return f ? f->avatarId.c_str() : nullptr;
}

int QMXPlayerUserFriend::GetTotalTrophyScore(int i) const
{
    const SFriend* f = at(i);
    return f ? f->totalTrophy : -1;
}

} // namespace qmlive
