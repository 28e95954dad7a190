// The base of the screens whose pages have not landed yet: each keeps its number and its place in the client's
// flow, logs that it is not there, and leaves on its first frame (the screen below re-enters).
#pragma once

#include "online/QMLiveState.h"

class QMLiveStatePending : public QMLiveState
{
public:
    QMLiveStatePending(QMLiveStateHandler* handler, const char* name) : QMLiveState(handler, true), m_name(name) {}

    bool IsProcess() override { return false; }
    void SwitchState() override {}
    void UpdateAnimation() override;

protected:
    //! What the screen does as it leaves (before the pop).
    virtual void OnLeave() {}

private:
    const char* m_name;
    bool m_bLeft = false;
};
