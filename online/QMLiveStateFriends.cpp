// The friends screen.
#include "online/QMLiveStateFriends.h"

#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLBase64.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateEdit.h"
#include "online/QMLiveStateHandler.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMLiveStateMenu.h"
#include "online/QMLiveStateMessage.h"
#include "online/QMLiveStateTrophy.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using qmlive::kSh;
using qmlive::kSw;

//! Copies text into a 16-byte name field, cut at 15.
void copyName(char (&dst)[16], const char* text)
{
    // A null text gives an empty name; a longer one is cut and still terminated.
    std::snprintf(dst, sizeof dst, "%s", text ? text : "");
}

// Zero counts as positive; the scrolling code calls this only with a speed that is not zero.
int sign(int v)
{
    return v < 0 ? -1 : 1;
}
} // namespace

// Builds the menus of every page at once; the sub-state later decides which of them is updated,
// painted and given touches. A non-null pickBuffer turns the screen into a name picker: a tap on a
// friend writes the name there and pops the screen. The buffer must hold 16 bytes and outlive this
// screen.
QMLiveStateFriends::QMLiveStateFriends(QMLiveStateHandler* handler, char* pickBuffer)
    : QMLiveState(handler, true), m_pPickBuffer(pickBuffer),
      m_avatars([](int i) { return m_gl_userFriend->GetAvatarId(i); }, true)
{
    EnableGo(false);
    QMLiveMenuItem* back = m_pStateMenu->GetItem(0);
    back->SetTitle("");
    back->SetPic(0, 8, 0, 2);
    back->SetSelPic(0, 9, 0, 2);

    // The action pictures come in groups of eight frames per language.
    const int g = GetLanguagePictureGroup() * 8;
    // Without a client instance the play item is shown.
    const bool play = g_pQMLiveInstance ? g_pQMLiveInstance->GetInviteToPlay() : true;

    m_pAddMenu = new QMLiveMenu(0, 0);
    AddItem(m_pAddMenu, 1280, Rect(406, 0, 62, 65), -1, 0, 131, 132, 0, -33, 0, -33);

    m_pDetailMenu = new QMLiveMenu(0, 0);
    AddItem(m_pDetailMenu, 1536, Rect(400, 20, 69, 71), 221, 3, 78, 79);
    // The language offset g moves both pictures together: in picture group 1, g is 8, so this item
    // uses frame 46 and, selected, frame 50. A hidden play item stays in the menu and is merely
    // made invisible.
    AddItem(m_pDetailMenu, 1537, Rect(105, 175, 165, 64), -1, 0, 38 + g, 42 + g)->SetVisible(play);
    // Without the play item the chat item moves into the middle of the row. The two items span x
    // 105 to 442, whose centre is 273.5, and a 165 wide item centred there starts at 191. That is
    // 86 left of its usual 277, so its pictures are shifted by the same -86 to stay on the touch
    // area.
    const int chatShift = play ? 0 : -86;
    AddItem(m_pDetailMenu, 1538, play ? Rect(277, 175, 165, 64) : Rect(191, 175, 165, 64), -1, 0, 39 + g, 43 + g,
            chatShift, 0, chatShift, 0);
    AddItem(m_pDetailMenu, 1540, Rect(277, 242, 165, 64), -1, 0, 41 + g, 45 + g);
    AddItem(m_pDetailMenu, 1539, Rect(105, 242, 165, 64), -1, 0, 40 + g, 44 + g);

    m_pConfirmMenu = CQMLiveMessageBox::GenerateConfirmMenu(this);
    if (!m_pMessageBox)
        m_pMessageBox = new CQMLiveMessageBox(nullptr, nullptr);

    m_pGameSetMenu = new QMLiveMenu(0, 0);
    AddItem(m_pGameSetMenu, 1541, Rect(78, 172, 158, 37), 196, 5, 276, 277);
    AddItem(m_pGameSetMenu, 1542, Rect(244, 172, 158, 37), 197, 5, 278, 279);

    // One line per list: visible rows, row height, top of the first row and x of the scroll bar,
    // all in layout pixels. The products of the first two give bands 200, 104 and 129 pixels high.
    // The lines must keep the order of the list constants that index m_lists.
    const int fixed[3][4] = {{4, 50, 58, 434}, {4, 26, 164, 438}, {3, 43, 133, 438}};
    for (int i = 0; i < 3; ++i)
    {
        m_lists[i].visibleRows = fixed[i][0];
        m_lists[i].rowHeight = fixed[i][1];
        m_lists[i].top = fixed[i][2];
        m_lists[i].barX = fixed[i][3];
    }
    m_reputationArea = Rect(145, 42, 138, 72);
    // Has to follow the loop above, since ChangeOffset divides by a range computed from the row
    // numbers set there.
    ChangeFriendCount(m_gl_userFriend ? m_gl_userFriend->GetFriendsCount() : 0);
}

QMLiveStateFriends::~QMLiveStateFriends()
{
    delete m_pAddMenu;
    delete m_pDetailMenu;
    delete m_pConfirmMenu;
    delete m_pGameSetMenu;
}

qmlive::CGLImage* QMLiveStateFriends::GetAvatar(int i) const
{
    return m_avatars.Get(i);
}

const QMLiveGameInfo* QMLiveStateFriends::GetOwnGame(int gameId) const
{
    // The cast only lets the const getters share the search with callers that change the record;
    // the search itself modifies nothing. The result is null when the game is not in the list.
    return GetCommonGameInfo(const_cast<std::vector<QMLiveGameInfo>&>(m_ownGames), gameId, nullptr);
}

const QMLiveGameInfo* QMLiveStateFriends::GetFriendGame(int gameId) const
{
    return GetCommonGameInfo(const_cast<std::vector<QMLiveGameInfo>&>(m_friendGames), gameId, nullptr);
}

const char* QMLiveStateFriends::DetailName() const
{
    // Turns a missing name into an empty string, so the callers that format, copy or send the name
    // get a valid pointer.
    const char* name = m_gl_userFriend->GetName(m_detailFriend);
    return name ? name : "";
}

void QMLiveStateFriends::ShowBox(const char* title, const char* text, int previous)
{
    // The box is sub-state 9. The next release on it leads back to the page given as previous,
    // unless a refresh of the friends is due first.
    ShowMessage(title, text);
    m_subState.Box(previous);
}

void QMLiveStateFriends::Wait(int previous)
{
    // Used when a request has been sent: the reply handler ends the wait, either with Back(),
    // which returns to previous, or by setting the next page itself.
    m_subState.Wait(previous);
}

// ---- friends and their avatars

void QMLiveStateFriends::ChangeFriendCount(int count)
{
    // Called at construction and after each refresh of the friends. A negative count is treated as
    // an empty list. Shrinking from 10 rows to 6 with 4 visible, 50 high and an offset of 300
    // leaves a range of 100, so the offset is pulled back to 100.
    m_avatars.LoadFromLocal(count);
    SScrollList& list = m_lists[kFriendList];
    list.count = count > 0 ? count : 0;
    if (list.count > list.visibleRows)
        list.thumb = 0;
    // A shorter list keeps its offset within its rows.
    ChangeOffset(list.offset, kFriendList);
    UpdateFriendAvatar();
}

bool QMLiveStateFriends::CheckExist(const char* name) const
{
    // The comparison ignores case, so a friend can't be added a second time under different
    // capitals.
    for (int i = 0; i < m_gl_userFriend->GetFriendsCount(); ++i)
        if (qmlive::XP_API_STRICMP(m_gl_userFriend->GetName(i), name, -1) == 0)
            return true;
    return false;
}

// ---- lists

void QMLiveStateFriends::ChangeOffset(int offset, int list)
{
    // Keeps the offset within 0 and range, the height of the rows that don't fit. With 10 rows, 4
    // visible and 50 high, range is 300 and the band 200, so an offset of 150 puts the thumb at
    // 200 * 150 / 300 = 100. With fewer rows than fit, range is negative, which is why that case
    // is tested before the upper limit. The thumb is computed only when count exceeds visibleRows,
    // so the division never sees a zero range.
    SScrollList& l = m_lists[list];
    const int range = (l.count - l.visibleRows) * l.rowHeight;
    if (offset < 0 || l.count < l.visibleRows)
        offset = 0;
    else if (offset > range)
        offset = range;
    l.offset = offset;
    if (l.count > l.visibleRows)
        l.thumb = l.visibleRows * l.rowHeight * offset / range;
}

void QMLiveStateFriends::UpdateAnimationList(int list)
{
    // Gives the list its momentum. While a finger drags, speed records how far the offset moved
    // since it was last noted; after the release the list runs on with that speed and slows down.
    SScrollList& l = m_lists[list];
    if (l.dragging)
    {
        l.speed = l.offset - l.previousOffset;
        l.previousOffset = l.offset;
    }
    else if (l.speed != 0)
    {
        ChangeOffset(l.offset + l.speed, list);
        // Fast runs lose visibleRows per frame and slow ones lose 1: with 4 visible rows, 11 goes
        // to 7, 3, 2 and 1. A speed of 1 is kept until the offset is a multiple of the row height,
        // so the list comes to rest on a whole row. Both ends of the range are such multiples, so
        // a run into an end stops as well.
        if (std::abs(l.speed) > l.visibleRows)
            l.speed -= sign(l.speed) * l.visibleRows;
        else if (l.offset % l.rowHeight == 0)
            l.speed = 0;
        else if (std::abs(l.speed) > 1)
            l.speed -= sign(l.speed);
    }
    if (list != kFriendList)
        return;
    // The item for adding a friend belongs to the normal screen only; a picker neither updates,
    // paints nor feeds it.
    if (!m_pPickBuffer)
        m_pAddMenu->Update();
    // The editor writes straight into m_addName and reports nothing back, so the name is polled
    // here on each frame of the friend list.
    CheckAddName();
}

void QMLiveStateFriends::CheckAddName()
{
    // Empty means that nothing was typed, the editor was left with back, or the name has been
    // dealt with already. Otherwise the player's own name, an invalid name and a present friend
    // are refused in that order, and only a name that passes all three is sent.
    if (!m_addName[0])
        return;
    const char* error = nullptr;
    if (qmlive::XP_API_STRICMP(m_addName, m_gl_user->getUserName(), -1) == 0)
        error = qmlive::GetString(177, -1);
    else if (!CheckInput(m_addName))
        error = GetErrorString(67);
    else if (CheckExist(m_addName))
        error = GetErrorString(1005);
    if (error)
    {
        ShowBox(qmlive::GetString(22, -1), error, 1);
    }
    else
    {
        m_gl_userFriend->sendAddUserFriend(m_addName, qmlive::GetString(153, -1));
        Wait(m_subState.now);
    }
    // Emptied on both paths; otherwise the next frame of the list would handle the same name
    // again.
    m_addName[0] = 0;
}

void QMLiveStateFriends::HandleEventList(qmlive::_event event, int list)
{
    // The base class sees the event first, so a touch it takes doesn't also scroll the list or tap
    // a row.
    if (QMLiveState::HandleEvent(event))
        return;
    SScrollList& l = m_lists[list];
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    const int band = l.visibleRows * l.rowHeight;
    bool taken = false;
    if (event.type == 1)
    {
        // The friend list has no thumb to grab. For the others the touch box starts 5 pixels left
        // of and above the place where PaintScrollBar draws the thumb, which makes it easier to
        // hit.
        if (list != kFriendList && Inside(x, y, l.barX - 10, l.top + l.thumb - 11, 30, 30))
        {
            m_bThumbDrag = true;
            taken = true;
        }
        else if (y >= l.top && y <= l.top + band)
        {
            // A press within the band's height counts as taken even where the friend list starts
            // no drag, left of 25 or right of 435. This keeps it from the add item, whose area
            // reaches a few pixels into the band.
            taken = true;
            if (list != kFriendList || (x >= 25 && x <= 435))
            {
                l.dragging = true;
                l.moved = false;
                l.lastY = y;
                l.previousOffset = l.offset;
            }
        }
    }
    else if (event.type == 3)
    {
        if (m_bThumbDrag && list != kFriendList)
        {
            // Maps the finger's place in the band to the whole scroll range. With 10 rows, 4
            // visible and 26 high, the band is 104 and the range 156, so a finger 56 below the top
            // gives 52 * 156 / 104 = 78, half way. ChangeOffset clamps what lies outside.
            ChangeOffset((y - l.top - 4) * (l.count - l.visibleRows) * l.rowHeight / band, list);
            taken = true;
        }
        else if (l.dragging)
        {
            l.previousOffset = l.offset;
            // The rows follow the finger: moving up by 10 makes lastY - y equal 10 and raises the
            // offset by 10.
            ChangeOffset(l.offset + l.lastY - y, list);
            // A step of more than 2 pixels between two moves makes the touch a scroll, and its
            // release then selects no row.
            if (std::abs(l.lastY - y) > 2)
                l.moved = true;
            l.lastY = y;
            taken = true;
        }
    }
    else if (event.type == 2)
    {
        // The thumb is let go on each release, whichever list is shown; the copy still marks this
        // release as taken.
        const bool wasThumb = m_bThumbDrag;
        m_bThumbDrag = false;
        if (l.dragging)
        {
            taken = true;
            l.dragging = false;
            if (!l.moved && list != kTrophyList && Inside(x, y, 34, l.top, 413, band))
            {
                // With top 58, rows 50 high, an offset of 30 and a touch at y 130, this is (130 +
                // 30 - 58) / 50 = 2, the third row. The result can lie past the last row of a
                // short list, hence the range test below.
                const int row = (y + l.offset - l.top) / l.rowHeight;
                m_selectedRow = row;
                l.speed = 0;
                if (row >= 0 && row < l.count)
                {
                    // Friends in state 4 can be neither opened nor picked.
                    if (list == kFriendList && m_gl_userFriend->GetState(row) != 4)
                    {
                        if (!m_pPickBuffer)
                        {
                            m_detailFriend = row;
                            m_subState.now = 2;
                        }
                        else
                        {
                            std::snprintf(m_pPickBuffer, 16, "%s", m_gl_userFriend->GetName(row));
                            // The pop comes last: taken is already true here, so the rest of the
                            // function works on locals and reads no member of this screen.
                            m_pHandler->PopQMLiveState(true);
                        }
                    }
                    else if (list == kCommonGameList)
                    {
                        // The trophy page shows just the trophies that at least one of the two
                        // players holds, so its row count comes from m_sharedCounts and not from
                        // the game's full list. It is set before ChangeOffset, which clamps
                        // against it.
                        m_lists[kTrophyList].count = m_sharedCounts[static_cast<size_t>(row)];
                        m_lists[kTrophyList].thumb = 0;
                        ChangeOffset(0, kTrophyList);
                        m_subState.now = 7;
                        // Chooses the game that the trophy page paints and that the trophy icon
                        // replies belong to. It has to be set before LoadTrophyIcon, which does
                        // nothing without a valid row.
                        m_iconRow = row;
                        m_trophyIconIndex = 0;
                        LoadTrophyIcon();
                    }
                }
            }
        }
        taken = taken || wasThumb;
    }
    if (!taken && list == kFriendList && !m_pPickBuffer)
        m_pAddMenu->HandleEvent(event);
}

// ---- events

bool QMLiveStateFriends::HandleEvent(qmlive::_event event)
{
    // Sends the event to the page shown: 1 friend list, 2 friend's page, 4 confirmation of a
    // deletion, 5 rating panel, 6 games in common, 7 trophies of one game, 8 choice of play mode,
    // 9 message box. In the waiting sub-state 3 no case applies and touches are dropped. The
    // result is true in all cases, so no touch is passed on as unhandled.
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    switch (m_subState.now)
    {
    case 1:
        HandleEventList(event, kFriendList);
        break;
    case 2:
        HandleEventDetail(event);
        break;
    case 4:
        m_pConfirmMenu->HandleEvent(event);
        break;
    case 5:
        HandleEventEvaluate(event);
        break;
    case 6:
        HandleEventList(event, kCommonGameList);
        break;
    case 7:
        HandleEventList(event, kTrophyList);
        break;
    case 8:
        // A press outside the panel closes it and returns to the friend's page; anything else is
        // left to its menu.
        if (event.type == 1 && !Inside(x, y, 69, 59, 344, 194))
            m_subState.now = 2;
        else
            m_pGameSetMenu->HandleEvent(event);
        break;
    case 9:
        if (event.type != 2)
            break;
        // Set after a rating was accepted: closing that box reloads the friends so that the new
        // reputation shows. The box stays until the reply arrives, and previous is set to 2 so
        // that the reply's Back() opens the friend's page.
        if (m_bRegetAfterMessage)
        {
            m_bRegetAfterMessage = false;
            m_gl_userFriend->sendGetUserFriends(0, 0);
            m_subState.previous = 2;
        }
        else
        {
            m_subState.Back();
        }
        break;
    default:
        break;
    }
    return true;
}

void QMLiveStateFriends::HandleEventDetail(qmlive::_event event)
{
    if (QMLiveState::HandleEvent(event) || m_pDetailMenu->HandleEvent(event))
        return;
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    // Pressing the stars asks for the counts of good and bad ratings. The rating panel opens when
    // they arrive, as reply 67, and starts with no choice made.
    if (event.type == 1 && QMLiveMenuItem::Contain(m_reputationArea, x, y))
    {
        m_gl_user->sendGetReputation(DetailName());
        m_evaluation = 0;
        Wait(m_subState.now);
    }
}

void QMLiveStateFriends::HandleEventEvaluate(qmlive::_event event)
{
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    // The panel works like two buttons: a press on one stores 5 for good or 1 for bad, sliding off
    // it cancels the choice, and a release still on it sends the rating. A press elsewhere in the
    // panel stores 0 and sends nothing; one outside the panel closes it.
    const bool onGood = Inside(x, y, 152, 136, 58, 58);
    const bool onBad = Inside(x, y, 268, 136, 58, 58);
    if (event.type == 1)
    {
        if (!Inside(x, y, 99, 75, 280, 163))
        {
            m_subState.now = 2;
            return;
        }
        m_bEvaluationPressed = onGood || onBad;
        m_evaluation = onGood ? 5 : (onBad ? 1 : 0);
    }
    else if (event.type == 3 && m_bEvaluationPressed)
    {
        if ((m_evaluation == 5 && !onGood) || (m_evaluation == 1 && !onBad))
        {
            m_bEvaluationPressed = false;
            m_evaluation = 0;
        }
    }
    else if (event.type == 2 && m_bEvaluationPressed)
    {
        m_bEvaluationPressed = false;
        m_gl_user->sendPointUserReputation(DetailName(), m_evaluation);
        Wait(m_subState.now);
    }
}

void QMLiveStateFriends::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case 0:
        // Back goes up one page at a time, from 7 to 6, to 2, to 1. The comparison lists are
        // scrolled to the top on leaving, so they start there when opened again. On the other
        // pages the base class handles the item.
        if (m_subState.now == 2)
            m_subState.now = 1;
        else if (m_subState.now == 6)
        {
            ChangeOffset(0, kCommonGameList);
            m_subState.now = 2;
        }
        else if (m_subState.now == 7)
        {
            ChangeOffset(0, kTrophyList);
            m_subState.now = 6;
        }
        else
            QMLiveState::OnMenuItemClicked(id);
        return;
    case 1280:
        if (m_subState.now != 1)
            return;
        // Cleared before the editor opens, so leaving it with back leaves an empty name that
        // CheckAddName ignores. The limit of 15 matches the 16-byte field with its terminator.
        m_addName[0] = 0;
        m_pHandler->PushQMLiveState(
            new QMLiveStateEdit(m_pHandler, qmlive::GetString(170, -1), m_addName, false, 15, false));
        return;
    case 1536:
        ShowMessage(qmlive::GetString(38, -1), qmlive::GetString(37, -1), 1);
        // The page is remembered and the sub-state set by hand, because this box is answered
        // through the accept and refuse items and not by a plain release as in sub-state 9.
        m_subState.previous = m_subState.now;
        m_subState.now = 4;
        return;
    case CQMLiveMessageBox::kAcceptId:
        // The wait lasts through two replies: 60 confirms the deletion and asks for the friends
        // again, and 61 then returns to the list.
        m_subState.now = 3;
        m_gl_userFriend->sendDelUserFriend(DetailName());
        return;
    case CQMLiveMessageBox::kRefuseId:
        m_subState.now = 2;
        return;
    case 1537:
        m_subState.now = 8;
        // Kept as a name and not as a row, because the friends are fetched again before play or
        // chat starts and the friend may then sit at another index or be gone.
        copyName(m_targetName, DetailName());
        return;
    case 1541:
    case 1542:
        // Starting a game takes a chain of replies: the friends are refreshed, reply 61 finds the
        // friend and sends the logout, and reply 17 starts the game with this mode and ends the
        // client. The flag tells reply 61 why the refresh was asked for.
        m_playMode = id == 1541 ? 1 : 3;
        Wait(2);
        m_bWantPlay = true;
        m_gl_userFriend->sendGetUserFriends(0, 0);
        return;
    case 1538:
        Wait(m_subState.now);
        m_bWantChat = true;
        copyName(m_targetName, DetailName());
        m_gl_userFriend->sendGetUserFriends(0, 0);
        return;
    case 1539:
    {
        char name[16];
        copyName(name, DetailName());
        m_pHandler->PushQMLiveState(new QMLiveStateMessage(m_pHandler, name));
        return;
    }
    case 1540:
        return StartComparison();
    default:
        QMLiveState::OnMenuItemClicked(id);
        return;
    }
}

// ---- comparison

QMLiveGameInfo* QMLiveStateFriends::GetCommonGameInfo(std::vector<QMLiveGameInfo>& records, int gameId, int* outIndex)
{
    // Returns the first record with this id, or null. The pointer leads into the vector and is
    // valid only until the vector is replaced or cleared; outIndex is written only on a hit.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].gameId == gameId)
        {
            if (outIndex)
                *outIndex = static_cast<int>(i);
            return &records[i];
        }
    return nullptr;
}

void QMLiveStateFriends::StartComparison()
{
    // Starts a chain that sends one request at a time. The player's own games are fetched once and
    // kept for later comparisons, then come the friend's games. For each game both have, the own
    // and the friend's trophies follow, and then the full trophy list of each game. The page opens
    // after the last of these, while the icons are still loading.
    m_lists[kCommonGameList].count = 0;
    Wait(m_subState.now);
    if (!m_bOwnListHeld)
        m_gl_user->sendGetUserGameList(nullptr, 0, 0);
    else
        m_gl_user->sendGetUserGameList(DetailName(), 0, 0);
}

bool QMLiveStateFriends::EitherHolds(int gameId, int trophyId) const
{
    // Either record may be missing; a missing one counts as holding nothing.
    const QMLiveGameInfo* own = GetOwnGame(gameId);
    const QMLiveGameInfo* other = GetFriendGame(gameId);
    return (own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyCount, trophyId)) ||
           (other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyCount, trophyId));
}

void QMLiveStateFriends::SortCommonGameList()
{
    // Leaves the order of the games as it is: it fills in id and name and counts the trophies that
    // at least one player holds. If the player holds 5, the friend 3 and 2 of them are the same,
    // the count is 6. It needs m_common to be as long as m_commonIds and the trophy lists to be
    // complete.
    m_sharedCounts.assign(m_commonIds.size(), 0);
    for (size_t i = 0; i < m_commonIds.size(); ++i)
    {
        QMLiveGameInfo& common = m_common[i];
        common.gameId = m_commonIds[i];
        if (const QMLiveGameInfo* own = GetOwnGame(common.gameId))
            std::memcpy(common.name, own->name, sizeof common.name);
        for (int t = 0; t < common.trophyCount; ++t)
            if (EitherHolds(common.gameId, common.trophies[t].id))
                ++m_sharedCounts[i];
    }
}

void QMLiveStateFriends::LoadGameIcon()
{
    // Walks on as long as pictures are found locally, and stops after asking for the first missing
    // one. Reply 90, or its failure, moves m_fetchIndex on and calls this again. With games 0 and
    // 1 stored and 2 missing, one call sets two icons and sends one request.
    while (m_fetchIndex < GetCommonCount())
    {
        char file[32];
        std::snprintf(file, sizeof file, "Game-%d.png", m_commonIds[static_cast<size_t>(m_fetchIndex)]);
        qmlive::CGLImage* cached = LoadPictureFile(file);
        if (!cached)
        {
            m_gl_user->sendGetGameIcon(m_commonIds[static_cast<size_t>(m_fetchIndex)]);
            return;
        }
        m_common[static_cast<size_t>(m_fetchIndex)].SetIcon(cached);
        ++m_fetchIndex;
    }
}

void QMLiveStateFriends::LoadTrophyIcon()
{
    // No game chosen yet, or a new comparison has reset the row.
    if (m_iconRow < 0 || m_iconRow >= GetCommonCount())
        return;
    QMLiveGameInfo& game = m_common[static_cast<size_t>(m_iconRow)];
    const int total = m_gameTotals[static_cast<size_t>(m_iconRow)];
    while (m_trophyIconIndex < total && m_trophyIconIndex < game.trophyCount)
    {
        TrophyInfo& trophy = game.trophies[m_trophyIconIndex];
        // Trophies that neither player holds have no row on the page, so their icons are not
        // fetched.
        if (!EitherHolds(game.gameId, trophy.id))
        {
            ++m_trophyIconIndex;
            continue;
        }
        char file[32];
        std::snprintf(file, sizeof file, "Trophy-%d.png", trophy.id);
        qmlive::CGLImage* cached = LoadPictureFile(file);
        if (!cached)
        {
            m_gl_user->sendGetTrophyIcon(trophy.id);
            return;
        }
        trophy.SetIcon(cached);
        ++m_trophyIconIndex;
    }
}

// ---- replies

void QMLiveStateFriends::OnRequestSuccess(int request, char* data, int length)
{
    switch (request)
    {
    case 59:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Add friend OK!\n");
        // The wait goes on until the refreshed friends arrive; reply 61 then goes back to the
        // list.
        m_subState.previous = 1;
        m_gl_userFriend->sendGetUserFriends(0, 0);
        return;
    case 60:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Delete friend OK!\n");
        m_gl_userFriend->sendGetUserFriends(0, 0);
        Wait(1);
        return;
    case 61:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Reget friends OK!\n");
        ChangeFriendCount(m_gl_userFriend->GetFriendsCount());
        // A refresh wanted for its own sake ends here; one made for play or chat goes on to look
        // up the friend by name.
        if (!m_bWantPlay && !m_bWantChat)
        {
            m_subState.Back();
            return;
        }
        int found = -1;
        for (int i = 0; i < m_gl_userFriend->GetFriendsCount() && found < 0; ++i)
            if (qmlive::XP_API_STRICMP(m_gl_userFriend->GetName(i), m_targetName, -1) == 0)
                found = i;
        // The friend is no longer in the list. Both wishes are dropped, or the next plain refresh
        // would try to carry them out.
        if (found < 0)
        {
            m_detailFriend = m_selectedRow = 0;
            ShowBox(qmlive::GetString(22, -1), qmlive::GetString(212, -1), 1);
            m_bWantPlay = m_bWantChat = false;
            return;
        }
        // Must be set before the logout is sent, because reply 17 reads the name through
        // DetailName().
        m_detailFriend = m_selectedRow = found;
        if (m_bWantPlay)
        {
            m_bWantPlay = false;
            m_gl_login->SendLogout();
            // Tells OnRequestFailure that the pending request is the logout; the game is started
            // in that case too.
            m_bLoggingOut = true;
            return;
        }
        m_bWantChat = false;
        // The invitation is written in the friend's language, not in the player's.
        const int language = qmlive::getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(found));
        const char* invitation = qmlive::GetString(161, language);
        const char* friendName = m_gl_userFriend->GetName(found);
        // In state 2 the friend is invited into a chat room named after the player, such as
        // "1-Ann" for Ann, and the chat screen opens at once. In the other states the invitation
        // goes out as a message, and reply 77 ends the wait.
        if (m_gl_userFriend->GetState(found) == 2)
        {
            m_subState.now = 2;
            char room[32];
            std::snprintf(room, sizeof room, "1-%s", m_gl_user->getUserName());
            char own[16];
            copyName(own, m_gl_user->getUserName());
            char lower[16];
            char name[16];
            copyName(name, friendName);
            // The invitation is addressed to the lower-case form of the name; the friend list may
            // hold capitals.
            qmlive::QMXPlayerChat::ToLower(name, lower);
            qmlive::QMXPlayerChatRoom* chatRoom = m_gl_chat->CreateChatRoom(room, own);
            if (chatRoom)
                chatRoom->Invite(lower, invitation, own);
            m_pHandler->PushQMLiveState(new QMLiveStateChat(m_pHandler, chatRoom));
            return;
        }
        const char* title = qmlive::GetString(168, language);
        std::string subject = qmlive::base64_encode(reinterpret_cast<const unsigned char*>(title), std::strlen(title));
        std::string body =
            qmlive::base64_encode(reinterpret_cast<const unsigned char*>(invitation), std::strlen(invitation));
        // Subject and body are sent in Base64, and the length passed is that of the encoded body.
        m_gl_message->SendOnlineMessage(friendName, 2, subject.c_str(), body.c_str(), static_cast<int>(body.size()));
        return;
    }
    case 77:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Send Message Successfully!\n");
        // Back to the friend's page, unless the screen is a picker or no friend is chosen; then
        // the page from before the wait returns.
        m_subState.now = !m_pPickBuffer && m_detailFriend >= 0 ? 2 : m_subState.previous;
        return;
    case 17:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Login out OK!\n");
        m_bLoggingOut = false;
        autoStartGame(m_playMode, DetailName());
        m_pHandler->TerminateGame();
        return;
    case 67:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get friend reputation OK!\n");
        m_subState.now = 5;
        return;
    case 68:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Point reputation OK!\n");
        ShowBox("", qmlive::GetString(200, -1), m_subState.previous);
        // Makes the release that closes this box fetch the friends again.
        m_bRegetAfterMessage = true;
        return;
    case 101:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get user avatar OK!\n");
        m_avatars.OnDownloaded(data, length);
        return;
    case 63:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get user game list OK!\n");
        const int n = m_gl_user->getNumberUserGameList();
        // A negative count gives an empty list, and the loop below then doesn't run.
        std::vector<QMLiveGameInfo> records(static_cast<size_t>(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i)
        {
            records[static_cast<size_t>(i)].SetName(m_gl_user->getUserGameName(i));
            records[static_cast<size_t>(i)].gameId = qmlive::XP_API_ATOI(m_gl_user->getUserGamePID(i));
            records[static_cast<size_t>(i)].score = m_gl_user->getUserGameTrophy(i);
        }
        // Own and friend's games arrive under the same request number. The first reply is the
        // player's own list and triggers the request for the friend's; once the own list is held,
        // each further reply is a friend's.
        if (!m_bOwnListHeld)
        {
            m_ownGames = std::move(records);
            m_bOwnListHeld = true;
            m_gl_user->sendGetUserGameList(DetailName(), 0, 0);
            return;
        }
        // A new comparison releases what the last one built.
        m_friendGames = std::move(records);
        // The own games survive from one comparison to the next, so the trophies attached to them
        // last time are dropped here.
        for (QMLiveGameInfo& own : m_ownGames)
            own.SetTrophies(nullptr, 0);
        m_common.clear();
        m_gameTotals.clear();
        m_sharedCounts.clear();
        m_commonIds.clear();
        // Keeps the order of the own list: own games 3, 7, 9 against the friend's 9, 3 give 3, 9.
        for (const QMLiveGameInfo& own : m_ownGames)
            if (GetFriendGame(own.gameId))
                m_commonIds.push_back(own.gameId);
        m_fetchIndex = 0;
        // Also makes a late trophy icon from the previous comparison fall through without touching
        // a record.
        m_iconRow = -1;
        // Nothing in common: the empty page is shown right away, since the requests below need a
        // first id.
        if (m_commonIds.empty())
        {
            m_lists[kCommonGameList].count = 0;
            ChangeOffset(0, kCommonGameList);
            m_subState.now = 6;
            return;
        }
        m_bFetchingOwn = true;
        m_gl_user->sendGetUserGameTrophyList(m_commonIds[0], m_gl_user->getUserName());
        return;
    }
    case 87:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get user game trophy list OK!\n");
        if (m_fetchIndex >= GetCommonCount())
            return;
        const int gameId = m_commonIds[static_cast<size_t>(m_fetchIndex)];
        int count = 0;
        TrophyInfo* list = QMLiveStateTrophy::processTrophyList(data, length, count);
        // The flag tells whose trophies this reply holds. Each game is asked for twice, first for
        // the player and then for the friend, and m_fetchIndex moves on only after the second.
        if (m_bFetchingOwn)
        {
            m_bFetchingOwn = false;
            // The lookup finds a record here and below, because an id enters m_commonIds only when
            // both lists contain it.
            GetCommonGameInfo(m_ownGames, gameId, nullptr)->SetTrophies(list, count);
            m_gl_user->sendGetUserGameTrophyList(gameId, DetailName());
            return;
        }
        m_bFetchingOwn = true;
        GetCommonGameInfo(m_friendGames, gameId, nullptr)->SetTrophies(list, count);
        if (++m_fetchIndex < GetCommonCount())
        {
            m_gl_user->sendGetUserGameTrophyList(m_commonIds[static_cast<size_t>(m_fetchIndex)],
                                                 m_gl_user->getUserName());
            return;
        }
        // The same index now starts a second pass, for the games' full trophy lists. m_common gets
        // its records only at this point, which is why the replies for trophy lists and icons
        // check its size as well.
        m_fetchIndex = 0;
        m_common = std::vector<QMLiveGameInfo>(m_commonIds.size());
        m_gameTotals.assign(m_commonIds.size(), 0);
        m_gl_user->sendGetGameTrophyList(m_commonIds[0]);
        return;
    }
    case 86:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get game trophy list OK!\n");
        if (m_fetchIndex >= static_cast<int>(m_common.size()))
            return;
        int count = 0;
        TrophyInfo* list = QMLiveStateTrophy::processTrophyList(data, length, count);
        m_common[static_cast<size_t>(m_fetchIndex)].SetTrophies(list, count);
        m_gameTotals[static_cast<size_t>(m_fetchIndex)] = count;
        if (++m_fetchIndex < GetCommonCount())
        {
            m_gl_user->sendGetGameTrophyList(m_commonIds[static_cast<size_t>(m_fetchIndex)]);
            return;
        }
        // Runs after the last full list is stored, as it compares those lists with what the two
        // players hold.
        SortCommonGameList();
        m_lists[kCommonGameList].count = GetCommonCount();
        if (GetCommonCount() > m_lists[kCommonGameList].visibleRows)
            m_lists[kCommonGameList].thumb = 0;
        // The page is shown before the icons are there; games without one get an animated
        // placeholder. The index goes back to 0 for its third pass, the icons.
        m_subState.now = 6;
        m_fetchIndex = 0;
        LoadGameIcon();
        return;
    }
    case 90:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get game icon OK!\n");
        if (m_fetchIndex < GetCommonCount() && static_cast<size_t>(m_fetchIndex) < m_common.size())
        {
            const int gameId = m_commonIds[static_cast<size_t>(m_fetchIndex)];
            // A picture that can't be read leaves the placeholder in place. The index moves on all
            // the same, so one bad picture doesn't hold up the rest.
            if (qmlive::CGLImage* icon = QMLiveStateTrophy::ReadGameIcon(data, length, gameId))
                m_common[static_cast<size_t>(m_fetchIndex)].SetIcon(icon);
            ++m_fetchIndex;
        }
        LoadGameIcon();
        return;
    case 84:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Get trophy icon OK!\n");
        // The index still names the trophy that LoadTrophyIcon stopped at, so the picture is
        // stored in that one. Without a chosen row the data is not used.
        if (m_iconRow >= 0 && m_iconRow < GetCommonCount() &&
            m_trophyIconIndex < m_common[static_cast<size_t>(m_iconRow)].trophyCount)
        {
            TrophyInfo& trophy = m_common[static_cast<size_t>(m_iconRow)].trophies[m_trophyIconIndex];
            if (qmlive::CGLImage* icon = QMLiveStateTrophy::ReadTrophyIcon(data, length, trophy.id))
                trophy.SetIcon(icon);
            ++m_trophyIconIndex;
        }
        LoadTrophyIcon();
        return;
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
        return;
    }
}

void QMLiveStateFriends::OnRequestFailure(int request, int code)
{
    // A failed logout doesn't stop the game: it is started with the same mode and friend as after
    // a successful one.
    if (m_bLoggingOut)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Logout failed!\n");
        m_subState.Wait(2);
        m_bLoggingOut = false;
        autoStartGame(m_playMode, DetailName());
        m_pHandler->TerminateGame();
    }
    ShowMessage(qmlive::GetString(22, -1), GetErrorString(code));
    // The box is put up first for each failure; the cases below then decide whether it stays and
    // where closing it leads.
    m_subState.BoxOverShown();
    switch (request)
    {
    case 84:
        // Moves past the failed icon before loading goes on; otherwise the same one would be asked
        // for again. Back() then takes the box away, so a missing icon doesn't interrupt the
        // player.
        ++m_trophyIconIndex;
        LoadTrophyIcon();
        m_subState.Back();
        return;
    case 90:
        ++m_fetchIndex;
        LoadGameIcon();
        m_subState.Back();
        return;
    case 101:
        if (code == 41)
            qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Download user avatar failed!TimeOut -> Retry!\n");
        else
            qmlive::XP_DEBUG_OUT(
                "[QMLiveStateFriends] Download user avatar failed!Server Error -> user default avatar!\n");
        // A timeout, code 41, and other errors differ only in the log line here; the code is
        // handed on to the avatar loader.
        m_avatars.OnDownloadFailed(code);
        return;
    case 59:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Add friend failed!\n");
        return;
    case 60:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Delete friend failed!\n");
        return;
    case 61:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Reget friends failed!\n");
        return;
    case 68:
        qmlive::XP_DEBUG_OUT("[QMLiveStateFriends] Point reputation failed!\n");
        // Closing the box then leads to the friend's page and not back to the rating panel.
        m_subState.previous = 2;
        return;
    case 0:
        UpdateFriendAvatar();
        QMLiveState::OnRequestFailure(request, code);
        return;
    default:
        QMLiveState::OnRequestFailure(request, code);
        return;
    }
}

// ---- frames

void QMLiveStateFriends::UpdateAnimation()
{
    // Only the list or menu of the current page advances. Clicks are reported from these updates
    // and may change the sub-state, which then takes effect in the next frame; the base class is
    // updated on each one.
    switch (m_subState.now)
    {
    case 1:
        UpdateAnimationList(kFriendList);
        break;
    case 2:
        m_pDetailMenu->Update();
        break;
    case 4:
        m_pConfirmMenu->Update();
        break;
    case 6:
        UpdateAnimationList(kCommonGameList);
        break;
    case 7:
        UpdateAnimationList(kTrophyList);
        break;
    case 8:
        m_pGameSetMenu->Update();
        break;
    default:
        break;
    }
    QMLiveState::UpdateAnimation();
}

// ---- painting

void QMLiveStateFriends::Paint()
{
    // Under a cover the list shows as itself and every other page as the friend's page.
    const int page = m_subState.Page();
    PaintPage(m_subState.Covered() && page != 1 ? 2 : page);
    // Drawn after the page, so that the loading sign or the box lies on top of it.
    if (m_subState.now == 3)
        PaintLoading();
    else if (m_subState.now == 9)
        m_pMessageBox->Repaint(m_pHandler);
}

void QMLiveStateFriends::PaintPage(int subState)
{
    // Pages 4, 5 and 8 are panels over the friend's page and paint that page first. Page 2 and
    // unknown values get the friend's page alone.
    switch (subState)
    {
    case 1:
        PaintList();
        break;
    case 4:
        PaintDetail();
        m_pMessageBox->Repaint(m_pHandler);
        m_pConfirmMenu->Repaint(m_pHandler);
        break;
    case 5:
        PaintDetail();
        PaintEvaluate();
        break;
    case 6:
        PaintCompare();
        break;
    case 7:
        PaintCompareDetail();
        break;
    case 8:
        PaintDetail();
        PaintGameSet();
        break;
    default:
        PaintDetail();
        break;
    }
}

void QMLiveStateFriends::PaintScrollBar(int list)
{
    const SScrollList& l = m_lists[list];
    // When all rows fit there is nothing to scroll, and neither the bar nor its thumb is drawn.
    if (l.count <= l.visibleRows)
        return;
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    sprite->PaintFrame(g, list == kTrophyList ? 286 : 285, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 99, l.barX - 5, l.top + l.thumb - 6, 0, 0, 0);
}

void QMLiveStateFriends::PaintList()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveASprite* flags = m_pHandler->GetASprite(1);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite || !PaintLayers({0}, 29, 240, 30, 3))
        return;
    const SScrollList& l = m_lists[kFriendList];
    // Rows are placed in the 320-high layout, but the clip takes screen pixels, hence the factor
    // kSh / 320. It cuts off the rows that stick out of the band while scrolling.
    g->SetClip(0, l.top * kSh / 320, kSw, l.visibleRows * l.rowHeight * kSh / 320);
    for (int i = 0; i < l.count; ++i)
    {
        const int y = l.top + i * l.rowHeight - l.offset;
        // Rows wholly above or below the band are skipped, which saves drawing them.
        if (y + l.rowHeight < l.top || y > l.top + l.visibleRows * l.rowHeight)
            continue;
        sprite->PaintFrame(g, 95, 0, y + l.rowHeight, 0, 0, 0);
        PaintAvatar(GetAvatar(i), 100, y + 5, 46, 46);
        if (flags)
        {
            // The scale is anchored, in screen pixels, at the point where the flag is drawn, so
            // the flag shrinks in place.
            g->BeginScale(0.5f, 0.5f, 24 * kSw / 480, (y + 6) * kSh / 320);
            flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(i)), 24, y + 6, 0, 0, 0);
            g->EndScale();
        }
        const double reputation = m_gl_userFriend->GetReputation(i);
        // The comparison is with the fraction, so a part of a star lights a whole one: 3.4 lights
        // four stars here, while the friend's page cuts it to three.
        for (int s = 0; s < 5; ++s)
            sprite->PaintFrame(g, s < reputation ? 272 : 273, 5 + 15 * s, y + 35, 0, 0, 0);
        if (text)
        {
            text->DrawString(g, m_gl_userFriend->GetName(i), 155, y + 40, 36, 110);
            text->DrawNumber(g, m_gl_userFriend->GetTotalTrophyScore(i), 321, y + 40, 36);
        }
        sprite->PaintFrame(g, 271, 321, y + 30, 0, 0, 0);
        const int state = m_gl_userFriend->GetState(i);
        const int stateFrame = state == 2 || state == 3 ? 92 : 91;
        // States 1 to 4 have a text each; for other values neither the text nor its picture is
        // drawn.
        const int stateText = state == 1 ? 32 : state == 2 ? 31 : state == 3 ? 30 : state == 4 ? 189 : -1;
        if (stateText >= 0)
        {
            sprite->PaintFrame(g, stateFrame, 390, y + 10, 0, 0, 0);
            char line[256];
            // The translated string is itself the format. It may use the current game once; a
            // string that doesn't mention it ignores the argument.
            std::snprintf(line, sizeof line, qmlive::GetString(stateText, -1), m_gl_userFriend->GetCurrentGame(i));
            if (text)
            {
                text->InitPage(line, 88);
                text->DrawPage(g, line, 390, y + 30, 20, 0);
            }
        }
    }
    g->ResetClip();
    // Frames 155 and 157 show that rows are hidden above and below; they are drawn after the clip
    // is lifted.
    if (l.offset > 0)
        sprite->PaintFrame(g, 155, 0, 0, 0, 0, 0);
    if (l.count > l.visibleRows && l.offset < (l.count - l.visibleRows) * l.rowHeight)
        sprite->PaintFrame(g, 157, 0, 0, 0, 0, 0);
    if (!m_pPickBuffer)
        m_pAddMenu->Repaint(m_pHandler);
    QMLiveState::Paint();
}

void QMLiveStateFriends::PaintDetail()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveASprite* flags = m_pHandler->GetASprite(1);
    CQMLiveFont* font = m_pHandler->GetFont(1);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite)
        return;
    const int f = m_detailFriend;
    PaintLayers({0, 81}, -1, 0, 0, 0);
    qmlive::CGLImage* avatar = GetAvatar(f);
    // An image object without a picture gets frame 296; no object at all goes on to PaintAvatar.
    if (avatar && avatar->IsNull())
        sprite->PaintFrame(g, 296, 22, 15, 0, 0, 0);
    else
        PaintAvatar(avatar, 22, 15, 97, 97);
    if (flags)
    {
        g->BeginScale(0.5f, 0.5f, 5 * kSw / 480, 98 * kSh / 320);
        flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(f)), 5, 98, 0, 0, 0);
        g->EndScale();
    }
    if (font)
        font->DrawString(g, DetailName(), 134, 15, 20, 180);
    // The fraction is dropped: 3.4 lights three stars.
    const int stars = static_cast<int>(m_gl_userFriend->GetReputation(f));
    for (int s = 0; s < 5; ++s)
        sprite->PaintFrame(g, s < stars ? 82 : 83, 134 + 21 * s, 45, 0, 0, 0);
    if (text)
    {
        const int total = m_gl_userFriend->GetTotalTrophyScore(f);
        text->DrawNumber(g, total, 134, 110, 36);
        // Measures the number just drawn, so that frame 80 follows its last digit whatever the
        // length.
        text->UpdateStringSize(total);
        sprite->PaintFrame(g, 80, 134 + text->GetStringSize(), 110, 0, 0, 0);
        const int state = m_gl_userFriend->GetState(f);
        const int stateText = state == 1 ? 32 : state == 2 ? 31 : state == 3 ? 30 : state == 4 ? 189 : -1;
        if (stateText >= 0)
        {
            sprite->PaintFrame(g, state == 2 || state == 3 ? 92 : 91, 355, 55, 0, 0, 0);
            char line[256];
            std::snprintf(line, sizeof line, qmlive::GetString(stateText, -1), m_gl_userFriend->GetCurrentGame(f));
            text->InitPage(line, state == 3 || state == 4 ? 80 : 200);
            text->DrawPage(g, line, 368, 90, 20, 0);
        }
    }
    m_pDetailMenu->Repaint(m_pHandler);
    QMLiveState::Paint();
}

void QMLiveStateFriends::PaintEvaluate()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* font = m_pHandler->GetFont(1);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    PaintDim();
    for (int frame : {33, 34, 35})
        sprite->PaintFrame(g, frame, 0, 0, 0, 0, 0);
    if (font)
        font->DrawString(g, qmlive::GetString(169, -1), 200, 100, 20);
    if (!text)
        return;
    char line[128];
    const int good = m_gl_user->getUserGoodReputationCount();
    const int bad = m_gl_user->getUserBadReputationCount();
    // Text 172 is for exactly one rating, 173 for any other number, zero included.
    std::snprintf(line, sizeof line, "%d %s", good, qmlive::GetString(good == 1 ? 172 : 173, -1));
    text->DrawString(g, line, 182, 205, 20);
    std::snprintf(line, sizeof line, "%d %s", bad, qmlive::GetString(bad == 1 ? 172 : 173, -1));
    text->DrawString(g, line, 298, 205, 20);
}

void QMLiveStateFriends::PaintGameSet()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* font = m_pHandler->GetFont(3);
    PaintDim();
    sprite->PaintFrame(g, 275, 0, 0, 0, 0, 0);
    if (font)
    {
        font->DrawString(g, qmlive::GetString(203, -1), 195, 100, 20);
        font->DrawString(g, qmlive::GetString(195, -1), 240, 145, 3);
    }
    m_pGameSetMenu->Repaint(m_pHandler);
}

void QMLiveStateFriends::PaintCompare()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite || !PaintLayers({0}, 237, 240, 30, 3))
        return;
    // Made at the first painting that finds the avatar data and then kept, so the picture isn't
    // decoded on each frame. Empty data gives an empty image object.
    if (!m_pOwnAvatar && g_pAvatarImage)
        m_pOwnAvatar.reset(g_pAvatarImage->empty()
                               ? new qmlive::CGLImage()
                               : new qmlive::CGLImage(&(*g_pAvatarImage)[0], static_cast<int>(g_pAvatarImage->size())));
    PaintAvatar(m_pOwnAvatar.get(), 40, 65, 64, 64);
    PaintAvatar(GetAvatar(m_detailFriend), 376, 65, 64, 64);
    if (text)
    {
        text->DrawString(g, m_gl_user->getUserName(), 120, 65, 20, 90);
        text->DrawNumber(g, m_gl_user->getTotalTrophy(), 120, 128, 20);
        text->DrawString(g, DetailName(), 360, 65, 24, 90);
        text->DrawNumber(g, m_gl_userFriend->GetTotalTrophyScore(m_detailFriend), 337, 128, 24);
        // The columns mirror each other: score and trophies for the player on the left, trophies
        // and score for the friend on the right. The rows below use the same four x positions.
        text->DrawString(g, qmlive::GetString(158, -1), 85, 150, 3);
        text->DrawString(g, qmlive::GetString(159, -1), 170, 150, 3);
        text->DrawString(g, qmlive::GetString(159, -1), 290, 150, 3);
        text->DrawString(g, qmlive::GetString(158, -1), 375, 150, 3);
    }
    sprite->PaintFrame(g, 271, 120, 120, 0, 0, 0);
    const SScrollList& l = m_lists[kCommonGameList];
    g->SetClip(0, l.top * kSh / 320, kSw, l.visibleRows * l.rowHeight * kSh / 320);
    // The second test keeps the index within the records, which exist per common game.
    for (int i = 0; i < l.count && i < GetCommonCount(); ++i)
    {
        const int y = l.top + i * l.rowHeight - l.offset;
        if (i % 2 == 0)
            sprite->PaintFrame(g, 194, 0, y, 0, 0, 0);
        const QMLiveGameInfo& common = m_common[static_cast<size_t>(i)];
        if (common.icon)
        {
            // Brings the 57-pixel picture to 28 layout pixels and from there to screen pixels; the
            // division is in floating point, as 28 / 57 in integers would be 0.
            const float s = 28.0f / 57.0f * kSw / 480;
            g->BeginScale(s, s, 220 * kSw / 480, (y + 1) * kSh / 320);
            g->DrawRegion(common.icon, 0, 0, 57, 57, 1, 220 * kSw / 480, (y + 1) * kSh / 320, 0);
            g->EndScale();
        }
        else
        {
            // Steps through eight frames while the icon is missing.
            sprite->PaintFrame(g, 235 + m_frameCount % 8, 220, y + 1, 0, 0, 0);
        }
        if (!text)
            continue;
        const QMLiveGameInfo* own = GetOwnGame(common.gameId);
        const QMLiveGameInfo* other = GetFriendGame(common.gameId);
        char line[32];
        text->DrawNumber(g, own ? own->score : 0, 85, y + 8, 20);
        std::snprintf(line, sizeof line, "%d/%d", own ? own->trophyCount : 0, m_gameTotals[static_cast<size_t>(i)]);
        text->DrawString(g, line, 170, y + 8, 20);
        std::snprintf(line, sizeof line, "%d/%d", other ? other->trophyCount : 0, m_gameTotals[static_cast<size_t>(i)]);
        text->DrawString(g, line, 290, y + 8, 20);
        text->DrawNumber(g, other ? other->score : 0, 375, y + 8, 20);
    }
    g->ResetClip();
    PaintScrollBar(kCommonGameList);
    QMLiveState::Paint();
}

void QMLiveStateFriends::PaintCompareDetail()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    // Without a valid row there is no game to show, and the lookups below would have no record.
    if (!g || !sprite || m_iconRow < 0 || m_iconRow >= GetCommonCount())
        return;
    const QMLiveGameInfo& game = m_common[static_cast<size_t>(m_iconRow)];
    const QMLiveGameInfo* own = GetOwnGame(game.gameId);
    const QMLiveGameInfo* other = GetFriendGame(game.gameId);
    PaintLayers({0}, 237, 240, 30, 3);
    if (game.icon)
    {
        const float s = 64.0f / 57.0f * kSw / 480;
        g->BeginScale(s, s, 50 * kSw / 480, 30 * kSh / 320);
        g->DrawRegion(game.icon, 0, 0, 57, 57, 1, 50 * kSw / 480, 30 * kSh / 320, 0);
        g->EndScale();
    }
    else
    {
        sprite->PaintFrame(g, 235 + m_frameCount % 8, 50, 30, 0, 0, 0);
    }
    sprite->PaintFrame(g, 283, 0, 0, 0, 0, 0);
    const int total = m_gameTotals[static_cast<size_t>(m_iconRow)];
    if (text)
    {
        char line[32];
        text->DrawString(g, game.name, 130, 55, 20, 120);
        text->DrawString(g, m_gl_user->getUserName(), 290, 55, 20);
        text->DrawString(g, DetailName(), 390, 55, 20);
        text->DrawString(g, qmlive::GetString(159, -1), 130, 95, 20);
        text->DrawString(g, qmlive::GetString(158, -1), 130, 115, 20);
        std::snprintf(line, sizeof line, "%d/%d", own ? own->trophyCount : 0, total);
        text->DrawString(g, line, 290, 95, 20);
        std::snprintf(line, sizeof line, "%d/%d", other ? other->trophyCount : 0, total);
        text->DrawString(g, line, 390, 95, 20);
        text->DrawNumber(g, own ? own->score : 0, 290, 115, 20);
        text->DrawNumber(g, other ? other->score : 0, 390, 115, 20);
    }
    const SScrollList& l = m_lists[kTrophyList];
    g->SetClip(0, l.top * kSh / 320, kSw, l.visibleRows * l.rowHeight * kSh / 320);
    // Counts the rows drawn, apart from t, so that skipped trophies leave no gap. The test is the
    // one used for m_sharedCounts, so the number of rows agrees with the scroll range.
    int row = 0;
    for (int t = 0; t < game.trophyCount; ++t)
    {
        const TrophyInfo& trophy = game.trophies[t];
        if (!EitherHolds(game.gameId, trophy.id))
            continue;
        const int y = l.top + row * l.rowHeight - l.offset;
        if (row++ % 2 == 0)
            sprite->PaintFrame(g, 195, 0, y, 0, 0, 0);
        if (trophy.icon)
        {
            const float s = 40.0f / 48.0f * kSw / 480;
            g->BeginScale(s, s, 70 * kSw / 480, (y + 1) * kSh / 320);
            g->DrawRegion(trophy.icon, 0, 0, 48, 48, 1, 70 * kSw / 480, (y + 1) * kSh / 320, 0);
            g->EndScale();
        }
        else
        {
            sprite->PaintFrame(g, 235 + m_frameCount % 8, 70, y + 1, 0, 0, 0);
        }
        if (text)
            text->DrawString(g, trophy.name.c_str(), 110, y + 15, 20, 160);
        const bool ownHolds = own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyCount, trophy.id);
        const bool otherHolds =
            other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyCount, trophy.id);
        // Frame 196 marks a trophy as held and 197 as not held, the player's mark on the left and
        // the friend's on the right.
        sprite->PaintFrame(g, ownHolds ? 196 : 197, 275, y + 5, 0, 0, 0);
        sprite->PaintFrame(g, otherHolds ? 196 : 197, 370, y + 5, 0, 0, 0);
    }
    g->ResetClip();
    PaintScrollBar(kTrophyList);
    QMLiveState::Paint();
}
