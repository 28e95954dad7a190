// The invitation dialog over the current screen: room and game invitations, newest first, with the inviter's avatar,
// name and reason, accepted or declined one at a time.
#pragma once

#include "online/QMLiveState.h"

class QMLiveMenu;
class CQMLiveMessageBox;
namespace qmlive
{
class CGLImage;
}

class QMLiveStateChatInvitation : public QMLiveState
{
public:
    static constexpr int kMaxInvitations = 50;

    struct InvitorInfo
    {
        InvitorInfo(const char* room, const char* name, const char* reason, const char* invitor);
        ~InvitorInfo();
        InvitorInfo(const InvitorInfo&) = delete;
        InvitorInfo& operator=(const InvitorInfo&) = delete;

        char* room;
        char* name;
        char* reason;
        char* invitor;
    };

    explicit QMLiveStateChatInvitation(QMLiveStateHandler* handler, QMLiveState* lastState = nullptr);
    ~QMLiveStateChatInvitation() override;

    //! Puts an invitation on top; with 50 held it is declined (logged) and false.
    bool PushInvitation(const char* room, const char* name, const char* reason, const char* invitor);
    void PopInvitation();
    //! The screen drawn below the dialog.
    void SetLastState(QMLiveState* last) { m_pLastState = last; }
    QMLiveState* GetLastState() const { return m_pLastState; }

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int error) override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override;
    void Paint() override;
    void UpdateAnimation() override;
    int State() override { return 10; }
    bool IsProcess() override { return false; }

    int GetInvitationCount() const { return m_top + 1; }
    //! The invitation shown (the newest), or null.
    const InvitorInfo* GetShown() const { return m_top >= 0 ? m_invitations[m_top] : nullptr; }
    const char* GetLastInviter() const { return m_top >= 0 ? m_invitations[m_top]->name : ""; }
    bool IsWaitingLogout() const { return m_bWaitLogout; }
    bool IsShowingMessage() const { return m_bShowMessage; }
    //! The name the game was started with (empty until then).
    const char* GetStartName() const { return m_startName; }

private:
    static bool IsGameInvitation(const InvitorInfo* info);
    void Accept();
    void AfterAnswer();
    void StartGame();
    void StoreAvatar(qmlive::CGLImage* image);

    QMLiveState* m_pLastState;
    QMLiveMenu* m_pMenu = nullptr;
    InvitorInfo* m_invitations[kMaxInvitations] = {};
    int m_top = -1;
    qmlive::CGLImage* m_pAvatar = nullptr;
    bool m_bAvatarAsked = false;
    bool m_bWaitLogout = false;
    bool m_bShowMessage = false;
    CQMLiveMessageBox* m_pMsgBox = nullptr;
    char m_startName[16] = {};
    bool m_bStarted = false;
};
