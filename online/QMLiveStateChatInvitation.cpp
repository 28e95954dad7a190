// The invitation dialog.
#include "online/QMLiveStateChatInvitation.h"

#include "engine/os/Printer.h"
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLBase64.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateHandler.h"
#include "online/QMLiveStateMenu.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerUser.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Gives back a heap copy that the caller must free with delete[]. Null comes out as an empty
// string, so InvitorInfo's fields are never null and can go straight to strncmp, strlen and the
// font calls.
char* copyText(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    char* copy = new char[length + 1];
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}
} // namespace

QMLiveStateChatInvitation::InvitorInfo::InvitorInfo(const char* roomText, const char* nameText, const char* reasonText,
                                                    const char* invitorText)
    : room(copyText(roomText)), name(copyText(nameText)), reason(copyText(reasonText)), invitor(copyText(invitorText))
{
}

QMLiveStateChatInvitation::InvitorInfo::~InvitorInfo()
{
    delete[] room;
    delete[] name;
    delete[] reason;
    delete[] invitor;
}

// lastState is only borrowed: Paint draws it beneath the dialog and the destructor leaves it
// alone. The menu and the message box belong to the dialog.
QMLiveStateChatInvitation::QMLiveStateChatInvitation(QMLiveStateHandler* handler, QMLiveState* lastState)
    : QMLiveState(handler, false), m_pLastState(lastState)
{
    m_pMenu = new QMLiveMenu(0, 0);
    m_pMenu->AddPictureItem(this, 1793, 107, 223, 63, 45, 105, 106);
    m_pMenu->AddPictureItem(this, 1792, 314, 223, 63, 45, 107, 108);
    m_pMsgBox = new CQMLiveMessageBox(nullptr, nullptr);
}

QMLiveStateChatInvitation::~QMLiveStateChatInvitation()
{
    delete m_pMenu;
    delete m_pMsgBox;
    // m_top is the index of the newest invitation and -1 when there are none, hence the inclusive
    // bound. Entries that Accept handed to another dialog are not freed here, because it sets
    // m_top to -1.
    for (int i = 0; i <= m_top; ++i)
        delete m_invitations[i];
    delete m_pAvatar;
    // The global pointer may already be cleared or name another dialog, so it is reset only if it
    // still points here.
    if (g_pQMLiveInstance && g_pQMLiveInstance->GetInvitation() == this)
        g_pQMLiveInstance->SetInvitation(nullptr);
}

// A game invitation differs from a chat one only by its room name, which starts with these 9
// characters. Null counts as a chat invitation.
bool QMLiveStateChatInvitation::IsGameInvitation(const InvitorInfo* info)
{
    return info && std::strncmp(info->room, "-gameinv-", 9) == 0;
}

bool QMLiveStateChatInvitation::PushInvitation(const char* room, const char* name, const char* reason,
                                               const char* invitor)
{
    if (m_top >= kMaxInvitations - 1)
    {
        // Answered, so the inviter is not left waiting.
        irr::os::Printer::log("[QMLiveStateChatInvitation] too many invitations, declined", room ? room : "",
                              irr::ELL_WARNING);
        if (m_gl_chat && m_gl_user)
            m_gl_chat->RejectRoomInvitation(room, invitor, m_gl_user->getUserName());
        return false;
    }
    m_invitations[++m_top] = new InvitorInfo(room, name, reason, invitor);
    return true;
}

// Deletes the shown invitation, so pointers into it end here. If an older one comes up, the avatar
// and its asked flag are dropped and UpdateAnimation requests the picture for that inviter.
void QMLiveStateChatInvitation::PopInvitation()
{
    if (m_top < 0)
        return;
    delete m_invitations[m_top];
    m_invitations[m_top--] = nullptr;
    if (m_top >= 0)
    {
        delete m_pAvatar;
        m_pAvatar = nullptr;
        m_bAvatarAsked = false;
    }
}

// May close the dialog, so callers touch no members after it.
void QMLiveStateChatInvitation::AfterAnswer()
{
    PopInvitation();
    if (m_top < 0)
        m_pHandler->PopQMLiveState(true);
}

// Needs at least one invitation, which OnMenuItemClicked checks. A game invitation starts a logout
// and waits for its reply; a chat invitation opens the chat screen or adds a tab to the one
// already there.
void QMLiveStateChatInvitation::Accept()
{
    InvitorInfo* shown = m_invitations[m_top];
    qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Accept invitation!");
    if (IsGameInvitation(shown))
    {
        CancelRequest();
        RegisterOnlineObject();
        m_gl_login->SendLogout();
        // The invitation stays on the stack, since StartGame reads the inviter's name from it once
        // the logout is answered. Until then this flag blocks input and avatar requests.
        m_bWaitLogout = true;
        return;
    }
    const char* user = m_gl_user->getUserName();
    auto* chat = g_pQMLiveInstance ? static_cast<QMLiveStateChat*>(g_pQMLiveInstance->GetChatState()) : nullptr;
    if (!chat)
    {
        qmlive::QMXPlayerChatRoom* room = m_gl_chat->AcceptRoomInvitation(shown->room, user);
        // Must follow AcceptRoomInvitation, which reads shown->room; popping deletes shown.
        PopInvitation();
        auto* chatScreen = new QMLiveStateChat(m_pHandler, room);
        if (m_top < 0)
        {
            m_pHandler->PushQMLiveState(chatScreen);
            // This dialog stays below the chat screen with nothing to show, so the global pointer
            // lets go of it now rather than in the destructor.
            if (g_pQMLiveInstance && g_pQMLiveInstance->GetInvitation() == this)
                g_pQMLiveInstance->SetInvitation(nullptr);
            return;
        }
        // The others go to a fresh dialog over the chat screen, newest on top again.
        auto* rest = new QMLiveStateChatInvitation(m_pHandler, m_pLastState);
        // Ownership moves entry by entry. With three invitations, accepting the top one leaves
        // m_top at 1, so entries 0 and 1 move and rest also gets m_top 1.
        for (int i = 0; i <= m_top; ++i)
        {
            rest->m_invitations[i] = m_invitations[i];
            m_invitations[i] = nullptr;
        }
        rest->m_top = m_top;
        m_top = -1;
        m_pHandler->PushQMLiveState(chatScreen);
        m_pHandler->PushQMLiveState(rest);
        rest->RegisterOnlineObject();
        return;
    }
    if (chat->GetRoomCount() >= QMLiveStateChat::kMaxRooms)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Chat room is full!");
        // The refusal goes out at once, but the invitation is popped only when HandleEvent sees
        // the message dismissed.
        m_gl_chat->RejectRoomInvitation(shown->room, shown->invitor, user);
        m_pMsgBox->SetTitle(qmlive::GetString(38, -1));
        m_pMsgBox->SetText(qmlive::GetString(208, -1));
        m_pMsgBox->SetButtonType(0);
        m_bShowMessage = true;
        return;
    }
    if (chat->IsInRoom(shown->room))
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Chat room is exist!");
    else
        chat->AddChatRoom(m_gl_chat->AcceptRoomInvitation(shown->room, user));
    AfterAnswer();
}

void QMLiveStateChatInvitation::OnMenuItemClicked(int id)
{
    if (m_top < 0)
        return;
    if (id == 1792)
        Accept();
    else if (id == 1793)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Refuse invitation!");
        const InvitorInfo* shown = m_invitations[m_top];
        m_gl_chat->RejectRoomInvitation(shown->room, shown->invitor, m_gl_user->getUserName());
        AfterAnswer();
    }
}

// Reached from both the success and the failure of the logout; m_bStarted lets only the first one
// through.
void QMLiveStateChatInvitation::StartGame()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    const char* name = m_top >= 0 ? m_invitations[m_top]->name : "";
    const char* at = std::strchr(name, '@');
    // Keeps the part before "@", so "bob@host" gives "bob"; without "@" the whole name is used.
    // Longer names are cut to leave room for the terminating zero that memset has put there.
    const size_t length = at ? static_cast<size_t>(at - name) : std::strlen(name);
    std::memset(m_startName, 0, sizeof m_startName);
    std::memcpy(m_startName, name, length < sizeof m_startName - 1 ? length : sizeof m_startName - 1);
    autoStartGame(2, m_startName);
    m_pHandler->TerminateGame();
}

// Takes ownership of image. Even an empty image is useful: a non-null m_pAvatar stops
// UpdateAnimation from asking again.
void QMLiveStateChatInvitation::StoreAvatar(qmlive::CGLImage* image)
{
    delete m_pAvatar;
    m_pAvatar = image;
    m_bAvatarAsked = false;
}

// The avatar arrives in steps: 70 delivers its id, then the picture comes from the local file or,
// if that is absent, from a download answered by 101.
void QMLiveStateChatInvitation::OnRequestSuccess(int request, char* data, int length)
{
    if (request == 17)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Login out OK!\n");
        StartGame();
    }
    else if (request == 70)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Get avatar id OK!\n");
        const std::string id = m_gl_user->getOtherUserAvatar();
        char* cached = nullptr;
        int cachedLength = 0;
        if (id.empty())
            StoreAvatar(new qmlive::CGLImage());
        else if (LoadFileFromLocal((id + ".png").c_str(), cached, cachedLength))
        {
            StoreAvatar(new qmlive::CGLImage(cached, cachedLength));
            delete[] cached;
        }
        else
            m_gl_user->sendDownloadAvatar(id.c_str());
    }
    else if (request == 101)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Get friend avatar OK!\n");
        char* bytes = nullptr;
        int size = 0;
        // The first byte of the reply is not part of the base64 text. A length of 9 leaves 8
        // characters, which decode to at most 6 bytes.
        if (data && length > 1)
            qmlive::base64_decode(data + 1, length - 1, bytes, size);
        if (bytes && size > 0)
        {
            SavePicToLocal(m_gl_user->getOtherUserAvatar(), bytes, size);
            StoreAvatar(new qmlive::CGLImage(bytes, size));
        }
        else
            StoreAvatar(new qmlive::CGLImage());
        delete[] bytes;
    }
}

void QMLiveStateChatInvitation::OnRequestFailure(int request, int error)
{
    // While the logout is pending, the failure of any request starts the game, not just that of
    // 17.
    if (request == 17 || m_bWaitLogout)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateChatInvitation] Login out Failed!\n");
        StartGame();
    }
    else if (request == 70 || request == 101)
        StoreAvatar(new qmlive::CGLImage());
    else
        QMLiveState::OnRequestFailure(request, error);
}

// Returns true on every path, so no event is passed on while the dialog handles them.
bool QMLiveStateChatInvitation::HandleEvent(qmlive::_event event)
{
    if (m_bShowMessage)
    {
        if (event.type == 1)
        {
            m_bShowMessage = false;
            AfterAnswer();
        }
        return true;
    }
    if (m_bWaitLogout)
        return true;
    m_pMenu->HandleEvent(event);
    return true;
}

void QMLiveStateChatInvitation::SwitchState()
{
    if (m_top < 0)
        m_pHandler->PopQMLiveState(true);
}

void QMLiveStateChatInvitation::UpdateAnimation()
{
    // An empty dialog left below a chat screen closes once it is on top again.
    if (m_top < 0)
    {
        if (m_pHandler->GetCurState() == this)
            m_pHandler->PopQMLiveState(true);
        return;
    }
    // One request at a time: the flag stays set until StoreAvatar or PopInvitation clears it.
    if (!m_pAvatar && !m_bAvatarAsked && !m_bWaitLogout)
    {
        m_gl_user->sendGetUserPhoto(m_invitations[m_top]->name);
        m_bAvatarAsked = true;
    }
    QMLiveState::UpdateAnimation();
    m_pMenu->Update();
}

void QMLiveStateChatInvitation::Paint()
{
    if (m_pLastState)
        m_pLastState->Paint();
    PaintDim();
    if (m_bWaitLogout)
        return;
    if (m_bShowMessage)
    {
        m_pMsgBox->Repaint(m_pHandler);
        return;
    }
    const InvitorInfo* shown = GetShown();
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!shown || !graphics)
        return;
    if (sprite)
    {
        sprite->PaintFrame(graphics, 103, 0, 0, 0, 0, 0);
        sprite->PaintFrame(graphics, 104, 0, 0, 0, 0, 0);
    }
    // The picture's position is scaled from 480x320 layout units to 1024x768, giving 251, 223
    // after integer division. The strings below are placed in unscaled units. Images without width
    // are skipped.
    if (m_pAvatar && m_pAvatar->GetWidth() > 0)
        m_pHandler->DrawImage(m_pAvatar, 118 * 1024 / 480, 93 * 768 / 320, 0);
    char title[160];
    // The number is how many invitations are waiting: m_top 2 shows 3.
    std::snprintf(title, sizeof title, "%s%d", qmlive::GetString(IsGameInvitation(shown) ? 191 : 168, -1), m_top + 1);
    if (CQMLiveFont* font = m_pHandler->GetFont(1))
        font->DrawString(graphics, title, 280, 96, 3);
    if (CQMLiveFont* font = m_pHandler->GetFont(3))
        font->DrawString(graphics, qmlive::GetString(40, -1), 170, 130, 36);
    if (CQMLiveFont* font = m_pHandler->GetFont(12))
        font->DrawString(graphics, shown->name, 204, 130, 36, 165);
    if (CQMLiveFont* font = m_pHandler->GetFont(6))
    {
        // Has to precede DrawPage, whose line count is read from the font after this layout.
        font->InitPage(shown->reason, 254);
        font->DrawPage(graphics, shown->reason, 240, 177, 3, font->GetLineCount());
    }
    m_pMenu->Repaint(m_pHandler);
}
