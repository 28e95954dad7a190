// A view that takes touches: each call carries every touch on the view, each with its own phase.
#pragma once

#include "platform/IEventListener.h"

namespace platform
{

class ITouchResponder
{
public:
    virtual ~ITouchResponder() = default;

    virtual void touchesBegan(const std::vector<STouch>& allTouches) = 0;
    virtual void touchesMoved(const std::vector<STouch>& allTouches) = 0;
    virtual void touchesEnded(const std::vector<STouch>& allTouches) = 0;
    virtual void touchesCancelled(const std::vector<STouch>& allTouches) = 0;
};

} // namespace platform
