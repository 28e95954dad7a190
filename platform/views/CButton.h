// A button: a picture for its normal and its highlighted state, an optional title, and an action on touch up
// inside.
#pragma once

#include "platform/views/CImage.h"
#include "platform/views/CLabel.h"

#include <functional>

namespace platform
{

class CButton : public CView
{
public:
    using Action = std::function<void(CButton& sender)>;

    explicit CButton(SRect frame = {});

    void setImage(std::shared_ptr<CImage> image) { m_image = std::move(image); }
    const std::shared_ptr<CImage>& image() const { return m_image; }
    void setHighlightedImage(std::shared_ptr<CImage> image) { m_highlightedImage = std::move(image); }
    void setAction(Action action) { m_action = std::move(action); }
    bool hasAction() const { return static_cast<bool>(m_action); }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool highlighted() const { return m_highlighted; }
    //! The title label (created on first use).
    CLabel& titleLabel();

    //! Runs the action as a tap would.
    void sendAction();

    void touchBegan(const STouch& touch) override;
    void touchMoved(const STouch& touch) override;
    void touchEnded(const STouch& touch) override;
    void touchCancelled(const STouch& touch) override;
    void drawContent(CViewCompositor& compositor, SRect where, float alpha) const override;

private:
    bool inside(const STouch& touch) const;

    std::shared_ptr<CImage> m_image;
    std::shared_ptr<CImage> m_highlightedImage;
    std::shared_ptr<CLabel> m_title;
    Action m_action;
    bool m_enabled = true;
    bool m_highlighted = false;
};

} // namespace platform
