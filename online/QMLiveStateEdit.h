// The text-entry screen: the platform's keyboard edits the caller's buffer; OK (or Return on one line) keeps the
// text, back leaves the buffer as it was, and both pop the screen. The field is drawn by the client: a white box, the
// text ('*' for passwords) and a caret.
#pragma once

#include "online/QMLiveState.h"
#include "online/QMLiveViewController.h"

#include <memory>

class QMLiveMenu;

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
    QMLiveMenu* GetMenu() const { return m_pMenu; }

private:
    //! The input's white box with its text and caret, at the place the controller gives it.
    void PaintField();

    std::unique_ptr<QMLiveViewController> m_controller;
    const char* m_title;
    bool m_bPassword;
    bool m_bLandscapeRight;
    QMLiveState* m_pBackground = nullptr;
    QMLiveMenu* m_pMenu = nullptr;
    //! Frames drawn, for the caret's blink.
    unsigned m_frames = 0;
};
