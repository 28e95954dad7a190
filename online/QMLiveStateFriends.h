// The friends screen: not there yet; it keeps its number and leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"

class QMLiveStateFriends : public QMLiveStatePending
{
public:
    //! pickBuffer: 16 bytes for the picked friend's name (the picker), or null (the friend book).
    explicit QMLiveStateFriends(QMLiveStateHandler* handler, char* /*pickBuffer*/ = nullptr)
        : QMLiveStatePending(handler, "[QMLiveStateFriends]")
    {
    }
    int State() override { return 2; }
};
