// A view showing a picture stretched over its frame (no picture: only its background).
#pragma once

#include "platform/views/CImage.h"
#include "platform/views/CView.h"

namespace platform
{

class CImageView : public CView
{
public:
    explicit CImageView(SRect frame = {}, std::shared_ptr<CImage> image = nullptr);
    //! A view at (0, 0) of the picture's own size.
    static std::shared_ptr<CImageView> ofImage(std::shared_ptr<CImage> image);

    const std::shared_ptr<CImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<CImage> image) { m_image = std::move(image); }

    void drawContent(CViewCompositor& compositor, SRect where, float alpha) const override;

private:
    std::shared_ptr<CImage> m_image;
};

} // namespace platform
