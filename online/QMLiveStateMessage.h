// The messages screen: the inbox and the sent box as scrolling lists, the reading view with its scrolling text and
// an underlined web link, reply, delete and add-friend buttons, the writing view with recipient and text fields
// over the native text entry, and friend requests answered with a yes/no box.
#pragma once

#include "online/QMLiveState.h"

#include <string>

class CQMLiveFont;
class QMLiveMenu;

class QMLiveStateMessage : public QMLiveState
{
public:
    enum EState
    {
        STATE_INBOX = 0,
        STATE_READING = 1,
        STATE_WRITING = 2,
        STATE_SENT = 3,
        STATE_WAITING = 4,
        STATE_BOX = 5
    };
    static constexpr int kRowHeight = 46;
    static constexpr int kListTop = 50;
    static constexpr int kListHeight = 184;
    //! Lines of text the reading and writing views show at once, and their scroll bar's travel.
    static constexpr int kVisibleLines = 7;
    static constexpr int kBarTravel = 139;

    //! With a recipient (another screen asks to write to someone) the writing view opens; else the inbox.
    QMLiveStateMessage(QMLiveStateHandler* handler, char* recipient = nullptr);
    ~QMLiveStateMessage() override;

    bool HandleEvent(qmlive::_event event) override;
    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    void Paint() override;
    void UpdateAnimation() override;
    void SwitchState() override {}
    int State() override { return 8; }
    bool IsProcess() override { return m_state == STATE_WAITING; }

    //! The first "http://" (any case) and the end of its link (first blank, tab or line end after it); -1, -1
    //! when there is none.
    static void checkHttpLink(const char* text, int& start, int& end);
    //! "YYYY-MM-DD hh:mm:ss" in the order of a language (-1: the client's); nothing for empty input.
    static void GetDateTimeStrByLang(const char* text, char* buffer, int size, int language);
    //! Messages of the list not read yet.
    static int GetNewMsgCount();

    int GetState() const { return m_state; }
    int GetReturnState() const { return m_returnState; }
    int GetSelected() const { return m_selected; }
    int GetOffset() const { return m_offset; }
    const char* GetRecipient() const { return m_recipient; }
    char* GetBody() { return m_body; }
    const char* GetLinkText() const { return m_link.c_str(); }
    bool IsYesNoShown() const { return m_bYesNo; }
    QMLiveMenu* GetReadingMenu() const { return m_pReadMenu; }

private:
    //! Opens the list row (already selected) of a list.
    void OpenRow(int row);
    //! The writing view, empty, to recipient.
    void StartWriting(const char* recipient);
    void Wait(int returnState);
    void ShowBox(int titleId, const char* text, int returnState);
    void ChangeOffset(int offset);
    void ChangeMsgBoxOffset(int offset);
    //! Scrolls the current view: the list or the text.
    void Scroll(int offset);
    //! A press inside starts a drag; a move while dragging scrolls by the finger's movement. True when used.
    bool TrackDrag(qmlive::_event event, int py, bool inside);
    bool HandleListEvent(qmlive::_event event, int px, int py);
    bool HandleTextEvent(qmlive::_event event, int px, int py);
    bool IsTouchInLinkArea(int x, int y) const;
    //! The opened message's body laid out: its lines and link.
    void LayOutBody(const char* text);
    void FindLink();
    void DecodeBody();
    void DecodeTitles(bool everyType);
    //! The menu of the current view.
    QMLiveMenu* ViewMenu(int state) const;
    void PaintView(int state);
    //! The background, the header band and the view's title; false without graphics or bank.
    bool PaintHeader(int titleId);
    void PaintList(bool sent);
    void PaintReading();
    void PaintWriting();
    //! The text box's body from y 115 less the offset, clipped, with the scroll bar when it runs past the box.
    void PaintText(CQMLiveFont* font, const char* text);
    void PaintScrollBar();
    CQMLiveFont* Font(int index) const;

    int m_state = STATE_INBOX;
    int m_returnState = STATE_INBOX;
    int m_selected = -1;
    char m_recipient[16] = {};
    char* m_pFromOtherScreen = nullptr;
    char m_title[32] = {};
    char m_body[180] = {};
    //! The body with its cursor and zero.
    char m_bodyShown[181] = {};
    int m_scrollPos = 0;
    int m_offset = 0;
    int m_previousOffset = 0;
    int m_lastY = 0;
    bool m_bDragging = false;
    bool m_bMoved = false;
    int m_velocity = 0;
    bool m_bThumbDragging = false;
    QMLiveMenu* m_pInboxMenu = nullptr;
    QMLiveMenu* m_pReadMenu = nullptr;
    QMLiveMenu* m_pWriteMenu = nullptr;
    QMLiveMenu* m_pYesNoMenu = nullptr;
    QMLiveMenu* m_pSentMenu = nullptr;
    bool m_bYesNo = false;
    bool m_bDeletePending = false;
    bool m_bSendNotice = false;
    bool m_bReadAfterReload = false;
    bool m_bReadingSent = false;
    int m_lineCount = 0;
    int m_linkStart = -1;
    int m_linkEnd = -1;
    std::string m_link;
    int m_linkPos[4] = {};
    bool m_bLinkPressed = false;
};
