// A menu of up to nine touch buttons: turns the frame's touch event into presses and delayed clicks.
#pragma once

#include "online/QMLiveTypes.h"

class QMLiveMenuItem;
class QMLiveStateHandler;
namespace qmlive
{
class QMXPlayerObserver;
} // namespace qmlive

class QMLiveMenu
{
public:
    static constexpr int kSlots = 10;
    //! Frames a press must last before a release clicks at once.
    static constexpr int kClickFrames = 5;

    QMLiveMenu(int xOffset, int yOffset);
    ~QMLiveMenu();

    QMLiveMenu(const QMLiveMenu&) = delete;
    QMLiveMenu& operator=(const QMLiveMenu&) = delete;

    //! Adds an item with the rectangle shifted by the menu's offsets; ignored once nine items exist.
    void AddMenuItem(qmlive::QMXPlayerObserver* observer, int id, const char* title, const qmlive::_TouchRect& rect);
    //! Adds an item at (x, y, w, h) drawn with frames of sprite bank 0 (selPic -1: none); the item, or null.
    QMLiveMenuItem* AddPictureItem(qmlive::QMXPlayerObserver* observer, int id, int x, int y, int w, int h, int pic,
                                   int selPic);
    QMLiveMenuItem* GetItem(int slot);
    QMLiveMenuItem* GetItemById(int id);
    int GetCount() const { return m_count; }
    int GetPressedItem() const { return m_pressedItem; }
    void RemoveAll();
    //! Once a frame; true when it fired a click.
    bool Update();
    //! True when the event was taken.
    bool HandleEvent(qmlive::_event event);
    void Repaint(QMLiveStateHandler* handler);

private:
    int m_pressFrames = -1;
    int m_xOffset;
    int m_yOffset;
    QMLiveMenuItem* m_items[kSlots] = {};
    int m_count = 0;
    int m_pressedItem = -1;
    bool m_bFingerDown = false;
};
