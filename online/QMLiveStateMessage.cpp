// The messages screen: lists, reading, writing, friend requests and their requests.
#include "online/QMLiveStateMessage.h"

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
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Runs the messages screen over one message object, m_gl_message, which holds the loaded list,
// received or sent, and the opened message. A touch or button sends a request and usually calls
// Wait, which keeps the old view painted under the loading sign; the reply then decodes the texts
// and chooses the next view or sends a further request. m_returnState names the view beneath a
// wait or a box and also tells some replies what they were asked for. Lists and texts share
// m_offset, which drags, the glide after them and the scroll thumb change through setters that
// keep it in range.
struct SItem
{
    int id, x, y, w, h, title, pic;
};

//! A menu of items whose pictures are frame pic (pressed pic + 1); titled items in font 3, the title centred 33
//! below the top (17 for a short item).
QMLiveMenu* buildMenu(qmlive::QMXPlayerObserver* observer, std::initializer_list<SItem> items)
{
    QMLiveMenu* menu = new QMLiveMenu(0, 0);
    for (const SItem& i : items)
    {
        // A title of -1 means none: the item gets a null text, and its font and title position are
        // left alone.
        menu->AddMenuItem(observer, i.id, i.title >= 0 ? qmlive::GetString(i.title, -1) : nullptr,
                          qmlive::TouchRect(i.x, i.y, i.w, i.h));
        QMLiveMenuItem* item = menu->GetItemById(i.id);
        item->SetPic(0, i.pic, 0, 0);
        // The pressed picture is always the next frame, so an item with pic 159 shows 160 while
        // pressed. New buttons need their two frames side by side.
        item->SetSelPic(0, i.pic + 1, 0, 0);
        if (i.title >= 0)
        {
            item->SetFont(3, -1);
            item->SetTitlePos(i.w / 2, i.h > 40 ? 33 : 17, 3, 0);
        }
    }
    return menu;
}

//! Text decoded from standard Base64, up to its first zero.
std::string decoded(const char* text)
{
    if (!text)
        return std::string();
    char* out = nullptr;
    int length = 0;
    qmlive::base64_decode(text, static_cast<int>(std::strlen(text)), out, length);
    // The explicit length means that the buffer needs no closing zero. A decode that yields
    // nothing gives an empty string.
    std::string result(out ? out : "", static_cast<size_t>(length > 0 ? length : 0));
    delete[] out;
    // Going through c_str() is what ends the text at its first zero; returning result itself would
    // keep the bytes after it.
    return result.c_str();
}

int layoutX(int x)
{
    const int w = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenWidth() : 1024;
    // Turns a screen position into layout units: on a screen 1024 wide, 512 becomes 240. The
    // multiplication comes first, since the division drops the remainder.
    return static_cast<int>(static_cast<unsigned>(x) * 480u / static_cast<unsigned>(w));
}

int layoutY(int y)
{
    const int h = g_pQMLiveInstance ? g_pQMLiveInstance->GetScreenHeight() : 768;
    return static_cast<int>(static_cast<unsigned>(y) * 320u / static_cast<unsigned>(h));
}

//! A layout rectangle as the screen clip.
void clipLayout(qmlive::CQMLiveGraphicsGL* graphics, int x, int y, int w, int h)
{
    // Scales from 480 by 320 to 1024 by 768 and rounds down. The text area (105, 115, 280, 159)
    // becomes (224, 276, 597, 381).
    graphics->SetClip(x * 1024 / 480, y * 768 / 320, w * 1024 / 480, h * 768 / 320);
}
} // namespace

QMLiveStateMessage::QMLiveStateMessage(QMLiveStateHandler* handler, char* recipient)
    : QMLiveState(handler, true), m_pFromOtherScreen(recipient)
{
    MakeMessageBox();
    m_pStateMenu->GetItemById(1)->SetTitle(qmlive::GetString(42, -1));
    // A recipient means that another screen opened this one just to write. The name is copied, and
    // the pointer is later tested only for null, to decide whether to go back to that screen after
    // sending.
    if (recipient)
    {
        std::snprintf(m_recipient, sizeof m_recipient, "%s", recipient);
        EnableGo(true);
        m_state = STATE_WRITING;
    }
    else
    {
        EnableGo(false);
        m_state = STATE_INBOX;
    }
    m_returnState = m_state;
    // The list may already have been loaded by the screen that opened this one, so its first row
    // is selected at once. -1 stands for no selection.
    m_selected = m_gl_message && m_gl_message->getMsgListCount() > 0 ? 0 : -1;
    m_pInboxMenu = buildMenu(this, {{2048, 255, 250, 60, 60, 227, 159},
                                    {2049, 332, 250, 60, 60, 229, 161},
                                    {2053, 408, 250, 60, 60, 235, 163},
                                    {2052, 408, 15, 60, 35, -1, 165}});
    // The menus share ids where the action is the same: 2049 is delete in both lists, and
    // OnMenuItemClicked tells them apart by m_state.
    m_pSentMenu = buildMenu(this, {{2049, 408, 250, 60, 60, -1, 78}});
    m_pReadMenu = buildMenu(
        this, {{2304, 408, 250, 60, 60, -1, 87}, {2305, 408, 20, 60, 60, -1, 78}, {2306, 408, 180, 60, 60, -1, 89}});
    m_pWriteMenu = buildMenu(this, {{2817, 408, 35, 60, 60, -1, 131}});
    m_pYesNoMenu = CQMLiveMessageBox::GenerateConfirmMenu(this);
}

QMLiveStateMessage::~QMLiveStateMessage()
{
    delete m_pInboxMenu;
    delete m_pReadMenu;
    delete m_pWriteMenu;
    delete m_pYesNoMenu;
    delete m_pSentMenu;
}

// Counts the rows of the loaded list whose read state is 0. This differs from the main menu, which
// adds up counts given by type. Without a message object the loop does not start.
int QMLiveStateMessage::GetNewMsgCount()
{
    int n = 0;
    for (int i = 0; m_gl_message && i < m_gl_message->getMsgListCount(); ++i)
        n += m_gl_message->getMsgReadState(i) == 0 ? 1 : 0;
    return n;
}

// Finds the first link in a text and gives its bytes as start and end, with end one past the last
// byte. The prefix is compared without regard to case. A prefix at index 3 and the next space at
// index 13 give 3 and 13. Without a link, or with a null text, both are -1.
void QMLiveStateMessage::checkHttpLink(const char* text, int& start, int& end)
{
    start = end = -1;
    if (!text)
        return;
    const int length = static_cast<int>(std::strlen(text));
    // The bound asks for 8 bytes, one more than the prefix, so a prefix at the very end of the
    // text is not a link.
    for (int i = 0; i + 8 <= length; ++i)
    {
        bool match = true;
        for (int k = 0; k < 7 && match; ++k)
        {
            char c = text[i + k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            match = c == "http://"[k];
        }
        if (!match)
            continue;
        start = i;
        end = i + 7;
        // The link runs to the next blank, tab or line break, or to the end of the text.
        // Punctuation right after it is therefore taken in.
        while (end < length && text[end] != '\r' && text[end] != '\n' && text[end] != '\t' && text[end] != ' ')
            ++end;
        return;
    }
}

// Reads up to six numbers, year first, and writes them in the order of the language. "2011-3-7
// 9:05:02" becomes 03/07/2011 09:05:02 for languages below 2, 07.03.2011 09:05:02 for 2 and
// 07/03/2011 09:05:02 from 3 on. Missing parts count as 0.
void QMLiveStateMessage::GetDateTimeStrByLang(const char* text, char* buffer, int size, int language)
{
    // An empty time leaves the buffer as it was, so the caller has to clear it first, as PaintList
    // does.
    if (!text || !*text || !buffer || size <= 0)
        return;
    if (language == -1)
        language = g_pQMLiveInstance ? g_pQMLiveInstance->GetLanguage() : 0;
    int n[6] = {};
    const char* p = text;
    for (int k = 0; k < 6 && *p; ++k)
    {
        // Leading blanks are skipped and one separator is consumed after each number, so several
        // blanks between date and time do no harm.
        while (*p == ' ')
            ++p;
        // Each part goes through 32 bytes: a longer one is cut.
        char part[32] = {};
        size_t used = 0;
        while (*p && *p != '-' && *p != ':' && *p != ' ' && *p != '/')
        {
            if (used < sizeof part - 1)
                part[used++] = *p;
            ++p;
        }
        n[k] = qmlive::XP_API_ATOI(part);
        if (*p)
            ++p;
    }
    auto lead = [](int v) { return v < 10 ? "0" : ""; };
    const int year = n[0], month = n[1], day = n[2];
    int first = month, second = day;
    const char* format = "%s%d/%s%d/%s%d %s%d:%s%d:%s%d";
    if (language == 2)
    {
        format = "%s%d.%s%d.%s%d %s%d:%s%d:%s%d";
        first = day;
        second = month;
    }
    else if (language >= 3)
    {
        first = day;
        second = month;
    }
    // Each number takes two arguments, its leading zero or an empty string and then the value.
    // Both formats must keep the same twelve conversions in this order.
    std::snprintf(buffer, static_cast<size_t>(size), format, lead(first), first, lead(second), second, lead(year), year,
                  lead(n[3]), n[3], lead(n[4]), n[4], lead(n[5]), n[5]);
}

CQMLiveFont* QMLiveStateMessage::Font(int index) const
{
    return m_pHandler->GetFont(index);
}

// Begins a new message with empty title and body. The recipient must not point into m_recipient,
// because the copy would then overlap itself.
void QMLiveStateMessage::StartWriting(const char* recipient)
{
    std::snprintf(m_recipient, sizeof m_recipient, "%s", recipient);
    std::memset(m_title, 0, sizeof m_title);
    std::memset(m_body, 0, sizeof m_body);
    EnableGo(true);
    m_state = STATE_WRITING;
    m_offset = 0;
    m_lineCount = 0;
}

// Waits for a reply with the given view still painted. The velocity is cleared because
// UpdateAnimation goes on running: in the waiting state Scroll would treat a list's glide as a
// text's and change m_offset by the wrong limits.
void QMLiveStateMessage::Wait(int returnState)
{
    m_returnState = returnState;
    m_state = STATE_WAITING;
    m_velocity = 0;
}

void QMLiveStateMessage::ShowBox(int titleId, const char* text, int returnState)
{
    m_pMessageBox->SetTitle(qmlive::GetString(titleId, -1));
    m_pMessageBox->SetText(text);
    // The box starts as a plain one that any release closes. A caller that wants a yes or no
    // question must set m_bYesNo after this call, not before.
    m_bYesNo = false;
    m_returnState = returnState;
    m_state = STATE_BOX;
}

void QMLiveStateMessage::ChangeOffset(int offset)
{
    const int count = m_gl_message ? m_gl_message->getMsgListCount() : 0;
    // Four rows count as visible, so a list of 6 can move by two row heights and one of 4 or fewer
    // stays at 0.
    const int limit = count > 4 ? kRowHeight * (count - 4) : 0;
    m_offset = offset < 0 ? 0 : (offset > limit ? limit : offset);
}

// Keeps a text's offset between 0 and the height of the lines that do not fit, then derives the
// link's place and the thumb's place from it. Changes of the offset while reading should come
// through here, or those two no longer match the text.
void QMLiveStateMessage::ChangeMsgBoxOffset(int offset)
{
    CQMLiveFont* font = Font(6);
    const int lineHeight = font ? font->GetLineHeight() : 0;
    const int spacing = font ? font->GetLineSpacing() : 0;
    const int maximum = lineHeight * (m_lineCount - kVisibleLines) - spacing;
    if (m_lineCount < kVisibleLines || maximum <= 0)
        m_offset = 0;
    else
        m_offset = offset < 0 ? 0 : (offset > maximum ? maximum : offset);
    // The link's corners include the scroll, so they are worked out again at each change. This
    // happens only in the reading state; callers that show a text must set m_state before they
    // call.
    if (m_state == STATE_READING && m_linkStart >= 0 && font)
        font->InitLinkPosition(m_gl_message->getMsgBody(), 105, 115 - m_offset, 265, m_linkStart, m_linkEnd, m_linkPos);
    // The thumb moves in proportion: half the maximum offset puts it at half of kBarTravel. The
    // test for a positive maximum also guards the division.
    m_scrollPos = m_lineCount > kVisibleLines && maximum > 0 ? kBarTravel * m_offset / maximum : 0;
}

void QMLiveStateMessage::Scroll(int offset)
{
    if (m_state == STATE_INBOX || m_state == STATE_SENT)
        ChangeOffset(offset);
    else
        ChangeMsgBoxOffset(offset);
}

void QMLiveStateMessage::LayOutBody(const char* text)
{
    m_lineCount = 0;
    if (CQMLiveFont* font = Font(6))
    {
        // The width of 265 must be the same as in PaintText, or the line count would not fit what
        // is drawn.
        font->InitPage(text ? text : "", 265);
        m_lineCount = font->GetLineCount();
    }
    m_offset = 0;
    ChangeMsgBoxOffset(0);
}

// Needs the decoded body, since the link's start and end are byte positions in it. The link is
// copied out for QMLGoToLink, and the body is then laid out from its top.
void QMLiveStateMessage::FindLink()
{
    const char* body = m_gl_message->getMsgBody();
    checkHttpLink(body, m_linkStart, m_linkEnd);
    m_link = m_linkStart >= 0 ? std::string(body + m_linkStart, body + m_linkEnd) : std::string();
    LayOutBody(body);
}

void QMLiveStateMessage::DecodeBody()
{
    // Replaces the body by its decoded text, so it must run once for each loaded message; a second
    // run would decode plain text.
    m_gl_message->setMsgBody(decoded(m_gl_message->getMsgBody()));
}

// In the received list only type 2 carries encoded titles, while all titles of the sent list are
// decoded. It is called once after each reload. decoded() returns a copy, so the old title may go
// when the new one is set.
void QMLiveStateMessage::DecodeTitles(bool everyType)
{
    for (int i = 0; i < m_gl_message->getMsgListCount(); ++i)
        if (everyType || m_gl_message->getMsgType(i) == 2)
            if (const char* title = m_gl_message->getMsgTitle(i))
                m_gl_message->setMsgTitle(i, decoded(title));
}

bool QMLiveStateMessage::IsTouchInLinkArea(int x, int y) const
{
    if (m_linkStart < 0)
        return false;
    CQMLiveFont* font = Font(3);
    const int lh = font ? font->GetLineHeight() : 0;
    // The four values are the x and y where the link starts and the x and y where it ends, in
    // layout units with the scroll already taken off.
    const int sx = m_linkPos[0], sy = m_linkPos[1], ex = m_linkPos[2], ey = m_linkPos[3];
    if (sy == ey)
        return x > sx && x < ex && y > sy && y < sy + lh;
    // A link over several lines is tested in parts. Its first line reaches from the start to the
    // right edge of the text, 105 + 265 = 370, and full lines between use the whole width.
    if (x > sx && x < 370 && y > sy && y < sy + lh)
        return true;
    if (x >= 106 && x < 370 && y > sy + lh && y < ey)
        return true;
    return x >= 106 && x < ex && y > sy && y < ey + lh;
}

// Asks for the message of a row. Types 1, 2 and 32 are read at once; for others the list is loaded
// again first, and m_bReadAfterReload makes reply 75 send the read request. m_bReadingSent records
// which list the message came from, for the delete, back and painting code.
void QMLiveStateMessage::OpenRow(int row)
{
    const int id = m_gl_message->getMsgID(row);
    if (m_state == STATE_SENT)
    {
        m_gl_message->SendReadMySentMessage(id);
        m_bReadingSent = true;
        return Wait(STATE_SENT);
    }
    const int type = m_gl_message->getMsgType(row);
    if (type == 1 || type == 2 || type == 32)
    {
        m_gl_message->SendReadMessage(id);
    }
    else
    {
        m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        m_bReadAfterReload = true;
    }
    m_bReadingSent = false;
    // The inbox as return state matters beyond painting: reply 61 opens the reading view only when
    // it finds this value.
    Wait(STATE_INBOX);
}

// Shared by lists and texts: a press inside starts a drag, and each move scrolls by the distance
// since the last one. A finger going from y 200 to 190 adds 10 to the offset. True means that the
// event was used.
bool QMLiveStateMessage::TrackDrag(qmlive::_event event, int py, bool inside)
{
    if (event.type == 1 && inside)
    {
        m_lastY = py;
        m_bDragging = true;
        return true;
    }
    if (event.type == 3 && m_bDragging)
    {
        m_previousOffset = m_offset;
        Scroll(m_offset + m_lastY - py);
        // A step of at most 2 units still scrolls but does not mark the touch as moved, so a
        // slightly shaky tap remains a tap.
        if (std::abs(m_lastY - py) > 2)
            m_bMoved = true;
        m_lastY = py;
        return true;
    }
    return false;
}

bool QMLiveStateMessage::HandleListEvent(qmlive::_event event, int px, int py)
{
    if (TrackDrag(event, py, py >= kListTop && py <= kListTop + kListHeight))
        return true;
    if (event.type == 2 && m_bDragging)
    {
        m_bDragging = false;
        // After a real drag the release selects nothing, and the speed measured by UpdateAnimation
        // lets the list glide on.
        if (m_bMoved)
        {
            m_bMoved = false;
            return false;
        }
        if (QMLiveMenuItem::Contain(qmlive::TouchRect(34, kListTop, 413, kListHeight), px, py))
        {
            // The offset is added back to find the row under the finger. The check below is needed
            // because a short list leaves empty space under its last row.
            const int row = (py + m_offset - kListTop) / kRowHeight;
            if (row >= 0 && row < m_gl_message->getMsgListCount())
            {
                // The first tap selects a row and a second tap on the same row opens it.
                if (row != m_selected)
                    m_selected = row;
                else
                    OpenRow(row);
            }
        }
        return true;
    }
    QMLiveMenu* menu = m_state == STATE_SENT ? m_pSentMenu : m_pInboxMenu;
    return menu->HandleEvent(event) || QMLiveState::HandleEvent(event);
}

bool QMLiveStateMessage::HandleTextEvent(qmlive::_event event, int px, int py)
{
    const bool inBox = px >= 105 && px <= 370 && py >= 115 && py <= 279;
    if (m_state == STATE_READING)
    {
        // The area to grab the thumb moves with m_scrollPos and is tested before the text box,
        // which it overlaps at the right edge.
        if (event.type == 1 && QMLiveMenuItem::Contain(qmlive::TouchRect(365, m_scrollPos + 103, 30, 30), px, py))
        {
            m_bThumbDragging = true;
            return true;
        }
        if (event.type == 3 && m_bThumbDragging)
        {
            CQMLiveFont* font = Font(6);
            const int lh = font ? font->GetLineHeight() : 0;
            const int spacing = font ? font->GetLineSpacing() : 0;
            // Reverses the thumb formula of ChangeMsgBoxOffset: y 120 gives offset 0 and 120 +
            // kBarTravel the maximum. Positions beyond the bar are brought back into range by the
            // call.
            ChangeMsgBoxOffset((py - 120) * ((m_lineCount - kVisibleLines) * lh - spacing) / kBarTravel);
            return true;
        }
        if (event.type == 2 && m_bThumbDragging)
        {
            m_bThumbDragging = false;
            return true;
        }
    }
    // The press must be noted before TrackDrag, which uses up a press inside the box and ends the
    // method. The link opens only if press and release both hit it.
    if (event.type == 1 && inBox && m_state == STATE_READING && IsTouchInLinkArea(px, py))
        m_bLinkPressed = true;
    if (TrackDrag(event, py, inBox))
        return true;
    if (event.type == 2 && m_bDragging)
    {
        m_bDragging = false;
        const bool moved = m_bMoved;
        m_bMoved = false;
        if (m_state == STATE_READING)
        {
            if (IsTouchInLinkArea(px, py) && m_bLinkPressed)
                QMLGoToLink(m_link.c_str());
            m_bLinkPressed = false;
            return !moved;
        }
        if (!moved && QMLiveMenuItem::Contain(qmlive::TouchRect(80, 100, 320, 160), px, py))
        {
            m_pHandler->PushQMLiveState(
                new QMLiveStateEdit(m_pHandler, qmlive::GetString(26, -1), m_body, false, 179, true));
            return true;
        }
        return !moved;
    }
    // The recipient line lies above the text box, so its tap starts no drag and is recognised here
    // by the release alone.
    if (m_state == STATE_WRITING && event.type == 2 &&
        QMLiveMenuItem::Contain(qmlive::TouchRect(107, 65, 270, 25), px, py))
    {
        m_pHandler->PushQMLiveState(
            new QMLiveStateEdit(m_pHandler, qmlive::GetString(152, -1), m_recipient, false, 15, false));
        return true;
    }
    QMLiveMenu* menu = m_state == STATE_READING ? m_pReadMenu : m_pWriteMenu;
    return menu->HandleEvent(event) || QMLiveState::HandleEvent(event);
}

bool QMLiveStateMessage::HandleEvent(qmlive::_event event)
{
    const int px = layoutX(event.x);
    const int py = layoutY(event.y);
    switch (m_state)
    {
    case STATE_INBOX:
    case STATE_SENT:
        return HandleListEvent(event, px, py);
    case STATE_READING:
    case STATE_WRITING:
        return HandleTextEvent(event, px, py);
    case STATE_WAITING:
        return true;
    case STATE_BOX:
        // A question can be left only through its yes and no buttons; a plain box closes at any
        // release.
        if (m_bYesNo)
            return m_pYesNoMenu->HandleEvent(event);
        if (event.type != 2)
            return QMLiveState::HandleEvent(event);
        m_state = m_returnState;
        // After the notice of a sent message, a screen that was opened from elsewhere just to
        // write has done its work and goes back. Otherwise the view in m_returnState simply shows
        // again.
        if (m_pFromOtherScreen && m_bSendNotice)
        {
            m_bSendNotice = false;
            m_pHandler->PopQMLiveState(true);
        }
        return true;
    default:
        return false;
    }
}

void QMLiveStateMessage::OnMenuItemClicked(int id)
{
    const int sender = m_gl_message->getCurrentMsgPosition();
    const char* senderName = m_gl_message->getMsgSender(sender);
    switch (id)
    {
    case 0:
        // Back leaves the screen only from the inbox. A sent message returns to a freshly loaded
        // sent list, a screen opened from elsewhere returns there, and the remaining views load
        // the inbox again.
        if (m_state == STATE_INBOX)
            return QMLiveState::OnMenuItemClicked(id);
        if (m_bReadingSent)
        {
            m_gl_message->SendGetMySentMessageHeader(2, 0, 0);
        }
        else if (m_pFromOtherScreen)
        {
            m_pHandler->PopQMLiveState(true);
        }
        else
        {
            m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
            EnableGo(false);
        }
        Wait(m_state);
        break;
    case 1:
    {
        // The checks run from recipient to body and the first one that fails shows its box. Each
        // returns to the writing view, where the text typed so far is still kept.
        if (!m_recipient[0])
            return ShowBox(22, qmlive::GetString(181, -1), STATE_WRITING);
        if (!CheckInput(m_recipient))
            return ShowBox(22, GetErrorString(67), STATE_WRITING);
        if (!m_body[0])
            return ShowBox(22, qmlive::GetString(190, -1), STATE_WRITING);
        // The title is the body's start, up to 31 characters and its first line break.
        const size_t length = std::strlen(m_body);
        size_t n = length < 31 ? length : 31;
        // Setting n to i also ends the loop. For a body of "Hello", a line break and "world", n
        // becomes 5 and the title is "Hello".
        for (size_t i = 0; i < n; ++i)
            if (m_body[i] == '\n' || m_body[i] == '\r')
                n = i;
        std::memset(m_title, 0, sizeof m_title);
        std::memcpy(m_title, m_body, n);
        const std::string title64 = qmlive::base64_encode(reinterpret_cast<const unsigned char*>(m_title), n);
        const std::string body64 = qmlive::base64_encode(reinterpret_cast<const unsigned char*>(m_body), length);
        // Title and body go out in Base64 as type 2, the type whose titles and bodies this screen
        // decodes when it reads.
        m_gl_message->SendOnlineMessage(m_recipient, 2, title64.c_str(), body64.c_str(),
                                        static_cast<int>(body64.size()));
        Wait(STATE_WRITING);
        break;
    }
    case 2048:
        StartWriting("");
        break;
    case 2049:
    case 2305:
        // Without a selected row there is nothing to delete, and no question is asked.
        if (m_gl_message->getMsgListCount() > 0 && m_selected >= 0)
        {
            m_pMessageBox->SetTitle(qmlive::GetString(38, -1));
            m_pMessageBox->SetText(qmlive::GetString(179, -1));
            m_pMessageBox->SetButtonType(1);
            m_bYesNo = true;
            // The yes and no buttons also answer friend requests. This flag tells the answer which
            // of the two questions was open.
            m_bDeletePending = true;
            m_returnState = m_state;
            m_state = STATE_BOX;
        }
        break;
    case 2052:
        if (m_state == STATE_SENT)
            m_gl_message->SendGetMySentMessageHeader(2, 0, 0);
        else
            m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        Wait(m_state);
        break;
    case 2053:
        m_gl_message->SendGetMySentMessageHeader(2, 0, 0);
        // The inbox stays painted until reply 92 brings the sent list and changes the state.
        Wait(STATE_INBOX);
        break;
    case 2304:
        StartWriting(senderName ? senderName : "");
        break;
    case 2306:
        m_gl_userFriend->sendAddUserFriend(senderName ? senderName : "", qmlive::GetString(153, -1));
        Wait(STATE_READING);
        break;
    case 2817:
        m_gl_userFriend->sendGetUserFriends(0, 0);
        // The writing view as return state makes reply 61 open the friends screen for choosing a
        // recipient, and not the reading view.
        Wait(STATE_WRITING);
        break;
    case CQMLiveMessageBox::kAcceptId:
    case CQMLiveMessageBox::kRefuseId:
    {
        const bool yes = id == CQMLiveMessageBox::kAcceptId;
        m_bYesNo = false;
        if (m_bDeletePending)
        {
            m_bDeletePending = false;
            if (!yes)
            {
                m_state = m_returnState;
                break;
            }
            // A message can be deleted from a list or while it is read, so both the view and
            // m_bReadingSent are consulted. While reading, the row is the opened message's
            // position; in a list it is the selected one.
            const bool sent = m_returnState == STATE_SENT || m_bReadingSent;
            const int row = m_returnState == STATE_READING ? sender : m_selected;
            if (sent)
                m_gl_message->SendDeleteMySentMessage(m_gl_message->getMsgID(row));
            else
                m_gl_message->SendDeleteMessage(m_gl_message->getMsgID(row));
            // Set directly, without Wait, so that m_returnState keeps the view from which the
            // delete came. Reply 78 tests it, and a failure returns there.
            m_state = STATE_WAITING;
        }
        else if (m_gl_message->getMsgType(sender) == 4)
        {
            // For a request of type 4 both answers are sent to the service, a refusal as false.
            // Reply 62 then loads the inbox again.
            m_gl_userFriend->sendConfirmUserFriend(senderName ? senderName : "", yes);
            m_state = STATE_WAITING;
        }
        else
        {
            m_state = m_returnState;
        }
        break;
    }
    default:
        // The base acts on back alone, handled above.
        break;
    }
}

void QMLiveStateMessage::OnRequestSuccess(int request, char* data, int length)
{
    switch (request)
    {
    case 75:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Reget Message Successfully!\n");
        DecodeTitles(false);
        changeIconBadgeNumber(GetNewMsgCount());
        m_state = STATE_INBOX;
        EnableGo(false);
        // A message of a type that needed the reload is read now. It uses m_selected, so this must
        // stay above the line that sets the selection back to the first row.
        if (m_bReadAfterReload)
        {
            m_bReadAfterReload = false;
            m_state = STATE_WAITING;
            m_gl_message->SendReadMessage(m_gl_message->getMsgID(m_selected));
        }
        // When a message was written from within this screen, the notice waits for the reloaded
        // inbox and is shown over it.
        if (m_bSendNotice)
        {
            ShowBox(243, qmlive::GetString(180, -1), STATE_INBOX);
            m_bSendNotice = false;
        }
        m_offset = 0;
        m_selected = m_gl_message->getMsgListCount() > 0 ? 0 : -1;
        return;
    case 76:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Get Message Successfully!\n");
        const int type = m_gl_message->getMsgType(m_gl_message->getCurrentMsgPosition());
        // These types open in the reading view, but the friends list is fetched first, because
        // reply 61 needs it to decide on the add button. Other types appear as a yes or no
        // question over the inbox.
        if (type == 1 || type == 32 || type == 2)
        {
            if (type == 2)
                DecodeBody();
            m_gl_userFriend->sendGetUserFriends(0, 0);
        }
        else
        {
            ShowBox(-1, m_gl_message->getMsgBody(), STATE_INBOX);
            m_pMessageBox->SetTitle(" ");
            m_pMessageBox->SetButtonType(1);
            m_bYesNo = true;
        }
        // The state is not yet reading here, so the layout is made but the link's place is not;
        // reply 61 makes up for that with ChangeMsgBoxOffset.
        FindLink();
        return;
    }
    case 61:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Get friends list OK!\n");
        if (m_returnState == STATE_WRITING)
        {
            m_state = STATE_WRITING;
            m_offset = 0;
            m_pHandler->PushQMLiveState(new QMLiveStateFriends(m_pHandler, m_recipient));
        }
        else if (m_returnState == STATE_INBOX)
        {
            const int at = m_gl_message->getCurrentMsgPosition();
            const char* sender = m_gl_message->getMsgSender(at);
            const int type = m_gl_message->getMsgType(at);
            QMLiveMenuItem* reply = m_pReadMenu->GetItemById(2304);
            QMLiveMenuItem* add = m_pReadMenu->GetItemById(2306);
            // The read menu is reused for each message, and an earlier one may have hidden these
            // buttons, so both are shown again before the rules below hide them.
            reply->SetVisible(true);
            add->SetVisible(true);
            // The player counts as known as well, so a message from oneself offers no add button.
            // Types 1 and 32 lose the reply button too.
            bool known = sender && std::strcmp(sender, m_gl_user->getUserName()) == 0;
            for (int i = 0; sender && i < m_gl_userFriend->GetFriendsCount() && !known; ++i)
            {
                const char* name = m_gl_userFriend->GetName(i);
                known = name && std::strcmp(name, sender) == 0;
            }
            if (known)
                add->SetVisible(false);
            if (type == 1 || type == 32)
            {
                reply->SetVisible(false);
                add->SetVisible(false);
            }
            // The state has to change before the offset call, which works out the link's place
            // only while reading.
            m_state = STATE_READING;
            ChangeMsgBoxOffset(0);
        }
        return;
    case 59:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Add Friend Successfully!\n");
        m_state = STATE_READING;
        ChangeMsgBoxOffset(0);
        return;
    case 62:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Confirm Friend Successfully!\n");
        m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        return Wait(STATE_INBOX);
    case 77:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Send Message Successfully!\n");
        if (m_pFromOtherScreen)
        {
            ShowBox(243, qmlive::GetString(180, -1), STATE_WRITING);
        }
        else
        {
            m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
            m_state = STATE_WAITING;
        }
        // Set after ShowBox and without Wait, so both ways return to the writing view if something
        // fails. m_bSendNotice is read either when the box closes or when the inbox has been
        // loaded.
        m_returnState = STATE_WRITING;
        m_bSendNotice = true;
        return;
    case 78:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Del Message Successfully!\n");
        // Deleting from the list or from the reading view both end in a freshly loaded inbox, so
        // the deleted row is gone from it.
        if (m_returnState == STATE_INBOX || m_returnState == STATE_READING)
        {
            m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
            Wait(STATE_INBOX);
        }
        return;
    case 92:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Get Send Message Successfully!\n");
        m_offset = 0;
        m_bReadingSent = false;
        DecodeTitles(true);
        m_state = STATE_SENT;
        m_selected = m_gl_message->getMsgListCount() > 0 ? 0 : -1;
        return;
    case 93:
        // Reading must be set before FindLink, so that its layout also fixes the link's place. A
        // sent message offers neither reply nor add, so both buttons are hidden.
        m_state = STATE_READING;
        m_pReadMenu->GetItemById(2304)->SetVisible(false);
        m_pReadMenu->GetItemById(2306)->SetVisible(false);
        DecodeBody();
        FindLink();
        return;
    case 94:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMessage] Del Sent Message Successfully!\n");
        m_gl_message->SendGetMySentMessageHeader(2, 0, 0);
        return Wait(STATE_SENT);
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
        return;
    }
}

void QMLiveStateMessage::OnRequestFailure(int request, int code)
{
    if (request != 16)
    {
        // The box returns to the view that was waiting. When sending fails with code 58, the text
        // of error 67 is shown, the same one that the check of the recipient uses before sending.
        ShowBox(22, GetErrorString(request == 77 && code == 58 ? 67 : code), m_returnState);
        const char* line = nullptr;
        switch (request)
        {
        case 59:
            line = "[QMLiveStateMessage] Add Friend Failed!\n";
            break;
        case 61:
            line = "[QMLiveStateMessage] Get friends list Failed!\n";
            break;
        case 62:
            line = "[QMLiveStateMessage] Confirm Friend Failed!\n";
            break;
        case 75:
            line = "[QMLiveStateMessage] Reget Message Failed!\n";
            break;
        case 76:
            line = "[QMLiveStateMessage] Get Message Failed!\n";
            break;
        case 77:
            line = "[QMLiveStateMessage] Send Message Failed!\n";
            break;
        case 78:
            line = "[QMLiveStateMessage] Del Message Failed!\n";
            break;
        default:
            break;
        }
        if (line)
            qmlive::XP_DEBUG_OUT(line);
        // These requests are finished with their box. The remaining ones go on to the base class
        // as well, and so does request 16, which gets no box here.
        if (request == 59 || request == 62 || request == 75 || request == 76 || request == 77 || request == 78)
            return;
    }
    QMLiveState::OnRequestFailure(request, code);
}

void QMLiveStateMessage::UpdateAnimation()
{
    if (m_bDragging)
    {
        // While dragging, the speed is the change of the offset since the last move or frame. The
        // value left at the release drives the glide.
        m_velocity = m_offset - m_previousOffset;
        m_previousOffset = m_offset;
    }
    else if (m_velocity != 0)
    {
        const int v = m_velocity;
        Scroll(m_offset + v);
        // Above 5 the speed falls by 5 a frame, below that by 1, and it stays at 1 until the
        // offset is a whole number of rows: 12 goes to 7, 2, 1, 1 and so on. Both ends of a list
        // are whole rows, so a glide stops there too.
        if (v >= -5 && v <= 5)
        {
            if (m_offset % kRowHeight == 0)
                m_velocity = 0;
            else
                m_velocity = v > 0 ? (v > 1 ? v - 1 : 1) : (v < -1 ? v + 1 : -1);
        }
        else
        {
            m_velocity = v > 0 ? v - 5 : v + 5;
        }
    }
    for (QMLiveMenu* menu : {m_pInboxMenu, m_pReadMenu, m_pWriteMenu, m_pYesNoMenu, m_pSentMenu})
        menu->Update();
    QMLiveState::UpdateAnimation();
}

QMLiveMenu* QMLiveStateMessage::ViewMenu(int state) const
{
    switch (state)
    {
    case STATE_INBOX:
        return m_pInboxMenu;
    case STATE_READING:
        return m_pReadMenu;
    case STATE_WRITING:
        return m_pWriteMenu;
    case STATE_SENT:
        return m_pSentMenu;
    default:
        return nullptr;
    }
}

void QMLiveStateMessage::Paint()
{
    m_pHandler->ClearScreen();
    switch (m_state)
    {
    // A wait or a box has no view of its own, so the view kept in m_returnState is painted first
    // and the loading sign or box over it.
    case STATE_WAITING:
        PaintView(m_returnState);
        return PaintLoading();
    case STATE_BOX:
        PaintView(m_returnState);
        m_pMessageBox->Repaint(m_pHandler);
        if (m_bYesNo)
            m_pYesNoMenu->Repaint(m_pHandler);
        return;
    default:
        return PaintView(m_state);
    }
}

void QMLiveStateMessage::PaintView(int state)
{
    switch (state)
    {
    case STATE_INBOX:
    case STATE_SENT:
        PaintList(state == STATE_SENT);
        break;
    case STATE_READING:
        PaintReading();
        break;
    case STATE_WRITING:
        PaintWriting();
        break;
    default:
        return;
    }
    if (QMLiveMenu* menu = ViewMenu(state))
        menu->Repaint(m_pHandler);
    QMLiveState::Paint();
}

// Draws the background and the title. False means that graphics or sprite is missing; callers must
// then stop, because they use both without a further test.
bool QMLiveStateMessage::PaintHeader(int titleId)
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!graphics || !sprite)
        return false;
    sprite->PaintFrame(graphics, 0, 0, 0, 0, 0, 0);
    sprite->PaintFrame(graphics, 130, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = Font(2))
        font->DrawString(graphics, qmlive::GetString(titleId, -1), 65, 28, 20);
    return true;
}

void QMLiveStateMessage::PaintList(bool sent)
{
    if (!PaintHeader(39))
        return;
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    clipLayout(graphics, 0, kListTop, 480, kListHeight);
    const int shift = sent ? 8 : 0;
    const int count = m_gl_message->getMsgListCount();
    for (int row = 0; row < count; ++row)
    {
        const int d = row * kRowHeight - m_offset;
        // Rows wholly above or below the list are skipped; those cut by an edge are drawn and
        // trimmed by the clip.
        if (d + kRowHeight < 0 || d > kListHeight)
            continue;
        if (row == m_selected)
            sprite->PaintFrame(graphics, 274, 0, d + 50 + shift, 0, 0, 0);
        // Sent messages count as read but keep the fonts of unread ones and get no envelope frame;
        // only received rows change to fonts 7, 8 and 9.
        const bool read = sent || m_gl_message->getMsgReadState(row) != 0;
        int fonts[3] = {4, 6, 3};
        if (!sent)
        {
            sprite->PaintFrame(graphics, read ? 153 : 154, 20, d + (read ? 57 : 62), 0, 0, 0);
            if (read)
            {
                fonts[0] = 7;
                fonts[1] = 8;
                fonts[2] = 9;
            }
        }
        CQMLiveFont* senderFont = Font(fonts[0]);
        CQMLiveFont* titleFont = Font(fonts[1]);
        CQMLiveFont* dateFont = Font(fonts[2]);
        // The font is shared through the handler, so its colour is kept here and put back after
        // the date; otherwise the colour for read rows would stay for later text.
        const uint32_t dateColour = dateFont ? dateFont->GetFontColor() : 0;
        if (senderFont)
            senderFont->DrawString(graphics, m_gl_message->getMsgSender(row), 65, d + 74 + shift, 6, 90);
        if (titleFont)
        {
            const char* title = m_gl_message->getMsgTitle(row);
            titleFont->InitPage(title, 200);
            titleFont->DrawPage(graphics, title, 165, d + 74 + shift, 6, 2);
        }
        if (dateFont)
        {
            char date[64] = {};
            GetDateTimeStrByLang(m_gl_message->getMsgCreatedTime(row), date, sizeof date, -1);
            if (!sent && read)
                dateFont->SetFontColor(0x4F662600);
            dateFont->InitPage(date, 90);
            dateFont->DrawPage(graphics, date, 420, d + 74 + shift, 3, 0);
            dateFont->SetFontColor(static_cast<int>(dateColour));
        }
        sprite->PaintFrame(graphics, 95, 0, d + kRowHeight + 47 + shift, 0, 0, 0);
    }
    graphics->ResetClip();
    // The frames drawn after the clip is lifted show that rows lie above or below. The lower test
    // uses the same limit as ChangeOffset, so it goes out exactly at the end of the list.
    if (m_offset > 0)
        sprite->PaintFrame(graphics, 155, 0, -3, 0, 0, 0);
    if (count > 4 && m_offset < kRowHeight * (count - 4))
        sprite->PaintFrame(graphics, 157, 0, 0, 0, 0, 0);
}

void QMLiveStateMessage::PaintText(CQMLiveFont* font, const char* text)
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    if (!font || !graphics)
        return;
    clipLayout(graphics, 105, 115, 280, 159);
    font->InitPage(text, 265);
    // The count is renewed at each paint. The writing view relies on this, since its text changes
    // in the editor without passing through LayOutBody.
    m_lineCount = font->GetLineCount();
    font->DrawPage(graphics, text, 105, 115 - m_offset, 20, 0);
    graphics->ResetClip();
    if (m_lineCount > kVisibleLines)
        PaintScrollBar();
}

void QMLiveStateMessage::PaintScrollBar()
{
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    if (!sprite)
        return;
    clipLayout(graphics, 105, 120, 280, 154);
    sprite->PaintFrame(graphics, 185, 376, 110, 0, 0, 0);
    graphics->ResetClip();
    // The track is clipped to its height, while the thumb is drawn after the clip is lifted, so it
    // can stand out beyond the ends of the track.
    sprite->PaintFrame(graphics, 99, 370, 110 + m_scrollPos, 0, 0, 0);
}

void QMLiveStateMessage::PaintReading()
{
    if (!PaintHeader(26))
        return;
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    sprite->PaintFrame(graphics, 95, 0, 90, 0, 0, 0);
    const int at = m_gl_message->getCurrentMsgPosition();
    if (CQMLiveFont* font = Font(6))
    {
        font->DrawString(graphics, qmlive::GetString(m_bReadingSent ? 41 : 40, -1), 98, 70, 10);
        const char* sender = m_gl_message->getMsgSender(at);
        font->DrawString(graphics, sender ? sender : "", 105, 70, 6);
    }
    sprite->PaintFrame(graphics, 134, 0, 0, 0, 0, 0);
    CQMLiveFont* font = Font(6);
    const char* body = m_gl_message->getMsgBody();
    PaintText(font, body);
    // Must come after PaintText, which sets m_lineCount. With 5 lines of height 16 and no scroll
    // the notice starts at 115 + 8 * 16 = 243.
    if (font && m_gl_message->getMsgType(at) == 2 && !m_bReadingSent)
    {
        // The service's notice three lines below the text.
        if (CQMLiveFont* notice = Font(8))
        {
            clipLayout(graphics, 105, 115, 280, 159);
            const std::string& attention = m_gl_user->m_attention;
            notice->InitPage(attention.c_str(), 265);
            notice->DrawPage(graphics, attention.c_str(), 105,
                             115 - m_offset + (m_lineCount + 3) * font->GetLineHeight(), 20, 0);
            graphics->ResetClip();
        }
    }
    if (m_linkStart >= 0 && font)
    {
        // The link underlined: one line height less the spacing below each of its lines.
        const int lh = font->GetLineHeight();
        const int under = lh - font->GetLineSpacing();
        clipLayout(graphics, 105, 115, 280, 159);
        graphics->m_color = 0xFF000000u;
        // With a line height of 16, a link from y 131 to 163 spans 32 / 16 + 1 = 3 lines. The
        // height is replaced by 1 when it is not positive, to keep the division valid.
        const int lines = (m_linkPos[3] - m_linkPos[1]) / (lh > 0 ? lh : 1) + 1;
        for (int line = 0; line < lines; ++line)
        {
            const int y = m_linkPos[1] + line * lh + under;
            // The first line begins at the link's start and the last ends at its end; elsewhere
            // the stroke runs over the full text width, from 105 to 370.
            const int x0 = line == 0 ? m_linkPos[0] : 105;
            const int x1 = line == lines - 1 ? m_linkPos[2] : 370;
            graphics->DrawLine(x0 * 1024 / 480, y * 768 / 320, x1 * 1024 / 480, y * 768 / 320);
        }
        graphics->ResetClip();
    }
}

void QMLiveStateMessage::PaintWriting()
{
    if (!PaintHeader(23))
        return;
    qmlive::CQMLiveGraphicsGL* graphics = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    sprite->PaintFrame(graphics, 95, 0, 100, 0, 0, 0);
    if (CQMLiveFont* font = Font(6))
        font->DrawString(graphics, qmlive::GetString(41, -1), 98, 80, 10);
    sprite->PaintFrame(graphics, 133, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = Font(6))
        font->DrawString(graphics, m_recipient, 105, 80, 6, 205);
    sprite->PaintFrame(graphics, 134, 0, 0, 0, 0, 0);
    // The body with a blinking cursor: 179 characters, the cursor and the zero fit the 181 bytes.
    std::snprintf(m_bodyShown, sizeof m_bodyShown, "%s%s", m_body, (m_frameCount / 15) % 2 == 0 ? "|" : "");
    PaintText(Font(6), m_bodyShown);
}
