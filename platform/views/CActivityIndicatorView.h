// A spinner: shown while animating (hidden when stopped), drawn as a ring of white dots.
#pragma once

#include "platform/views/CView.h"

namespace platform
{

class CActivityIndicatorView : public CView
{
public:
    explicit CActivityIndicatorView(SRect frame = {});

    void startAnimating() { m_animating = true; }
    void stopAnimating() { m_animating = false; }
    bool isAnimating() const { return m_animating; }

    void drawContent(CViewCompositor& compositor, SRect where, float alpha) const override;

private:
    bool m_animating = false;
};

} // namespace platform
