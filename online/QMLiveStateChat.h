// The chat room screen: every open room (at most 8) as a tab, the current room's messages in a scrolling list with
// the talkers' names and a friend marker, and the controls to invite, open, leave, pick a colour and type.
#pragma once

#include "online/QMLiveState.h"

#include <list>
#include <map>
#include <string>

class QMLiveMenu;
class CQMLiveMessageBox;
namespace qmlive
{
class CGLImage;
class QMXPlayerChatRoom;
class QMXPlayerChatRoomList;
} // namespace qmlive

//! The 8 text colours (0xAARRGGBB) that a message's prefix picks.
extern const unsigned g_chatColor[8];

class QMLiveStateChat : public QMLiveState
{
public:
    static constexpr int kMaxRooms = 8;
    static constexpr int kMaxParticipants = 20;
    static constexpr unsigned kJoinLimitMs = 30000;

    struct MsgRecord
    {
        std::string talker;
        std::string text;
        int color = 0;
        bool talkerIsFriend = true;
    };
    struct ChatRoomInfo
    {
        ChatRoomInfo() = default;
        ChatRoomInfo(const ChatRoomInfo&) = delete;
        ChatRoomInfo& operator=(const ChatRoomInfo&) = delete;
        ~ChatRoomInfo();

        std::list<MsgRecord> messages;
        int state = 1;
        int joinTime = -1;
        bool oneToOne = true;
        bool otherIsFriend = true;
        qmlive::CGLImage* pAvatar = nullptr;
    };

    //! The screen for a room the chat layer has created or joined (the screen owns it; null opens no tab).
    QMLiveStateChat(QMLiveStateHandler* handler, qmlive::QMXPlayerChatRoom* room);
    ~QMLiveStateChat() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int error) override;
    void OnChatDisconnect(int code) override;
    void OnChatRoomMessage(const char* room, const char* talker, const char* text) override;
    void OnChatRoomPresence(const char* room, const char* participant, int presence) override;
    void OnChatRoomInvitationDecline(const char* room, const char* invitee, const char* reason) override;
    void OnChatRoomConfigResult(const char* room, bool ok) override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override;
    void Paint() override;
    void UpdateAnimation() override;
    int State() override { return 6; }
    bool IsProcess() override { return false; }

    //! Opens one more tab for a room the chat layer has created or joined (the screen owns it).
    void AddChatRoom(qmlive::QMXPlayerChatRoom* room);
    bool IsInRoom(const char* roomAddress);
    //! Some open room's address begins with name (any case) and has "@" right after it.
    bool IsExist(const char* name);
    int GetRoomCount() const;

    /// Reads a message's colour prefix (backslash, number, backslash): the colour and where the shown text
    /// starts; a prefix outside 0..7, longer than 7 characters or unclosed shows the whole text in colour 0.
    static int ParseColor(const char* text, const char*& shown);
    //! The text of format with its first "%s" or "%d" replaced by value (the format comes from a data file).
    static std::string FormatOne(const char* format, const std::string& value);

    // For tests and the screens that look in.
    int GetSubState() const { return m_subState; }
    qmlive::QMXPlayerChatRoom* GetCurRoom() const { return m_pCurRoom; }
    const ChatRoomInfo* GetCurInfo() const { return m_pCurInfo; }
    const ChatRoomInfo* GetInfo(const char* room) const;
    int GetScroll() const { return m_scroll; }
    int GetMaxScroll() const { return m_maxScroll; }
    int GetColor() const { return m_color; }
    char* GetInput() { return m_input; }
    const char* GetAddName() const { return m_addName; }
    CQMLiveMessageBox* GetMessageBox() const { return m_pMsgBox; }
    //! The tab geometry: x and width of the tab at index for the current room count.
    void GetTab(int index, int& x, int& width) const;

private:
    void PaintChat();
    void PaintSetColor();
    void PaintMessageRect(int y, int height, bool mine);
    void HandleEventChat(qmlive::_event event);
    void HandleEventSetColor(qmlive::_event event);
    void UpdateAnimationChat();
    void UpdateMobileHeight();
    const char* GetPosTalker(int y);
    void CheckShowAvatar(const char* room);

    ChatRoomInfo& Info(const char* room);
    void AddSystemMessage(ChatRoomInfo& info, const std::string& text);
    void EndJoin(const char* room);
    bool IsFriend(const std::string& name) const;
    bool IsMe(const std::string& name) const;
    //! The other party of a room of two, or null.
    const char* OtherParticipant(qmlive::QMXPlayerChatRoom* room) const;
    int MessageHeight(const MsgRecord& message) const;
    void ShowMessage(int subState, int title, const std::string& text, int buttonType);
    void SendInput();
    void ApplyFriendList();
    void StoreAvatar(qmlive::CGLImage* image);
    void SelectRoom(qmlive::QMXPlayerChatRoom* room);

    qmlive::QMXPlayerChatRoom* m_pCurRoom = nullptr;
    qmlive::QMXPlayerChatRoomList* m_pRoomList = nullptr;
    int m_subState = 1;
    char m_input[256] = {};
    std::map<std::string, ChatRoomInfo> m_rooms;
    ChatRoomInfo* m_pCurInfo = nullptr;
    int m_color = 0;
    int m_pickColor = 0;
    QMLiveMenu* m_pRoomMenu = nullptr;
    QMLiveMenu* m_pConfirmMenu = nullptr;
    bool m_bAvatarBusy = false;
    ChatRoomInfo* m_pAvatarInfo = nullptr;
    int m_scroll = 0;
    int m_prevScroll = 0;
    int m_lastY = 0;
    bool m_bDragList = false;
    int m_speed = 0;
    int m_maxScroll = 0;
    bool m_bDragThumb = false;
    char* m_pPickedFriend = nullptr;
    char m_addName[16] = {};
    bool m_bFriendsLoaded = false;
    bool m_bFriendsAsked = false;
    bool m_bTabDown = false;
    bool m_bInvitePending = false;
    bool m_bCellDown = false;
    bool m_bOutsideDown = false;
    bool m_bBackToChat = false;
    CQMLiveMessageBox* m_pMsgBox = nullptr;
    std::string m_avatarId;
};
