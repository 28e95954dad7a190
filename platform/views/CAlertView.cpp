#include "platform/views/CAlertView.h"

#include "platform/views/CViewWindow.h"

#include <cstdio>

namespace platform
{

CAlertView::CAlertView(const std::string& title, const std::string& message, const std::string& button)
    : CView({184, 412, 400, 200}), m_titleText(title), m_messageText(message)
{
    setBackgroundColour({0.1f, 0.12f, 0.2f, 0.92f});
    auto titleLabel = std::make_shared<CLabel>(SRect{10, 8, 380, 40});
    titleLabel->setText(title);
    titleLabel->setFont({22, SFont::Bold});
    titleLabel->setTextColour({1, 1, 1, 1});
    titleLabel->setAlignment(CLabel::Centre);
    addSubview(titleLabel);
    auto messageLabel = std::make_shared<CLabel>(SRect{10, 44, 380, 90});
    messageLabel->setText(message);
    messageLabel->setFont({20, SFont::Regular});
    messageLabel->setTextColour({1, 1, 1, 1});
    messageLabel->setAlignment(CLabel::Centre);
    messageLabel->setNumberOfLines(0);
    addSubview(messageLabel);
    m_button = std::make_shared<CButton>(SRect{100, 140, 200, 48});
    m_button->setBackgroundColour({0.3f, 0.35f, 0.5f, 1});
    m_button->titleLabel().setText(button);
    m_button->titleLabel().setFont({22, SFont::Bold});
    m_button->titleLabel().setTextColour({1, 1, 1, 1});
    m_button->titleLabel().setAlignment(CLabel::Centre);
    m_button->setAction([this](CButton&) { dismiss(); });
    addSubview(m_button);
}

void CAlertView::show()
{
    std::printf("Alert: %s%s%s [%s]\n", m_titleText.c_str(), m_titleText.empty() ? "" : ": ", m_messageText.c_str(),
                m_button->titleLabel().text().c_str());
    std::fflush(stdout);
    CViewWindow::shared().showAlert(std::static_pointer_cast<CAlertView>(shared_from_this()));
}

void CAlertView::dismiss()
{
    const std::shared_ptr<CView> keep = shared_from_this();
    CViewWindow::shared().removeAlert(this);
    if (onDismiss)
        onDismiss(0);
}

} // namespace platform
