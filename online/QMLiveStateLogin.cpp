// The login screen's forms and sign-in sequence.
#include "online/QMLiveStateLogin.h"

#include "engine/os/Printer.h"
#include "online/CQMLive.h"
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveStateEdit.h"
#include "online/QMLiveStateMenu.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateProfile.h"
#include "online/QMLiveStateTrophy.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerPayload.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// Runs the sign-in screen as a state machine: m_subState picks the form to paint and the menu that
// gets touches, and menu clicks check the fields, open a text entry or send a request. A sent
// request starts a waiting clock and moves to OSS_WAITING, where touches are swallowed. Replies
// arrive in OnRequestSuccess, whose cases each send the following request until the chat login;
// OnChatConnected then pushes the main menu. m_waitingSince ties it together: once it is negative,
// late replies are dropped. Failures and timeouts end the wait, and failures open the message box
// over the form that was showing before.
std::string* g_pAvatarImage = nullptr;

namespace
{
// Clears the whole buffer first, so a shorter text leaves nothing of the old one behind. Copying
// at most size - 1 bytes keeps the last byte zero: a 20-letter name in a 16-byte field is cut to
// 15 letters. A null text just empties the field.
void copyField(char* dst, size_t size, const char* text)
{
    std::memset(dst, 0, size);
    if (text)
        std::strncpy(dst, text, size - 1);
}

// Indexes the server's language names with the current language; without an instance, or with a
// value outside 0 to 5, it falls back to entry 0.
const char* languageCode()
{
    const int language = g_pQMLiveInstance ? g_pQMLiveInstance->GetLanguage() : 0;
    return qmlive::LANG_FOR_SERVER[language >= 0 && language < 6 ? language : 0];
}

//! The current millisecond clock as a waiting start.
long long now()
{
    return static_cast<long long>(QMLGetMSTime());
}
} // namespace

QMLiveStateLogin::QMLiveStateLogin(QMLiveStateHandler* handler) : QMLiveState(handler, true)
{
    EnableGo(false);
    // This must come before LoadProfile: entering the login form from the initial sub-state 0
    // clears the name and password, which would wipe the loaded ones.
    SetSubState(OSS_LOGIN);
    MakeMessageBox();
    m_timeStamp = 0;
    LoadProfile();
    m_bAutoLogin = m_form.password[0] != 0;
    // With both a stored name and password the sign-in starts at once, and the login form stays
    // painted under the waiting state. Otherwise the password is emptied, while a loaded name
    // stays in its field.
    if (m_bAutoLogin && m_form.user[0])
    {
        SendLoginRequest();
        m_previousSubState = m_subState;
        m_subState = OSS_WAITING;
    }
    else
    {
        std::memset(m_form.password, 0, sizeof m_form.password);
    }
    // Up to here the flag meant "a password was stored"; from now on it is the remember-me box,
    // which starts ticked.
    m_bAutoLogin = true;
    m_pConfirmMenu = CQMLiveMessageBox::GenerateConfirmMenu(this);
    static const SMenuItem kTerms[] = {{518, 205, 90, 240, 370, 25, 18, 19}, {519, -1, 355, 276, 113, 28, -1, -1}};
    m_pTermsMenu = BuildMenu(kTerms, 2);
    m_pTermsMenu->GetItemById(518)->SetFont(3, -1);
    m_bRegistered = false;
    m_bPasswordSent = false;
}

// The screen owns these five menus. Forms that were never opened still have null pointers, for
// which delete does nothing.
QMLiveStateLogin::~QMLiveStateLogin()
{
    delete m_pLoginMenu;
    delete m_pRegisterMenu;
    delete m_pForgetMenu;
    delete m_pConfirmMenu;
    delete m_pTermsMenu;
}

// Turns a table of rows into a menu that reports its clicks to this screen by item id. A negative
// string, pic or selPic means the item has none. The caller owns the result.
QMLiveMenu* QMLiveStateLogin::BuildMenu(const SMenuItem* items, int count)
{
    QMLiveMenu* menu = new QMLiveMenu(0, 0);
    for (int i = 0; i < count; ++i)
    {
        const SMenuItem& item = items[i];
        menu->AddMenuItem(this, item.id, item.string >= 0 ? qmlive::GetString(item.string, -1) : nullptr,
                          qmlive::TouchRect(item.x, item.y, item.w, item.h));
        QMLiveMenuItem* added = menu->GetItemById(item.id);
        if (item.pic >= 0)
            added->SetPic(0, item.pic, 0, 0);
        // Check boxes show their pressed picture 5 up and left.
        const bool checkBox = item.pic == 17 || item.pic == 18;
        if (item.selPic >= 0)
            added->SetSelPic(0, item.selPic, checkBox ? -5 : 0, checkBox ? -5 : 0);
    }
    return menu;
}

// The menu is built on the first visit and kept, so later visits reuse the same items.
void QMLiveStateLogin::BuildLoginMenu()
{
    if (m_pLoginMenu)
        return;
    // A row reads id, string, x, y, w, h, picture, pressed picture: the first is item 256 with
    // string 6, at 174,250, sized 163 by 63, with pictures 26 and 27. PaintLogin repeats the
    // rectangles of 259 and 260 to place the typed texts, so change both together.
    static const SMenuItem kItems[] = {{256, 6, 174, 250, 163, 63, 26, 27}, {258, 15, 341, 249, 62, 65, 28, 29},
                                       {257, 7, 406, 249, 62, 65, 30, 31},  {261, 46, 58, 210, 210, 25, 17, 19},
                                       {259, 4, 58, 92, 366, 53, -1, -1},   {260, 5, 58, 149, 366, 53, -1, -1}};
    m_pLoginMenu = BuildMenu(kItems, 6);
    m_pLoginMenu->GetItemById(256)->SetFont(5, -1);
}

void QMLiveStateLogin::BuildRegisterMenu()
{
    if (m_pRegisterMenu)
        return;
    // The rectangles of 513 to 516 are repeated in PaintRegister's field table, which draws the
    // typed texts over these picture-less items; the two must stay in step.
    static const SMenuItem kItems[] = {{512, 15, 406, 249, 62, 65, 28, 29},  {513, 10, 36, 98, 200, 48, -1, -1},
                                       {514, 11, 243, 98, 200, 48, -1, -1},  {515, 12, 35, 155, 200, 48, -1, -1},
                                       {516, 13, 243, 155, 200, 48, -1, -1}, {517, 14, 35, 207, 300, 25, 18, 19}};
    m_pRegisterMenu = BuildMenu(kItems, 6);
}

void QMLiveStateLogin::BuildForgetMenu()
{
    if (m_pForgetMenu)
        return;
    static const SMenuItem kItems[] = {{768, 4, 55, 120, 366, 53, -1, -1}};
    m_pForgetMenu = BuildMenu(kItems, 1);
}

// The waiting state and the message box are not forms and give null.
QMLiveMenu* QMLiveStateLogin::FormMenu(int subState) const
{
    switch (subState)
    {
    case OSS_LOGIN:
        return m_pLoginMenu;
    case OSS_REGISTER:
        return m_pRegisterMenu;
    case OSS_FORGET:
        return m_pForgetMenu;
    case OSS_PROTOCOL:
        return m_pTermsMenu;
    default:
        return nullptr;
    }
}

void QMLiveStateLogin::Paint()
{
    m_pHandler->ClearScreen();
    // The waiting state and the box are drawn over a form, so the one to paint beneath them is the
    // previous sub-state.
    const bool over = m_subState == OSS_WAITING || m_subState == OSS_MESSAGEBOX;
    PaintForm(over ? m_previousSubState : m_subState);
    if (m_subState == OSS_WAITING)
        PaintLoading();
    if (m_subState == OSS_MESSAGEBOX && m_pMessageBox)
    {
        m_pMessageBox->SetTitle(qmlive::GetString(m_boxTitleId, -1));
        m_pMessageBox->SetText(qmlive::GetString(m_boxTextId, -1));
        // After a registration the box is drawn with button type 1 and the confirm menu goes on
        // top of it; HandleEvent sends touches to that same menu while the flag is set.
        if (m_bRegistered)
            m_pMessageBox->SetButtonType(1);
        m_pMessageBox->Repaint(m_pHandler);
        if (m_bRegistered)
            m_pConfirmMenu->Repaint(m_pHandler);
    }
}

void QMLiveStateLogin::PaintForm(int subState)
{
    switch (subState)
    {
    case OSS_LOGIN:
        return PaintLogin();
    case OSS_REGISTER:
        return PaintRegister();
    case OSS_FORGET:
        return PaintForget();
    case OSS_PROTOCOL:
        return PaintProtocol();
    default:
        return;
    }
}

// Frames are painted in list order, so later ones cover earlier ones.
void QMLiveStateLogin::PaintLayers(std::initializer_list<int> frames)
{
    if (CQMLiveASprite* sprite = m_pHandler->GetASprite(0))
        for (int frame : frames)
            sprite->PaintFrame(m_pHandler->GetGraphics(), frame, 0, 0, 0, 0, 0);
}

void QMLiveStateLogin::PaintFieldText(int font, const char* text, bool hidden, int x, int y, int maxWidth)
{
    CQMLiveFont* f = m_pHandler->GetFont(font);
    if (!f || !text)
        return;
    // The text is copied so that masking does not touch the form's own field. The buffer has the
    // size of the e-mail, the longest field. A hidden "abc" becomes "***".
    char shown[sizeof m_form.email] = {};
    std::snprintf(shown, sizeof shown, "%s", text);
    if (hidden)
        std::memset(shown, '*', std::strlen(shown));
    if (maxWidth > 0)
        f->DrawString(m_pHandler->GetGraphics(), shown, x, y, 36, maxWidth);
    else
        f->DrawString(m_pHandler->GetGraphics(), shown, x, y, 36);
}

void QMLiveStateLogin::PaintMenu(QMLiveMenu* menu)
{
    if (menu)
        menu->Repaint(m_pHandler);
    QMLiveState::Paint();
}

void QMLiveStateLogin::PaintLogin()
{
    PaintLayers({0, 14, 32, 109, 110});
    // The typed texts sit 10 right of the fields' left edges and 15 below their middles.
    PaintFieldText(3, m_form.user, false, 58 + 10, 92 + 53 / 2 + 15, 0);
    PaintFieldText(3, m_form.password, true, 58 + 10, 149 + 53 / 2 + 15, 0);
    // The remember-me box shows its ticked or empty picture.
    if (m_pLoginMenu)
        if (QMLiveMenuItem* remember = m_pLoginMenu->GetItemById(261))
            remember->SetPic(0, m_bAutoLogin ? 17 : 18, 0, 0);
    PaintMenu(m_pLoginMenu);
}

void QMLiveStateLogin::PaintRegister()
{
    PaintLayers({0, 14, 32, 15, 16});
    // The name field, for example, gives a text at 46,133 (98 + 24 + 11) that is cut to 190 wide.
    const struct
    {
        const char* text;
        bool hidden;
        int x, y, w, h;
    } fields[] = {{m_form.user, false, 36, 98, 200, 48},
                  {m_form.email, false, 243, 98, 200, 48},
                  {m_form.password, true, 35, 155, 200, 48},
                  {m_form.passwordAgain, true, 243, 155, 200, 48}};
    // 10 right of the left edge and 11 below the middle, cut to the field less 10.
    for (const auto& f : fields)
        PaintFieldText(3, f.text, f.hidden, f.x + 10, f.y + f.h / 2 + 11, f.w - 10);
    if (m_pRegisterMenu)
        if (QMLiveMenuItem* flag = m_pRegisterMenu->GetItemById(517))
            flag->SetPic(0, m_form.emailFlag ? 17 : 18, 0, 0);
    PaintMenu(m_pRegisterMenu);
}

void QMLiveStateLogin::PaintForget()
{
    PaintLayers({0, 14, 32});
    if (CQMLiveASprite* sprite = m_pHandler->GetASprite(0))
        sprite->PaintFrame(m_pHandler->GetGraphics(), 84, 55, 120 + 25, 0, 0, 0);
    PaintFieldText(3, m_form.user, false, 55 + 10, 120 + 53 / 2 + 15, 0);
    if (CQMLiveFont* help = m_pHandler->GetFont(6))
    {
        const char* text = qmlive::GetString(8, -1);
        help->InitPage(text, 366);
        help->DrawPage(m_pHandler->GetGraphics(), text, 240, 120 + 53 + 10, 17, 0);
    }
    PaintMenu(m_pForgetMenu);
}

void QMLiveStateLogin::PaintProtocol()
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    PaintLayers({0, 97});
    if (sprite)
    {
        // The scaling centre is given in 1024 by 768 pixels, converted from the 480 by 320 layout:
        // 295 becomes 629 and 8 becomes 19. The frame itself is still placed in layout units.
        graphics->BeginScale(0.55f, 0.55f, 295 * 1024 / 480, 8 * 768 / 320);
        sprite->PaintFrame(graphics, 32, 211, -10, 0, 0, 0);
        graphics->EndScale();
    }
    if (CQMLiveFont* font = m_pHandler->GetFont(6))
    {
        // The clip is in pixels too: the window 30,60,415,145 becomes 64,144,885,348. The text
        // starts at kTermsY less the scroll offset, so lines above and below the window are cut
        // off. The clip has to be reset before the scroll thumb and the menu are painted, or they
        // would be cut as well.
        graphics->SetClip(kTermsX * 1024 / 480, kTermsY * 768 / 320, kTermsW * 1024 / 480, kTermsH * 768 / 320);
        font->InitPage(m_termsText.c_str(), kTermsW);
        font->DrawPage(graphics, m_termsText.c_str(), kTermsX, kTermsY - m_terms.scroll, 20, 0);
        graphics->ResetClip();
    }
    if (sprite)
    {
        sprite->PaintFrame(graphics, 96, 448, 65, 0, 0, 0);
        sprite->PaintFrame(graphics, 99, 442, ThumbPosition() + 55, 0, 0, 0);
    }
    if (m_pTermsMenu)
    {
        // Continue shows the picture of the language's group: disabled until the terms are accepted.
        static const int kGroup[6] = {0, 0, 1, 2, 4, 3};
        // Each group has three pictures in a row: accepted, pressed and not accepted. Language 4
        // maps to group 4 and offset 12, which gives 224, 225 and 226. Languages 0 and 1 share
        // group 0, and an unknown language uses it too.
        const int language = g_pQMLiveInstance ? g_pQMLiveInstance->GetLanguage() : 0;
        const int group = 3 * kGroup[language >= 0 && language < 6 ? language : 0];
        if (QMLiveMenuItem* accept = m_pTermsMenu->GetItemById(518))
            accept->SetPic(0, m_bAccepted ? 17 : 18, 0, 0);
        if (QMLiveMenuItem* next = m_pTermsMenu->GetItemById(519))
        {
            next->SetPic(0, (m_bAccepted ? 212 : 214) + group, 0, 0);
            next->SetSelPic(0, 213 + group, 0, 0);
        }
    }
    PaintMenu(m_pTermsMenu);
}

// Maps the scroll offset onto the track the thumb can travel. For a text 1000 high with a thumb of
// 25, the range is 855 and the track 120: offset 427 puts the thumb at 59, and the full 855 puts
// it at 120, level with the window's bottom.
int QMLiveStateLogin::ThumbPosition() const
{
    // A text that fits its window does not scroll: the thumb stays at the top.
    const int range = m_terms.textHeight - kTermsH;
    if (range <= 0)
        return 0;
    return m_terms.scroll * (kTermsH - m_terms.thumbSize) / range;
}

// Starts the terms at the top with no drag or motion left over, then measures the wrapped text.
// m_termsText must already be set.
void QMLiveStateLogin::LayOutTerms()
{
    m_terms = STermsLayout();
    CQMLiveFont* font = m_pHandler->GetFont(6);
    if (font)
    {
        font->InitPage(m_termsText.c_str(), kTermsW);
        m_terms.textHeight = font->GetLineCount() * font->GetLineHeight();
    }
    // The longer the text, the smaller the thumb: height 1000 gives 25, height 5000 gives 5,
    // raised to 10, and height 100 gives 256, lowered to 144. The upper limit stays below kTermsH
    // because HandleTermsEvent divides by kTermsH less the thumb size.
    const int size = m_terms.textHeight > 0 ? 25600 / m_terms.textHeight : kTermsH - 1;
    m_terms.thumbSize = size < 10 ? 10 : (size > kTermsH - 1 ? kTermsH - 1 : size);
}

// For a text 1000 high the limit is 855, so an offset of 900 ends at 855. A text that fits has
// limit 0 and stays at the top. Reaching either end clears the velocity, so UpdateTerms does not
// keep pushing against it.
void QMLiveStateLogin::ScrollTermsTo(int offset)
{
    const int range = m_terms.textHeight - kTermsH;
    const int limit = range > 0 ? range : 0;
    if (offset <= 0 || offset >= limit)
        m_terms.velocity = 0;
    m_terms.scroll = offset < 0 ? 0 : (offset > limit ? limit : offset);
}

// The menu gets the event first, so the check box and the continue button win over scrolling.
// After that, type 1 starts a drag, type 3 moves it and type 2 ends it.
bool QMLiveStateLogin::HandleTermsEvent(qmlive::_event event)
{
    if (m_pTermsMenu->HandleEvent(event))
        return true;
    const int w = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenWidth() : 1024;
    const int h = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenHeight() : 768;
    // Touches come in screen pixels and are converted to the 480 by 320 layout: x 512 on a screen
    // 1024 wide becomes 240.
    const int px = static_cast<int>(static_cast<unsigned>(event.x) * 480u / static_cast<unsigned>(w));
    const int py = static_cast<int>(static_cast<unsigned>(event.y) * 320u / static_cast<unsigned>(h));
    // The touch area begins 6 left of and 6 above the spot where PaintProtocol draws the thumb,
    // which makes it easier to hit.
    const qmlive::_TouchRect thumb = qmlive::TouchRect(436, ThumbPosition() + 49, 30, 30);
    const qmlive::_TouchRect text = qmlive::TouchRect(kTermsX, kTermsY, kTermsW, kTermsH);
    const bool scrolls = m_terms.textHeight > kTermsH;
    if (event.type == 1)
    {
        if (scrolls && QMLiveMenuItem::Contain(thumb, px, py))
            m_terms.thumbDragged = true;
        else if (scrolls && QMLiveMenuItem::Contain(text, px, py))
            m_terms.textDragged = true;
        // Remembering the position at the press makes the first move scroll by the real distance
        // from it.
        m_terms.lastY = py;
        return true;
    }
    if (event.type == 3)
    {
        // This is the reverse of ThumbPosition: with height 1000 and thumb 25, a touch at y 125
        // gives 855 * 60 / 120 = 427. A thumb drag goes on even when the finger leaves the thumb.
        // A text drag follows the finger, so moving up by 8 scrolls 8 further, and it ends when
        // the finger leaves the window.
        if (m_terms.thumbDragged)
            ScrollTermsTo((m_terms.textHeight - kTermsH) * (py - 65) / (kTermsH - m_terms.thumbSize));
        else if (m_terms.textDragged && QMLiveMenuItem::Contain(text, px, py))
            ScrollTermsTo(m_terms.scroll - (py - m_terms.lastY));
        else
            m_terms.textDragged = false;
        m_terms.lastY = py;
        return true;
    }
    if (event.type == 2)
    {
        m_terms.thumbDragged = false;
        m_terms.textDragged = false;
        return true;
    }
    return false;
}

// During a drag the velocity is the scroll distance since the last update. After the release the
// text glides on and loses 5 per update: 23 moves it by 18, 13, 8 and 3, then it stops. Slowing
// down only while the speed is above 5 keeps the direction from flipping.
void QMLiveStateLogin::UpdateTerms()
{
    if (m_terms.textDragged || m_terms.thumbDragged)
    {
        m_terms.velocity = m_terms.scroll - m_terms.previousScroll;
    }
    else if (m_terms.velocity > 5 || m_terms.velocity < -5)
    {
        m_terms.velocity += m_terms.velocity > 0 ? -5 : 5;
        ScrollTermsTo(m_terms.scroll + m_terms.velocity);
    }
    else
    {
        m_terms.velocity = 0;
    }
    // This has to follow the velocity step, which compares the current offset with the one from
    // the previous update.
    m_terms.previousScroll = m_terms.scroll;
}

void QMLiveStateLogin::SetUserName(const char* text)
{
    copyField(m_form.user, sizeof m_form.user, text);
}

void QMLiveStateLogin::SetPassword(const char* text)
{
    copyField(m_form.password, sizeof m_form.password, text);
}

void QMLiveStateLogin::SetPasswordAgain(const char* text)
{
    copyField(m_form.passwordAgain, sizeof m_form.passwordAgain, text);
}

void QMLiveStateLogin::SetEmail(const char* text)
{
    copyField(m_form.email, sizeof m_form.email, text);
}

void QMLiveStateLogin::SetRememberMe(bool remember)
{
    m_bAutoLogin = remember;
}

// Reads into local buffers first, so a failed read leaves the form and the time stamp as they
// were. The locals must stay as wide as the form's fields, because the whole width is copied.
void QMLiveStateLogin::LoadProfile()
{
    char user[16] = {};
    char password[16] = {};
    int stamp = 0;
    if (CQMLive::ReadUserInfo(user, sizeof user, password, sizeof password, &stamp))
    {
        std::memcpy(m_form.user, user, sizeof user);
        std::memcpy(m_form.password, password, sizeof password);
        m_timeStamp = stamp;
    }
}

// The remember-me flag is handed over with the fields rather than tested here, so this is called
// whether or not the box is ticked.
void QMLiveStateLogin::SaveProfile()
{
    CQMLive::SaveUserInfo(m_bAutoLogin, m_form.user, m_form.password, m_timeStamp);
}

// Starts the clock that UpdateAnimation checks against kWaitLimitMs. The replies of the sign-in
// chain do not restart it, so one limit covers the run from the login request to the chat login,
// unless changed terms interrupt it.
void QMLiveStateLogin::Wait()
{
    m_waitingSince = now();
}

void QMLiveStateLogin::ShowError(int code)
{
    // The code must be stored before the change of sub-state, which looks up the box's text from
    // it.
    m_errorCode = code;
    SetSubState(OSS_MESSAGEBOX);
}

// Moves to another sub-state and does its entry work: building the menu, clearing fields and
// remembering where to return. Asking for the current sub-state does nothing. Several places
// assign m_subState directly instead, to avoid this entry work.
void QMLiveStateLogin::SetSubState(OnlineSubState state)
{
    if (state == m_subState)
        return;
    const int from = m_subState;
    m_previousSubState = m_subState;
    m_subState = state;
    EnableGo(false);
    switch (state)
    {
    case OSS_LOGIN:
        BuildLoginMenu();
        // Coming from the message box keeps the name and password, so a newly registered player
        // finds them filled in. Arriving from another form clears them, since the forms share
        // these fields.
        if (from != OSS_MESSAGEBOX)
        {
            std::memset(m_form.user, 0, sizeof m_form.user);
            std::memset(m_form.password, 0, sizeof m_form.password);
        }
        break;
    case OSS_REGISTER:
        BuildRegisterMenu();
        if (from != OSS_MESSAGEBOX && from != OSS_WAITING)
        {
            std::memset(m_form.user, 0, sizeof m_form.user);
            std::memset(m_form.password, 0, sizeof m_form.password);
            std::memset(m_form.passwordAgain, 0, sizeof m_form.passwordAgain);
            std::memset(m_form.email, 0, sizeof m_form.email);
            m_form.emailFlag = false;
        }
        break;
    case OSS_FORGET:
        EnableGo(true);
        if (QMLiveMenuItem* go = m_pStateMenu->GetItemById(1))
        {
            go->SetPic(0, 85, 0, 0);
            go->SetSelPic(0, 86, 0, 0);
            go->SetTitle(qmlive::GetString(42, -1));
        }
        BuildForgetMenu();
        std::memset(m_form.user, 0, sizeof m_form.user);
        break;
    case OSS_PROTOCOL:
        // Acceptance starts afresh on each showing, and continue stays disabled until the check
        // box is ticked.
        m_bAccepted = false;
        if (QMLiveMenuItem* next = m_pTermsMenu ? m_pTermsMenu->GetItemById(519) : nullptr)
            next->SetEnable(false);
        LayOutTerms();
        break;
    case OSS_MESSAGEBOX:
        m_boxTitleId = 22;
        m_boxTextId = GetErrorStringId(m_errorCode);
        // An error during a wait must return to the form before it. Otherwise closing the box
        // would lead back to OSS_WAITING, where HandleEvent swallows touches.
        if (from == OSS_WAITING)
            m_previousSubState = m_previousBeforeWaiting;
        break;
    default:
        break;
    }
    if (state == OSS_WAITING)
        m_previousBeforeWaiting = from;
}

// Sends the form's name and password with the last time stamp and starts the clock. It does not
// change the sub-state; the callers move to OSS_WAITING themselves.
void QMLiveStateLogin::SendLoginRequest()
{
    m_gl_login->SendLogin(m_form.user, m_form.password, m_timeStamp, 1, false,
                          g_pQMLiveInstance ? g_pQMLiveInstance->GetDeviceToken() : nullptr, languageCode(),
                          g_pQMLiveInstance ? g_pQMLiveInstance->GetDeviceId() : nullptr);
    Wait();
}

void QMLiveStateLogin::SendCreate()
{
    // Takes the first two letters of the country and adds the terminator; an empty country becomes
    // "US".
    char country[3] = {qml_country[0], qml_country[1], 0};
    if (!country[0])
        std::strcpy(country, "US");
    m_gl_user->sendRegister(m_form.user, m_form.password, m_form.email, country, m_form.emailFlag ? 1 : 0,
                            g_pQMLiveInstance ? g_pQMLiveInstance->GetDeviceToken() : nullptr, languageCode(),
                            g_pQMLiveInstance ? g_pQMLiveInstance->GetDeviceId() : nullptr);
    Wait();
    SetSubState(OSS_WAITING);
    // Set explicitly, so that the new-account form is the one painted underneath and returned to,
    // whichever sub-state the call came from.
    m_previousBeforeWaiting = OSS_REGISTER;
    m_previousSubState = OSS_REGISTER;
}

// The buffer is a field of m_form, and the callers pass one less than its size to leave room for
// the terminator: 15 for the 16-byte fields, 127 for the e-mail.
void QMLiveStateLogin::OpenTextEntry(int titleId, char* buffer, bool password, unsigned maxLength)
{
    m_pHandler->PushQMLiveState(
        new QMLiveStateEdit(m_pHandler, qmlive::GetString(titleId, -1), buffer, password, maxLength, false));
}

void QMLiveStateLogin::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case 256:
        if (!m_form.user[0])
            return ShowError(46);
        if (!m_form.password[0])
            return ShowError(47);
        SendLoginRequest();
        SetSubState(OSS_WAITING);
        return;
    case 258:
        // A new account begins with the terms: the reply opens OSS_PROTOCOL, and accepting there
        // leads to the registration form.
        m_gl_user->sendGetGeneralCondition(languageCode());
        Wait();
        m_previousBeforeWaiting = OSS_LOGIN;
        m_previousSubState = OSS_LOGIN;
        m_subState = OSS_WAITING;
        return;
    case 257:
        return SetSubState(OSS_FORGET);
    case 259:
    case 768:
        return OpenTextEntry(4, m_form.user, false, 15);
    case 260:
        return OpenTextEntry(5, m_form.password, true, 15);
    case 513:
        return OpenTextEntry(10, m_form.user, false, 15);
    case 514:
        return OpenTextEntry(11, m_form.email, false, 127);
    case 515:
        return OpenTextEntry(12, m_form.password, true, 15);
    case 516:
        return OpenTextEntry(13, m_form.passwordAgain, true, 15);
    case 261:
        return SetRememberMe(!m_bAutoLogin);
    case 517:
        // The flag can be ticked only when an address is present; UpdateAnimation clears it again
        // if the address is emptied later.
        m_form.emailFlag = m_form.email[0] ? !m_form.emailFlag : false;
        return;
    case 512:
        // The checks run in this order and the first failure is shown. Two filled but different
        // passwords, such as "abc" and "abd", stop at code 1000 before the e-mail is looked at.
        if (!m_form.user[0])
            return ShowError(46);
        if (!CheckInput(m_form.user) || !CheckInput(m_form.password) || !CheckInput(m_form.passwordAgain))
            return ShowError(1003);
        if (!m_form.password[0] || !m_form.passwordAgain[0])
            return ShowError(1004);
        if (std::strcmp(m_form.password, m_form.passwordAgain) != 0)
            return ShowError(1000);
        if (!m_form.email[0])
            return ShowError(54);
        if (!CheckEmail(m_form.email))
            return ShowError(55);
        return SendCreate();
    case 1:
        // The go button has its own job on the forgotten-password form; elsewhere the base handles
        // it.
        if (m_subState != OSS_FORGET)
            return QMLiveState::OnMenuItemClicked(id);
        if (!m_form.user[0])
            return ShowError(46);
        m_gl_user->sendRetrievalPassword(m_form.user);
        Wait();
        return SetSubState(OSS_WAITING);
    case 518:
        m_bAccepted = !m_bAccepted;
        if (QMLiveMenuItem* next = m_pTermsMenu->GetItemById(519))
            next->SetEnable(m_bAccepted);
        return;
    case 519:
        if (!m_bAccepted)
            return;
        // Continue has two meanings. If the terms changed, the login has already succeeded and was
        // paused, so accepting resumes the chain with the attention request. Otherwise the player
        // is creating an account and goes on to the form.
        if (m_bTermsChanged)
        {
            m_bTermsChanged = false;
            m_gl_user->sendGetAttention();
            m_previousBeforeWaiting = OSS_LOGIN;
            m_previousSubState = OSS_LOGIN;
            m_subState = OSS_WAITING;
            // Showing the terms ended the wait, so it must be started again, or OnRequestSuccess
            // would drop the replies that follow. The version is stored only now, after
            // acceptance: a player who goes back is asked again at the next login.
            Wait();
            StoreTermsVersion(m_form.user);
            return;
        }
        return SetSubState(OSS_REGISTER);
    case 1792:
        // m_previousSubState still holds OSS_REGISTER from the success box, which is how
        // OnChatConnected knows to open the profile after this first login.
        m_bRegistered = false;
        SendLoginRequest();
        m_previousBeforeWaiting = m_subState;
        m_subState = OSS_WAITING;
        return;
    case 1793:
        m_bRegistered = false;
        return SetSubState(OSS_LOGIN);
    case 0:
        if (m_subState == OSS_REGISTER || m_subState == OSS_FORGET)
            return SetSubState(OSS_LOGIN);
        if (m_subState == OSS_PROTOCOL)
        {
            // Dropping the flag keeps a later new-account visit to the terms from being taken for
            // a paused login. The direct assignment keeps the typed name and password, which
            // SetSubState would clear.
            m_bTermsChanged = false;
            m_subState = OSS_LOGIN;
            return;
        }
        return QMLiveState::OnMenuItemClicked(id);
    default:
        return QMLiveState::OnMenuItemClicked(id);
    }
}

// Looks up the version in a local file named after the user. StoreTermsVersion writes the text
// with its terminator, so the result is cut at the first zero byte; with that byte kept, it would
// never equal m_termsVersion.
std::string QMLiveStateLogin::StoredTermsVersion(const char* user)
{
    char name[160];
    std::snprintf(name, sizeof name, "gcTime_%s", user);
    char* data = nullptr;
    int length = 0;
    if (!LoadFileFromLocal(name, data, length))
        return std::string();
    std::unique_ptr<char[]> owned(data);
    // A stored version is one text of at most 127 bytes.
    return std::string(data, static_cast<size_t>(length)).substr(0, 127).c_str();
}

void QMLiveStateLogin::StoreTermsVersion(const char* user)
{
    char name[160];
    std::snprintf(name, sizeof name, "gcTime_%s", user);
    SaveFileToLocal(name, m_termsVersion, static_cast<int>(std::strlen(m_termsVersion)) + 1);
}

// The flags are matched by position in the list, not by trophy id. The list is deleted and nulled
// on each path, also when there are no flags. A sum of 0 still means something was sent, so
// callers must test for a negative result.
int QMLiveStateLogin::UploadTrophyData(TrophyInfo*& list, int count)
{
    std::unique_ptr<char[]> flags(CQMLive::LoadTrophyData(m_gl_user ? m_gl_user->getUserNumber() : 0));
    std::vector<int> ids;
    int score = 0;
    for (int i = 0; flags && list && i < count && i < 1005; ++i)
    {
        if (flags[static_cast<size_t>(i)])
        {
            ids.push_back(list[i].id);
            score += list[i].points;
        }
    }
    delete[] list;
    list = nullptr;
    if (ids.empty())
        return -1;
    m_gl_user->sendAwardTrophy(ids.data(), static_cast<int>(ids.size()));
    return score;
}

void QMLiveStateLogin::OnRequestSuccess(int request, char* data, int length)
{
    // After a timeout, a failure or leaving the screen, a late reply must not carry the chain on.
    if (m_waitingSince < 0)
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestSuccess, fun_id = %d, but already time out!", request);
        return;
    }
    switch (request)
    {
    case 15:
    {
        // The user id from the login is handed to the other request objects before any of them
        // sends. The new time stamp is taken before SaveProfile, so the stored profile carries it.
        m_gl_user->setPassword(m_form.password);
        m_gl_user->SetUID(m_gl_login->GetUID());
        m_gl_message->SetUID(m_gl_login->GetUID());
        m_gl_userFriend->SetUID(m_gl_login->GetUID());
        m_timeStamp = m_gl_login->GetTimeStamp();
        SaveProfile();
        if (!data || !*data)
        {
            m_gl_user->sendGetAttention();
            return;
        }
        m_termsVersion[0] = 0;
        // The payload alternates keys and values: "gct|1.2|un|77" gives version "1.2" and user
        // number 77. The loop ends when a key and its value are both empty, so unknown keys are
        // skipped.
        for (int k = 0;; k += 2)
        {
            const std::string key = qmlive::PayloadField(data, k, '|', 255);
            if (key.empty() && qmlive::PayloadField(data, k + 1, '|', 1).empty())
                break;
            if (key == "gct")
                std::snprintf(m_termsVersion, sizeof m_termsVersion, "%s",
                              qmlive::PayloadField(data, k + 1, '|', 127).c_str());
            else if (key == "un")
                m_gl_user->setUserNumber(qmlive::PayloadField(data, k + 1, '|', 15).c_str());
        }
        // A user without a stored version compares as "", so any non-empty version from the server
        // brings up the terms. The flag tells the continue button to resume this login.
        if (StoredTermsVersion(m_form.user) != m_termsVersion)
        {
            m_bTermsChanged = true;
            m_gl_user->sendGetGeneralCondition(languageCode());
        }
        else
        {
            m_gl_user->sendGetAttention();
        }
        return;
    }
    case 98:
        // The player may read for as long as they like, so the time limit is lifted. The text is
        // set before the sub-state changes, because entering OSS_PROTOCOL measures it.
        EndWait();
        m_termsText = qmlive::PayloadField(data, 1, '|', 1024 * 1024);
        std::snprintf(m_termsVersion, sizeof m_termsVersion, "%s", qmlive::PayloadField(data, 3, '|', 127).c_str());
        SetSubState(OSS_PROTOCOL);
        return;
    case 99:
        m_gl_userFriend->sendGetUserFriendsCount();
        return;
    case 73:
        m_gl_message->SendGetMessageCount(-1, 1);
        return;
    case 74:
        m_gl_user->sendGetGameTrophyList(-1);
        return;
    case 86:
    {
        int count = 0;
        TrophyInfo* list = QMLiveStateTrophy::processTrophyList(data, length, count);
        // With nothing to award, no award reply would come to continue the chain, so the user info
        // is requested directly.
        if (UploadTrophyData(list, count) < 0)
            m_gl_user->sendGetUserInfo(nullptr);
        return;
    }
    case 85:
        m_gl_user->sendGetUserInfo(nullptr);
        return;
    case 81:
    {
        // The old picture is freed before one of three ways on: no avatar, a local copy, or a
        // download. The first two go straight to the advertisement request; the download does so
        // from its own reply.
        delete g_pAvatarImage;
        g_pAvatarImage = nullptr;
        const char* avatar = m_gl_user->getAvatarId();
        char* bytes = nullptr;
        int size = 0;
        if (!*avatar)
        {
            // No avatar: an empty picture, drawn as the default one.
            g_pAvatarImage = new std::string();
            m_gl_user->sendGetAdvRSS(-1);
        }
        else if (LoadFileFromLocal((std::string(avatar) + ".png").c_str(), bytes, size))
        {
            g_pAvatarImage = new std::string(bytes, static_cast<size_t>(size));
            delete[] bytes;
            m_gl_user->sendGetAdvRSS(-1);
        }
        else
        {
            m_gl_user->sendDownloadAvatar(avatar);
        }
        return;
    }
    case 101:
    {
        delete g_pAvatarImage;
        g_pAvatarImage = nullptr;
        if (data && length > 1)
        {
            char* png = nullptr;
            int size = 0;
            // The first byte of the reply is not part of the base64 text and is skipped, so a
            // reply of 1 byte or less holds no picture. The chain goes on either way.
            qmlive::base64_decode(data + 1, length - 1, png, size);
            g_pAvatarImage = new std::string(png, static_cast<size_t>(size > 0 ? size : 0));
            SavePicToLocal(m_gl_user->getAvatarId(), png, size);
            delete[] png;
        }
        m_gl_user->sendGetAdvRSS(-1);
        return;
    }
    case 88:
    {
        if (data && *data && g_pQMLiveInstance)
        {
            std::vector<char> item(1024);
            qmlive::getXMLContent(item.data(), 1024, data, "item");
            g_pQMLiveInstance->SetAdvertisement(item.data());
        }
        if (g_pQMLiveInstance)
            g_pQMLiveInstance->LoadAdvertisementPicture();
        // The wait keeps running here, so the time limit also covers the chat connection.
        m_gl_chat->Login(m_gl_user->getUserName(), m_gl_user->getPassword());
        return;
    }
    case 11:
        // The box is filled in directly: SetSubState would replace the title and text with those
        // of an error. The terms were accepted before the form opened, so storing their version
        // spares the player the question at the first login.
        m_boxTitleId = 243;
        m_boxTextId = 207;
        m_previousSubState = OSS_REGISTER;
        m_subState = OSS_MESSAGEBOX;
        m_bRegistered = true;
        EndWait();
        StoreTermsVersion(m_form.user);
        return;
    case 52:
        m_boxTitleId = 243;
        m_boxTextId = 188;
        m_previousSubState = OSS_FORGET;
        m_subState = OSS_MESSAGEBOX;
        m_bPasswordSent = true;
        EndWait();
        return;
    case 17:
        SetSubState(OSS_LOGIN);
        return;
    case 16:
        return;
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
        return;
    }
}

void QMLiveStateLogin::OnRequestFailure(int request, int code)
{
    // Failures of requests 16 and 17 show no error box. For the others the wait ends and the box
    // opens before the switch, which only logs or passes the failure on to the base.
    if (request != 16 && request != 17)
    {
        m_gl_login->SetLoggedIn(false);
        EndWait();
        ShowError(code);
    }
    switch (request)
    {
    case 11:
    case 15:
    case 52:
    case 67:
    case 70:
    case 73:
    case 74:
    case 81:
    case 98:
    case 99:
        qmlive::XP_DEBUG_OUT("[QMLiveStateLogin] Request %d failed!!!\n", request);
        return;
    case 17:
        qmlive::XP_DEBUG_OUT("[QMLiveStateLogin] Logout failed!!!\n");
        // A failed logout still brings the player back to the login form, like a successful one.
        SetSubState(OSS_LOGIN);
        return;
    default:
        QMLiveState::OnRequestFailure(request, code);
        return;
    }
}

void QMLiveStateLogin::OnChatConnected()
{
    if (m_waitingSince < 0)
        return;
    m_pHandler->PushQMLiveState(new QMLiveStateMenu(m_pHandler));
    // This must be read before SetSubState overwrites it. After a registration the profile is
    // pushed last, above the main menu.
    if (m_previousSubState == OSS_REGISTER)
        m_pHandler->PushQMLiveState(new QMLiveStateProfile(m_pHandler));
    SetSubState(OSS_LOGIN);
    EndWait();
}

void QMLiveStateLogin::OnChatDisconnect(int code)
{
    if (m_subState != OSS_WAITING)
        return;
    // Losing the chat during a sign-in returns to the login form when the box is closed, whichever
    // form began the wait.
    m_previousBeforeWaiting = OSS_LOGIN;
    m_errorCode = code;
    SetSubState(OSS_MESSAGEBOX);
}

bool QMLiveStateLogin::HandleEvent(qmlive::_event event)
{
    switch (m_subState)
    {
    case OSS_WAITING:
        return true;
    case OSS_MESSAGEBOX:
        if (m_bRegistered)
            return m_pConfirmMenu->HandleEvent(event);
        if (m_bPasswordSent)
        {
            m_bPasswordSent = false;
            if (event.type == 1)
                SetSubState(OSS_LOGIN);
            return true;
        }
        // The box closes on event type 2, and other events are swallowed. The sub-state is
        // assigned directly, so the form keeps what was typed.
        if (event.type == 2)
            m_subState = m_previousSubState;
        return true;
    case OSS_PROTOCOL:
        return HandleTermsEvent(event) || QMLiveState::HandleEvent(event);
    default:
    {
        QMLiveMenu* menu = FormMenu(m_subState);
        if (menu && menu->HandleEvent(event))
            return true;
        return QMLiveState::HandleEvent(event);
    }
    }
}

void QMLiveStateLogin::SwitchState()
{
    // The other forms share the same name and password fields, so their contents must not be saved
    // as the player's profile.
    if (m_subState == OSS_LOGIN)
        SaveProfile();
    EndWait();
}

void QMLiveStateLogin::UpdateAnimation()
{
    // When one of these menus reports an update, the rest of this pass is skipped, and the time
    // limit is checked in a later one.
    for (QMLiveMenu* menu : {m_pLoginMenu, m_pRegisterMenu, m_pForgetMenu})
        if (menu && menu->Update())
        {
            QMLiveState::UpdateAnimation();
            return;
        }
    if (m_subState == OSS_REGISTER && !m_form.email[0])
        m_form.emailFlag = false;
    if (m_bRegistered)
        m_pConfirmMenu->Update();
    if (m_subState == OSS_PROTOCOL)
    {
        UpdateTerms();
        m_pTermsMenu->Update();
    }
    if (m_waitingSince >= 0 && QMLElapsedMs(QMLGetMSTime(), static_cast<unsigned>(m_waitingSince)) > kWaitLimitMs)
    {
        // Ending the wait first makes the timeout fire once rather than on each following update,
        // and replies that still arrive are dropped.
        EndWait();
        if (m_gl_login)
        {
            OnRequestTimeout(0);
            CancelRequest();
        }
    }
    QMLiveState::UpdateAnimation();
}
