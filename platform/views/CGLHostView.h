// The GL view inside the view tree: it shows the last picture the GL drawing left (768 x 1024) in its frame, and
// the touches that hit it go to the GL side (mapped into the picture's points).
#pragma once

#include "platform/views/CView.h"

#include <functional>

namespace platform
{

class CGLHostView : public CView
{
public:
    explicit CGLHostView(SRect frame = {0, 0, 768, 1024}) : CView(frame) {}

    //! Receives a touch in the picture's points.
    std::function<void(const STouch& touch)> onTouch;

    void touchBegan(const STouch& touch) override { forward(touch); }
    void touchMoved(const STouch& touch) override { forward(touch); }
    void touchEnded(const STouch& touch) override { forward(touch); }
    void touchCancelled(const STouch& touch) override { forward(touch); }
    void drawContent(CViewCompositor& compositor, SRect where, float alpha) const override;

private:
    void forward(const STouch& touch);
};

} // namespace platform
