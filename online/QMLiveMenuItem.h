// One touch button of the online client: a rectangle in layout space, a picture and a pressed picture (sprite
// frames), an optional title drawn as a text page, and the observer its click goes to.
#pragma once

#include "online/QMLiveTypes.h"

class QMLiveStateHandler;
namespace qmlive
{
class QMXPlayerObserver;
} // namespace qmlive

class QMLiveMenuItem
{
public:
    QMLiveMenuItem(qmlive::QMXPlayerObserver* observer, int id, const qmlive::_TouchRect& rect, const char* title);
    ~QMLiveMenuItem();

    QMLiveMenuItem(const QMLiveMenuItem&) = delete;
    QMLiveMenuItem& operator=(const QMLiveMenuItem&) = delete;

    void OnClicked();
    const qmlive::_TouchRect& GetRect() const { return m_rect; }
    int GetId() const { return m_id; }
    bool IsEnable() const { return m_bEnabled; }
    bool IsVisible() const { return m_bVisible; }
    bool IsPressed() const { return m_bPressed; }
    void SetPressed(bool pressed) { m_bPressed = pressed; }
    const char* GetTitle() const { return m_pTitle; }
    //! Only while the item is visible.
    void SetEnable(bool enable);
    //! Sets visible and enabled together.
    void SetVisible(bool visible);
    void SetFont(int font, int lineSpacing);
    void SetTitlePos(int x, int y, int anchor, int width);
    void SetTitle(const char* title);
    void SetPic(int sprite, int frame, int x, int y);
    void SetSelPic(int sprite, int frame, int x, int y);
    void Repaint(QMLiveStateHandler* handler);

    //! Whether (px, py) lies in the rectangle (right and bottom edges excluded).
    static bool Contain(const qmlive::_TouchRect& rect, int px, int py);

private:
    struct SPicture
    {
        int sprite = -1;
        int frame = -1;
        int x = 0;
        int y = 0;
        bool present() const { return sprite >= 0 && frame >= 0; }
    };

    qmlive::_TouchRect m_rect;
    qmlive::QMXPlayerObserver* m_pObserver;
    char* m_pTitle = nullptr;
    int m_titleX;
    int m_titleY;
    int m_titleAnchor = 3;
    int m_titleWidth;
    bool m_bPressed = false;
    bool m_bEnabled = true;
    bool m_bVisible = true;
    int m_id;
    int m_font = 2;
    int m_lineSpacing = -1;
    SPicture* m_pPic = nullptr;
    SPicture* m_pSelPic = nullptr;
};
