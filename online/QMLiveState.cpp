// The screen base.
#include "online/QMLiveState.h"

#include "engine/os/Printer.h"
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateDisconnect.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"
#include "platform/SafeFileWrite.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The five services are shared by all screens. The first QMLiveState creates them and the last one
// to go deletes them, so outside that span they are null.
qmlive::QMXPlayerLogin* QMLiveState::m_gl_login = nullptr;
qmlive::QMXPlayerUser* QMLiveState::m_gl_user = nullptr;
qmlive::QMXPlayerMessage* QMLiveState::m_gl_message = nullptr;
qmlive::QMXPlayerUserFriend* QMLiveState::m_gl_userFriend = nullptr;
qmlive::QMXPlayerChat* QMLiveState::m_gl_chat = nullptr;
int QMLiveState::m_instanceCount = 0;
// Clock of the loading and avatar animations, shared by all screens and restarted by each new one.
int QMLiveState::m_frameCount = 0;
bool QMLiveState::m_bAutoLogin = false;
// Failures since the last success of request 16. Once it is over 2 the connection counts as lost,
// and OnRequestFailure ignores further failures.
int QMLiveState::m_iKeepFailedCount = 0;
bool QMLiveState::m_bLoginFromOtherPlace = false;

namespace
{
// A country's index is its position plus one: US is 1, ZH is 85. Reordering the table changes the
// meaning of every index, and its size is repeated in the two lookups below.
const char kCountries[85][3] = {
    "US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF", "CM", "CA", "CL", "CO", "HR", "CZ", "DK", "DO",
    "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN", "HK", "HU", "IN", "ID", "IE", "IT",
    "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT", "LU", "MO", "MK", "MG", "MY", "ML", "MT", "MU", "MX",
    "MD", "ME", "NL", "NZ", "NI", "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO", "RU", "AS",
    "SN", "SG", "ZA", "ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE", "KR", "ZH"};

// Error codes with a text of their own; GetErrorStringId gives the others string 138.
const struct
{
    int code;
    int stringId;
} kErrorStrings[] = {{41, 139},   {46, 140},   {47, 141},   {48, 143},   {49, 144},   {54, 186},  {55, 18},  {60, 146},
                     {62, 147},   {63, 148},   {65, 149},   {67, 178},   {69, 187},   {70, 209},  {93, 219}, {97, 17},
                     {1000, 151}, {1001, 156}, {1002, 157}, {1003, 192}, {1004, 142}, {1005, 246}};

//! The Documents path of a cache name, lower-cased.
std::string cachePath(const char* name)
{
    std::vector<char> lower(std::strlen(name) + 1);
    qmlive::QMXPlayerChat::ToLower(name, lower.data());
    char path[512];
    QMLGetSaveFilePath(path, lower.data());
    return path;
}
} // namespace

// Builds the back and go buttons, makes the shared services if this is the first screen, and then
// takes over as their observer. The services must exist before the cancel and register steps,
// which do nothing without them.
QMLiveState::QMLiveState(QMLiveStateHandler* handler, bool cancelRequests) : m_pHandler(handler)
{
    // Back and go take the sizes of their pictures, both sides over the screen width.
    CQMLiveASprite* sprite = handler ? handler->GetASprite(0) : nullptr;
    // The fallback of 1024 keeps the divisions below valid when no client instance exists.
    const unsigned screenWidth = g_pQMLiveInstance ? static_cast<unsigned>(g_pQMLiveInstance->GetScreenWidth()) : 1024u;
    m_pStateMenu = new QMLiveMenu(0, 0);
    // Item id at (x, y) with its picture (frame) and pressed picture (frame + 1), in font 3 without line spacing;
    // the title placed by the item's width.
    auto addItem = [&](int id, int string, int x, int y, int frame, int titleX2, int titleY, int anchor)
    {
        qmlive::_TouchRect rect;
        rect.x = static_cast<int16_t>(x);
        rect.y = static_cast<int16_t>(y);
        const unsigned w = sprite ? static_cast<unsigned>(sprite->GetFrameWidth(frame)) : 0u;
        const unsigned h = sprite ? static_cast<unsigned>(sprite->GetFrameHeight(frame)) : 0u;
        // On a screen 1024 wide, a frame of 128 pixels becomes 128 * 480 / 1024 = 60 layout units.
        rect.w = static_cast<int16_t>(w * 480u / screenWidth);
        rect.h = static_cast<int16_t>(h * 480u / screenWidth);
        m_pStateMenu->AddMenuItem(this, id, qmlive::GetString(string, -1), rect);
        // The menu is new and gets just two items, so the lookup finds the one just added.
        QMLiveMenuItem* item = m_pStateMenu->GetItemById(id);
        item->SetPic(0, frame, 0, 0);
        item->SetSelPic(0, frame + 1, 0, 0);
        item->SetFont(3, 0);
        // titleX2 counts half widths: 1 puts the title at the middle of the item, 2 at its right
        // edge.
        item->SetTitlePos(rect.w * titleX2 / 2, titleY, anchor, 0);
    };
    // Ids and slots agree here: 0 is back, which OnMenuItemClicked handles, and 1 is go, which
    // EnableGo fetches by slot. Keep this order.
    addItem(0, 0, 12, 251, 8, 2, 0, 24);
    addItem(1, 3, 406, 251, 10, 1, -3, 33);

    if (m_instanceCount == 0)
    {
        m_gl_login = new qmlive::QMXPlayerLogin();
        m_gl_message = new qmlive::QMXPlayerMessage();
        m_gl_user = new qmlive::QMXPlayerUser();
        m_gl_userFriend = new qmlive::QMXPlayerUserFriend();
        m_gl_chat = new qmlive::QMXPlayerChat();
    }
    if (cancelRequests)
        CancelRequest();
    RegisterOnlineObject();
    ++m_instanceCount;
    m_frameCount = 0;
}

QMLiveState::~QMLiveState()
{
    delete m_pStateMenu;
    m_pStateMenu = nullptr;
    delete m_pMessageBox;
    m_pMessageBox = nullptr;
    // Other screens still use the services until the count reaches zero.
    if (--m_instanceCount > 0)
        return;
    delete m_gl_message;
    m_gl_message = nullptr;
    delete m_gl_login;
    m_gl_login = nullptr;
    delete m_gl_user;
    m_gl_user = nullptr;
    delete m_gl_userFriend;
    m_gl_userFriend = nullptr;
    // Chat is logged out while its object still exists, then deleted.
    if (m_gl_chat)
        m_gl_chat->Logout();
    delete m_gl_chat;
    m_gl_chat = nullptr;
}

// Makes this screen the receiver of service callbacks. The services are created and deleted
// together, so testing the login one covers all five.
void QMLiveState::RegisterOnlineObject()
{
    if (!m_gl_login)
        return;
    m_gl_login->RegisterObserver(this);
    m_gl_message->RegisterObserver(this);
    m_gl_userFriend->RegisterObserver(this);
    m_gl_user->RegisterObserver(this);
    m_gl_chat->SetConnectionObserver(this);
    m_gl_chat->SetRoomObserver(this);
}

// Login and chat are left running; only the message, user and friend requests are cancelled.
void QMLiveState::CancelRequest()
{
    if (!m_gl_login)
        return;
    m_gl_message->Cancel();
    m_gl_user->Cancel();
    m_gl_userFriend->Cancel();
}

// Runs once a frame. The menu comes last because its click can pop a screen, and no member is used
// after it.
void QMLiveState::UpdateAnimation()
{
    if (m_gl_login)
    {
        m_gl_login->Update();
        m_gl_message->Update();
        m_gl_userFriend->Update();
        m_gl_user->Update();
        m_gl_chat->Update();
    }
    ++m_frameCount;
    m_pStateMenu->Update();
}

bool QMLiveState::HandleEvent(qmlive::_event event)
{
    return m_pStateMenu->HandleEvent(event);
}

void QMLiveState::Paint()
{
    m_pStateMenu->Repaint(m_pHandler);
}

// Slot 1 is the go button. SetVisible also switches its enabled state, so a hidden button takes no
// presses.
void QMLiveState::EnableGo(bool enable)
{
    m_pStateMenu->GetItem(1)->SetVisible(enable);
}

// The box is made on first use, reused afterwards and deleted with the screen.
void QMLiveState::MakeMessageBox()
{
    if (!m_pMessageBox)
        m_pMessageBox = new CQMLiveMessageBox(nullptr, nullptr);
}

// Ends the current 2D pass and starts one of 768 x 1024, then paints the frame in the given
// colour. On success tinting is still on, so the caller can paint more and must switch it off.
// Null means that nothing was changed.
CQMLiveASprite* QMLiveState::BeginOverlay(int frame, unsigned colour)
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!graphics || !sprite)
        return nullptr;
    graphics->EndDraw2D();
    graphics->BeginDraw2D(768, 1024);
    graphics->m_bTintImages = true;
    graphics->m_color = colour;
    sprite->PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    return sprite;
}

void QMLiveState::PaintLoading()
{
    CQMLiveASprite* sprite = BeginOverlay(198, 0x88F08008u);
    if (!sprite)
        return;
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    // Three lit segments trail one another round the twelve.
    const unsigned colours[3] = {0x99F08008u, 0xCCF08008u, 0xFFF08008u};
    for (int k = 0; k < 3; ++k)
    {
        graphics->m_color = colours[k];
        // The twelve segments are frames 199 to 210. At frame count 10 the three are 209, 210 and,
        // wrapping round, 199, with the last colour on the leading one.
        sprite->PaintFrame(graphics, 199 + (m_frameCount + k) % 12, 0, 0, 0, 0, 0);
    }
    graphics->m_bTintImages = false;
}

// Null means the avatar is still awaited and shows an animation of eight frames, 235 to 242; an
// empty picture shows the fixed frame 227. A width or height of zero or less draws without
// scaling.
void QMLiveState::PaintAvatar(qmlive::CGLImage* picture, int x, int y, int w, int h)
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!graphics)
        return;
    const int screenW = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenWidth() : 1024;
    const int screenH = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenHeight() : 768;
    const bool scaling = w > 0 && h > 0;
    // Layout to screen pixels: on 1024 x 768, (240, 160) becomes (512, 384).
    const int px = x * screenW / 480;
    const int py = y * screenH / 320;
    if (!picture || picture->IsNull())
    {
        // Sprite frames are placed and scaled in layout units, so w = 32 gives a factor of 0.5.
        if (scaling)
            graphics->BeginScale(w / 64.0f, h / 64.0f, px, py);
        if (sprite)
            sprite->PaintFrame(graphics, picture ? 227 : 235 + m_frameCount % 8, x, y, 0, 0, 0);
    }
    else
    {
        // Both factors from the screen width: the avatar stays square.
        if (scaling)
            graphics->BeginScale((w * screenW / 480) / 64.0f, (h * screenW / 480) / 64.0f, px, py);
        graphics->DrawRegion(picture, 0, 0, 64, 64, 1, px, py, 0);
    }
    if (scaling)
        graphics->EndScale();
}

// The fields have 16 bits, so each value must fit that range.
qmlive::_TouchRect QMLiveState::Rect(int x, int y, int w, int h)
{
    qmlive::_TouchRect r;
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.w = static_cast<int16_t>(w);
    r.h = static_cast<int16_t>(h);
    return r;
}

bool QMLiveState::Inside(int px, int py, int x, int y, int w, int h)
{
    return QMLiveMenuItem::Contain(Rect(x, y, w, h), px, py);
}

// The layout is 480 wide on any screen, and the fraction is dropped. LayoutY does the same with a
// height of 320.
int QMLiveState::LayoutX(const qmlive::_event& event)
{
    return event.x * 480 / qmlive::CQMLiveGraphics::kScreenWidth;
}

int QMLiveState::LayoutY(const qmlive::_event& event)
{
    return event.y * 320 / qmlive::CQMLiveGraphics::kScreenHeight;
}

// The menu must have room: the item is used without a null check, and a full menu adds none. A
// negative titleId gives no title and leaves the font at its default.
QMLiveMenuItem* QMLiveState::AddItem(QMLiveMenu* menu, int id, const qmlive::_TouchRect& rect, int titleId, int font,
                                     int pic, int selPic, int picX, int picY, int selX, int selY)
{
    menu->AddMenuItem(this, id, titleId >= 0 ? qmlive::GetString(titleId, -1) : nullptr, rect);
    QMLiveMenuItem* item = menu->GetItemById(id);
    if (titleId >= 0)
        item->SetFont(font, 0);
    item->SetPic(0, pic, picX, picY);
    item->SetSelPic(0, selPic, selX, selY);
    return item;
}

// Only fills the box, replacing what an earlier message left in it; nothing is painted here.
void QMLiveState::ShowMessage(const char* title, const char* text, int buttonType)
{
    MakeMessageBox();
    m_pMessageBox->SetTitle(title);
    m_pMessageBox->SetText(text);
    m_pMessageBox->SetButtonType(buttonType);
}

// Frames are painted in the order given, later ones over earlier ones, and the title last. A
// negative titleId or a missing font leaves out just the title, and the result is still true.
bool QMLiveState::PaintLayers(std::initializer_list<int> frames, int titleId, int x, int y, int anchor)
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!graphics || !sprite)
        return false;
    for (int frame : frames)
        sprite->PaintFrame(graphics, frame, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHandler->GetFont(1); font && titleId >= 0)
        font->DrawString(graphics, qmlive::GetString(titleId, -1), x, y, anchor);
    return true;
}

// Several languages can share a group: 0 and 1 both use group 0, while 5 uses group 3. A language
// outside 0 to 5 is treated as 0.
int QMLiveState::GetLanguagePictureGroup()
{
    static const int kGroupOfLanguage[6] = {0, 0, 1, 2, 4, 3};
    const int language = g_pQMLiveInstance ? g_pQMLiveInstance->GetLanguage() : 0;
    return kGroupOfLanguage[language >= 0 && language < 6 ? language : 0];
}

void QMLiveState::PaintDim()
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    // BeginOverlay leaves tinting on only when it succeeds, so only then is it switched off.
    if (BeginOverlay(0, 0x80000000u))
        graphics->m_bTintImages = false;
}

void QMLiveState::OnMenuItemClicked(int id)
{
    if (id == 0)
        m_pHandler->PopQMLiveState(true);
}

// Code -2 counts towards the lost connection whichever request it belongs to.
void QMLiveState::OnNetworkError()
{
    OnRequestFailure(0, -2);
}

// A time-out is passed on as code 41, which counts only for request 16.
void QMLiveState::OnRequestTimeout(int request)
{
    OnRequestFailure(request, 41);
}

void QMLiveState::OnRequestSuccess(int request, char* /*data*/, int /*length*/)
{
    if (request == 16)
        m_iKeepFailedCount = 0;
}

// Counts failures and gives up at the third: the first two only raise the count to 1 and 2, the
// third makes it 3 and queues the disconnect screen. Later failures return at once until a success
// of request 16 sets the count to 0. A screen whose State() is 4 counts nothing.
void QMLiveState::OnRequestFailure(int request, int code)
{
    if (m_iKeepFailedCount > 2 || State() == 4)
        return;
    if (code != -2 && request != 16)
        return;
    ++m_iKeepFailedCount;
    qmlive::XP_DEBUG_OUT("[QMLiveState] Keep Alive Failed Count----------- %d\n", m_iKeepFailedCount);
    if (m_iKeepFailedCount <= 2)
        return;
    // A screen of state 7 on top is popped first, so that the disconnect screen is built over the
    // one beneath it.
    QMLiveState* top = m_pHandler->GetCurState();
    if (top && top->State() == 7)
    {
        m_pHandler->PopQMLiveState(false);
        top = m_pHandler->GetCurState();
    }
    if (g_pQMLiveInstance)
        g_pQMLiveInstance->QueueDisconnect(new QMLiveStateDisconnect(m_pHandler, top));
}

void QMLiveState::OnChatDisconnect(int /*error*/)
{
    if (m_gl_chat && m_gl_chat->IsStreamConflict())
        m_bLoginFromOtherPlace = true;
    // A lost chat stream needs no repeated failures: starting from 2, the call below reaches 3 and
    // disconnects at once.
    m_iKeepFailedCount = 2;
    OnRequestFailure(16, 0);
}

void QMLiveState::OnChatRoomInvitation(const char* room, const char* from, const char* reason, const char* /*password*/,
                                       const char* invitorName)
{
    // The inviter's name from the network is cut on a character boundary to fit its 128 bytes.
    std::string inviter = invitorName && *invitorName ? invitorName : (from ? from : "");
    // Without a name, the part of the sender before the @ is used: "ann@host" becomes "ann". A
    // sender without @ is kept whole.
    if (!(invitorName && *invitorName))
        inviter = inviter.substr(0, inviter.find('@'));
    qmlive::QMXPlayerChat::CutText(inviter, 127);
    qmlive::XP_DEBUG_OUT("[QMLiveState] Receive Chat Room Invitation!\n");
    QMLiveState* top = m_pHandler->GetCurState();
    // A screen of state 4 on top drops the invitation.
    if (top && top->State() == 4)
        return;
    if (top && top->State() == 7)
        m_pHandler->PopQMLiveState(false);
    if (!g_pQMLiveInstance)
        return;
    // One invitation screen collects them all: the first invitation creates it, and later ones are
    // pushed onto it.
    if (!g_pQMLiveInstance->GetInvitation())
    {
        g_pQMLiveInstance->SetInvitation(new QMLiveStateChatInvitation(m_pHandler, m_pHandler->GetCurState()));
        // A new QMLiveState registers itself as observer while it is built, so this screen
        // registers again to keep receiving callbacks.
        RegisterOnlineObject();
    }
    g_pQMLiveInstance->GetInvitation()->PushInvitation(room, inviter.c_str(), reason, from);
}

void QMLiveState::OnChatRoomMessage(const char* room, const char* talker, const char* text)
{
    QMLiveState* chat = g_pQMLiveInstance ? g_pQMLiveInstance->GetChatState() : nullptr;
    // Messages go on to the chat screen even when another screen is the observer. The test against
    // this stops the chat screen from calling itself without end.
    if (chat && chat != this)
        chat->OnChatRoomMessage(room, talker, text);
}

void QMLiveState::OnChatRoomPresence(const char* room, const char* participant, int presence)
{
    QMLiveState* chat = g_pQMLiveInstance ? g_pQMLiveInstance->GetChatState() : nullptr;
    if (chat && chat != this)
        chat->OnChatRoomPresence(room, participant, presence);
}

// Accepts ASCII letters, digits and underscores. Null and empty text pass, so callers that need
// some text must test for it themselves.
bool QMLiveState::CheckInput(const char* text)
{
    for (const char* p = text; p && *p; ++p)
    {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// Looks for spaces only, not for the form of an address; null passes.
bool QMLiveState::CheckEmail(const char* text)
{
    return !text || !std::strchr(text, ' ');
}

const char* QMLiveState::IndexToCountry(int index)
{
    return index >= 1 && index <= 85 ? kCountries[index - 1] : "";
}

// The comparison is case-sensitive and expects capitals. Null or an unknown code gives 1, so "fr"
// yields the index of US, while "FR" yields 19.
int QMLiveState::CountryToIndex(const char* code)
{
    if (!code)
        return 1;
    for (int i = 0; i < 85; ++i)
        if (std::strcmp(kCountries[i], code) == 0)
            return i + 1;
    return 1;
}

// For example, 41 gives string 139, while 42 is not in the table and gives 138.
int QMLiveState::GetErrorStringId(int code)
{
    for (const auto& e : kErrorStrings)
        if (e.code == code)
            return e.stringId;
    return 138;
}

const char* QMLiveState::GetErrorString(int code)
{
    return qmlive::GetString(GetErrorStringId(code), -1);
}

// Accepts a single file name of 1 to 127 bytes, so that cache files stay in the save folder. Path
// separators, control characters and two dots in a row are refused, even inside a name such as
// "a..b". Bytes above 127 pass, so names need not be ASCII.
bool QMLiveState::IsSafeCacheName(const char* name)
{
    if (!name || !*name || std::strlen(name) > 127 || std::strstr(name, ".."))
        return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || static_cast<unsigned char>(*p) < 32 || *p == 127)
            return false;
    return true;
}

// On true the caller owns data and releases it with delete[]; an empty file also gives true, with
// length 0. On false neither output is changed.
bool QMLiveState::LoadFileFromLocal(const char* name, char*& data, int& length)
{
    if (!IsSafeCacheName(name))
        return false;
    const std::string path = cachePath(name);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
    {
        qmlive::XP_DEBUG_OUT("LoadFile(), Error creating file %s \n", name);
        return false;
    }
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // ftell gives -1 on failure. The 64 MB limit bounds the allocation and keeps the length within
    // an int.
    if (size < 0 || size > 64L * 1024 * 1024)
    {
        std::fclose(f);
        return false;
    }
    // One extra byte holds a terminating zero, so text files can be used as a string.
    data = new char[static_cast<size_t>(size) + 1];
    length = static_cast<int>(std::fread(data, 1, static_cast<size_t>(size), f));
    data[length] = 0;
    std::fclose(f);
    return true;
}

// Empty data is refused before the file is touched, so a cached file is not replaced by nothing.
bool QMLiveState::SaveFileToLocal(const char* name, const char* data, int length)
{
    if (!data || length <= 0)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveState]SaveFile(), Error data!\n");
        return false;
    }
    if (!IsSafeCacheName(name))
    {
        irr::os::Printer::log("[QMLiveState] cache name refused", name ? name : "(null)", irr::ELL_WARNING);
        return false;
    }
    if (!WriteFileReplacing(cachePath(name), data, static_cast<size_t>(length)))
    {
        irr::os::Printer::log("[QMLiveState] SaveFile(), error writing", name, irr::ELL_WARNING);
        return false;
    }
    return true;
}

bool QMLiveState::SavePicToLocal(const char* name, const char* data, int length)
{
    if (!name)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveState] Save pic failed, for invalid data!\n");
        return false;
    }
    // The picture's own name is checked, not just the file name it becomes.
    if (!IsSafeCacheName(name))
    {
        irr::os::Printer::log("[QMLiveState] picture name refused", name, irr::ELL_WARNING);
        return false;
    }
    // The extension counts towards the limit of 127 bytes: a name of 124 passes the check above
    // but makes 128 with ".png" and is refused here.
    return SaveFileToLocal((std::string(name) + ".png").c_str(), data, length);
}

// An empty id gives an empty picture, meaning there is none to fetch; null means not cached, which
// QMLiveAvatarList takes as a reason to download.
qmlive::CGLImage* QMLiveState::LoadPicFromLocal(const char* name)
{
    if (!name || !*name)
        return new qmlive::CGLImage();
    return LoadPictureFile((std::string(name) + ".png").c_str());
}

qmlive::CGLImage* QMLiveState::LoadPictureFile(const char* file)
{
    char* data = nullptr;
    int length = 0;
    if (!LoadFileFromLocal(file, data, length))
        return nullptr;
    qmlive::CGLImage* picture = new qmlive::CGLImage(data, length);
    delete[] data;
    return picture;
}

// Null when nothing was decoded. A failed save does not matter to the result: the picture is still
// returned, just not cached.
qmlive::CGLImage* QMLiveState::PictureFromBase64(const char* text, int length, const char* file)
{
    char* bytes = nullptr;
    int size = 0;
    qmlive::base64_decode(text, length, bytes, size);
    qmlive::CGLImage* picture = nullptr;
    if (bytes && size > 0)
    {
        picture = new qmlive::CGLImage(bytes, size);
        SaveFileToLocal(file, bytes, size);
    }
    delete[] bytes;
    return picture;
}

// The picture text starts at the second byte of the reply, so a reply of one byte holds none. The
// result is never null, which lets QMLiveAvatarList treat the entry as settled and move on to the
// next.
qmlive::CGLImage* QMLiveState::ReadAvatar(const char* reply, int length, const char* avatarId)
{
    qmlive::CGLImage* picture = nullptr;
    if (reply && length > 1 && avatarId && *avatarId)
        picture = PictureFromBase64(reply + 1, length - 1, (std::string(avatarId) + ".png").c_str());
    return picture ? picture : new qmlive::CGLImage();
}
