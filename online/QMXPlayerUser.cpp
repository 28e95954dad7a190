// The user component.
#include "online/QMXPlayerUser.h"

#include "online/QMXPlayerObserver.h"
#include "online/QMXPlayerPayload.h"
#include "online/XPAPI.h"

#include <algorithm>
#include <cstring>

namespace qmlive
{

// Builds the user requests as bar-separated label and value text, and turns successful replies
// into the members the getters read. A send method either starts from RequestHead, which names the
// current user, or writes its own head when "u" must be something else. Several check their
// arguments first and end in ReportRefused, which tells the observer at once and sends nothing.
// Replies come back through OnUpdateSuccess or OnUpdateFailure, where the function number selects
// the layout. Data is stored before the observer is called, so its callback can already use the
// getters.
std::string QMXPlayerUser::TextWithOptionalName(int functionId, const char* name)
{
    std::string text = RequestHead(functionId);
    // A null name leaves the pair out: function 67 gives "f|67|i|5|u|abc", and with the name "bob"
    // it gives "f|67|i|5|u|abc|n|bob|".
    if (name)
        AppendFormat(text, "|n|%s|", name);
    return text;
}

void QMXPlayerUser::sendRegister(const char* user, const char* password, const char* email, const char* country,
                                 int emailFlag, const char* d, const char* l, const char* udid)
{
    if (!user || !password || !email || !country)
        return ReportRefused(11);
    // The head is written out because "u" is the name being registered, not the uid RequestHead
    // would insert. The text ends in a bar after l, so the optional d and udid pairs follow
    // without a leading one. A null l still sends its label, with an empty value.
    std::string text;
    AppendFormat(text, "f|%d|i|%d|u|%s|p|%s|e|%s|c|%s|ef|%d|o|1|l|%s|", 11, m_gameId, user, password, email, country,
                 emailFlag ? 1 : 0, l ? l : "");
    if (d)
        AppendFormat(text, "d|%s|", d);
    if (udid)
        AppendFormat(text, "udid|%s|", udid);
    SendText(text);
}

void QMXPlayerUser::sendChangeUserName(const char* user, const char* password, const char* newName)
{
    if (!user || !password || !newName)
        return ReportRefused(14);
    std::string text;
    AppendFormat(text, "f|%d|i|%d|u|%s|p|%s|nu|%s|o|1", 14, m_gameId, user, password, newName);
    SendText(text);
}

void QMXPlayerUser::sendChangePassword(const char* user, const char* password, const char* newPassword,
                                       const char* verify)
{
    // Both copies must match before anything is sent. The null tests come first because strcmp
    // must not be given a null pointer.
    if (!user || !password || !newPassword || !verify || std::strcmp(newPassword, verify) != 0)
        return ReportRefused(50);
    std::string text;
    AppendFormat(text, "f|%d|i|%d|u|%s|p|%s|np|%s|vp|%s|", 50, m_gameId, user, password, newPassword, verify);
    SendText(text);
}

void QMXPlayerUser::sendRetrievalPassword(const char* user)
{
    if (!user)
        return ReportRefused(52);
    std::string text;
    AppendFormat(text, "f|%d|i|%d|u|%s|", 52, m_gameId, user);
    SendText(text);
}

void QMXPlayerUser::sendGetUserGameList(const char* name, int d, int l)
{
    if (d < 0 || l < 0)
        return ReportRefused(63);
    std::string text = RequestHead(63);
    // The pairs stay without a closing bar so that the name can follow with its own: d 0, l 20 and
    // "bob" give "|d|0|l|20|n|bob|" after the head.
    AppendFormat(text, "|d|%d|l|%d", d, l);
    if (name)
        AppendFormat(text, "|n|%s|", name);
    SendText(text);
}

void QMXPlayerUser::sendGetReputation(const char* name)
{
    SendText(TextWithOptionalName(67, name));
}

void QMXPlayerUser::sendPointUserReputation(const char* name, int r)
{
    // Only 1 and 5 are accepted as r; a 0 or a 3 is refused here without going out.
    if (!name || (r != 1 && r != 5))
        return ReportRefused(68);
    std::string text = RequestHead(68);
    AppendFormat(text, "|n|%s|r|%d|", name, r);
    SendText(text);
}

void QMXPlayerUser::sendGetUserPhoto(const char* name)
{
    SendText(TextWithOptionalName(70, name));
}

void QMXPlayerUser::sendUploadUserPhoto(const char* data)
{
    if (!data)
        return ReportRefused(71);
    // Data beginning with 's' is taken as an avatar id and goes through RequestAvatarId; other
    // data, the empty string included, is sent as given.
    const std::string sent = data[0] == 's' ? RequestAvatarId(data) : std::string(data);
    std::string text = RequestHead(71);
    AppendFormat(text, "|d|%s|", sent.c_str());
    // Unlike SendByGet, SendByPost adds no closing bar, so the text must already end in one.
    SendByPost(&text[0]);
}

void QMXPlayerUser::sendGetUserInfo(const char* name)
{
    SendText(TextWithOptionalName(81, name));
}

void QMXPlayerUser::sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstname,
                                       const char* lastname, int sex, const char* birthday)
{
    // Null and -1 mean "not given", and a call that gives nothing is refused. An empty string
    // counts as given and is sent.
    if (!email && emailFlag == -1 && !country && !firstname && !lastname && sex == -1 && !birthday)
        return ReportRefused(82);
    std::string text = RequestHead(82);
    // Each pair opens with its own bar, so any selection joins up: country "FR" and sex 1 give
    // "|country|FR|sex|1".
    if (email)
        AppendFormat(text, "|email|%s", email);
    if (emailFlag != -1)
        AppendFormat(text, "|email_flag|%d", emailFlag);
    if (country)
        AppendFormat(text, "|country|%s", country);
    if (firstname)
        AppendFormat(text, "|firstname|%s", firstname);
    if (lastname)
        AppendFormat(text, "|lastname|%s", lastname);
    if (sex != -1)
        AppendFormat(text, "|sex|%d", sex);
    if (birthday)
        AppendFormat(text, "|birthday|%s|", birthday);
    SendText(text);
}

void QMXPlayerUser::sendGetTrophyIcon(int t)
{
    std::string text = RequestHead(84);
    AppendFormat(text, "|t|%d|", t);
    SendText(text);
}

void QMXPlayerUser::sendAwardTrophy(const int* ids, int n)
{
    if (!ids || n < 1)
        return ReportRefused(85);
    // The list is built at its real length; a request too long for a GET is refused by the sender.
    std::string list;
    // Only the ids after the first bring a comma: 3, 7 and 9 become "3,7,9".
    for (int i = 0; i < n; ++i)
        AppendFormat(list, i ? ",%d" : "%d", ids[i]);
    std::string text = RequestHead(85);
    AppendFormat(text, "|t|%s|", list.c_str());
    SendText(text);
}

void QMXPlayerUser::sendGetGameTrophyList(int p)
{
    // The bar is added to the head here, so the optional pair needs none in front: p 4 ends the
    // text in "|p|4|", and p -1 leaves just the closing bar.
    std::string text = RequestHead(86) + "|";
    if (p != -1)
        AppendFormat(text, "p|%d|", p);
    SendText(text);
}

void QMXPlayerUser::sendGetUserGameTrophyList(int p, const char* name)
{
    std::string text = RequestHead(87);
    if (p != -1)
        AppendFormat(text, "|p|%d", p);
    if (name)
        AppendFormat(text, "|n|%s|", name);
    SendText(text);
}

void QMXPlayerUser::sendGetAdvRSS(int p)
{
    std::string text = RequestHead(88) + "|";
    if (p != -1)
        AppendFormat(text, "p|%d|", p);
    SendByPost(&text[0]);
}

void QMXPlayerUser::sendGetGameIcon(int p)
{
    std::string text = RequestHead(90) + "|";
    if (p != -1)
        AppendFormat(text, "p|%d|", p);
    SendText(text);
}

void QMXPlayerUser::sendGetGeneralCondition(const char* l)
{
    std::string text;
    // "u" carries a constant text instead of m_uid, so this request does not depend on which user
    // is set.
    AppendFormat(text, "f|%d|i|%d|u|%s|l|%s|", 98, m_gameId, "12345", l ? l : "");
    SendText(text);
}

void QMXPlayerUser::sendGetAttention()
{
    std::string text = RequestHead(99) + "|";
    SendText(text);
}

void QMXPlayerUser::sendDownloadAvatar(const char* avatarId)
{
    std::string text = RequestHead(101);
    AppendFormat(text, "|d|%s", RequestAvatarId(avatarId).c_str());
    SendText(text);
}

void QMXPlayerUser::sendDelCustomAvatar(const char* avatarId)
{
    std::string text = RequestHead(102);
    // The id goes out as given, while sendDownloadAvatar passes it through RequestAvatarId. Null
    // becomes an empty value.
    AppendFormat(text, "|d|%s", avatarId ? avatarId : "");
    SendText(text);
}

void QMXPlayerUser::sendGetAvatarList()
{
    std::string text = RequestHead(103);
    SendText(text);
}

// Callers add the result to their field numbers: in "n|bob|..." the data starts at field 2. The
// call also overwrites m_otherName, which keeps its earlier value when the reply has no such pair.
int QMXPlayerUser::NamedOffset(const char* payload)
{
    if (PayloadField(payload, 0, '|', 255) != "n")
        return 0;
    m_otherName = PayloadField(payload, 1, '|', 15);
    return 2;
}

void QMXPlayerUser::OnUpdateSuccess(int functionId)
{
    // The cursor stands just after the status token. The payload helpers get the pointer by value
    // and cannot move it, so the base class still passes the whole data to the observer.
    const char* p = GetResponseCursor();
    switch (functionId)
    {
    case 81:
    {
        // Labels and values alternate, so the email is field 5, or field 7 after an "n" pair. The
        // labels are not compared, which makes the position of each value part of the reply
        // format.
        const int a = NamedOffset(p);
        m_userNumber = PayloadField(p, a + 1, '|', 15);
        m_userName = PayloadField(p, a + 3, '|', 15);
        m_email = PayloadField(p, a + 5, '|', 127);
        m_emailFlag = PayloadInt(p, a + 7, '|') != 0 ? 1 : 0;
        m_country = PayloadField(p, a + 9, '|', 127);
        m_avatarStamp = PayloadField(p, a + 13, '|', 127);
        m_avatarId = ComposeAvatarId(PayloadField(p, a + 11, '|', 127), m_avatarStamp, 127);
        m_reputation = PayloadInt(p, a + 15, '|');
        m_extraText1 = PayloadField(p, a + 17, '|', 127);
        m_extraText2 = PayloadField(p, a + 19, '|', 127);
        m_extraFlag = PayloadInt(p, a + 21, '|');
        m_extraText3 = PayloadField(p, a + 23, '|', 127);
        m_extraNumber = PayloadInt(p, a + 25, '|');
        m_totalTrophy = PayloadInt(p, a + 27, '|');
        break;
    }
    case 67:
    {
        // The triple has no label before it, so it sits at the offset itself: "n|bob|4.5,2,9"
        // gives reputation 4.5, bad 2 and good 9.
        const std::string triple = PayloadField(p, NamedOffset(p), '|', 255);
        m_reputation = XP_API_ATOF(PayloadField(triple.c_str(), 0, ',', 63).c_str());
        m_bad = PayloadInt(triple.c_str(), 1, ',');
        m_good = PayloadInt(triple.c_str(), 2, ',');
        break;
    }
    case 70:
        // A named reply fills the other user's avatar, an unnamed one this user's own. The two
        // extra fields move the id from field 1 to 3 and the stamp from 3 to 5.
        if (NamedOffset(p) == 2)
        {
            m_otherAvatarStamp = PayloadField(p, 5, '|', 63);
            m_otherAvatarId = ComposeAvatarId(PayloadField(p, 3, '|', 63), m_otherAvatarStamp, 63);
        }
        else
        {
            m_avatarStamp = PayloadField(p, 3, '|', 63);
            m_avatarId = ComposeAvatarId(PayloadField(p, 1, '|', 63), m_avatarStamp, 63);
        }
        break;
    case 63:
    {
        // The games are the fields after the "n" pair (its two fields are none), and a lone empty field is none.
        const int a = NamedOffset(p);
        int count = PayloadFieldCount(p, '|') - a;
        if (count == 1 && PayloadField(p, a, '|', 1).empty())
            count = 0;
        // The test for a positive count matters: a negative int cast to size_t would ask for an
        // enormous vector.
        std::vector<SGame> games(static_cast<size_t>(count > 0 ? count : 0));
        for (size_t i = 0; i < games.size(); ++i)
        {
            const std::string entry = PayloadField(p, static_cast<int>(i) + a, '|', 1024);
            games[i].id = PayloadField(entry.c_str(), 0, '^', 127);
            games[i].name = PayloadField(entry.c_str(), 1, '^', 127);
            games[i].trophies = PayloadInt(entry.c_str(), 2, '^');
        }
        // The finished list replaces the old one in one step; text pointers the getters gave out
        // for old entries end with it.
        m_games.swap(games);
        break;
    }
    case 103:
    {
        // Entries start at field 0 because this reply has no "n" pair. Each is id^stamp^state, and
        // the stamp is read before the id because ComposeAvatarId needs both.
        std::vector<SAvatar> avatars(static_cast<size_t>(PayloadFieldCount(p, '|')));
        for (size_t i = 0; i < avatars.size(); ++i)
        {
            const std::string entry = PayloadField(p, static_cast<int>(i), '|', 1024);
            avatars[i].stamp = PayloadField(entry.c_str(), 1, '^', 127);
            avatars[i].id = ComposeAvatarId(PayloadField(entry.c_str(), 0, '^', 127), avatars[i].stamp, 127);
            avatars[i].state = PayloadInt(entry.c_str(), 2, '^');
        }
        m_avatars.swap(avatars);
        break;
    }
    case 90:
        m_iconData = PayloadField(p, 1, '|', 1024 * 1024);
        m_iconType = PayloadField(p, 3, '|', 7);
        m_iconNumber = PayloadInt(p, 5, '|');
        break;
    case 99:
        // The rest of the reply is kept unsplit, bars included.
        m_attention = p;
        break;
    default:
        break;
    }
    // Functions without a case above store nothing but still reach the observer through this call.
    QMXPlayerWebComponent::OnUpdateSuccess(functionId);
}

void QMXPlayerUser::OnUpdateFailure(int functionId)
{
    // The code token is consumed here, so the base version must not be called afterwards: it would
    // read the following token as the code.
    const int code = GetNextResponseIntToken();
    // The tests run left to right, so the "u" token is consumed only for function 11 with code 48.
    // From "48|u|bob7" the next token is then "bob7", of which at most 16 characters are kept.
    if (functionId == 11 && code == 48 && IsNextResponseStringToken("u"))
    {
        char name[kTokenSize];
        GetNextResponseToken(name);
        m_suggestedName.assign(name, std::min<size_t>(std::strlen(name), 16));
    }
    if (m_observer)
        m_observer->OnRequestFailure(functionId, code);
}

const char* QMXPlayerUser::getUserGamePID(int i) const
{
    // An index outside the list gives null. The returned text lasts until the next reply to
    // function 63 replaces the list.
    return i >= 0 && i < getNumberUserGameList() ? m_games[static_cast<size_t>(i)].id.c_str() : nullptr;
}

const char* QMXPlayerUser::getUserGameName(int i) const
{
    return i >= 0 && i < getNumberUserGameList() ? m_games[static_cast<size_t>(i)].name.c_str() : nullptr;
}

int QMXPlayerUser::getUserGameTrophy(int i) const
{
    // The -1 tells a bad index apart from a game with 0 trophies.
    return i >= 0 && i < getNumberUserGameList() ? m_games[static_cast<size_t>(i)].trophies : -1;
}

const char* QMXPlayerUser::getUserAvatarId(int i) const
{
    return i >= 0 && i < getNumberAvatarList() ? m_avatars[static_cast<size_t>(i)].id.c_str() : nullptr;
}

int QMXPlayerUser::getUserAvatarState(int i) const
{
    return i >= 0 && i < getNumberAvatarList() ? m_avatars[static_cast<size_t>(i)].state : -1;
}

int QMXPlayerUser::getUserNumber() const
{
    return XP_API_ATOI(m_userNumber.c_str());
}

void QMXPlayerUser::setUserNumber(const char* number)
{
    // Null clears the number; a longer text is cut to its first 15 characters.
    m_userNumber = number ? std::string(number).substr(0, 15) : std::string();
}

} // namespace qmlive
