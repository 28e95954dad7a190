// The room-invitation screen. Until the chat lands it keeps its place in the client's flow: it can be queued, told
// the screen it returns to, and leaves on its first frame, declining nothing.
#pragma once

#include "online/QMLiveStatePending.h"

#include <string>

class QMLiveStateChatInvitation : public QMLiveStatePending
{
public:
    explicit QMLiveStateChatInvitation(QMLiveStateHandler* handler);
    ~QMLiveStateChatInvitation() override;

    int State() override { return 10; }

    //! Adds a room invitation (room, inviter, reason) to the screen's queue.
    void PushInvitation(const char* room, const char* inviter, const char* reason);
    //! The screen shown again when this one leaves.
    void SetLastState(QMLiveState* last) { m_pLastState = last; }
    QMLiveState* GetLastState() const { return m_pLastState; }
    int GetInvitationCount() const { return m_nInvitations; }
    const std::string& GetLastInviter() const { return m_lastInviter; }

private:
    QMLiveState* m_pLastState = nullptr;
    void OnLeave() override;

    int m_nInvitations = 0;
    std::string m_lastInviter;
};
