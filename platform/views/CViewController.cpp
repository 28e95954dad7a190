#include "platform/views/CViewController.h"

namespace platform
{

CViewController::CViewController() = default;
CViewController::~CViewController() = default;

const std::shared_ptr<CView>& CViewController::view()
{
    if (!m_view)
        m_view = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    return m_view;
}

void CViewController::viewWillAppear(bool)
{
}
void CViewController::viewDidAppear(bool)
{
}
void CViewController::viewWillDisappear(bool)
{
}
void CViewController::viewDidDisappear(bool)
{
}

} // namespace platform
