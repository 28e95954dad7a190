// The text-entry screen: the platform's keyboard edits the caller's buffer; OK (or Return on one line) keeps the
// text, back leaves the buffer as it was, and both pop the screen. (The field is not drawn yet.)
#pragma once

#include "online/QMLiveState.h"
#include "online/QMLiveViewController.h"

#include <memory>

class QMLiveStateEdit : public QMLiveState
{
public:
    //! The full-screen editor over buffer (maxLength bytes of UTF-8 and a terminator).
    QMLiveStateEdit(QMLiveStateHandler* handler, const char* title, char* buffer, bool isPassword, unsigned maxLength,
                    bool multiLine);
    //! The overlay editor of the chat screen: one message of at most 127 bytes over background.
    QMLiveStateEdit(QMLiveStateHandler* handler, char* buffer, QMLiveState* background);
    ~QMLiveStateEdit() override;

    void OnMenuItemClicked(int id) override;
    void UpdateAnimation() override;
    bool HandleEvent(qmlive::_event event) override;
    void Paint() override;
    void SwitchState() override {}
    int State() override { return 7; }
    bool IsProcess() override { return false; }

    const char* GetTitle() const { return m_title; }
    QMLiveViewController& GetController() { return *m_controller; }

private:
    std::unique_ptr<QMLiveViewController> m_controller;
    const char* m_title;
    bool m_bPassword;
    bool m_bLandscapeRight;
    QMLiveState* m_pBackground = nullptr;
};
