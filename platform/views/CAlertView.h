// A modal message: a title, a text and one button. While it is up, touches reach only its button.
#pragma once

#include "platform/views/CButton.h"
#include "platform/views/CLabel.h"

#include <functional>
#include <string>

namespace platform
{

class CAlertView : public CView
{
public:
    CAlertView(const std::string& title, const std::string& message, const std::string& button);

    //! Puts the alert on the window's top (the window keeps it until it is dismissed).
    void show();
    //! Takes it down and tells onDismiss (button index 0).
    void dismiss();

    const std::string& title() const { return m_titleText; }
    const std::string& message() const { return m_messageText; }
    CButton& button() { return *m_button; }
    std::function<void(int buttonIndex)> onDismiss;

private:
    std::string m_titleText;
    std::string m_messageText;
    std::shared_ptr<CButton> m_button;
};

} // namespace platform
