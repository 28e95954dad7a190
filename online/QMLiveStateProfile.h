// The profile screen: not there yet; it keeps its number and leaves on its first frame.
#pragma once

#include "online/QMLiveStatePending.h"

class QMLiveStateProfile : public QMLiveStatePending
{
public:
    explicit QMLiveStateProfile(QMLiveStateHandler* handler) : QMLiveStatePending(handler, "[QMLiveStateProfile]") {}
    int State() override { return 1; }
};
