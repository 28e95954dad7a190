#include "platform/views/CImageView.h"

#include "platform/views/CViewCompositor.h"

namespace platform
{

CImageView::CImageView(SRect frame, std::shared_ptr<CImage> image) : CView(frame), m_image(std::move(image))
{
    setUserInteractionEnabled(false);
}

std::shared_ptr<CImageView> CImageView::ofImage(std::shared_ptr<CImage> image)
{
    SRect frame;
    if (image)
        frame = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
    return std::make_shared<CImageView>(frame, std::move(image));
}

void CImageView::drawContent(CViewCompositor& compositor, SRect where, float alpha) const
{
    if (m_image)
        compositor.drawImage(*m_image, where, alpha, scaleX() < 0);
}

} // namespace platform
