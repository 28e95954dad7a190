// The chat room screen.
#include "online/QMLiveStateChat.h"

#include "engine/os/Printer.h"
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateEdit.h"
#include "online/QMLiveStateFriends.h"
#include "online/QMLiveStateHandler.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerChatRoomList.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// Runs the chat rooms: m_pRoomList holds the room objects, m_rooms keeps each room's messages and
// flags under its address, and m_pCurRoom with m_pCurInfo point at the room on show. m_subState
// steers input and painting: 1 chat, 2 waiting for a reply, 3 colour picking, 4 to 6 questions
// answered through the confirm menu, 7 a notice that a touch release closes. Chat callbacks append
// records to a room and then refresh the scroll range. Web replies bring the friend list and the
// partner's picture, which finds its room through m_pAvatarInfo. UpdateAnimation sends those
// requests and ends joins that take too long.
const unsigned g_chatColor[8] = {0xff692500, 0xff00167e, 0xff005483, 0xff006a0e,
                                 0xff928000, 0xff810259, 0xff000000, 0xffa30001};

namespace
{
// Talker of the notices the screen adds itself. PaintChat draws such records without bubble or
// name, and CheckShowAvatar leaves them out when it looks for a third talker.
const char* const kSystemTalker = "Quillmar";

// Places are in 480 x 320 layout units, pictures are frame numbers. The ids are those
// OnMenuItemClicked switches on: 3074 opens the colour picker, and 3078, the wide box, opens the
// text editor.
const struct
{
    int id;
    int x, y, w, h;
    int pic, selPic;
} kControls[] = {{3075, 12, 88, 42, 44, 172, 173},  {3077, 12, 135, 42, 44, 174, 175},
                 {3076, 12, 182, 42, 44, 176, 177}, {3073, 12, 228, 42, 44, 178, 179},
                 {3074, 9, 275, 46, 34, 169, 170},  {3078, 64, 277, 336, 30, 181, -1}};

//! A touch in layout units.
void ToLayout(const qmlive::_event& event, int& x, int& y)
{
    // Without the instance a 1024 x 768 screen is assumed, the same pixel size PaintChat uses for
    // its clip and avatar.
    const int width = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenWidth() : 1024;
    const int height = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenHeight() : 768;
    // Multiplies before dividing to keep integer precision: 512 on a 1024 wide screen gives 240.
    x = event.x * 480 / width;
    y = event.y * 320 / height;
}

// Signed, because joinTime uses -1 for "not joining"; UpdateAnimation casts back to unsigned
// before measuring.
int now()
{
    return static_cast<int>(qmlive::XP_API_GET_TIME());
}

// Ignores case; a null name matches nothing.
bool sameName(const std::string& a, const char* b)
{
    return b && strcasecmp(a.c_str(), b) == 0;
}

// The part before '@', so "1-ann@host" gives "1-ann". Without an '@' the whole address is
// returned.
std::string roomName(const std::string& address)
{
    return address.substr(0, address.find('@'));
}
} // namespace

// The record owns its picture, so erasing a room frees it. Pointers to the record, such as
// m_pAvatarInfo, have to be dropped before that.
QMLiveStateChat::ChatRoomInfo::~ChatRoomInfo()
{
    delete pAvatar;
}

// A null room leaves the room list empty, and UpdateAnimation then closes the screen.
QMLiveStateChat::QMLiveStateChat(QMLiveStateHandler* handler, qmlive::QMXPlayerChatRoom* room)
    : QMLiveState(handler, true)
{
    m_pRoomMenu = new QMLiveMenu(0, 0);
    for (const auto& control : kControls)
        m_pRoomMenu->AddPictureItem(this, control.id, control.x, control.y, control.w, control.h, control.pic,
                                    control.selPic);
    m_pRoomList = new qmlive::QMXPlayerChatRoomList();
    m_pMsgBox = new CQMLiveMessageBox(nullptr, nullptr);
    m_pConfirmMenu = CQMLiveMessageBox::GenerateConfirmMenu(this);
    // Comes last because AddChatRoom needs m_pRoomList.
    if (room)
        AddChatRoom(room);
}

QMLiveStateChat::~QMLiveStateChat()
{
    delete m_pRoomMenu;
    delete m_pConfirmMenu;
    delete m_pMsgBox;
    delete[] m_pPickedFriend;
    // The rooms are left while the list still holds them; after the delete there is nothing to
    // call Leave on.
    for (int i = 0; i < m_pRoomList->Count(); ++i)
        m_pRoomList->Get(i)->Leave();
    delete m_pRoomList;
    m_pAvatarInfo = nullptr;
    m_rooms.clear();
}

// Splits a leading colour off a message: "\3\hi" gives 3 with shown at "hi". Anything malformed or
// above 7, such as "\9\hi", gives colour 0 and the whole text. shown points into text, so it lives
// no longer than text does.
int QMLiveStateChat::ParseColor(const char* text, const char*& shown)
{
    shown = text ? text : "";
    if (*shown != '\\')
        return 0;
    const char* close = std::strchr(shown + 1, '\\');
    const size_t digits = close ? static_cast<size_t>(close - shown - 1) : 0;
    // Seven digits at most keep the sum below ten million, well inside an int, however long the
    // number sent is.
    if (!close || digits == 0 || digits > 7)
        return 0;
    int color = 0;
    for (const char* p = shown + 1; p < close; ++p)
    {
        if (*p < '0' || *p > '9')
            return 0;
        color = color * 10 + (*p - '0');
    }
    if (color > 7)
        return 0;
    shown = close + 1;
    return color;
}

// Puts value in place of the first "%s" or "%d", whichever comes earlier. The text never goes
// through printf, so a '%' inside a name stays plain text. A format without either mark comes back
// unchanged, a null one as empty text.
std::string QMLiveStateChat::FormatOne(const char* format, const std::string& value)
{
    std::string text = format ? format : "";
    size_t at = text.find("%s");
    const size_t number = text.find("%d");
    if (at == std::string::npos || (number != std::string::npos && number < at))
        at = number;
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// Creates the record when the room has none; use GetInfo or find where that is unwanted.
// m_pCurInfo and m_pAvatarInfo keep addresses of records, so the container must not move its
// entries as it grows.
QMLiveStateChat::ChatRoomInfo& QMLiveStateChat::Info(const char* room)
{
    return m_rooms[room ? room : ""];
}

// Looks up without creating: null for an unknown room.
const QMLiveStateChat::ChatRoomInfo* QMLiveStateChat::GetInfo(const char* room) const
{
    const auto found = m_rooms.find(room ? room : "");
    return found == m_rooms.end() ? nullptr : &found->second;
}

int QMLiveStateChat::GetRoomCount() const
{
    return m_pRoomList->Count();
}

// Appends only; the scroll range is worked out separately by UpdateMobileHeight.
void QMLiveStateChat::AddSystemMessage(ChatRoomInfo& info, const std::string& text)
{
    MsgRecord record;
    record.talker = kSystemTalker;
    record.text = text;
    info.messages.push_back(record);
}

// Makes the room the current one and starts its join: sub-state 2 blocks input until EndJoin or
// the time limit in UpdateAnimation. A null room is ignored, so the result of CreateChatRoom can
// be passed straight in.
void QMLiveStateChat::AddChatRoom(qmlive::QMXPlayerChatRoom* room)
{
    if (!room)
        return;
    const std::string address = room->GetAddress();
    m_pRoomList->Add(address.c_str(), room);
    // Entering an address again starts with an empty history instead of the messages and flags of
    // the earlier stay.
    m_rooms.erase(address);
    ChatRoomInfo& info = Info(address.c_str());
    m_pCurRoom = room;
    m_pCurInfo = &info;
    info.state = 2;
    info.joinTime = now();
    m_subState = 2;
    UpdateMobileHeight();
    m_scroll = 0;
    AddSystemMessage(info, qmlive::GetString(206, -1));
}

bool QMLiveStateChat::IsInRoom(const char* roomAddress)
{
    return m_pRoomList->Find(roomAddress) != nullptr;
}

// Tells whether a room of this name is already recorded, whatever the host part and case. The '@'
// must follow the name directly, so "1-ann" does not match "1-anna@host".
bool QMLiveStateChat::IsExist(const char* name)
{
    const size_t length = name ? std::strlen(name) : 0;
    for (const auto& entry : m_rooms)
        if (entry.first.size() > length && strncasecmp(entry.first.c_str(), name, length) == 0 &&
            entry.first[length] == '@')
            return true;
    return false;
}

bool QMLiveStateChat::IsMe(const std::string& name) const
{
    return m_gl_user && sameName(name, m_gl_user->getUserName());
}

// Searches the list the friends component holds at this moment, so the answer means little before
// the list has arrived; OnChatRoomMessage checks m_bFriendsLoaded first for that reason.
bool QMLiveStateChat::IsFriend(const std::string& name) const
{
    for (int i = 0; m_gl_userFriend && i < m_gl_userFriend->GetFriendsCount(); ++i)
        if (sameName(name, m_gl_userFriend->GetName(i)))
            return true;
    return false;
}

// Null unless the room has exactly two participants. The name returned is the participant's own,
// so it should be used before the participants change.
const char* QMLiveStateChat::OtherParticipant(qmlive::QMXPlayerChatRoom* room) const
{
    if (!room || room->GetParticipantCount() != 2)
        return nullptr;
    const char* first = room->GetParticipant(0)->name;
    return IsMe(first) ? room->GetParticipant(1)->name : first;
}

// Height of one message wrapped at 283 units: lines times line height plus 10, so three lines of
// 14 take 52. PaintChat steps by the same amount, as 5 in the bubble and 5 between bubbles; change
// both together or the scroll range no longer fits what is drawn.
int QMLiveStateChat::MessageHeight(const MsgRecord& message) const
{
    CQMLiveFont* font = m_pHandler->GetFont(9);
    if (!font)
        return 10;
    font->InitPage(message.text.c_str(), 283);
    return font->GetLineCount() * font->GetLineHeight() + 10;
}

// The range is what exceeds 155 units: messages 400 high can scroll by 245, while 120 gives 0 and
// no scroll bar. The position is pulled back when the range shrinks.
void QMLiveStateChat::UpdateMobileHeight()
{
    int total = 0;
    if (m_pCurInfo)
        for (const MsgRecord& message : m_pCurInfo->messages)
            total += MessageHeight(message);
    m_maxScroll = total - 155 > 0 ? total - 155 : 0;
    if (m_scroll > m_maxScroll)
        m_scroll = m_maxScroll;
}

// Shows a room from its newest message. The range has to be refreshed before m_scroll takes it, or
// the view would use the end of the previous room. A null room clears both pointers.
void QMLiveStateChat::SelectRoom(qmlive::QMXPlayerChatRoom* room)
{
    m_pCurRoom = room;
    m_pCurInfo = room ? &Info(room->GetAddress()) : nullptr;
    UpdateMobileHeight();
    m_scroll = m_maxScroll;
}

// Fills the box and enters the sub-state that shows it: 4 to 6 with button type 1 for a question,
// 7 with type 0 for a notice. title is a string id here, unlike in the base class method of the
// same name, which this one hides.
void QMLiveStateChat::ShowMessage(int subState, int title, const std::string& text, int buttonType)
{
    m_pMsgBox->SetTitle(qmlive::GetString(title, -1));
    m_pMsgBox->SetText(text.c_str());
    m_pMsgBox->SetButtonType(buttonType);
    m_subState = subState;
}

// Uses find instead of Info so that a late answer for a room already left does not create its
// record again.
void QMLiveStateChat::EndJoin(const char* room)
{
    const auto found = m_rooms.find(room ? room : "");
    if (found == m_rooms.end())
        return;
    found->second.state = 1;
    found->second.joinTime = -1;
    // A join that ends in a background room leaves the sub-state of the screen alone.
    if (&found->second == m_pCurInfo && m_subState == 2)
        m_subState = 1;
}

// Settles whether the room can show one large partner picture instead of a name at each message.
// It takes exactly two participants and a history in which nobody else has spoken: if a third
// person talked and left, their messages still need names, so the flag stays false. With fewer
// than two participants the flag is left as it was.
void QMLiveStateChat::CheckShowAvatar(const char* room)
{
    qmlive::QMXPlayerChatRoom* chatRoom = m_pRoomList->Find(room);
    if (!chatRoom)
        return;
    ChatRoomInfo& info = Info(room);
    const int count = chatRoom->GetParticipantCount();
    if (count > 2)
        info.oneToOne = false;
    if (count != 2)
        return;
    const char* a = chatRoom->GetParticipant(0)->name;
    const char* b = chatRoom->GetParticipant(1)->name;
    info.oneToOne = true;
    for (const MsgRecord& message : info.messages)
        if (message.talker != kSystemTalker && !sameName(message.talker, a) && !sameName(message.talker, b))
            info.oneToOne = false;
}

void QMLiveStateChat::OnChatRoomMessage(const char* room, const char* talker, const char* text)
{
    qmlive::XP_DEBUG_OUT("[QMLiveStateChat] Receive Message!\n");
    const char* shown = nullptr;
    const int color = ParseColor(text, shown);
    // The server's own notices come without a talker.
    if (talker && *talker)
    {
        ChatRoomInfo& info = Info(room);
        qmlive::QMXPlayerChatRoom* chatRoom = m_pRoomList->Find(room);
        // A talker who is not among the participants would be unnamed in the one-to-one view, so
        // names at each message come back.
        if (info.oneToOne && !(chatRoom && chatRoom->FindParticipant(talker)))
            info.oneToOne = false;
        MsgRecord record;
        record.talker = talker;
        record.text = shown;
        record.color = color;
        // Own messages, and those that arrive before the friend list, count as from a friend, so
        // no "not a friend" mark is drawn too early. ApplyFriendList sets the real value once the
        // list is there.
        record.talkerIsFriend = m_bFriendsLoaded && !IsMe(talker) ? IsFriend(talker) : true;
        info.messages.push_back(record);
    }
    UpdateMobileHeight();
    m_scroll = m_maxScroll;
}

// Presence 1 is handled as an arrival and 5 as a departure; other values only reach the room
// object. The room is updated first because CheckShowAvatar and the friend test below read its
// participants.
void QMLiveStateChat::OnChatRoomPresence(const char* room, const char* participant, int presence)
{
    qmlive::QMXPlayerChatRoom* chatRoom = m_pRoomList->Find(room);
    if (chatRoom)
        chatRoom->OnParticipantPresence(participant, presence);
    const std::string name = participant ? participant : "";
    if (presence == 1)
    {
        ChatRoomInfo& info = Info(room);
        AddSystemMessage(info, FormatOne(qmlive::GetString(174, -1), name));
        UpdateMobileHeight();
        m_scroll = m_maxScroll;
        CheckShowAvatar(room);
        // The first arrival reported, whoever it is, ends the wait for joining.
        EndJoin(room);
        if (m_bFriendsLoaded && chatRoom && chatRoom->GetParticipantCount() <= 2 && !IsMe(name))
            info.otherIsFriend = IsFriend(name);
    }
    else if (presence == 5)
    {
        ChatRoomInfo& info = Info(room);
        AddSystemMessage(info, FormatOne(qmlive::GetString(162, -1), name));
        UpdateMobileHeight();
        m_scroll = m_maxScroll;
        // The picture goes with the partner who left. A null pAvatar is also what makes
        // UpdateAnimationChat ask again when the room next becomes one-to-one.
        info.oneToOne = false;
        delete info.pAvatar;
        info.pAvatar = nullptr;
    }
}

void QMLiveStateChat::OnChatRoomInvitationDecline(const char* /*room*/, const char* /*invitee*/, const char* /*reason*/)
{
    qmlive::XP_DEBUG_OUT("[QMLiveStateChat] OnChatRoomInvitationDecline!");
}

// A configured room counts as joined even when no presence has come yet; a refusal is passed to
// the base class as a timeout of request 0.
void QMLiveStateChat::OnChatRoomConfigResult(const char* room, bool ok)
{
    if (ok)
        EndJoin(room);
    else
        QMLiveState::OnRequestTimeout(0);
}

void QMLiveStateChat::OnChatDisconnect(int code)
{
    // Each room gets the notice with the error code before the base class handles the disconnect.
    for (auto& entry : m_rooms)
        AddSystemMessage(entry.second, FormatOne(qmlive::GetString(164, -1), std::to_string(code)));
    UpdateMobileHeight();
    m_scroll = m_maxScroll;
    QMLiveState::OnChatDisconnect(code);
}

// Does nothing for empty input, and keeps the typed text when there is no room to send it to.
// ParseColor undoes the prefix on the receiving side.
void QMLiveStateChat::SendInput()
{
    if (!m_input[0] || !m_pCurRoom)
        return;
    // Backslash, colour, backslash, text: within the 255 bytes a message holds.
    std::string text = "\\" + std::to_string(m_color) + "\\" + m_input;
    // The colour is one digit, so the prefix takes 3 bytes and leaves 252 for the text.
    qmlive::QMXPlayerChat::CutText(text, 255);
    m_pCurRoom->SendChatMessage(text.c_str());
    // Emptied so that the next SwitchState does not send the same text again.
    m_input[0] = 0;
}

void QMLiveStateChat::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case 3072:
        SendInput();
        break;
    case 3075:
        if (m_pCurRoom && m_pCurRoom->GetParticipantCount() >= kMaxParticipants)
        {
            ShowMessage(7, 22, qmlive::GetString(194, -1), 0);
            break;
        }
        // Inviting starts with a fresh friend list. Sub-state 2 holds back input until reply 61
        // arrives, and m_bInvitePending makes that reply open the friends screen.
        m_gl_userFriend->sendGetUserFriends(0, 0);
        m_subState = 2;
        m_bInvitePending = true;
        break;
    case 3077:
    {
        if (m_pRoomList->Count() >= kMaxRooms)
        {
            ShowMessage(7, 22, qmlive::GetString(208, -1), 0);
            break;
        }
        const char* user = m_gl_user->getUserName();
        char name[64];
        // Tries "1-user", "2-user" and so on until no recorded room has the name. The number
        // stands first, so it survives if a long user name is cut to the buffer.
        for (int n = 1;; ++n)
        {
            std::snprintf(name, sizeof name, "%d-%s", n, user);
            if (!IsExist(name))
                break;
        }
        AddChatRoom(m_gl_chat->CreateChatRoom(name, user));
        m_scroll = 0;
        break;
    }
    case 3076:
    case 3073:
        // 3076 asks about leaving the current room (sub-state 5), 3073 about leaving the whole
        // screen (sub-state 4). The sub-state is how the answer 1792 knows which question it
        // belongs to.
        ShowMessage(id == 3076 ? 5 : 4, 38, qmlive::GetString(id == 3076 ? 201 : 202, -1), 1);
        break;
    case 3074:
        m_subState = 3;
        // The picker works on a copy; m_color changes when HandleEventSetColor sees a cell
        // released.
        m_pickColor = m_color;
        m_bCellDown = false;
        m_bOutsideDown = false;
        break;
    case 3078:
        // The editor is given m_input itself, and SwitchState sends whatever the buffer holds when
        // this screen is entered again.
        m_pHandler->PushQMLiveState(new QMLiveStateEdit(m_pHandler, m_input, this));
        break;
    // The "yes" of the confirm menu, acted on according to the sub-state that asked.
    case 1792:
        if (m_subState == 4)
            m_pHandler->PopQMLiveState(true);
        else if (m_subState == 5 && m_pCurRoom)
        {
            // Copied, because the record and the list entry are still looked up by it after the
            // room has been left.
            const std::string address = m_pCurRoom->GetAddress();
            m_pCurRoom->Leave();
            const auto entry = m_rooms.find(address);
            if (entry != m_rooms.end())
            {
                // A photo reply for this room finds nothing waiting for it.
                if (m_pAvatarInfo == &entry->second)
                    m_pAvatarInfo = nullptr;
                m_rooms.erase(entry);
            }
            // It pointed at the record just erased.
            m_pCurInfo = nullptr;
            // Remove also returns the room to show next; null means none is left and the screen
            // closes.
            qmlive::QMXPlayerChatRoom* next = m_pRoomList->Remove(address.c_str());
            m_pCurRoom = nullptr;
            if (!next)
            {
                m_pHandler->PopQMLiveState(true);
                break;
            }
            CancelRequest();
            // Cancelled requests never answer.
            m_bAvatarBusy = false;
            m_pAvatarInfo = nullptr;
            // The cancelled friend list request has to be sent again, and UpdateAnimation does so
            // once this flag is down.
            if (!m_bFriendsLoaded)
                m_bFriendsAsked = false;
            SelectRoom(next);
            m_subState = 1;
        }
        else if (m_subState == 6)
        {
            if (m_addName[0])
            {
                // Input waits through two replies: 59 for the added friend, then 61 for the new
                // list. A failure of either ends the wait with a notice.
                m_subState = 2;
                m_gl_userFriend->sendAddUserFriend(m_addName, qmlive::GetString(153, -1));
                m_addName[0] = 0;
            }
            else
                m_subState = 1;
        }
        break;
    case 1793:
        m_subState = 1;
        break;
    default:
        QMLiveState::OnMenuItemClicked(id);
        break;
    }
}

// Corrects the flags set before the list was known. Own messages and notices get one too, which
// makes no difference, since PaintChat reads it for other people's messages.
void QMLiveStateChat::ApplyFriendList()
{
    for (auto& entry : m_rooms)
    {
        for (MsgRecord& message : entry.second.messages)
            message.talkerIsFriend = IsFriend(message.talker);
        if (entry.second.oneToOne)
            if (const char* other = OtherParticipant(m_pRoomList->Find(entry.first.c_str())))
                entry.second.otherIsFriend = IsFriend(other);
    }
}

// Takes ownership of image: it goes to the waiting room or is deleted when no room waits or the
// room has a picture. Each reply or failure has to end here, because this clears m_bAvatarBusy and
// lets the next room ask.
void QMLiveStateChat::StoreAvatar(qmlive::CGLImage* image)
{
    if (m_pAvatarInfo && !m_pAvatarInfo->pAvatar)
        m_pAvatarInfo->pAvatar = image;
    else
        delete image;
    m_bAvatarBusy = false;
    m_pAvatarInfo = nullptr;
}

void QMLiveStateChat::OnRequestSuccess(int request, char* data, int length)
{
    switch (request)
    {
    case 61:
        qmlive::XP_DEBUG_OUT("[QMLiveStateChat]  Get friends list OK!\n");
        // Flags are recomputed on the first list and after a friend was added; a list fetched just
        // for an invitation skips this.
        if (!m_bFriendsLoaded)
        {
            ApplyFriendList();
            m_bFriendsLoaded = true;
            m_bFriendsAsked = false;
            if (m_bBackToChat)
            {
                m_bBackToChat = false;
                m_subState = 1;
            }
        }
        if (m_bInvitePending)
        {
            m_bInvitePending = false;
            delete[] m_pPickedFriend;
            // Sixteen zeroed bytes for the friends screen to fill. SwitchState reads at most 15 of
            // them, and an untouched buffer means nobody was picked.
            m_pPickedFriend = new char[16]();
            // Set before the push, so the chat takes input again on return.
            m_subState = 1;
            m_pHandler->PushQMLiveState(new QMLiveStateFriends(m_pHandler, m_pPickedFriend));
        }
        return;
    case 59:
        m_gl_userFriend->sendGetUserFriends(0, 0);
        // Marks the list as stale so that the next reply 61 recomputes the flags; m_bFriendsAsked
        // keeps UpdateAnimation from sending a second request meanwhile.
        m_bFriendsLoaded = false;
        m_bFriendsAsked = true;
        m_bBackToChat = true;
        return;
    case 70:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChat] Get friend avatar id OK!\n");
        m_avatarId = m_gl_user->getOtherUserAvatar();
        char* cached = nullptr;
        int cachedLength = 0;
        // An empty picture still counts as an answer: pAvatar is no longer null, so the photo is
        // not requested again on every step, and PaintChat skips it because its width is 0.
        if (!m_pAvatarInfo || m_avatarId.empty())
            StoreAvatar(new qmlive::CGLImage());
        else if (LoadFileFromLocal((m_avatarId + ".png").c_str(), cached, cachedLength))
        {
            StoreAvatar(new qmlive::CGLImage(cached, cachedLength));
            delete[] cached;
        }
        else
            m_gl_user->sendDownloadAvatar(m_avatarId.c_str());
        return;
    }
    case 101:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChat] Get friend avatar OK!\n");
        // The first character is not part of the Base64 text, so a reply of one character holds no
        // picture.
        if (!data || length <= 1)
        {
            StoreAvatar(new qmlive::CGLImage());
            return;
        }
        char* bytes = nullptr;
        int size = 0;
        qmlive::base64_decode(data + 1, length - 1, bytes, size);
        if (!bytes || size <= 0)
            StoreAvatar(new qmlive::CGLImage());
        else
        {
            // Cached under the id from reply 70, and only while a room still waits for the
            // picture.
            if (m_pAvatarInfo)
                SavePicToLocal(m_avatarId.c_str(), bytes, size);
            StoreAvatar(new qmlive::CGLImage(bytes, size));
        }
        delete[] bytes;
        return;
    }
    // The outcome of request 77 is ignored here and in OnRequestFailure, without reaching the base
    // class.
    case 77:
        return;
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
    }
}

void QMLiveStateChat::OnRequestFailure(int request, int error)
{
    switch (request)
    {
    case 59:
    case 61:
    case 0:
        qmlive::XP_DEBUG_OUT("[QMLiveStateChat]  Get friends list failed!\n");
        // Sub-state 7 also takes the screen out of waiting, since closing the notice leads back to
        // the chat.
        ShowMessage(7, 22, GetErrorString(error), 0);
        // Otherwise a later friend list reply would still open the friends screen.
        m_bInvitePending = false;
        return;
    case 70:
    case 101:
        qmlive::XP_DEBUG_OUT("[QMLiveStateChat] Get friend avatar failed!\n");
        StoreAvatar(new qmlive::CGLImage());
        return;
    case 77:
        return;
    default:
        QMLiveState::OnRequestFailure(request, error);
    }
}

// Finishes what the screen above was opened for: sends text left in m_input, or invites the friend
// picked into m_pPickedFriend.
void QMLiveStateChat::SwitchState()
{
    // A photo request dropped while another screen was on top gets no answer, and the flag would
    // then block all further pictures.
    m_bAvatarBusy = false;
    if (m_input[0])
        OnMenuItemClicked(3072);
    if (!m_pPickedFriend)
        return;
    // Copied with a bound of 15 before the buffer is freed, so it need not be terminated.
    const std::string picked(m_pPickedFriend, strnlen(m_pPickedFriend, 15));
    delete[] m_pPickedFriend;
    m_pPickedFriend = nullptr;
    if (picked.empty() || !m_pCurRoom)
        return;
    for (int i = 0; i < m_pCurRoom->GetParticipantCount(); ++i)
    {
        if (sameName(picked, m_pCurRoom->GetParticipant(i)->name))
        {
            qmlive::XP_DEBUG_OUT("[QMLiveStateChat] %s has been in the room.\n", picked.c_str());
            return;
        }
    }
    for (int i = 0; i < m_gl_userFriend->GetFriendsCount(); ++i)
    {
        if (picked != m_gl_userFriend->GetName(i))
            continue;
        // The friend reads the invitation, so its texts use the friend's language, not the
        // client's.
        const int language = qmlive::getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(i));
        const char* reason = qmlive::GetString(161, language);
        // State 2 gets a direct room invitation, under the lower-cased name; in other states the
        // friend is sent an online message with title and body in Base64.
        if (m_gl_userFriend->GetState(i) == 2)
        {
            std::string lower = picked;
            qmlive::QMXPlayerChat::ToLower(picked.c_str(), &lower[0]);
            m_pCurRoom->Invite(lower.c_str(), reason, m_gl_user->getUserName());
        }
        else
        {
            const char* subject = qmlive::GetString(168, language);
            const std::string title =
                qmlive::base64_encode(reinterpret_cast<const unsigned char*>(subject), std::strlen(subject));
            const std::string body =
                qmlive::base64_encode(reinterpret_cast<const unsigned char*>(reason), std::strlen(reason));
            m_gl_message->SendOnlineMessage(picked.c_str(), 2, title.c_str(), body.c_str(),
                                            static_cast<int>(body.size()));
        }
        return;
    }
}

void QMLiveStateChat::UpdateAnimationChat()
{
    if (m_bDragList)
    {
        // While the finger drags, the speed is the distance scrolled since the last step; it
        // becomes the glide after release.
        m_speed = m_scroll - m_prevScroll;
        m_prevScroll = m_scroll;
    }
    else
    {
        // The glide loses 5 units a step and stops within 5 of zero: from 18 it moves 13, 8 and 3,
        // then rests, 24 units in all. Reaching either end stops it at once.
        if (m_speed <= 5 && m_speed >= -5)
            m_speed = 0;
        else
            m_speed += m_speed > 0 ? -5 : 5;
        m_scroll += m_speed;
        if (m_scroll < 0 || m_scroll > m_maxScroll)
        {
            m_scroll = m_scroll < 0 ? 0 : m_maxScroll;
            m_speed = 0;
        }
    }
    m_pRoomMenu->Update();
    if (m_bAvatarBusy)
        return;
    for (auto& entry : m_rooms)
    {
        const char* other = nullptr;
        if (entry.second.oneToOne && !entry.second.pAvatar &&
            (other = OtherParticipant(m_pRoomList->Find(entry.first.c_str()))))
        {
            // One request per step. m_pAvatarInfo remembers the room, because the reply does not
            // name it.
            m_gl_user->sendGetUserPhoto(other);
            m_bAvatarBusy = true;
            m_pAvatarInfo = &entry.second;
            return;
        }
    }
}

void QMLiveStateChat::UpdateAnimation()
{
    if (m_pRoomList->Count() == 0)
    {
        // Opened for no room (the chat layer refused to make it): nothing to show.
        if (m_pHandler->GetCurState() == this)
            m_pHandler->PopQMLiveState(true);
        return;
    }
    if (m_subState == 1)
        UpdateAnimationChat();
    else if (m_subState >= 4 && m_subState <= 6)
        m_pConfirmMenu->Update();
    QMLiveState::UpdateAnimation();
    // Asks once; without m_bFriendsAsked a request would go out on every step until the reply
    // came.
    if (!m_bFriendsLoaded && !m_bFriendsAsked && m_gl_userFriend)
    {
        m_bFriendsAsked = true;
        m_gl_userFriend->sendGetUserFriends(0, 0);
    }
    const unsigned time = qmlive::XP_API_GET_TIME();
    for (auto& entry : m_rooms)
    {
        ChatRoomInfo& info = entry.second;
        // The clock wraps, so the time is measured modulo its period.
        if (info.joinTime == -1 || QMLElapsedMs(time, static_cast<unsigned>(info.joinTime)) <= kJoinLimitMs)
            continue;
        // The join is given up waiting for, not undone: the room stays in the list, opens for
        // input and gets notice 210.
        info.state = 1;
        info.joinTime = -1;
        AddSystemMessage(info, qmlive::GetString(210, -1));
        if (&info == m_pCurInfo)
        {
            if (m_subState == 2)
                m_subState = 1;
            UpdateMobileHeight();
            m_scroll = m_maxScroll;
        }
    }
}

// Takes every event, even in sub-state 2 where it does nothing with it, so touches made while
// waiting have no effect.
bool QMLiveStateChat::HandleEvent(qmlive::_event event)
{
    switch (m_subState)
    {
    case 1:
        HandleEventChat(event);
        break;
    case 3:
        HandleEventSetColor(event);
        break;
    case 4:
    case 5:
    case 6:
        m_pConfirmMenu->HandleEvent(event);
        break;
    case 7:
        if (event.type == 2)
            m_subState = 1;
        break;
    default:
        break;
    }
    return true;
}

void QMLiveStateChat::GetTab(int index, int& x, int& width) const
{
    const int count = m_pRoomList->Count();
    // The tabs share the 344 units from 136 to 480, and the current one is 1.75 times as wide.
    // With three rooms w is 91.7: a current first tab takes 136 to 296, the others about 91 each.
    // Positions add up as doubles so rounding does not build up.
    const double w = 344.0 / (count + 0.75);
    double left = 136;
    for (int i = 0; i < count; ++i)
    {
        const double tab = m_pRoomList->Get(i) == m_pCurRoom ? 1.75 * w : w;
        if (i == index)
        {
            x = static_cast<int>(left);
            width = static_cast<int>(tab);
            return;
        }
        left += tab;
    }
    // An index past the last room gives the end of the strip with width 0.
    x = static_cast<int>(left);
    width = 0;
}

const char* QMLiveStateChat::GetPosTalker(int y)
{
    if (!m_pCurInfo)
        return nullptr;
    // In the one-to-one view the partner's picture stands at a fixed place, so scrolling does not
    // matter here.
    if (m_pCurInfo->oneToOne)
        if (const char* other = OtherParticipant(m_pCurRoom))
            return y >= 64 && y <= 120 ? other : nullptr;
    const int at = y + m_scroll;
    // Where PaintChat puts the first name when nothing is scrolled: 77 less 7.
    int e = 70;
    bool first = true;
    for (const MsgRecord& message : m_pCurInfo->messages)
    {
        if (!first)
            e += MessageHeight(message);
        first = false;
        if (at <= e - 10)
            return nullptr;
        // Own messages and notices have no name beside them, so a touch there finds nobody.
        if (at <= e + 10)
            return message.talker == kSystemTalker || IsMe(message.talker) ? nullptr : message.talker.c_str();
    }
    return nullptr;
}

// The room menu gets the event first. After that a press (type 1) chooses one gesture, the scroll
// thumb, the tab strip, a talker or the list, which moves (3) continue and a release (2) ends.
void QMLiveStateChat::HandleEventChat(qmlive::_event event)
{
    if (m_pRoomMenu->HandleEvent(event))
        return;
    int x = 0;
    int y = 0;
    ToLayout(event, x, y);
    if (event.type == 1)
    {
        qmlive::_TouchRect thumb;
        thumb.x = 377;
        // The thumb travels 155 units: at 155 of a range of 310 its touch area starts at 141. The
        // test for a range above 0 prevents a division by zero.
        thumb.y = static_cast<int16_t>(m_maxScroll > 0 ? 64 + m_scroll * 155 / m_maxScroll : 0);
        thumb.w = 30;
        thumb.h = 30;
        if (m_maxScroll > 0 && QMLiveMenuItem::Contain(thumb, x, y))
            m_bDragThumb = true;
        else if (y >= 19 && y <= 51 && x >= 136)
            m_bTabDown = true;
        else if (x >= 396 && y >= 64 && y <= 241)
        {
            const char* talker = GetPosTalker(y);
            if (!talker)
                return;
            qmlive::XP_DEBUG_OUT("[QMLiveStateChat] Click user -- %s\n", talker);
            if (!IsFriend(talker))
            {
                if (std::strlen(talker) > 15)
                {
                    // Not a name the friend list can hold.
                    irr::os::Printer::log("[QMLiveStateChat] talker's name too long to add", talker, irr::ELL_WARNING);
                    return;
                }
                // The name waits in m_addName until the question is answered; 1792 sends it from
                // there.
                ShowMessage(6, 38, FormatOne(qmlive::GetString(204, -1), talker), 1);
                std::strncpy(m_addName, talker, sizeof m_addName - 1);
                m_addName[sizeof m_addName - 1] = 0;
            }
        }
        else if (m_maxScroll >= 1)
        {
            m_bDragList = true;
            m_lastY = y;
        }
    }
    else if (event.type == 3)
    {
        if (m_bDragThumb || m_bDragList)
        {
            if (m_bDragThumb)
                m_scroll = m_maxScroll * (y - 80) / 155;
            else
            {
                // Moving the finger up scrolls forward. m_prevScroll lets UpdateAnimationChat turn
                // this step into the glide speed.
                m_prevScroll = m_scroll;
                m_scroll += m_lastY - y;
                m_lastY = y;
            }
            if (m_scroll < 0 || m_scroll > m_maxScroll)
            {
                m_scroll = m_scroll < 0 ? 0 : m_maxScroll;
                m_speed = 0;
            }
        }
        else if (m_bTabDown && (y < 19 || y > 51 || x < 136))
            m_bTabDown = false;
    }
    else if (event.type == 2)
    {
        if (m_bDragThumb || m_bDragList)
        {
            m_bDragThumb = false;
            m_bDragList = false;
        }
        else if (m_bTabDown && y >= 19 && y <= 51 && x >= 136)
        {
            // Reached only when press and release both lie on the strip, as moving off it drops
            // m_bTabDown. On an edge shared by two tabs the left one wins.
            for (int i = 0; i < m_pRoomList->Count(); ++i)
            {
                int left = 0;
                int tab = 0;
                GetTab(i, left, tab);
                if (x >= left && x <= left + tab)
                {
                    SelectRoom(m_pRoomList->Get(i));
                    break;
                }
            }
        }
        m_bTabDown = false;
    }
}

void QMLiveStateChat::HandleEventSetColor(qmlive::_event event)
{
    int x = 0;
    int y = 0;
    ToLayout(event, x, y);
    const bool inPanel = x >= 100 && x < 100 + 283 && y >= 59 && y < 59 + 199;
    int cell = -1;
    if (inPanel)
    {
        // Eight cells in rows of four, 56 units apart from (135, 132), each answering over 35
        // units. x 200, y 140 gives column 1, row 0, cell 1; x 175 leaves a remainder of 40 and
        // falls in the gap.
        const int column = (x - 135) / 56;
        const int row = (y - 132) / 56;
        const int index = row * 4 + column;
        // Division rounds toward zero, so x 130 would give column 0 with a remainder of -5; the
        // tests against 135 and 132 exclude that. column < 4 keeps the right margin of the panel
        // from counting as the next row.
        if ((x - 135) % 56 <= 34 && (y - 132) % 56 <= 34 && x >= 135 && y >= 132 && index >= 0 && index < 8 &&
            column < 4)
            cell = index;
    }
    if (event.type == 1)
    {
        if (inPanel && cell >= 0)
        {
            m_pickColor = cell;
            m_bCellDown = true;
        }
        else if (!inPanel)
            m_bOutsideDown = true;
    }
    else if (event.type == 3)
    {
        // Sliding over the cells moves the choice. Leaving the panel cancels the press, so a
        // release outside then neither sets the colour nor closes the picker.
        if (m_bCellDown)
        {
            if (cell >= 0)
                m_pickColor = cell;
            if (!inPanel)
                m_bCellDown = false;
        }
        // Closing needs a press that stays outside the panel until its release.
        if (m_bOutsideDown && inPanel)
            m_bOutsideDown = false;
    }
    else if (event.type == 2)
    {
        if (m_bCellDown)
        {
            m_color = m_pickColor;
            m_subState = 1;
        }
        else if (m_bOutsideDown)
            m_subState = 1;
        m_bCellDown = false;
        m_bOutsideDown = false;
    }
}

// Builds a bubble of any height from a top, a tiled middle and a bottom frame; below 24 units the
// bottom frame alone is enough. mine selects the frames for own messages.
void QMLiveStateChat::PaintMessageRect(int y, int height, bool mine)
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!sprite)
        return;
    if (height < 24)
    {
        sprite->PaintFrame(graphics, mine ? 290 : 291, 0, y - 2, 0, 0, 0);
        return;
    }
    sprite->PaintFrame(graphics, mine ? 288 : 289, 0, y - 2, 0, 0, 0);
    const int middles = (height - 17) / 7;
    // The last tile is pulled up so it does not stick out under the bottom frame: height 40 gives
    // three tiles at 0, 7 and 12, with the bottom at 17.
    for (int k = 0; k < middles; ++k)
        sprite->PaintFrame(graphics, mine ? 292 : 293, 0, y - 2 + std::min(7 * k, height - 28), 0, 0, 0);
    sprite->PaintFrame(graphics, mine ? 290 : 291, 0, y - 2 + height - 23, 0, 0, 0);
}

void QMLiveStateChat::PaintChat()
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* nameFont = m_pHandler->GetFont(11);
    CQMLiveFont* textFont = m_pHandler->GetFont(9);
    if (!graphics)
        return;
    if (sprite)
        for (int frame : {0, 2, 184})
            sprite->PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    if (nameFont && m_gl_user)
        nameFont->DrawString(graphics, m_gl_user->getUserName(), 60, 36, 20, 80);
    m_pRoomMenu->Repaint(m_pHandler);

    const bool oneToOne = m_pCurInfo && m_pCurInfo->oneToOne;
    if (oneToOne)
    {
        if (const char* other = OtherParticipant(m_pCurRoom))
        {
            // DrawImage and SetClip take 1024 x 768 pixels while frames and text use layout units,
            // so 413, 70 becomes 881, 168.
            if (m_pCurInfo->pAvatar && m_pCurInfo->pAvatar->GetWidth() > 0)
                m_pHandler->DrawImage(m_pCurInfo->pAvatar, 413 * 1024 / 480, 70 * 768 / 320, 0);
            if (nameFont)
                nameFont->DrawString(graphics, other, 438, 127, 17, 70);
            if (!m_pCurInfo->otherIsFriend && sprite)
                sprite->PaintFrame(graphics, 244, 395, 68, 0, 0, 0);
        }
    }

    // Keeps partly scrolled messages out of the tabs above and the input box below. ResetClip has
    // to follow before the scroll bar and tabs are drawn.
    graphics->SetClip(0, 72 * 768 / 320, 1024, 170 * 768 / 320);
    int y = 77 - m_scroll;
    if (m_pCurInfo && textFont)
    {
        for (const MsgRecord& message : m_pCurInfo->messages)
        {
            // Messages run downward, so everything after this one is out of view too.
            if (y > 270)
                break;
            // The font is shared and keeps one layout, so each message is laid out again before
            // its lines are counted and drawn.
            textFont->InitPage(message.text.c_str(), 283);
            const int h = textFont->GetLineCount() * textFont->GetLineHeight() + 5;
            // Messages above the view are not drawn, but their height still moves y on.
            if (y + h >= 65)
            {
                if (message.talker != kSystemTalker)
                {
                    PaintMessageRect(y, h, IsMe(message.talker));
                    if (!IsMe(message.talker) && !oneToOne)
                    {
                        if (nameFont)
                            nameFont->DrawString(graphics, message.talker.c_str(), 411, y - 7, 20, 70);
                        if (!message.talkerIsFriend && sprite)
                            sprite->PaintFrame(graphics, 244, 395, y - 8, 0, 0, 0);
                    }
                }
                // The mask keeps the index inside the eight colours. White is restored afterwards
                // because the font is shared.
                textFont->SetFontColor(static_cast<int>(g_chatColor[message.color & 7]));
                textFont->DrawPage(graphics, message.text.c_str(), 85, y + h / 2, 6, textFont->GetLineCount());
                textFont->SetFontColor(static_cast<int>(0xffffffffu));
            }
            y += h + 5;
        }
    }
    graphics->ResetClip();

    if (m_maxScroll > 0 && sprite)
    {
        sprite->PaintFrame(graphics, 185, 388, 75, 0, 0, 0);
        // Same travel as the touch area in HandleEventChat; the two have to change together.
        sprite->PaintFrame(graphics, 99, 382, 70 + m_scroll * 155 / m_maxScroll, 0, 0, 0);
    }
    for (int i = 0; i < m_pRoomList->Count(); ++i)
    {
        qmlive::QMXPlayerChatRoom* room = m_pRoomList->Get(i);
        int x = 0;
        int width = 0;
        GetTab(i, x, width);
        if (CQMLiveFont* font = m_pHandler->GetFont(room == m_pCurRoom ? 1 : 10))
            font->DrawString(graphics, roomName(room->GetAddress()).c_str(), x + 16 + (width - 16) / 2, 35, 3,
                             width - 32);
        if (i > 0 && sprite)
            sprite->PaintFrame(graphics, 171, x, 0, 0, 0, 0);
    }
    // Blinks in the input box: shown for 15 frames, then hidden for 15.
    if ((m_frameCount / 15) % 2 == 0 && sprite)
        sprite->PaintFrame(graphics, 180, 77, 281, 0, 0, 0);
}

void QMLiveStateChat::PaintSetColor()
{
    PaintDim();
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!sprite)
        return;
    sprite->PaintFrame(graphics, 287, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHandler->GetFont(2))
        font->DrawString(graphics, qmlive::GetString(241, -1), 190, 83, 3);
    // Uses the grid HandleEventSetColor tests, so cell 5 is drawn at 191, 188. The marker goes
    // first and lies beneath its colour.
    for (int i = 0; i < 8; ++i)
    {
        if (i == m_pickColor)
            sprite->PaintFrame(graphics, 262, (i % 4) * 56 + 129, (i / 4) * 56 + 127, 0, 0, 0);
        sprite->PaintFrame(graphics, 263 + i, (i % 4) * 56 + 135, (i / 4) * 56 + 132, 0, 0, 0);
    }
}

// The chat is painted in every sub-state, with the picker or box over it. Sub-state 7 gets no
// confirm menu, because any release closes it.
void QMLiveStateChat::Paint()
{
    m_pHandler->ClearScreen();
    PaintChat();
    if (m_subState == 3)
        PaintSetColor();
    else if (m_subState >= 4 && m_subState <= 6)
    {
        m_pMsgBox->Repaint(m_pHandler);
        m_pConfirmMenu->Repaint(m_pHandler);
    }
    else if (m_subState == 7)
        m_pMsgBox->Repaint(m_pHandler);
}
