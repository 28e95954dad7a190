// The trophy screen. Its trophy-list reader is real and shared with the login, main menu and friends screens; the
// screen itself keeps its place in the flow until it lands: it leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"
#include "online/TrophyInfo.h"

class QMLiveStateTrophy : public QMLiveStatePending
{
public:
    explicit QMLiveStateTrophy(QMLiveStateHandler* handler);

    int State() override { return 9; }

    //! The records of a trophy-list reply (length bytes): one more than its "|" count; a new array (delete[]) and
    //! its size in count; null and 0 for an empty text.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
};
