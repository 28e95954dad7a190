// The messages screen: not there yet; it keeps its number and leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"

class QMLiveStateMessage : public QMLiveStatePending
{
public:
    //! recipient: a friend to write to (the friends screen's message item), or null.
    explicit QMLiveStateMessage(QMLiveStateHandler* handler, char* recipient = nullptr)
        : QMLiveStatePending(handler, "[QMLiveStateMessage]")
    {
        (void)recipient;
    }
    int State() override { return 8; }
};
