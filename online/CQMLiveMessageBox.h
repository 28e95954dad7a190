// The online client's modal notice or question, drawn over a dimmed screen; questions pair with a two-button menu.
#pragma once

#include <cstdint>

class QMLiveMenu;
class QMLiveStateHandler;
namespace qmlive
{
class QMXPlayerObserver;
} // namespace qmlive

class CQMLiveMessageBox
{
public:
    static constexpr int kAcceptId = 1792;
    static constexpr int kRefuseId = 1793;

    CQMLiveMessageBox(const char* title, const char* text);
    virtual ~CQMLiveMessageBox();

    CQMLiveMessageBox(const CQMLiveMessageBox&) = delete;
    CQMLiveMessageBox& operator=(const CQMLiveMessageBox&) = delete;

    void SetTitle(const char* title);
    //! Replaces the text and makes the box a notice again.
    void SetText(const char* text);
    void SetButtonType(int type);
    //! A new two-button menu (the caller owns it): 1793 left, 1792 right.
    static QMLiveMenu* GenerateConfirmMenu(qmlive::QMXPlayerObserver* observer);
    void Repaint(QMLiveStateHandler* handler);

    const char* GetTitle() const { return m_pTitle; }
    const char* GetText() const { return m_pText; }
    bool IsQuestion() const { return m_bQuestion; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_w; }
    int GetHeight() const { return m_h; }

private:
    char* m_pText = nullptr;
    char* m_pTitle = nullptr;
    bool m_bQuestion = false;
    int16_t m_x = 100;
    int16_t m_y = 86;
    int16_t m_w = 280;
    int16_t m_h = 148;
};
