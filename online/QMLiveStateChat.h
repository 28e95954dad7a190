// The chat room screen: not there yet; it keeps its number and leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"

class QMLiveStateChat : public QMLiveStatePending
{
public:
    explicit QMLiveStateChat(QMLiveStateHandler* handler) : QMLiveStatePending(handler, "[QMLiveStateChat]") {}
    int State() override { return 6; }
};
