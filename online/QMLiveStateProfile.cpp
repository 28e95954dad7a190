// The profile screen.
#include "online/QMLiveStateProfile.h"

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
#include "online/QMLiveStateHandler.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerUser.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs the profile screen as a state machine on m_subState.now: 1 main page, 2 avatar grid, 3
// country grid, 4 password page, 5 confirm box, 6 replacement page, 7 waiting, 8 message box.
// Edits stay in members copied from m_gl_user. Saving sends one request at a time, and each reply
// starts the next: name, user info, avatar, then a re-read of the user info that ends the screen.
// Touches change the grid's state, UpdateGrid animates it and the Paint methods draw it. The
// globals here carry a picked photo from the library callback to UpdateGrid, which polls the flag.
unsigned char* pPicBuf = nullptr;
int iPicLength = 0;
bool isAvatarChanged = false;

// Only raises the flag, and only when the library delivered bytes; a cancelled pick changes
// nothing. The question to the user follows from UpdateGrid.
void CallBackEndPhotoLibrary()
{
    if (pPicBuf && iPicLength > 0)
        isAvatarChanged = true;
}

namespace
{
using qmlive::kSh;
using qmlive::kSw;

// Takes the size from the array type, so text that is too long is cut and still terminated. A null
// text becomes an empty string.
template <size_t N> void copyText(char (&dst)[N], const char* text)
{
    std::snprintf(dst, N, "%s", text ? text : "");
}

//! The picked photo is dropped.
void dropPhoto()
{
    // The buffer is released as an array and all three globals are reset together, so no length or
    // flag outlives the bytes it describes.
    delete[] pPicBuf;
    pPicBuf = nullptr;
    iPicLength = 0;
    isAvatarChanged = false;
}

// Gives one asterisk per byte, so a password's length shows but not its text. Null gives an empty
// string.
std::string stars(const char* text)
{
    return std::string(text ? std::strlen(text) : 0, '*');
}
} // namespace

// Copies the account's values so that the pages edit only the copies; the Send methods later
// compare them with m_gl_user to find what changed. m_avatars gets a function that looks up ids by
// list index, so it follows the list as it is reloaded.
QMLiveStateProfile::QMLiveStateProfile(QMLiveStateHandler* handler)
    : QMLiveState(handler, true), m_avatars([](int i) { return m_gl_user->getUserAvatarId(i); }, false)
{
    copyText(m_email, m_gl_user->getEmail());
    copyText(m_userName, m_gl_user->getUserName());
    m_avatarId = m_gl_user->getAvatarId();
    m_country = CountryToIndex(m_gl_user->getCountry());
    m_bEmailFlag = m_gl_user->getEmailFlag() != 0;
    m_selectionId = m_avatarId;

    // The offset picks the button pictures for the current language, added to both the normal and
    // the pressed picture number.
    const int m = GetLanguagePictureGroup();
    m_pMainMenu = new QMLiveMenu(0, 0);
    AddItem(m_pMainMenu, 2560, Rect(144, 80, 79, 26), -1, 0, 140 + m, 145 + m, 0, 0, -7, -7);
    AddItem(m_pMainMenu, 2561, Rect(382, 80, 79, 26), -1, 0, 140 + m, 145 + m, 0, 0, -7, -7);
    AddItem(m_pMainMenu, 2562, Rect(382, 139, 79, 26), -1, 0, 140 + m, 145 + m, 0, 0, -7, -7);
    AddItem(m_pMainMenu, 2564, Rect(382, 173, 79, 26), -1, 0, 140 + m, 145 + m, 0, 0, -7, -7);
    AddItem(m_pMainMenu, 2563, Rect(382, 207, 79, 26), -1, 0, 140 + m, 145 + m, 0, 0, -7, -7);
    // The same pair as in SetEmailFlag: 17 for on, 18 for off. The two places must agree.
    const int flagPic = m_bEmailFlag ? 17 : 18;
    AddItem(m_pMainMenu, 2565, Rect(120, 250, 280, 32), 14, 3, flagPic, 19);

    // The three password fields must be added first and in this order: PaintChangePwd reads their
    // rectangles as items 0 to 2.
    m_pPasswordMenu = new QMLiveMenu(0, 0);
    AddItem(m_pPasswordMenu, 2567, Rect(56, 74, 368, 54), 48, 6, 84, 84);
    AddItem(m_pPasswordMenu, 2568, Rect(56, 130, 368, 54), 49, 6, 84, 84);
    AddItem(m_pPasswordMenu, 2569, Rect(56, 186, 368, 54), 50, 6, 84, 84);
    AddItem(m_pPasswordMenu, 2571, Rect(368, 277, 113, 38), 51, 5, 100, 101);

    m_pConfirmMenu = CQMLiveMessageBox::GenerateConfirmMenu(this);
    // Made only if there is none yet. Paint uses the box in sub-states 5 and 8 without a null
    // check, so it must exist from here on.
    if (!m_pMessageBox)
        m_pMessageBox = new CQMLiveMessageBox(nullptr, nullptr);
    m_pStateMenu->GetItem(0)->SetTitle("");
    m_pStateMenu->GetItem(1)->SetTitle("");
}

// The three menus belong to this screen, including the one that GenerateConfirmMenu returned.
QMLiveStateProfile::~QMLiveStateProfile()
{
    delete m_pMainMenu;
    delete m_pPasswordMenu;
    delete m_pConfirmMenu;
}

// Takes a list index, which is one less than the grid item because item 0 is the photo cell. The
// result can be null, so callers that need a picture test it.
qmlive::CGLImage* QMLiveStateProfile::GetAvatarPicture(int i) const
{
    return m_avatars.Get(i);
}

// An id that starts with 's' is a stock avatar; other ids count as the user's own, which can be
// deleted and count towards the limit in UpdateGrid.
bool QMLiveStateProfile::IsStockAvatar(int i) const
{
    const char* id = m_gl_user->getUserAvatarId(i);
    return id && id[0] == 's';
}

// The argument previous is the page painted under the box and the one shown again when the box
// closes. While a request is running, pass m_subState.previous rather than now, or closing the box
// would lead back to the waiting state.
void QMLiveStateProfile::ShowBox(const char* title, const char* text, int previous)
{
    ShowMessage(title, text);
    m_subState.Box(previous);
}

void QMLiveStateProfile::ShowError(int code)
{
    ShowBox(qmlive::GetString(22, -1), GetErrorString(code), m_subState.now);
}

void QMLiveStateProfile::Wait(int previous)
{
    m_subState.Wait(previous);
}

// ---- saving the main page

bool QMLiveStateProfile::CheckProfile()
{
    // The first failed test wins, so one box shows at a time: empty name, empty mail, malformed
    // mail, then characters not allowed in the name.
    int error = 0;
    if (!m_userName[0])
        error = 46;
    else if (!m_email[0])
        error = 54;
    else if (!CheckEmail(m_email))
        error = 55;
    else if (!CheckInput(m_userName))
        error = 1003;
    if (error)
        ShowError(error);
    return error == 0;
}

// Returns whether a request went out. False means nothing changed, and the caller then tries the
// next step of the save.
bool QMLiveStateProfile::SendChangeUsername()
{
    if (std::strcmp(m_userName, m_gl_user->getUserName()) == 0)
        return false;
    m_gl_user->sendChangeUserName(m_gl_user->getUserName(), m_gl_user->getPassword(), m_userName);
    return true;
}

bool QMLiveStateProfile::SendChangeUserInfo()
{
    // Countries are compared as indexes because m_country holds an index while the account holds a
    // country value. Mail, flag and country go out together even if only one of them changed.
    if (std::strcmp(m_email, m_gl_user->getEmail()) == 0 && m_bEmailFlag == (m_gl_user->getEmailFlag() != 0) &&
        m_country == CountryToIndex(m_gl_user->getCountry()))
        return false;
    m_gl_user->sendUpdateUserInfo(m_email, m_bEmailFlag ? 1 : 0, IndexToCountry(m_country), nullptr, nullptr, -1,
                                  nullptr);
    return true;
}

bool QMLiveStateProfile::SendChangeAvatar()
{
    // A negative index means that the avatar is not in the loaded list, or that no list has been
    // loaded, so there is nothing to send.
    if (m_avatarIndex < 0)
        return false;
    const char* id = m_gl_user->getUserAvatarId(m_avatarIndex);
    if (!id || qmlive::XP_API_STRICMP(id, m_gl_user->getAvatarId(), -1) == 0)
        return false;
    // The same call also carries a new photo in StartPhotoUpload. Both are answered by request 71,
    // and m_bBusy tells the replies apart.
    m_gl_user->sendUploadUserPhoto(id);
    return true;
}

void QMLiveStateProfile::SaveMainPage()
{
    if (!CheckProfile())
        return;
    Wait(m_subState.now);
    // The short circuit lets just one request out. If both name and mail changed, only the rename
    // goes now and its reply sends the mail. With no change at all, the re-read is still sent,
    // because its reply is what closes the screen.
    if (!SendChangeUsername() && !SendChangeUserInfo() && !SendChangeAvatar())
        m_gl_user->sendGetUserInfo(nullptr);
}

// Carries the per-user gcTime_ file over to a new name. If there is no file under the old name,
// nothing is written.
void QMLiveStateProfile::MoveTermsRecord(const char* oldName, const char* newName)
{
    char oldFile[160];
    char newFile[160];
    std::snprintf(oldFile, sizeof oldFile, "gcTime_%s", oldName);
    std::snprintf(newFile, sizeof newFile, "gcTime_%s", newName);
    char* data = nullptr;
    int length = 0;
    if (!LoadFileFromLocal(oldFile, data, length))
        return;
    SaveFileToLocal(newFile, data, length);
    // The old file is not removed but cut down to its first byte, or to nothing if it was empty.
    SaveFileToLocal(oldFile, data, length > 0 ? 1 : 0);
    delete[] data;
}

void QMLiveStateProfile::SetEmailFlag(bool on)
{
    // UpdateAnimation calls this on each frame of the main page while the mail is empty, so the
    // unchanged case leaves before the menu lookup.
    if (on == m_bEmailFlag)
        return;
    if (QMLiveMenuItem* item = m_pMainMenu->GetItemById(2565))
        item->SetPic(0, on ? 17 : 18, 0, 0);
    m_bEmailFlag = on;
}

// ---- password page

void QMLiveStateProfile::ChangePassword()
{
    // The tests run from the old password to the repeated one and stop at the first failure. A
    // wrong old password has a string of its own and no error code, hence the separate text
    // variable.
    int error = 0;
    const char* text = nullptr;
    if (!m_oldPassword[0])
        error = 1001;
    else if (std::strcmp(m_oldPassword, m_gl_user->getPassword()) != 0)
        text = qmlive::GetString(144, -1);
    else if (!m_newPassword[0])
        error = 1002;
    else if (!CheckInput(m_newPassword) || !CheckInput(m_oldPassword) || !CheckInput(m_repeatedPassword))
        error = 1003;
    else if (std::strcmp(m_newPassword, m_repeatedPassword) != 0)
        error = 1000;
    if (error || text)
    {
        ShowBox(qmlive::GetString(22, -1), text ? text : GetErrorString(error), m_subState.now);
        return;
    }
    // An unchanged password needs no request but gets the same success box as a real change.
    // m_bPasswordDone makes the tap on that box return to the main page.
    if (std::strcmp(m_oldPassword, m_newPassword) == 0)
    {
        m_bPasswordDone = true;
        ShowBox(qmlive::GetString(243, -1), qmlive::GetString(193, -1), m_subState.now);
        return;
    }
    Wait(m_subState.now);
    m_gl_user->sendChangePassword(m_userName, m_oldPassword, m_newPassword, m_repeatedPassword);
}

// ---- avatar list and downloads

void QMLiveStateProfile::OnAvatarList()
{
    // Indexes can shift when the list is reloaded after a delete or an upload, so both the chosen
    // avatar and the grid's selection are found again by id. Grid items are list indexes plus one.
    const int n = m_gl_user->getNumberAvatarList();
    bool avatarFound = false;
    bool selectionFound = false;
    for (int i = 0; i < n; ++i)
    {
        const char* id = m_gl_user->getUserAvatarId(i);
        if (qmlive::XP_API_STRICMP(id, m_selectionId.c_str(), -1) == 0)
        {
            m_grid.selection = i + 1;
            selectionFound = true;
        }
        if (m_avatarId == id)
        {
            m_avatarIndex = i;
            avatarFound = true;
        }
    }
    // The chosen avatar is gone from the list, so the account's current one takes its place. If
    // that is not listed either, the index stays -1 and the main page paints OwnAvatar.
    if (!avatarFound)
    {
        m_avatarId = m_gl_user->getAvatarId();
        m_avatarIndex = -1;
        for (int i = 0; i < n && m_avatarIndex < 0; ++i)
            if (m_avatarId == m_gl_user->getUserAvatarId(i))
                m_avatarIndex = i;
    }
    // Without its old item the selection falls back to the chosen avatar; index -1 then gives item
    // 0.
    if (!selectionFound)
    {
        m_grid.selection = m_avatarIndex + 1;
        m_selectionId = m_avatarId;
    }
    LoadAvatarListFromLocal();
    InitSelAvatarData();
    // Set only after InitSelAvatarData, which looks at the sub-state to tell a first opening from
    // a reload. Set earlier, an abandoned selection would never be reset.
    m_subState.now = 2;
    CheckAvatarList();
}

void QMLiveStateProfile::LoadAvatarListFromLocal()
{
    m_avatars.LoadFromLocal(m_gl_user->getNumberAvatarList());
}

// Lays out pages of five columns by two rows, filled column by column. A page is 5 * (56 + 20) +
// 20 = 400 wide, and PaintSelAvatar adds the same extra gap per page, so the numbers must change
// together.
void QMLiveStateProfile::InitSelAvatarData()
{
    const int count = GetAvatarCount();
    m_grid.avatars = true;
    m_grid.items = count + 1;
    m_grid.perPage = 10;
    // Rounds up with the photo cell counted: 9 avatars make 10 items and 19 / 10 = 1 page, while
    // 10 avatars make 11 items and 2 pages.
    m_grid.pages = (count + 10) / 10;
    m_grid.originX = 60;
    m_grid.originY = 101;
    m_grid.cell = 56;
    m_grid.gap = 20;
    m_grid.rowStep = 66;
    m_grid.visibleWidth = 360;
    m_grid.pageWidth = 400;
    m_grid.totalWidth = m_grid.pages * 400;
    // Centres the dots, which stand 15 apart: 3 pages give (486 - 45) / 2 = 220.
    m_grid.dotsX = (486 - 15 * m_grid.pages) / 2;
    m_grid.restScale = 0.875f;
    // Opening from the main page starts from the chosen avatar. A reload under the grid, where
    // previous is 2, keeps the selection that OnAvatarList has just found again.
    if (m_subState.now != 2 && m_subState.previous != 2)
    {
        m_grid.selection = m_avatarIndex + 1;
        m_selectionId = m_avatarId;
    }
    m_grid.page = 0;
    m_grid.offset = m_grid.previousOffset = 0;
    m_grid.flyingItem = m_grid.settlingItem = -1;
    m_grid.dragging = m_grid.deleteMode = m_grid.leaveDelete = m_grid.pressedInGrid = false;
}

// Lays out four columns by two rows: 85 flags at 8 a page need 11 pages. A page is 4 * (78 + 18) +
// 3 * 18 = 438 wide, and 11 of them make 4818. The whole grid is reset first, so no flight, drag
// or delete mode carries over from the avatars.
void QMLiveStateProfile::InitSelCountryData()
{
    m_grid = SGrid();
    m_grid.avatars = false;
    m_grid.items = 85;
    m_grid.perPage = 8;
    m_grid.pages = 11;
    m_grid.originX = 57;
    m_grid.originY = 101;
    m_grid.cell = 78;
    m_grid.gap = 18;
    m_grid.rowStep = 69;
    m_grid.visibleWidth = 366;
    m_grid.pageWidth = 438;
    m_grid.totalWidth = 4818;
    m_grid.dotsX = 160;
    m_grid.restScale = 1.0f;
    // The selection counts from 1 here, as m_country and the flag frames do, while grid items
    // count from 0. A selection of 0 shows no country name.
    m_grid.selection = m_country;
}

void QMLiveStateProfile::StartPhotoUpload()
{
    // Cleared first; otherwise UpdateGrid would ask about the same photo again once the grid is
    // back.
    isAvatarChanged = false;
    // The text is a quote mark followed by the base64 bytes, whereas SendChangeAvatar passes a
    // bare avatar id.
    const std::string text = "\"" + qmlive::base64_encode(pPicBuf, pPicBuf ? static_cast<size_t>(iPicLength) : 0);
    m_gl_user->sendUploadUserPhoto(text.c_str());
    // Makes the reply to request 71 reload the avatar list instead of finishing a save.
    m_bBusy = true;
    m_subState.now = 7;
}

// Returns the list index of the n-th avatar that may be replaced, skipping stock ones and the one
// selected in the grid, or -1 past the end. With a stock avatar at 0, own ones at 1 and 2 and grid
// selection 2, n = 0 gives 2 and n = 1 gives -1. PaintReplace and HandleEventReplace both use it,
// so a touched cell is the painted one.
int QMLiveStateProfile::ReplacementEntry(int n) const
{
    for (int i = 0; i < GetAvatarCount(); ++i)
    {
        if (IsStockAvatar(i) || i == m_grid.selection - 1)
            continue;
        if (n-- == 0)
            return i;
    }
    return -1;
}

// ---- replies

void QMLiveStateProfile::OnRequestSuccess(int request, char* data, int length)
{
    switch (request)
    {
    // The rename is the first step of the save. MoveTermsRecord relies on m_gl_user still giving
    // the old name here, and m_bNameChanged later forces a new chat login. Then the next changed
    // part is sent, or the closing re-read.
    case 14:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change username OK!\n");
        CQMLive::SaveUserInfo(m_bAutoLogin, m_userName, m_gl_user->getPassword(), 0);
        MoveTermsRecord(m_gl_user->getUserName(), m_userName);
        m_bNameChanged = true;
        if (!SendChangeUserInfo() && !SendChangeAvatar())
            m_gl_user->sendGetUserInfo(nullptr);
        return;
    }
    case 82:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change user info OK!\n");
        if (!SendChangeAvatar())
            m_gl_user->sendGetUserInfo(nullptr);
        return;
    case 71:
        // Here the reply belongs to a photo upload, not to a save: the screen stays open and the
        // list is loaded again to show the new picture.
        if (m_bBusy)
        {
            qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Upload avatar OK!\n");
            m_bBusy = false;
            m_gl_user->sendGetAvatarList();
            return;
        }
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change avatar OK!\n");
        // The shared picture bytes are replaced by the new avatar's local file. Dropping
        // m_pOwnAvatar makes OwnAvatar build its image again from them; without that the old
        // picture would stay. If the file cannot be loaded, g_pAvatarImage remains null.
        if (const char* id = m_gl_user->getUserAvatarId(m_avatarIndex))
        {
            delete g_pAvatarImage;
            g_pAvatarImage = nullptr;
            char* bytes = nullptr;
            int size = 0;
            if (LoadFileFromLocal((std::string(id) + ".png").c_str(), bytes, size))
                g_pAvatarImage = new std::string(bytes, static_cast<size_t>(size));
            delete[] bytes;
            m_pOwnAvatar.reset();
            m_gl_user->setAvatarId(id);
        }
        m_gl_user->sendGetUserInfo(nullptr);
        return;
    case 81:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Reget user info OK!\n");
        // The chat connection still runs under the old name, so it is logged in again and the
        // screen waits; OnChatConnected does the pop.
        if (m_bNameChanged)
        {
            m_gl_chat->Logout();
            m_gl_chat->Login(m_gl_user->getUserName(), m_gl_user->getPassword());
            return;
        }
        m_pHandler->PopQMLiveState(true);
        return;
    case 50:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change password OK!\n");
        // Must come before SaveUserInfo, which is handed the password read back from m_gl_user.
        m_gl_user->setPassword(m_newPassword);
        CQMLive::SaveUserInfo(m_bAutoLogin, m_userName, m_gl_user->getPassword(), 0);
        m_bPasswordDone = true;
        // The waiting state is current here, so the box goes over the page under it.
        ShowBox(qmlive::GetString(243, -1), qmlive::GetString(193, -1), m_subState.previous);
        return;
    case 103:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Load avatar info list OK!\n");
        return OnAvatarList();
    case 101:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Download avatar data OK!\n");
        return m_avatars.OnDownloaded(data, length);
    case 102:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Delete avatar data OK!\n");
        // The delete was made to free a place for the picked photo, so the upload follows at once.
        // A plain delete only reloads the list.
        if (m_bBusy)
            return StartPhotoUpload();
        m_gl_user->sendGetAvatarList();
        return;
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
        return;
    }
}

void QMLiveStateProfile::OnRequestFailure(int request, int code)
{
    // Requests 16 and 101 fail without a box.
    if (request != 16 && request != 101)
    {
        // A failure while a box already shows keeps the page under it: closing the box must not return to a box.
        ShowMessage(qmlive::GetString(22, -1), GetErrorString(code));
        m_subState.BoxOverShown();
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] OnRequestFailure.\n");
    }
    // A download the service refuses is not asked again for ever: only a time-out retries; any other error leaves
    // that avatar empty.
    if (request == 101)
        m_avatars.OnDownloadFailed(code);
    else
        CheckAvatarList();
    // Left set after a failed upload, the flag would make the next reply to an avatar save reload
    // the list instead of going on with the save.
    m_bBusy = false;
    // The requests named here are finished with at this point; the others also go to the base
    // class.
    switch (request)
    {
    case 14:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change username failed!\n");
        return;
    case 50:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change password failed!\n");
        return;
    case 71:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change avatar failed!\n");
        return;
    case 82:
        qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Change user info failed!\n");
        return;
    case 101:
        return;
    default:
        QMLiveState::OnRequestFailure(request, code);
        return;
    }
}

// Ends a save that included a rename. Without a rename, a chat connection has no effect on this
// screen.
void QMLiveStateProfile::OnChatConnected()
{
    if (!m_bNameChanged)
        return;
    qmlive::XP_DEBUG_OUT("[QMLiveStateProfile] Relogin chat server OK!\n");
    m_pHandler->PopQMLiveState(true);
}

// ---- menu items

void QMLiveStateProfile::OnMenuItemClicked(int id)
{
    switch (id)
    {
    // Going back from a grid commits nothing: the choice is copied to m_avatarIndex or m_country
    // only by item 1. Leaving the password page undoes the button changes made when it was opened.
    // In the other sub-states the item is ignored.
    case 0:
        if (m_subState.now == 2 || m_subState.now == 3)
            m_subState.now = 1;
        else if (m_subState.now == 4)
        {
            EnableGo(true);
            m_pStateMenu->GetItem(0)->SetTitle("");
            m_subState.now = 1;
        }
        else if (m_subState.now == 1)
            QMLiveState::OnMenuItemClicked(id);
        return;
    case 1:
        if (m_subState.now == 1)
            SaveMainPage();
        else if (m_subState.now == 2)
        {
            // The grid item becomes a list index again. Item 0 gives -1, which stands for the
            // account's own picture.
            m_avatarIndex = m_grid.selection - 1;
            m_avatarId = m_selectionId;
            m_subState.now = 1;
        }
        else if (m_subState.now == 3)
        {
            m_country = m_grid.selection;
            m_subState.now = 1;
        }
        return;
    case 2560:
        // The grid does not open here but in OnAvatarList, once the list has arrived.
        m_gl_user->sendGetAvatarList();
        Wait(1);
        return;
    case 2561:
        InitSelCountryData();
        m_subState.now = 3;
        return;
    case 2562:
        m_pHandler->PushQMLiveState(
            new QMLiveStateEdit(m_pHandler, qmlive::GetString(44, -1), m_userName, false, 15, false));
        return;
    case 2563:
        m_pHandler->PushQMLiveState(
            new QMLiveStateEdit(m_pHandler, qmlive::GetString(43, -1), m_email, false, 127, false));
        return;
    case 2564:
        // Emptied at each opening, so nothing typed on an earlier visit remains. Item 0 gets a
        // title while this page shows, and item 2571 does the accepting in place of item 1.
        m_oldPassword[0] = m_newPassword[0] = m_repeatedPassword[0] = 0;
        EnableGo(false);
        m_pStateMenu->GetItem(0)->SetTitle(qmlive::GetString(0, -1));
        m_subState.now = 4;
        return;
    case 2565:
        // The flag cannot be switched on while the mail is empty; UpdateAnimation also switches it
        // off if the mail is emptied later.
        SetEmailFlag(m_email[0] ? !m_bEmailFlag : false);
        return;
    case 2567:
    case 2568:
    case 2569:
    {
        // The three ids map in order to the three buffers and to strings 48 to 50: id 2568 edits
        // m_newPassword under string 49.
        char* field = id == 2567 ? m_oldPassword : id == 2568 ? m_newPassword : m_repeatedPassword;
        m_pHandler->PushQMLiveState(
            new QMLiveStateEdit(m_pHandler, qmlive::GetString(48 + id - 2567, -1), field, true, 15, false));
        return;
    }
    case 2571:
        return ChangePassword();
    case CQMLiveMessageBox::kAcceptId:
        // One confirm box serves two questions. A photo still pending means that the avatar limit
        // was reached, so the user goes on to choose one to replace. Otherwise it asked about
        // deleting m_rememberedItem, a grid item, hence the minus one.
        if (isAvatarChanged)
        {
            isAvatarChanged = false;
            m_bReplaceTap = false;
            m_subState.now = 6;
            return;
        }
        if (m_rememberedItem > 0)
            m_gl_user->sendDelCustomAvatar(m_gl_user->getUserAvatarId(m_rememberedItem - 1));
        m_rememberedItem = -1;
        Wait(2);
        return;
    case CQMLiveMessageBox::kRefuseId:
        // The pending photo must go before sub-state 2 returns, or UpdateGrid would put the same
        // question on the next frame.
        dropPhoto();
        m_rememberedItem = -1;
        m_subState.now = 2;
        return;
    default:
        QMLiveState::OnMenuItemClicked(id);
        return;
    }
}

// ---- touches

bool QMLiveStateProfile::HandleEvent(qmlive::_event event)
{
    switch (m_subState.now)
    {
    case 1:
        if (!m_pMainMenu->HandleEvent(event))
            QMLiveState::HandleEvent(event);
        break;
    case 2:
    case 3:
        HandleEventGrid(event);
        QMLiveState::HandleEvent(event);
        break;
    case 4:
        if (!m_pPasswordMenu->HandleEvent(event))
            QMLiveState::HandleEvent(event);
        break;
    case 5:
        m_pConfirmMenu->HandleEvent(event);
        break;
    case 6:
        HandleEventReplace(event);
        break;
    case 8:
        if (event.type != 2)
            break;
        // The release closes the box, and what follows depends on why it was shown: a password
        // change returns to the main page, a picked photo starts its upload, and the rest go back
        // to the page below.
        if (m_bPasswordDone)
        {
            m_bPasswordDone = false;
            EnableGo(true);
            m_pStateMenu->GetItem(0)->SetTitle("");
            m_subState.now = 1;
        }
        else if (isAvatarChanged)
            StartPhotoUpload();
        else
            m_subState.Back();
        break;
    default:
        break;
    }
    return true;
}

void QMLiveStateProfile::PickItem(int item)
{
    SGrid& g = m_grid;
    // Empty cells on the last page give numbers past the end, and an item already in flight must
    // not start again.
    if (item < 0 || item >= g.items || item == g.flyingItem)
        return;
    if (!g.avatars)
    {
        // The flag flies to the preview.
    }
    else if (g.deleteMode)
    {
        const int i = item - 1;
        // Only a user's own avatar whose picture has loaded and which is not the account's current
        // one can be deleted. In delete mode a tap never selects.
        if (item > 0 && !IsStockAvatar(i) &&
            qmlive::XP_API_STRICMP(m_gl_user->getUserAvatarId(i), m_gl_user->getAvatarId(), -1) != 0 &&
            GetAvatarPicture(i))
        {
            ShowMessage(qmlive::GetString(38, -1), qmlive::GetString(216, -1), 1);
            m_rememberedItem = item;
            // The confirm box is entered by hand rather than through ShowBox, so the page to
            // return to is set here as well.
            m_subState.previous = 2;
            m_subState.now = 5;
        }
        return;
    }
    else if (item == 0)
    {
        // The library gets the addresses of the globals to fill. The photo is taken up by
        // UpdateGrid when the callback has raised the flag.
        ShowPhotoLibrary(&pPicBuf, &iPicLength, CallBackEndPhotoLibrary);
        return;
    }
    else if (!GetAvatarPicture(item - 1))
    {
        // An avatar whose picture is not there cannot be chosen.
        return;
    }
    else if (const int state = m_gl_user->getUserAvatarState(item - 1); state == 1 || state == 2)
    {
        ShowBox(qmlive::GetString(22, -1), qmlive::GetString(state == 1 ? 214 : 215, -1), 2);
        return;
    }
    // The chosen item flies from its cell to the preview.
    const int column = (item % g.perPage) / 2;
    // The position is that of the cell on a resting page: avatar item 13 is 3 on its page, so
    // column 1 and row 1, at x = 60 + 76 = 136 and y = 101 + 66 = 167.
    const float x = static_cast<float>(g.originX + column * (g.cell + g.gap));
    const float y = static_cast<float>(g.originY + (item % 2) * (g.avatars ? g.cell + 10 : g.rowStep));
    g.flyingItem = item;
    g.flyX = x;
    g.flyY = y;
    // The flight to the preview at 28, 18 takes three frames; from x = 136 each step is 108 / 3 =
    // 36.
    g.flyStepX = (x - 28) / 3.0f;
    g.flyStepY = (y - 18) / 3.0f;
    g.flyScale = g.restScale;
    // The end scale makes the item as large as the preview: 64 * 0.828125 = 53 for an avatar, 78 *
    // (53 / 78) = 53 for a flag.
    g.flyScaleStep = ((g.avatars ? 0.828125f : 53.0f / g.cell) - g.restScale) / 3.0f;
    g.settlingItem = -1;
}

// Event type 1 starts a touch, 3 moves it and 2 ends it. A touch in the band of cells drags or
// picks, and one outside it can use the arrows. Only page, offset and flags change here; the
// sliding is left to UpdateGrid.
void QMLiveStateProfile::HandleEventGrid(qmlive::_event event)
{
    SGrid& g = m_grid;
    if (g.avatars)
        MyEndPhotoLibrary();
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    const bool inBand = g.avatars ? Inside(x, y, g.originX, g.originY - 10, g.visibleWidth, 2 * g.cell + 20)
                                  : Inside(x, y, g.originX, g.originY, g.visibleWidth, 2 * g.rowStep);
    // The arrows answer only when the offset is a whole number of pages, not while the grid is
    // sliding.
    const bool resting = g.offset % g.pageWidth == 0;
    if (event.type == 1)
    {
        if (inBand)
        {
            g.dragging = true;
            g.moved = false;
            g.lastX = x;
            g.previousOffset = g.offset;
            g.stillFrames = 0;
            g.speed = 0;
            g.holdFrames = 0;
            // A press in the gap between two columns does not count: x = 120 gives 60 % 76 = 60,
            // more than the cell's 56. The flag is needed both for picking an avatar and for the
            // long press in UpdateGrid.
            g.pressedInGrid =
                g.avatars && (x - g.originX) % (g.cell + g.gap) <= g.cell && (y - g.originY) % (g.cell + 5) <= g.cell;
        }
        else
        {
            g.leftArrow = Inside(x, y, 25, 145, 20, 40) && resting && g.page > 0;
            g.rightArrow = Inside(x, y, 433, 145, 20, 40) && resting && g.page < g.pages - 1;
        }
        // Delete mode ends on release only if the touch is outside the grid area; moving back
        // inside cancels it.
        if (g.deleteMode && !Inside(x, y, 22, 86, 437, 158))
            g.leaveDelete = true;
    }
    else if (event.type == 3)
    {
        if (g.dragging)
        {
            // Keeps the strip between its first and last page: 3 avatar pages allow offsets from
            // -800 to 0.
            g.offset = std::max(g.pageWidth - g.totalWidth, std::min(0, g.offset + x - g.lastX));
            // A step of more than one unit makes the touch a drag, which rules out a tap and stops
            // a running flight.
            if (std::abs(x - g.lastX) > 1)
            {
                g.moved = true;
                g.pressedInGrid = false;
                g.flyingItem = -1;
                g.settlingItem = -1;
            }
            g.lastX = x;
        }
        if (g.leftArrow && !Inside(x, y, 25, 145, 20, 40))
            g.leftArrow = false;
        if (g.rightArrow && !Inside(x, y, 433, 145, 20, 40))
            g.rightArrow = false;
        if (g.deleteMode && Inside(x, y, 22, 86, 437, 158))
            g.leaveDelete = false;
    }
    else if (event.type == 2)
    {
        if (g.dragging)
        {
            g.dragging = false;
            // Tells how far the strip has been pulled from the current page, positive towards the
            // next: offset -500 on page 1 gives 500 - 400 = 100.
            const int d = -g.offset - g.pageWidth * g.page;
            // If the finger rested before release, the page turns only past half the visible
            // width, 180 for avatars. Otherwise a flick is enough, provided that speed and
            // displacement point the same way.
            if (g.stillFrames > 0)
            {
                if (d > g.visibleWidth / 2)
                    PageDown();
                else if (d < -g.visibleWidth / 2)
                    PageUp();
            }
            else if (d > 0 && g.speed < 0)
                PageDown();
            else if (d < 0 && g.speed > 0)
                PageUp();
            if (g.moved)
                return;
            if (g.avatars && g.pressedInGrid)
            {
                const int c = (x - g.originX) / (g.cell + g.gap);
                const int r = (y - g.originY) / (g.cell + 5);
                // Items run down the columns: page 1, column 1, row 1 is item 10 + 2 + 1 = 13.
                if (r >= 0 && r < 2 && c >= 0)
                    PickItem(g.page * g.perPage + 2 * c + r);
            }
            else if (!g.avatars && Inside(x, y, g.originX, g.originY, g.visibleWidth, 2 * g.cell))
            {
                const int c = (x - g.originX) / (g.cell + g.gap);
                const int r = (y - g.originY) / g.cell;
                if (r >= 0 && r < 2)
                    PickItem(g.page * g.perPage + 2 * c + r);
            }
            g.pressedInGrid = false;
        }
        else if (g.leftArrow || g.rightArrow)
        {
            if (g.leftArrow)
                PageUp();
            else
                PageDown();
            g.leftArrow = g.rightArrow = false;
        }
        if (g.deleteMode && g.leaveDelete)
        {
            g.deleteMode = false;
            g.leaveDelete = false;
        }
    }
}

// Changes the page number only; UpdateGrid then slides the offset towards it. PageDown works the
// same way, and both stop at the ends.
void QMLiveStateProfile::PageUp()
{
    if (m_grid.page > 0)
        --m_grid.page;
}

void QMLiveStateProfile::PageDown()
{
    if (m_grid.page < m_grid.pages - 1)
        ++m_grid.page;
}

// A tap is a press inside the panel that ends without moving more than 2 units either way from
// where it began.
void QMLiveStateProfile::HandleEventReplace(qmlive::_event event)
{
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    if (event.type == 1)
    {
        m_bReplaceTap = Inside(x, y, 37, 48, 408, 200);
        m_replaceX = x;
        m_replaceY = y;
    }
    else if (event.type == 3)
    {
        if (std::abs(x - m_replaceX) > 2 || std::abs(y - m_replaceY) > 2)
            m_bReplaceTap = false;
    }
    else if (event.type == 2 && m_bReplaceTap)
    {
        m_bReplaceTap = false;
        // The lower bounds come first so that the remainders are not taken of negative numbers.
        // Cells are 56 wide and high, in steps of 78 and 66 as PaintReplace draws them: a tap at
        // 150, 170 is column 1, row 1, so entry 3.
        if (x < 60 || y < 100 || (x - 60) % 78 > 56 || (y - 100) % 66 > 56)
            return;
        const int r = (y - 100) / 66;
        if (r > 1)
            return;
        const int entry = ReplacementEntry(2 * ((x - 60) / 78) + r);
        if (entry < 0 || !GetAvatarPicture(entry) || IsStockAvatar(entry))
            return;
        m_gl_user->sendDelCustomAvatar(m_gl_user->getUserAvatarId(entry));
        // Makes the reply to the delete start the photo upload.
        m_bBusy = true;
        Wait(2);
    }
}

// ---- frames

void QMLiveStateProfile::UpdateGrid()
{
    SGrid& g = m_grid;
    if (g.dragging)
    {
        // Speed is the offset's change since the last frame, negative when moving towards later
        // pages. HandleEventGrid reads it with stillFrames to tell a flick from a slow drag.
        g.speed = g.offset - g.previousOffset;
        g.previousOffset = g.offset;
        g.stillFrames = std::abs(g.speed) <= 2 ? g.stillFrames + 1 : 0;
        // Holding an avatar cell for more than 20 frames without dragging turns on delete mode.
        // Ending the drag here keeps the release of the same touch from picking the item.
        if (g.avatars && g.pressedInGrid && !g.moved && ++g.holdFrames > 20)
        {
            g.deleteMode = true;
            g.dragging = false;
            g.pressedInGrid = false;
            g.leaveDelete = false;
        }
    }
    else
    {
        const int rest = -g.page * g.pageWidth;
        // A flick keeps its own speed while slower releases use 20. From -370 towards -400 the
        // offset goes to -390, and then snaps because only 10 is left; without the snap it would
        // swing around the page position.
        const int step = std::abs(g.speed) > 2 ? std::abs(g.speed) : 20;
        if (std::abs(rest - g.offset) < step)
            g.offset = rest;
        else
            g.offset += rest > g.offset ? step : -step;
        g.offset = std::max(g.pageWidth - g.totalWidth, std::min(0, g.offset));
    }
    if (g.flyingItem >= 0)
    {
        g.flyX -= g.flyStepX;
        g.flyY -= g.flyStepY;
        g.flyScale += g.flyScaleStep;
        // The item has landed when less than one step is left. From 136 with steps of 36, x goes
        // 100, 64, 28 and lands on the third frame. A zero step lands at once.
        if (std::fabs(g.flyX - 28) < std::fabs(g.flyStepX) || g.flyStepX == 0)
        {
            const int item = g.flyingItem;
            g.flyingItem = -1;
            if (g.avatars)
            {
                g.selection = item;
                const char* id = item > 0 ? m_gl_user->getUserAvatarId(item - 1) : nullptr;
                m_selectionId = id ? id : "";
            }
            else
            {
                g.selection = item + 1;
            }
            // After landing, the item grows back in its cell by 0.1 a frame; with a rest scale of
            // 0.875 that takes nine frames.
            g.settlingItem = item;
            g.settleScale = 0;
        }
    }
    else if (g.settlingItem >= 0)
    {
        g.settleScale += 0.1f;
        if (g.settleScale >= g.restScale)
        {
            g.settleScale = g.restScale;
            g.settlingItem = -1;
        }
    }
    // Both branches leave sub-state 2, so the question is put once although isAvatarChanged stays
    // set. The flag must stay, because the confirm menu and the tap on the box use it to know that
    // a photo is pending.
    if (m_subState.now == 2 && isAvatarChanged)
    {
        int custom = 0;
        for (int i = 0; i < GetAvatarCount(); ++i)
            custom += IsStockAvatar(i) ? 0 : 1;
        // With ten or more own avatars, one has to be replaced first, so the confirm box opens
        // instead of the box that leads straight to the upload.
        if (custom > 9)
        {
            ShowMessage(qmlive::GetString(38, -1), qmlive::GetString(217, -1), 1);
            m_subState.previous = 2;
            m_subState.now = 5;
        }
        else
        {
            char text[256];
            std::snprintf(text, sizeof text, "\n%s", qmlive::GetString(213, -1));
            ShowBox(qmlive::GetString(38, -1), text, 2);
        }
    }
}

void QMLiveStateProfile::UpdateAnimation()
{
    // The grid moves only while its page is the current one, so it stands still under a box or the
    // waiting picture.
    if (m_subState.now == 2 || m_subState.now == 3)
        UpdateGrid();
    else if (m_subState.now == 1 && !m_email[0])
        SetEmailFlag(false);
    else if (m_subState.now == 5)
        m_pConfirmMenu->Update();
    m_pMainMenu->Update();
    m_pPasswordMenu->Update();
    QMLiveState::UpdateAnimation();
}

// ---- painting

qmlive::CGLImage* QMLiveStateProfile::OwnAvatar()
{
    // The image is built on first use and kept until a saved avatar change resets it. Empty bytes
    // give an empty image, which avoids taking the address of a first byte that does not exist.
    // With no bytes object the result is null.
    if (!m_pOwnAvatar && g_pAvatarImage)
        m_pOwnAvatar.reset(g_pAvatarImage->empty()
                               ? new qmlive::CGLImage()
                               : new qmlive::CGLImage(&(*g_pAvatarImage)[0], static_cast<int>(g_pAvatarImage->size())));
    return m_pOwnAvatar.get();
}

void QMLiveStateProfile::Paint()
{
    // Boxes and the waiting picture are drawn over the page they cover. Sub-states 5 and 6 arise
    // only from the avatar grid, so that page is painted directly.
    switch (m_subState.now)
    {
    case 5:
        PaintSelAvatar();
        PaintDim();
        m_pMessageBox->Repaint(m_pHandler);
        m_pConfirmMenu->Repaint(m_pHandler);
        break;
    case 6:
        PaintSelAvatar();
        PaintDim();
        PaintReplace();
        break;
    case 7:
        PaintPage(m_subState.previous);
        PaintLoading();
        break;
    case 8:
        PaintPage(m_subState.previous);
        m_pMessageBox->Repaint(m_pHandler);
        break;
    default:
        PaintPage(m_subState.now);
        break;
    }
}

void QMLiveStateProfile::PaintPage(int subState)
{
    switch (subState)
    {
    case 2:
        PaintSelAvatar();
        break;
    case 3:
        PaintSelCountry();
        break;
    case 4:
        PaintChangePwd();
        break;
    default:
        PaintMain();
        break;
    }
}

void QMLiveStateProfile::PaintMain()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveASprite* flags = m_pHandler->GetASprite(1);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite || !PaintLayers({0, 2}, 137, 180, 35, 20))
        return;
    // A negative index means that the chosen avatar has no list entry, so the account's stored
    // picture is shown.
    PaintAvatar(m_avatarIndex >= 0 ? GetAvatarPicture(m_avatarIndex) : OwnAvatar(), 23, 28, 92, 92);
    if (flags)
    {
        // Positions are laid out for 480 by 320 and converted to kSw and kSh where the graphics
        // calls need screen units. Sprite and text calls take the layout numbers as they are.
        g->BeginScale(0.5f, 0.4906f, 320 * kSw / 480, 80 * kSh / 320);
        flags->PaintFrame(g, m_country, 320, 80, 0, 0, 0);
        g->EndScale();
    }
    for (int y : {135, 169, 203, 237})
        sprite->PaintFrame(g, 95, 0, y, 0, 0, 0);
    if (text)
    {
        const int labels[3] = {44, 45, 43};
        // Kept in a local variable because values holds a pointer into it until the loop is done.
        const std::string password = stars(m_gl_user->getPassword());
        const char* values[3] = {m_userName, password.c_str(), m_email};
        for (int i = 0; i < 3; ++i)
        {
            text->DrawString(g, qmlive::GetString(labels[i], -1), 23, 154 + 34 * i, 36);
            text->DrawString(g, values[i], 120, 154 + 34 * i, 36, 250);
        }
    }
    m_pMainMenu->Repaint(m_pHandler);
    QMLiveState::Paint();
}

void QMLiveStateProfile::PaintChangePwd()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite || !PaintLayers({0, 2}, 47, 180, 35, 20))
        return;
    m_pPasswordMenu->Repaint(m_pHandler);
    const char* fields[3] = {m_oldPassword, m_newPassword, m_repeatedPassword};
    for (int i = 0; i < 3 && text; ++i)
    {
        const qmlive::_TouchRect& r = m_pPasswordMenu->GetItem(i)->GetRect();
        text->DrawString(g, stars(fields[i]).c_str(), r.x + 10, r.y + r.h / 2 + 12, 36);
    }
    QMLiveState::Paint();
}

// Takes a grid item, not a list index: item 0 is the photo cell, the others are avatars at item -
// 1. States 1 and 2, which PickItem refuses to select, get a mark on top.
void QMLiveStateProfile::PaintListAvatar(int item, int x, int y, int w, int h)
{
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (item == 0)
    {
        sprite->PaintFrame(m_pHandler->GetGraphics(), 3, x, y, 0, 0, 0);
        return;
    }
    PaintAvatar(GetAvatarPicture(item - 1), x, y, w, h);
    const int state = m_gl_user->getUserAvatarState(item - 1);
    if (state == 1 || state == 2)
        sprite->PaintFrame(m_pHandler->GetGraphics(), state == 1 ? 281 : 280, x, y, 0, 0, 0);
}

void QMLiveStateProfile::PaintGridControls()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    const SGrid& grid = m_grid;
    for (int p = 0; p < grid.pages; ++p)
        sprite->PaintFrame(g, p == grid.page ? 13 : 12, grid.dotsX + 15 * p, grid.dotsY, 0, 0, 0);
    if (grid.page > 0)
        sprite->PaintFrame(g, grid.leftArrow ? 5 : 4, 25, 145, 0, 0, 0);
    if (grid.page < grid.pages - 1)
        sprite->PaintFrame(g, grid.rightArrow ? 7 : 6, 433, 145, 0, 0, 0);
    QMLiveState::Paint();
}

void QMLiveStateProfile::PaintSelAvatar()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite || !PaintLayers({0, 2, 1}, 238, 180, 35, 20))
        return;
    const SGrid& grid = m_grid;
    PaintAvatar(grid.selection == 0 ? OwnAvatar() : GetAvatarPicture(grid.selection - 1), 28, 18, 53, 53);
    if (text)
        text->DrawString(g, m_userName, 88, 60, 36);
    // The clip is a little wider than the cells so that the shaking of delete mode is not cut off.
    g->SetClip((grid.originX - 8) * kSw / 480, (grid.originY - 10) * kSh / 320, (grid.visibleWidth + 16) * kSw / 480,
               170 * kSh / 320);
    for (int i = 0; i < grid.items; ++i)
    {
        // One extra gap per page fills the page width: item 13 lies at 60 + 6 * 76 + 20 = 536, and
        // at 136 with page 1's offset of -400, where PickItem starts its flight.
        int x = grid.originX + grid.offset + (i / 2) * (grid.cell + grid.gap) + grid.gap * (i / grid.perPage);
        int y = grid.originY + (grid.cell + 10) * (i % 2);
        if (grid.deleteMode)
        {
            // Shifts each cell by -1, 0 or 1; adding the item number keeps neighbours from moving
            // in step.
            x += (m_frameCount + i) % 3 - 1;
            y += (m_frameCount / 2 + i) % 3 - 1;
        }
        if (i == grid.flyingItem)
            continue;
        if (i == grid.settlingItem)
        {
            const int size = static_cast<int>(62 * grid.settleScale);
            if (size > 0)
                PaintListAvatar(i, x, y, size, size);
            continue;
        }
        PaintListAvatar(i, x, y, 62, 62);
        if (grid.deleteMode && i > 0 && !IsStockAvatar(i - 1) &&
            qmlive::XP_API_STRICMP(m_gl_user->getUserAvatarId(i - 1), m_gl_user->getAvatarId(), -1) != 0)
            sprite->PaintFrame(g, 243, x, y, 0, 0, 0);
    }
    g->ResetClip();
    // Painted after the clip is lifted, because the preview it flies to lies outside the grid's
    // band.
    if (grid.flyingItem >= 0)
    {
        const int size = static_cast<int>(64 * grid.flyScale);
        PaintListAvatar(grid.flyingItem, static_cast<int>(grid.flyX), static_cast<int>(grid.flyY), size, size);
    }
    PaintGridControls();
}

void QMLiveStateProfile::PaintSelCountry()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveASprite* flags = m_pHandler->GetASprite(1);
    CQMLiveFont* text = m_pHandler->GetFont(3);
    if (!g || !sprite || !flags)
        return;
    if (!PaintLayers({0, 2, 1}, 239, 180, 35, 20))
        return;
    const SGrid& grid = m_grid;
    g->BeginScale(0.6923f, 0.6792f, 28 * kSw / 480, 18 * kSh / 320);
    flags->PaintFrame(g, grid.selection, 28, 18, 0, 0, 0);
    g->EndScale();
    // Country names follow string 51 in selection order, so selection 1 uses string 52.
    if (text && grid.selection > 0)
        text->DrawString(g, qmlive::GetString(51 + grid.selection, -1), 28, 60, 20);
    g->SetClip(grid.originX * kSw / 480, grid.originY * kSh / 320, grid.visibleWidth * kSw / 480,
               2 * grid.cell * kSh / 320);
    for (int i = 0; i < grid.items; ++i)
    {
        if (i == grid.flyingItem)
            continue;
        // Three extra gaps a page match the page width of 438: item 8 starts at 4 * 96 + 3 * 18 =
        // 438 from the origin.
        const int x = grid.originX + grid.offset + (i / 2) * (grid.cell + grid.gap) + 3 * grid.gap * (i / grid.perPage);
        const int y = grid.originY + grid.rowStep * (i % 2);
        flags->PaintFrame(g, i + 1, x, y, 0, 0, 0);
    }
    g->ResetClip();
    if (grid.flyingItem >= 0)
    {
        // The scale is anchored at the item's own position, so the flag shrinks without drifting
        // off its path.
        g->BeginScale(grid.flyScale, grid.flyScale, static_cast<int>(grid.flyX) * kSw / 480,
                      static_cast<int>(grid.flyY) * kSh / 320);
        flags->PaintFrame(g, grid.flyingItem + 1, static_cast<int>(grid.flyX), static_cast<int>(grid.flyY), 0, 0, 0);
        g->EndScale();
    }
    PaintGridControls();
}

void QMLiveStateProfile::PaintReplace()
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    CQMLiveFont* font = m_pHandler->GetFont(6);
    sprite->PaintFrame(g, 282, 0, 0, 0, 0, 0);
    if (font)
        font->DrawString(g, qmlive::GetString(218, -1), 240, 70, 3);
    // Runs until ReplacementEntry has no more entries. The cell positions must match the hit test
    // in HandleEventReplace, and the entry is raised by one because PaintListAvatar expects a grid
    // item.
    for (int n = 0;; ++n)
    {
        const int entry = ReplacementEntry(n);
        if (entry < 0)
            break;
        PaintListAvatar(entry + 1, 60 + 78 * (n / 2), 100 + 66 * (n % 2), 56, 56);
    }
}
