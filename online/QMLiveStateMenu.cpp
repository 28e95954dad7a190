// The main menu: its buttons, request chains, refresh, touches and drawing.
#include "online/QMLiveStateMenu.h"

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
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateFriends.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMLiveStateMessage.h"
#include "online/QMLiveStateProfile.h"
#include "online/QMLiveStateTrophy.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <cstring>

// Runs the main menu as a phase machine: a button or touch sends a request and puts the menu in
// its waiting phase, and the reply, told apart by its request number, either sends the next
// request of the chain or opens another screen. Flags such as m_bFriendsRequested,
// m_bUserInfoAfterUpload and m_bRefreshing carry the purpose of a chain from one reply to the
// next, because the same request number serves several chains. m_phase decides both who gets a
// touch and what is painted. The refresh chain asks for reputation, message count and friend count
// in that order, visibly from SwitchState or silently from UpdateAnimation.
void autoStartGame(int /*mode*/, const char* /*friendName*/)
{
}

void enterLeaderBoard()
{
}

namespace
{
int screenWidth()
{
    // Falls back to 1024, as screenHeight does to 768, so that touches and painting still have a
    // size to work with when there is no client instance.
    return g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenWidth() : 1024;
}

int screenHeight()
{
    return g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenHeight() : 768;
}
} // namespace

QMLiveStateMenu::QMLiveStateMenu(QMLiveStateHandler* handler) : QMLiveState(handler, true)
{
    // The refresh clock starts here, so the first silent refresh comes no sooner than kRefreshMs
    // after the menu was made.
    m_lastRefresh = QMLGetMSTime();
    m_avatarRect = qmlive::TouchRect(20, 30, 97, 97);
    m_starRect = qmlive::TouchRect(136, 60, 125, 33);
    m_adRect = qmlive::TouchRect(193, 203, 285, 70);

    // The six square buttons: no picture until pressed, the title at (34, 63) = 71 * 683 / 768 below the top.
    struct SButton
    {
        int id, x, y, string, selected;
    };
    // The ids must match the cases of OnMenuItemClicked. The buttons form a grid with columns at x
    // 252, 326 and 400 and rows at y 10 and 96.
    static const SButton kButtons[] = {{1024, 326, 10, 226, 119}, {1028, 252, 10, 223, 118}, {1027, 400, 10, 2, 120},
                                       {1026, 400, 96, 25, 123},  {1025, 252, 96, 225, 121}, {1029, 326, 96, 242, 122}};
    m_pMenu = new QMLiveMenu(0, 0);
    for (const SButton& b : kButtons)
    {
        m_pMenu->AddMenuItem(this, b.id, qmlive::GetString(b.string, -1), qmlive::TouchRect(b.x, b.y, 69, 71));
        QMLiveMenuItem* item = m_pMenu->GetItemById(b.id);
        item->SetFont(3, 0);
        item->SetTitlePos(34, 71 * 683 / 768, 17, 0);
        item->SetSelPic(0, b.selected, 0, 0);
    }
    m_pMenu->AddMenuItem(this, 1030, qmlive::GetString(220, -1), qmlive::TouchRect(285, 281, 244, 28));
    QMLiveMenuItem* leaderboard = m_pMenu->GetItemById(1030);
    leaderboard->SetPic(0, 233, 0, 0);
    leaderboard->SetSelPic(0, 234, 0, 0);
    leaderboard->SetFont(5, -1);
    m_pConfirmMenu = CQMLiveMessageBox::GenerateConfirmMenu(this);

    MakeMessageBox();
    EnableGo(false);
    m_pStateMenu->GetItemById(0)->SetTitle("");

    m_phase = PHASE_MAIN;
    // Reads counts that m_gl_message already holds and sends no request. If there are unread
    // messages, the menu opens with the notice in front instead of the plain main view.
    const int n = GetNewMsgCount();
    changeIconBadgeNumber(n);
    if (n > 0)
        m_phase = PHASE_NOTIFY;
    leaderboard->SetVisible(g_pQMLiveInstance && g_pQMLiveInstance->GetShowLeaderboard());
}

QMLiveStateMenu::~QMLiveStateMenu()
{
    delete m_pMenu;
    delete m_pConfirmMenu;
    // processTrophyList hands over an array, hence delete[]. The pointer stays null when no trophy
    // list was fetched, which delete[] accepts.
    delete[] m_pTrophyList;
    delete m_pAvatar;
    delete m_pAdvertisement;
}

// Adds the unread counts of six message types. Without a message object the sum is 0, and a
// negative count is taken as 0 so that it cannot lower the total: 3, -1 and 2 give 5.
int QMLiveStateMenu::GetNewMsgCount()
{
    int n = 0;
    for (int type : {2, 1, 4, 8, 16, 32})
    {
        const int unread = m_gl_message ? m_gl_message->getMsgCount(type, 1) : 0;
        n += unread > 0 ? unread : 0;
    }
    return n;
}

// Sends the logout and waits. Reply 17, good or bad, ends in LeaveAfterLogout, which reads
// m_bSwitchAccount to choose between the screen below and the end of the client. m_bLoggingOut
// lets OnRequestFailure tell a failed request 0 during a logout from one at another time.
void QMLiveStateMenu::LogOut(bool switchAccount)
{
    m_bSwitchAccount = switchAccount;
    qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Login out...\n");
    m_gl_login->SendLogout();
    m_gl_chat->Logout();
    m_bLoggingOut = true;
    Request();
}

void QMLiveStateMenu::LeaveAfterLogout()
{
    // The leaderboard is tested first because its button sends the logout itself and does not
    // touch m_bSwitchAccount. The flag is cleared before the hook runs.
    if (m_bLeaderboardRequested)
    {
        m_bLeaderboardRequested = false;
        enterLeaderBoard();
        m_pHandler->TerminateGame();
    }
    else if (m_bSwitchAccount)
    {
        m_bAutoLogin = false;
        m_pHandler->PopQMLiveState(true);
    }
    else
    {
        m_pHandler->TerminateGame();
    }
}

void QMLiveStateMenu::ShowError(int code)
{
    // The ids are stored next to the box's texts so that GetBoxTitleId and GetBoxTextId report
    // what is shown. The error phase paints the main view under the box and lasts until a release
    // closes it.
    m_boxTitleId = 22;
    m_boxTextId = GetErrorStringId(code);
    m_pMessageBox->SetTitle(qmlive::GetString(22, -1));
    m_pMessageBox->SetText(GetErrorString(code));
    m_phase = PHASE_ERROR;
}

void QMLiveStateMenu::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case 0:
        return LogOut(false);
    case 1027:
        return LogOut(true);
    case 1030:
        m_bLeaderboardRequested = true;
        m_gl_login->SendLogout();
        return Request();
    // Starts the trophy chain: reply 63 compares the bound trophy account with the player and
    // opens the trophy screen or asks the question.
    case 1024:
        m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return Request();
    case 1029:
        // Friends also begin with the game list. The flag makes reply 63 go on to the friends
        // request instead of the trophy check, and reply 61 then opens the screen.
        m_bFriendsRequested = true;
        m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return Request();
    case 1028:
        m_gl_user->sendGetUserInfo(nullptr);
        return Request();
    case 1026:
        m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        return Request();
    case 1025:
    {
        char room[32];
        // The room is named after the player, so a user named ann gets "1-ann". A longer name is
        // cut to the 31 characters that fit.
        std::snprintf(room, sizeof room, "1-%s", m_gl_user->getUserName());
        m_pHandler->PushQMLiveState(
            new QMLiveStateChat(m_pHandler, m_gl_chat->CreateChatRoom(room, m_gl_user->getUserName())));
        return;
    }
    case 1792:
    {
        // The old binding must be read before BindTrophyAccount replaces it. If there was none,
        // the game's trophies are fetched and uploaded first (replies 86, 85, 81, then 63); if
        // another account was bound, the game list is asked for at once. Either way reply 63
        // should now find the player's own number bound.
        const bool unbound = CQMLive::ReadTrophyAccount() == -1;
        CQMLive::BindTrophyAccount(m_gl_user->getUserNumber());
        Request();
        if (unbound)
            m_gl_user->sendGetGameTrophyList(-1);
        else
            m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return;
    }
    case 1793:
        m_phase = PHASE_MAIN;
        return;
    default:
        return QMLiveState::OnMenuItemClicked(id);
    }
}

void QMLiveStateMenu::OnRequestSuccess(int request, char* data, int length)
{
    switch (request)
    {
    case 17:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Login out OK!\n");
        return LeaveAfterLogout();
    case 75:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get Message list OK!\n");
        // Titles of type 2 arrive in Base64.
        for (int i = 0; i < m_gl_message->getMsgListCount(); ++i)
        {
            const char* title = m_gl_message->getMsgTitle(i);
            if (m_gl_message->getMsgType(i) != 2 || !title)
                continue;
            char* decoded = nullptr;
            int size = 0;
            // Both outputs start empty, so a decode that yields nothing gives an empty title. The
            // buffer belongs to the caller and is released below, after the title has been set.
            qmlive::base64_decode(title, static_cast<int>(std::strlen(title)), decoded, size);
            m_gl_message->setMsgTitle(
                i, std::string(decoded ? decoded : "", static_cast<size_t>(size > 0 ? size : 0)).c_str());
            delete[] decoded;
        }
        // The titles are decoded before the messages screen is pushed, because its constructor
        // uses the loaded list as it stands. Decoding a title twice would spoil it.
        m_phase = PHASE_MAIN;
        m_pHandler->PushQMLiveState(new QMLiveStateMessage(m_pHandler, nullptr));
        return;
    case 61:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get friends list OK!\n");
        m_phase = PHASE_MAIN;
        m_pHandler->PushQMLiveState(new QMLiveStateFriends(m_pHandler, nullptr));
        return;
    case 81:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get user info OK!\n");
        // User info is asked for by two chains. After a trophy upload it is only a step towards
        // the game list; otherwise it opens the profile.
        if (m_bUserInfoAfterUpload)
        {
            m_bUserInfoAfterUpload = false;
            m_gl_user->sendGetUserGameList(nullptr, 0, 0);
            return;
        }
        m_phase = PHASE_MAIN;
        m_pHandler->PushQMLiveState(new QMLiveStateProfile(m_pHandler));
        return;
    case 63:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get user game list OK!\n");
        if (m_bFriendsRequested)
        {
            m_bFriendsRequested = false;
            Request();
            m_gl_userFriend->sendGetUserFriends(0, 0);
            return;
        }
        const int account = CQMLive::ReadTrophyAccount();
        // Only a binding to this very player opens the trophy screen. With -1, no binding, the
        // question uses string 198, and with another player's number string 199.
        if (account == m_gl_user->getUserNumber())
        {
            m_phase = PHASE_MAIN;
            m_pHandler->PushQMLiveState(new QMLiveStateTrophy(m_pHandler));
            return;
        }
        m_boxTitleId = 38;
        m_boxTextId = account == -1 ? 198 : 199;
        const char* game = m_gl_user->getUserGameName(0);
        char text[256];
        // The string table supplies the format, so strings 198 and 199 may hold at most two
        // conversions, both %s; the game's name is passed for each. Longer text is cut to 255
        // characters.
        std::snprintf(text, sizeof text, qmlive::GetString(m_boxTextId, -1), game ? game : "", game ? game : "");
        m_pMessageBox->SetTitle(qmlive::GetString(38, -1));
        m_pMessageBox->SetText(text);
        m_pMessageBox->SetButtonType(1);
        m_phase = PHASE_QUESTION;
        return;
    }
    case 86:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get cur game trophy list OK!\n");
        // The trophy question can be accepted more than once in the life of the menu, so the
        // earlier list is released before the new one takes its place.
        delete[] m_pTrophyList;
        m_pTrophyList = QMLiveStateTrophy::processTrophyList(data, length, m_trophyCount);
        // A negative result skips the upload's reply and goes straight on to the game list.
        // Otherwise reply 85 carries the chain further.
        if (QMLiveStateLogin::UploadTrophyData(m_pTrophyList, m_trophyCount) < 0)
            m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return;
    case 85:
        qmlive::XP_DEBUG_OUT("[QMLiveStateLogin] Upload trophy list OK!\n");
        m_gl_user->sendGetUserInfo(nullptr);
        m_bUserInfoAfterUpload = true;
        return;
    case 67:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get friend count OK!\n");
        // The same reply serves a tap on the stars, which opens the reputation detail, and the
        // refresh, which goes on to the message count and then, from reply 74, to the friend
        // count.
        if (m_bRefreshing)
            m_gl_message->SendGetMessageCount(-1, 1);
        else
            m_phase = PHASE_REPUTATION;
        return;
    case 74:
        changeIconBadgeNumber(GetNewMsgCount());
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get Message count OK!\n");
        m_gl_userFriend->sendGetUserFriendsCount();
        return;
    case 73:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get friend count OK!\n");
        m_phase = PHASE_MAIN;
        // Friend count is the last step of a refresh. The clock is set here and not at the start,
        // so the next minute counts from the end of the chain.
        if (m_bRefreshing)
        {
            m_bRefreshing = false;
            m_lastRefresh = QMLGetMSTime();
        }
        return;
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
        return;
    }
}

void QMLiveStateMenu::OnRequestFailure(int request, int code)
{
    // Request 16 is left to the base alone and raises no error box. For the others the box is set
    // up first, and a case below may still leave the menu.
    if (request == 16)
        return QMLiveState::OnRequestFailure(request, code);
    ShowError(code);
    switch (request)
    {
    case 17:
        // A failed logout leaves just as a successful one does, so the player is not held in the
        // menu by a lost reply.
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Login out failed!\n");
        return LeaveAfterLogout();
    case 0:
        // Outside a logout a failed request 0 only shows the error box. During one, the menu takes
        // the same two ways out as LeaveAfterLogout.
        if (m_bLoggingOut)
        {
            qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Login out failed!\n");
            m_bAutoLogin = false;
            if (m_bSwitchAccount)
                m_pHandler->PopQMLiveState(true);
            else
                m_pHandler->TerminateGame();
        }
        return;
    case 61:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get friends list failed!\n");
        return;
    case 73:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get friend count failed!\n");
        return;
    case 74:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get Message count failed!\n");
        return;
    case 75:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Get Message list failed\n");
        return;
    case 85:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Award trophy failed!\n");
        return;
    default:
        QMLiveState::OnRequestFailure(request, code);
        return;
    }
}

void QMLiveStateMenu::UpdateAnimation()
{
    // While the question is open only its own menu moves, and no silent refresh starts, since the
    // last reply of a refresh sets the main phase and would take the question away.
    if (m_phase == PHASE_QUESTION)
    {
        m_pConfirmMenu->Update();
        QMLiveState::UpdateAnimation();
        return;
    }
    // When the button menu reports true, the refresh check is put off to a later tick.
    if (m_pMenu->Update())
    {
        QMLiveState::UpdateAnimation();
        return;
    }
    QMLiveState::UpdateAnimation();
    // The silent refresh runs behind whatever is shown; its last reply returns to the main view. The time since
    // the last one is taken across the clock's wrap.
    if (!m_bRefreshing && QMLElapsedMs(QMLGetMSTime(), m_lastRefresh) > kRefreshMs)
    {
        m_bRefreshing = true;
        m_gl_user->sendGetReputation(nullptr);
    }
}

// Starts the refresh chain with the loading view in front. m_bRefreshing is set here too, so that
// reply 67 goes on with the counts and UpdateAnimation does not start a second chain beside it.
void QMLiveStateMenu::SwitchState()
{
    m_bRefreshing = true;
    m_phase = PHASE_WAITING;
    m_gl_user->sendGetReputation(nullptr);
}

bool QMLiveStateMenu::HandleEvent(qmlive::_event event)
{
    // Screen pixels become units of the 480 by 320 layout: on 1024 by 768 a touch at (512, 384)
    // becomes (240, 160). The menus below get the raw event, not these values.
    const int px = static_cast<int>(static_cast<unsigned>(event.x) * 480u / static_cast<unsigned>(screenWidth()));
    const int py = static_cast<int>(static_cast<unsigned>(event.y) * 320u / static_cast<unsigned>(screenHeight()));
    switch (m_phase)
    {
    case PHASE_MAIN:
        if (event.type == 1 && QMLiveMenuItem::Contain(m_avatarRect, px, py))
        {
            Request();
            m_gl_user->sendGetUserInfo(nullptr);
            return true;
        }
        // The touch area of the stars is a rectangle of its own, while PaintMain places them by
        // m_starRect. Moving the stars means changing both.
        if (event.type == 1 && QMLiveMenuItem::Contain(qmlive::TouchRect(130, 65, 120, 35), px, py))
        {
            Request();
            m_gl_user->sendGetReputation(nullptr);
            return true;
        }
        return m_pMenu->HandleEvent(event) || QMLiveState::HandleEvent(event);
    case PHASE_WAITING:
        // Touches are swallowed while a reply is awaited, so a second request cannot be started
        // from the menu.
        return true;
    case PHASE_ERROR:
        if (event.type != 2)
            return false;
        m_phase = PHASE_MAIN;
        return true;
    case PHASE_NOTIFY:
        if (event.type != 2)
            return false;
        // Any release closes the notice. One inside the panel also asks for the message headers,
        // which leads through reply 75 to the messages screen.
        m_phase = PHASE_MAIN;
        if (!QMLiveMenuItem::Contain(qmlive::TouchRect(99, 64, 282, 200), px, py))
            return false;
        Request();
        m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        return true;
    case PHASE_REPUTATION:
        if (event.type == 1)
            m_phase = PHASE_MAIN;
        return false;
    case PHASE_QUESTION:
        return m_pConfirmMenu->HandleEvent(event);
    default:
        return false;
    }
}

void QMLiveStateMenu::Paint()
{
    m_pHandler->ClearScreen();
    switch (m_phase)
    {
    case PHASE_MAIN:
        return PaintMain();
    case PHASE_WAITING:
        PaintMain();
        return PaintLoading();
    case PHASE_ERROR:
        PaintMain();
        return m_pMessageBox->Repaint(m_pHandler);
    case PHASE_NOTIFY:
        return PaintNotify();
    case PHASE_REPUTATION:
        return PaintReputationDetail();
    case PHASE_QUESTION:
        PaintMain();
        m_pMessageBox->Repaint(m_pHandler);
        return m_pConfirmMenu->Repaint(m_pHandler);
    default:
        return;
    }
}

qmlive::CGLImage* QMLiveStateMenu::AvatarPicture()
{
    // A missing avatar drops the cached picture and its bytes, so the next one that arrives is
    // built afresh.
    if (!g_pAvatarImage)
    {
        delete m_pAvatar;
        m_pAvatar = nullptr;
        m_avatarBytes.clear();
        return nullptr;
    }
    // The picture is rebuilt only when its bytes differ, not at every paint. The null test is
    // needed as well: an empty avatar equals the initially empty m_avatarBytes, yet its picture
    // object has still to be made.
    if (!m_pAvatar || m_avatarBytes != *g_pAvatarImage)
    {
        delete m_pAvatar;
        m_avatarBytes = *g_pAvatarImage;
        m_pAvatar = m_avatarBytes.empty()
                        ? new qmlive::CGLImage()
                        : new qmlive::CGLImage(m_avatarBytes.data(), static_cast<int>(m_avatarBytes.size()));
    }
    return m_pAvatar;
}

qmlive::CGLImage* QMLiveStateMenu::AdvertisementPicture()
{
    // The picture is built once, at the first paint that finds bytes for it. After that the flag
    // keeps the same picture for the life of the menu.
    if (!m_bAdvertisementMade && g_pQMLiveInstance && !g_pQMLiveInstance->GetAdvertisement().picture.empty())
    {
        std::vector<unsigned char> bytes = g_pQMLiveInstance->GetAdvertisement().picture;
        m_pAdvertisement = new qmlive::CGLImage(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        m_bAdvertisementMade = true;
    }
    return m_pAdvertisement;
}

void QMLiveStateMenu::PaintMain()
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    const int w = screenWidth();
    const int h = screenHeight();
    if (!graphics || !sprite)
        return;
    for (int frame : {0, 116, 117})
        sprite->PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    if (qmlive::CGLImage* ad = AdvertisementPicture())
    {
        // The width's factor is used on both axes, which keeps the picture's proportions. At 1024
        // by 768 the scale is about 2.13 and the top lies at 768 * 174 / 320 = 417.
        graphics->BeginScale(static_cast<float>(w) / 480, static_cast<float>(w) / 480, 0, h * 174 / 320);
        graphics->DrawRegion(ad, 0, 0, 200, 146, 1, 0, h * 174 / 320, 0);
        graphics->EndScale();
    }
    sprite->PaintFrame(graphics, 295, 0, 174, 0, 0, 0);
    sprite->PaintFrame(graphics, 113, 0, 0, 0, 0, 0);
    m_pMenu->Repaint(m_pHandler);

    if (CQMLiveFont* font = m_pHandler->GetFont(1))
        font->DrawString(graphics, qmlive::GetString(28, -1), 203, 190, 6);
    if (CQMLiveFont* font = m_pHandler->GetFont(4))
    {
        const char* title = g_pQMLiveInstance ? g_pQMLiveInstance->GetAdvertisement().title : "";
        // InitPage breaks the title into lines for the given width and must come before DrawPage.
        // The text is placed at the middle of m_adRect, (335, 238).
        font->InitPage(title, m_adRect.w);
        font->DrawPage(graphics, title, m_adRect.x + m_adRect.w / 2, m_adRect.y + m_adRect.h / 2, 3, 0);
    }
    if (CQMLiveFont* font = m_pHandler->GetFont(0))
    {
        font->DrawString(graphics, m_gl_user->getUserName(), 136, 30, 20, 105);
        font->DrawNumber(graphics, m_gl_user->getTotalTrophy(), 136, 100, 20);
        // GetStringSize gives the width of the number just drawn, so the trophy frame follows its
        // last digit. Drawing anything else with this font in between would move the frame.
        sprite->PaintFrame(graphics, 114, 139 + font->GetStringSize(), 95, 0, 0, 0);
    }
    // With a reputation of 3 the frames at x 136, 157 and 178 are 115, and those at 199 and 220
    // are 83.
    for (int i = 0; i < 5; ++i)
        sprite->PaintFrame(graphics, i < m_gl_user->getUserReputation() ? 115 : 83, m_starRect.x + 21 * i, m_starRect.y,
                           0, 0, 0);
    PaintAvatar(AvatarPicture(), m_avatarRect.x, m_avatarRect.y, m_avatarRect.w, m_avatarRect.h);
    const int friends = m_gl_userFriend->GetFriendsCount();
    const int messages = GetNewMsgCount();
    // A count above 99 changes to font 9, here and for the messages below.
    if (CQMLiveFont* font = m_pHandler->GetFont(friends > 99 ? 9 : 1))
        font->DrawNumber(graphics, friends, 383, 154, 33);
    if (CQMLiveFont* font = m_pHandler->GetFont(messages > 99 ? 9 : 1))
        font->DrawNumber(graphics, messages, 457, 154, 33);
    QMLiveState::Paint();
}

void QMLiveStateMenu::PaintDimmed()
{
    PaintMain();
    // Image tinting is switched off only when the overlay did begin, for the panel frames that the
    // callers draw next.
    if (BeginOverlay(0, 0x80000000u))
        m_pHandler->GetGraphics()->m_bTintImages = false;
}

void QMLiveStateMenu::PaintNotify()
{
    PaintDimmed();
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    if (CQMLiveASprite* sprite = m_pHandler->GetASprite(0))
        for (int frame : {125, 124})
            sprite->PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHandler->GetFont(2))
        font->DrawString(graphics, qmlive::GetString(23, -1), 210, 87, 3);
    if (CQMLiveFont* font = m_pHandler->GetFont(6))
    {
        char text[32];
        // String 24 is the format and must hold one integer conversion for the count.
        std::snprintf(text, sizeof text, qmlive::GetString(24, -1), GetNewMsgCount());
        font->DrawString(graphics, text, 240, 220, 17);
    }
}

void QMLiveStateMenu::PaintReputationDetail()
{
    PaintDimmed();
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    if (CQMLiveASprite* sprite = m_pHandler->GetASprite(0))
        for (int frame : {33, 34, 35})
            sprite->PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHandler->GetFont(2))
        font->DrawString(graphics, qmlive::GetString(171, -1), 200, 100, 3);
    if (CQMLiveFont* font = m_pHandler->GetFont(6))
    {
        const struct
        {
            int count, x;
        } votes[] = {{m_gl_user->getUserGoodReputationCount(), 182}, {m_gl_user->getUserBadReputationCount(), 298}};
        for (const auto& v : votes)
        {
            char text[32];
            // String 172 is used for exactly one vote and 173 for any other count, 0 included.
            std::snprintf(text, sizeof text, "%d %s", v.count, qmlive::GetString(v.count == 1 ? 172 : 173, -1));
            font->DrawString(graphics, text, v.x, 205, 3);
        }
    }
}

// Tells three cases apart: no picture yet gives frame 227, an empty picture gives a default
// avatar, and a real one is drawn by the base class.
void QMLiveStateMenu::PaintAvatar(qmlive::CGLImage* picture, int x, int y, int w, int h)
{
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!picture)
    {
        if (sprite)
            sprite->PaintFrame(m_pHandler->GetGraphics(), 227, x, y, 0, 0, 0);
        return;
    }
    if (picture->IsNull())
    {
        // The default avatar of the language's picture group.
        static const int kGroup[6] = {0, 0, 1, 2, 4, 3};
        const int language = g_pQMLiveInstance ? g_pQMLiveInstance->GetLanguage() : 0;
        // Language 4 gives 228 + 4 = 232 and language 5 gives 228 + 3 = 231. A number outside the
        // table is treated as language 0, which keeps the index in range.
        if (sprite)
            sprite->PaintFrame(m_pHandler->GetGraphics(), 228 + kGroup[language >= 0 && language < 6 ? language : 0], x,
                               y, 0, 0, 0);
        return;
    }
    QMLiveState::PaintAvatar(picture, x, y, w, h);
}
