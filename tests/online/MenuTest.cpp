// Touch menus and the message box of the online client: presses, delayed clicks, cancelling, slots and geometry.
#include "online/CQMLiveMessageBox.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMXPlayerObserver.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Stands in for the screen that owns a menu and records every clicked id in order. Comparing the
// whole vector therefore catches a wrong id, a missing click and a repeated one.
class CClicks : public qmlive::QMXPlayerObserver
{
public:
    void OnMenuItemClicked(int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

// Builds a rectangle in layout units; each value is cast to 16 bits, so it has to fit that range.
qmlive::_TouchRect rect(int x, int y, int w, int h)
{
    qmlive::_TouchRect r;
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.w = static_cast<int16_t>(w);
    r.h = static_cast<int16_t>(h);
    return r;
}

//! A touch at layout point (x, y), given in screen pixels as the front object delivers it.
qmlive::_event touch(int type, int x, int y)
{
    qmlive::_event e;
    e.type = type;
    // Type 1 is the press, 2 the release and 3 a move; a move leaves this flag false even though
    // the finger is still down.
    e.pressed = type == 1;
    // The added pixel makes up for the truncating division: layout 20 gives 42, which scales back
    // to 19, while 43 scales back to 20.
    e.x = x * 1024 / 480 + 1;
    e.y = y * 768 / 320 + 1;
    return e;
}

//! Frames as the front object runs them: the menu's update, then the frame's event. Answers the frame of the click.
int runTap(QMLiveMenu& menu, CClicks& clicks, int holdFrames, int releaseX = 20, int releaseY = 20)
{
    for (int frame = 0; frame < 40; ++frame)
    {
        // Counted before both calls, because a click may come from the update (delayed after a
        // quick tap) or from the release event itself.
        const size_t before = clicks.ids.size();
        menu.Update();
        if (frame == 0)
            menu.HandleEvent(touch(1, 20, 20));
        else if (frame < holdFrames)
            menu.HandleEvent(touch(3, 20, 20));
        else if (frame == holdFrames)
            menu.HandleEvent(touch(2, releaseX, releaseY));
        if (clicks.ids.size() != before)
            return frame;
    }
    // No click within the 40 frames.
    return -1;
}

TEST(MenuTest, QuickTapClicksOnTheSeventhUpdateAndALongPressOnRelease)
{
    struct Case
    {
        // The frame whose event is the release. Frame 0 updates before it presses, so the update
        // of frame 7 is the seventh after the press. Released at frame 1, the click waits for
        // frame 7; released at frame 10, it comes at once.
        int hold;
        int clickFrame;
    } cases[] = {{1, 7}, {2, 7}, {6, 7}, {7, 7}, {10, 10}};
    for (const Case& c : cases)
    {
        CClicks clicks;
        QMLiveMenu menu(0, 0);
        menu.AddMenuItem(&clicks, 42, nullptr, rect(10, 10, 30, 30));
        EXPECT_EQ(runTap(menu, clicks, c.hold), c.clickFrame) << "held " << c.hold;
        EXPECT_EQ(clicks.ids, std::vector<int>{42});
        EXPECT_FALSE(menu.GetItem(0)->IsPressed());
    }
}

TEST(MenuTest, DraggingOffCancels)
{
    CClicks clicks;
    QMLiveMenu menu(0, 0);
    menu.AddMenuItem(&clicks, 1, nullptr, rect(10, 10, 30, 30));
    menu.Update();
    EXPECT_TRUE(menu.HandleEvent(touch(1, 20, 20)));
    EXPECT_TRUE(menu.GetItem(0)->IsPressed());
    menu.Update();
    EXPECT_FALSE(menu.HandleEvent(touch(3, 100, 100)));
    EXPECT_FALSE(menu.GetItem(0)->IsPressed());
    menu.Update();
    EXPECT_FALSE(menu.HandleEvent(touch(2, 100, 100)));
    // Twenty updates outlast the seven-update delay, so a click that was merely postponed would
    // show up here.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(menu.Update());
    EXPECT_TRUE(clicks.ids.empty());
}

TEST(MenuTest, DisabledInvisibleAndOverlappingItems)
{
    CClicks clicks;
    QMLiveMenu menu(0, 0);
    menu.AddMenuItem(&clicks, 1, nullptr, rect(0, 0, 100, 100));
    menu.AddMenuItem(&clicks, 2, nullptr, rect(10, 10, 50, 50));
    menu.AddMenuItem(&clicks, 3, nullptr, rect(200, 0, 50, 50));
    menu.AddMenuItem(&clicks, 4, nullptr, rect(300, 0, 50, 50));

    EXPECT_TRUE(menu.HandleEvent(touch(1, 20, 20)));
    // The answer is the slot, not the id: slot 1 holds id 2.
    EXPECT_EQ(menu.GetPressedItem(), 1); // the higher slot wins
    EXPECT_TRUE(menu.GetItem(1)->IsPressed());

    menu.GetItem(2)->SetEnable(false);
    EXPECT_FALSE(menu.HandleEvent(touch(1, 210, 10)));
    EXPECT_FALSE(menu.GetItem(2)->IsPressed());

    menu.GetItem(3)->SetVisible(false);
    menu.GetItem(3)->SetEnable(true); // ignored while invisible
    EXPECT_FALSE(menu.GetItem(3)->IsEnable());
    EXPECT_FALSE(menu.HandleEvent(touch(1, 310, 10)));
    // Showing the item again is enough to make it pressable, with no further SetEnable call.
    menu.GetItem(3)->SetVisible(true);
    EXPECT_TRUE(menu.HandleEvent(touch(1, 310, 10)));
}

TEST(MenuTest, NineItemsAtMostAndSlotLookups)
{
    CClicks clicks;
    QMLiveMenu menu(0, 0);
    for (int i = 0; i < 10; ++i)
        menu.AddMenuItem(&clicks, 100 + i, nullptr, rect(i * 10, 0, 10, 10));
    // The tenth item, id 109, is dropped without disturbing the nine already in slots 0 to 8.
    EXPECT_EQ(menu.GetCount(), 9);
    EXPECT_NE(menu.GetItem(8), nullptr);
    EXPECT_EQ(menu.GetItem(9), nullptr);
    EXPECT_EQ(menu.GetItem(-1), nullptr);
    EXPECT_EQ(menu.GetItem(10), nullptr);
    EXPECT_EQ(menu.GetItemById(108), menu.GetItem(8));
    EXPECT_EQ(menu.GetItemById(109), nullptr);
    menu.RemoveAll();
    EXPECT_EQ(menu.GetCount(), 0);
    EXPECT_EQ(menu.GetItem(0), nullptr);
}

TEST(MenuTest, OffsetsShiftTheItems)
{
    QMLiveMenu menu(10, 20);
    menu.AddMenuItem(nullptr, 1, "t", rect(5, 5, 30, 30));
    // The offset is added when the item is stored: 10 + 5 = 15 and 20 + 5 = 25. Left and top edges
    // are inside, right and bottom (45 and 55) outside, so 44, 54 is the last point within.
    const qmlive::_TouchRect& r = menu.GetItem(0)->GetRect();
    EXPECT_TRUE(QMLiveMenuItem::Contain(r, 15, 25));
    EXPECT_TRUE(QMLiveMenuItem::Contain(r, 44, 54));
    EXPECT_FALSE(QMLiveMenuItem::Contain(r, 45, 40));
    EXPECT_FALSE(QMLiveMenuItem::Contain(r, 30, 55));
    EXPECT_FALSE(QMLiveMenuItem::Contain(r, 14, 30));
    EXPECT_STREQ(menu.GetItem(0)->GetTitle(), "t");
}

TEST(MessageBoxTest, QuestionAndNoticeGeometry)
{
    CQMLiveMessageBox box("Title", "Text");
    EXPECT_FALSE(box.IsQuestion());
    EXPECT_EQ(box.GetX(), 99);
    EXPECT_EQ(box.GetY(), 85);
    EXPECT_EQ(box.GetHeight(), 150);
    box.SetButtonType(1);
    EXPECT_TRUE(box.IsQuestion());
    EXPECT_EQ(box.GetY(), 75);
    EXPECT_EQ(box.GetHeight(), 165);
    // New text turns a question back into a notice, so SetButtonType has to come after SetText.
    box.SetText("Other");
    EXPECT_FALSE(box.IsQuestion());
    // Null leaves the earlier text and title in place.
    box.SetText(nullptr);
    box.SetTitle(nullptr);
    EXPECT_STREQ(box.GetText(), "Other");
    EXPECT_STREQ(box.GetTitle(), "Title");
}

TEST(MessageBoxTest, ConfirmMenu)
{
    CClicks clicks;
    // The caller owns the returned menu and deletes it.
    QMLiveMenu* menu = CQMLiveMessageBox::GenerateConfirmMenu(&clicks);
    ASSERT_EQ(menu->GetCount(), 2);
    EXPECT_EQ(menu->GetItem(0)->GetId(), 1793);
    EXPECT_EQ(menu->GetItem(1)->GetId(), 1792);
    EXPECT_EQ(menu->GetItem(1)->GetRect().x, 276);
    EXPECT_EQ(menu->GetItem(0)->GetTitle(), nullptr);
    // Twelve frames leave room for the delayed click of a tap released in frame 1. The point 300,
    // 180 lies on slot 1, whose left edge is 276.
    for (int frame = 0; frame < 12; ++frame)
    {
        menu->Update();
        if (frame == 0)
            menu->HandleEvent(touch(1, 300, 180));
        if (frame == 1)
            menu->HandleEvent(touch(2, 300, 180));
    }
    EXPECT_EQ(clicks.ids, std::vector<int>{1792});
    delete menu;
}

} // namespace
