// The messages screen: not there yet; it keeps its number and leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"

class QMLiveStateMessage : public QMLiveStatePending
{
public:
    explicit QMLiveStateMessage(QMLiveStateHandler* handler) : QMLiveStatePending(handler, "[QMLiveStateMessage]") {}
    int State() override { return 8; }
};
