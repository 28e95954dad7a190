// A plain screen in the main menu's place, under the chat screens of a test.
#pragma once

#include "online/QMLiveState.h"

class CMenuLikeScreen : public QMLiveState
{
public:
    explicit CMenuLikeScreen(QMLiveStateHandler* handler) : QMLiveState(handler, true) {}
    int State() override { return 3; }
    bool IsProcess() override { return false; }
    void SwitchState() override {}
};
