// The notice that the connection to the service is lost: it covers the screen that was on top and, on the next
// release, returns the client to the login screen.
#pragma once

#include "online/QMLiveState.h"

class QMLiveStateDisconnect : public QMLiveState
{
public:
    QMLiveStateDisconnect(QMLiveStateHandler* handler, QMLiveState* covered);

    int State() override { return 11; }
    bool IsProcess() override { return true; }
    void SwitchState() override {}
    void Paint() override;
    bool HandleEvent(qmlive::_event event) override;

    //! The string ids of the notice's title and text.
    int GetTitleId() const { return 22; }
    int GetTextId() const { return m_textId; }
    QMLiveState* GetCovered() const { return m_pCovered; }

private:
    QMLiveState* m_pCovered;
    int m_textId;
};
