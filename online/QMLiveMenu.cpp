// Presses and clicks of the online client's touch menus.
#include "online/QMLiveMenu.h"

#include "online/CQMLiveGraphics.h"
#include "online/QMLiveMenuItem.h"

QMLiveMenu::QMLiveMenu(int xOffset, int yOffset) : m_xOffset(xOffset), m_yOffset(yOffset) {}

QMLiveMenu::~QMLiveMenu()
{
    RemoveAll();
}

// The menu owns the new item. Ids are not checked for duplicates, and GetItemById finds the lowest
// slot that has the id.
void QMLiveMenu::AddMenuItem(qmlive::QMXPlayerObserver* observer, int id, const char* title,
                             const qmlive::_TouchRect& rect)
{
    if (m_count >= kSlots - 1)
        return;
    qmlive::_TouchRect shifted = rect;
    shifted.x = static_cast<int16_t>(rect.x + m_xOffset);
    shifted.y = static_cast<int16_t>(rect.y + m_yOffset);
    m_items[m_count++] = new QMLiveMenuItem(observer, id, shifted, title);
}

QMLiveMenuItem* QMLiveMenu::AddPictureItem(qmlive::QMXPlayerObserver* observer, int id, int x, int y, int w, int h,
                                           int pic, int selPic)
{
    qmlive::_TouchRect rect;
    rect.x = static_cast<int16_t>(x);
    rect.y = static_cast<int16_t>(y);
    rect.w = static_cast<int16_t>(w);
    rect.h = static_cast<int16_t>(h);
    AddMenuItem(observer, id, nullptr, rect);
    // A full menu has added nothing, so this lookup may give null.
    QMLiveMenuItem* item = GetItemById(id);
    if (item)
    {
        item->SetPic(0, pic, 0, 0);
        if (selPic >= 0)
            item->SetSelPic(0, selPic, 0, 0);
    }
    return item;
}

QMLiveMenuItem* QMLiveMenu::GetItem(int slot)
{
    return slot >= 0 && slot < kSlots ? m_items[slot] : nullptr;
}

QMLiveMenuItem* QMLiveMenu::GetItemById(int id)
{
    for (QMLiveMenuItem* item : m_items)
        if (item && item->GetId() == id)
            return item;
    return nullptr;
}

void QMLiveMenu::RemoveAll()
{
    for (QMLiveMenuItem*& item : m_items)
    {
        delete item;
        item = nullptr;
    }
    m_count = 0;
    // Without this reset, Update and HandleEvent would use the slot of a deleted item.
    m_pressedItem = -1;
}

// Fires the click of a tap that was released early. Counting from -1, the seventh call after the
// press reaches 6, over kClickFrames, and clicks if the finger is up by then; a finger still down
// leaves the click to HandleEvent.
bool QMLiveMenu::Update()
{
    if (m_pressedItem < 0)
        return false;
    ++m_pressFrames;
    if (m_bFingerDown || m_pressFrames <= kClickFrames)
        return false;
    QMLiveMenuItem* item = m_items[m_pressedItem];
    // The press is cleared before OnClicked, and no member is touched after it, because the
    // observer may change this menu from within its click.
    m_pressedItem = -1;
    m_pressFrames = -1;
    if (!item)
        return false;
    item->SetPressed(false);
    item->OnClicked();
    return true;
}

bool QMLiveMenu::HandleEvent(qmlive::_event event)
{
    // Screen position to the 480 x 320 layout of the item rectangles: the middle of the screen
    // gives (240, 160).
    const int ex = static_cast<int>(static_cast<unsigned>(event.x) * 480u / qmlive::CQMLiveGraphics::kScreenWidth);
    const int ey = static_cast<int>(static_cast<unsigned>(event.y) * 320u / qmlive::CQMLiveGraphics::kScreenHeight);
    // Types 1 and 3 both search afresh, so the pressed item follows the finger from button to
    // button. Where rectangles overlap, the last matching slot becomes the pressed item.
    if (event.type == 1 || event.type == 3)
    {
        m_pressedItem = -1;
        for (int slot = 0; slot < kSlots; ++slot)
        {
            QMLiveMenuItem* item = m_items[slot];
            if (!item)
                continue;
            item->SetPressed(false);
            if (item->IsEnable() && QMLiveMenuItem::Contain(item->GetRect(), ex, ey))
            {
                m_bFingerDown = true;
                m_pressedItem = slot;
                item->SetPressed(true);
            }
        }
        return m_pressedItem >= 0;
    }
    if (event.type == 2)
    {
        m_bFingerDown = false;
        if (m_pressedItem < 0)
            return false;
        QMLiveMenuItem* item = m_items[m_pressedItem];
        if (!item || !QMLiveMenuItem::Contain(item->GetRect(), ex, ey))
            return false;
        // After a short press the event counts as taken, but the item stays pressed and Update
        // clicks it later, so the pressed picture is seen for a few frames.
        if (m_pressFrames <= kClickFrames)
            return true;
        item->SetPressed(false);
        m_pressedItem = -1;
        m_pressFrames = -1;
        item->OnClicked();
        return true;
    }
    return false;
}

void QMLiveMenu::Repaint(QMLiveStateHandler* handler)
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i])
            m_items[i]->Repaint(handler);
}
