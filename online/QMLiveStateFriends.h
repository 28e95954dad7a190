// The friends screen: not there yet; it keeps its number and leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"

class QMLiveStateFriends : public QMLiveStatePending
{
public:
    explicit QMLiveStateFriends(QMLiveStateHandler* handler) : QMLiveStatePending(handler, "[QMLiveStateFriends]") {}
    int State() override { return 2; }
};
