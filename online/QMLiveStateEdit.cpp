// The text-entry screen.
#include "online/QMLiveStateEdit.h"

#include "online/CQMLive.h"
#include "online/QMLPlatform.h"

QMLiveStateEdit::QMLiveStateEdit(QMLiveStateHandler* handler, const char* title, char* buffer, bool isPassword,
                                 unsigned maxLength, bool multiLine)
    : QMLiveState(handler, true), m_title(title), m_bPassword(isPassword), m_bLandscapeRight(qml_isLandscapeRight)
{
    m_controller = std::make_unique<QMLiveViewController>(buffer, static_cast<int>(maxLength), multiLine, isPassword,
                                                          280 * 1024 / 480, 1024 / 2);
    m_controller->myInit();
    // Return on a one-line field accepts it, as the OK item does.
    m_controller->GetInput().onReturn = [this] { OnMenuItemClicked(1); };
}

QMLiveStateEdit::QMLiveStateEdit(QMLiveStateHandler* handler, char* buffer, QMLiveState* background)
    : QMLiveStateEdit(handler, "Message", buffer, false, 127, true)
{
    m_pBackground = background;
}

QMLiveStateEdit::~QMLiveStateEdit()
{
    m_controller->endInput();
}

void QMLiveStateEdit::OnMenuItemClicked(int id)
{
    if (id == 1)
        m_controller->clickOK();
    else if (id == 0)
        m_controller->clickBack();
    else
        return;
    m_pHandler->PopQMLiveState(true);
}

void QMLiveStateEdit::UpdateAnimation()
{
    if (m_bLandscapeRight != qml_isLandscapeRight)
    {
        m_bLandscapeRight = qml_isLandscapeRight;
        m_controller->onRotateDevice();
    }
    QMLiveState::UpdateAnimation();
}

bool QMLiveStateEdit::HandleEvent(qmlive::_event /*event*/)
{
    // Only its own back and OK items take touches; they are not drawn yet.
    return false;
}

void QMLiveStateEdit::Paint()
{
    if (m_pBackground)
        m_pBackground->Paint();
}
