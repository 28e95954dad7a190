// The view toolkit's tree, hit testing, touch routing, containers, timers and the text measuring hook.
#include "platform/CVirtualClock.h"
#include "platform/views/CAlertView.h"
#include "platform/views/CButton.h"
#include "platform/views/CFontRenderer.h"
#include "platform/views/CNavigationController.h"
#include "platform/views/CTabBarController.h"
#include "platform/views/CTableView.h"
#include "platform/views/CTimer.h"
#include "platform/views/CViewWindow.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

STouch touchAt(ETouchPhase phase, float x, float y, uint32_t id = 1)
{
    STouch t;
    t.id = id;
    t.phase = phase;
    t.location = t.previousLocation = {x, y};
    return t;
}

class ViewTreeTest : public ::testing::Test
{
protected:
    void SetUp() override { CViewWindow::shared().reset(); }
    void TearDown() override
    {
        CViewWindow::shared().reset();
        CFontRenderer::setMeasureHook(nullptr);
    }

    void tap(float x, float y)
    {
        CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Began, x, y)});
        CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Ended, x, y)});
    }
};

//! Records the appearance events a page receives.
struct SPage : CViewController
{
    std::string* log;
    std::string name;
    SPage(std::string* l, std::string n) : log(l), name(std::move(n)) {}
    void viewWillAppear(bool) override { *log += name + "+"; }
    void viewDidAppear(bool) override { *log += name + "!"; }
    void viewDidDisappear(bool) override { *log += name + "-"; }
};

} // namespace

TEST_F(ViewTreeTest, SubviewsMoveBetweenSuperviewsAndKnowTheirWindowOrigin)
{
    auto root = std::make_shared<CView>(SRect{0, 96, 768, 888});
    auto a = std::make_shared<CView>(SRect{10, 20, 100, 100});
    auto b = std::make_shared<CView>(SRect{5, 5, 10, 10});
    b->setTag(77);
    root->addSubview(a);
    a->addSubview(b);
    EXPECT_EQ(root->viewWithTag(77), b.get());
    EXPECT_FLOAT_EQ(b->windowOrigin().x, 15);
    EXPECT_FLOAT_EQ(b->windowOrigin().y, 121);
    EXPECT_FALSE(b->isShown()); // not in a window
    CViewWindow::shared().addRoot(root);
    EXPECT_TRUE(b->isShown());
    a->setAlpha(0);
    EXPECT_FALSE(b->isShown());
    a->setAlpha(1);
    // Moving a view takes it out of its old superview.
    root->addSubview(b);
    EXPECT_EQ(a->subviews().size(), 0u);
    EXPECT_EQ(b->superview(), root.get());
    EXPECT_FLOAT_EQ(b->windowOrigin().y, 101);
    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(root->viewWithTag(77), nullptr);
}

TEST_F(ViewTreeTest, HitTestingFindsTheTopmostInteractiveView)
{
    auto root = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    auto under = std::make_shared<CButton>(SRect{100, 100, 200, 200});
    auto over = std::make_shared<CButton>(SRect{150, 150, 200, 200});
    auto label = std::make_shared<CLabel>(SRect{150, 150, 50, 50}); // labels take no touches
    root->addSubview(under);
    root->addSubview(over);
    root->addSubview(label);
    CViewWindow::shared().addRoot(root);
    struct SCase
    {
        float x, y;
        CView* expected;
    };
    const SCase cases[] = {{120, 120, under.get()},
                           {160, 160, over.get()},
                           {320, 320, over.get()},
                           {50, 50, root.get()},
                           {800, 50, nullptr}};
    for (const SCase& c : cases)
        EXPECT_EQ(CViewWindow::shared().hitTest({c.x, c.y}), c.expected) << c.x << "," << c.y;
    over->setHidden(true);
    EXPECT_EQ(CViewWindow::shared().hitTest({160, 160}), under.get());
    under->setUserInteractionEnabled(false);
    EXPECT_EQ(CViewWindow::shared().hitTest({160, 160}), root.get());
    // A window that refuses touches hands them to nobody.
    CViewWindow::shared().setUserInteractionEnabled(false);
    EXPECT_EQ(CViewWindow::shared().hitTest({160, 160}), nullptr);
}

TEST_F(ViewTreeTest, ButtonsActOnTouchUpInsideOnly)
{
    auto root = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    auto button = std::make_shared<CButton>(SRect{100, 100, 100, 50});
    int taps = 0;
    button->setAction([&taps](CButton&) { ++taps; });
    root->addSubview(button);
    CViewWindow::shared().addRoot(root);
    tap(150, 120);
    EXPECT_EQ(taps, 1);
    // Released outside: nothing.
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Began, 150, 120)});
    EXPECT_TRUE(button->highlighted());
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Moved, 400, 400)});
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Ended, 400, 400)});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->highlighted());
    // Cancelled: nothing.
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Began, 150, 120)});
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Cancelled, 150, 120)});
    EXPECT_EQ(taps, 1);
}

TEST_F(ViewTreeTest, AnAlertTakesEveryTouchButItsButtonsUntilDismissed)
{
    auto root = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    auto button = std::make_shared<CButton>(SRect{0, 0, 768, 1024});
    int taps = 0, dismissed = -1;
    button->setAction([&taps](CButton&) { ++taps; });
    root->addSubview(button);
    CViewWindow::shared().addRoot(root);
    auto alert = std::make_shared<CAlertView>("", "message", "OK");
    alert->onDismiss = [&dismissed](int index) { dismissed = index; };
    alert->show();
    ASSERT_EQ(CViewWindow::shared().frontAlert(), alert.get());
    tap(20, 20);   // outside the alert
    tap(384, 440); // on the alert but not its button
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(dismissed, -1);
    const SPoint o = alert->button().windowOrigin();
    tap(o.x + 10, o.y + 10);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(CViewWindow::shared().frontAlert(), nullptr);
    tap(20, 20);
    EXPECT_EQ(taps, 1);
}

TEST_F(ViewTreeTest, ADragInsideATableScrollsItAndCancelsTheButtonUnderTheFinger)
{
    auto table = std::make_shared<CTableView>(SRect{0, 192, 768, 300});
    table->setRowHeight(100);
    int taps = 0;
    table->numberOfRows = [] { return 10; };
    table->cellForRow = [&taps](int)
    {
        auto cell = std::make_shared<CView>();
        auto button = std::make_shared<CButton>(SRect{0, 0, 384, 100});
        button->setAction([&taps](CButton&) { ++taps; });
        cell->addSubview(button);
        return cell;
    };
    table->reloadData();
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_FLOAT_EQ(table->contentSize().height, 1000);
    CViewWindow::shared().addRoot(table);
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Began, 100, 450)});
    STouch move = touchAt(ETouchPhase::Moved, 100, 250);
    CViewWindow::shared().sendTouches({move});
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Ended, 100, 250)});
    EXPECT_EQ(taps, 0);
    EXPECT_FLOAT_EQ(table->contentOffset().y, 200);
    // Row 2 now lies at the top: a tap there hits its button.
    EXPECT_EQ(CViewWindow::shared().hitTest({100, 200}), table->cell(2)->subviews()[0].get());
    // The offset stays within the content.
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Began, 100, 250)});
    CViewWindow::shared().sendTouches({touchAt(ETouchPhase::Moved, 100, -2000)});
    EXPECT_FLOAT_EQ(table->contentOffset().y, 700);
}

TEST_F(ViewTreeTest, NavigationAndTabPagesGetTheirAppearanceEvents)
{
    std::string log;
    auto one = std::make_shared<SPage>(&log, "a");
    auto two = std::make_shared<SPage>(&log, "b");
    auto navigation = std::make_shared<CNavigationController>();
    navigation->pushViewController(one, false);
    EXPECT_EQ(log, ""); // not on screen yet
    auto other = std::make_shared<SPage>(&log, "c");
    other->tabBarItem().enabled = false;
    CTabBarController tabs;
    CViewWindow::shared().addRoot(tabs.view());
    int selections = 0;
    tabs.didSelectViewController = [&selections](CTabBarController&, CViewController*) { ++selections; };
    tabs.setViewControllers({navigation, other});
    EXPECT_EQ(log, "a+a!");
    log.clear();
    navigation->pushViewController(two, true);
    EXPECT_EQ(log, "b+a-b!");
    EXPECT_EQ(navigation->topViewController(), two.get());
    EXPECT_EQ(two->navigationController(), navigation.get());
    log.clear();
    EXPECT_EQ(navigation->popViewControllerAnimated(true), two);
    EXPECT_EQ(log, "a+b-a!");
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr); // the root stays
    // A disabled item does nothing; enabled, it selects its page and tells the delegate.
    log.clear();
    CButton* item = tabs.itemButton(1);
    ASSERT_NE(item, nullptr);
    const SPoint o = item->windowOrigin();
    tap(o.x + 5, o.y + 5);
    EXPECT_EQ(tabs.selectedIndex(), 0);
    EXPECT_EQ(selections, 0);
    other->tabBarItem().enabled = true;
    tap(o.x + 5, o.y + 5);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(log, "c+a-c!");
    EXPECT_TRUE(other->view()->isShown());
    EXPECT_FALSE(one->view()->isShown());
    // An empty list shows nothing.
    tabs.setViewControllers({});
    EXPECT_EQ(tabs.selectedViewController(), nullptr);
}

TEST_F(ViewTreeTest, TimersFireOnTheProcessClockOnceOrRepeating)
{
    CVirtualClock clock;
    setSystemClock(&clock);
    int once = 0, repeating = 0;
    auto a = CTimer::schedule(10.0, false, [&once] { ++once; });
    auto b = CTimer::schedule(0.05, true, [&repeating] { ++repeating; });
    clock.advance(49);
    CTimer::fireDue(clock.nowMs());
    EXPECT_EQ(repeating, 0);
    clock.advance(1);
    CTimer::fireDue(clock.nowMs());
    EXPECT_EQ(repeating, 1);
    // A late tick fires a repeating timer once and re-arms it from its due time.
    clock.advance(120);
    CTimer::fireDue(clock.nowMs());
    EXPECT_EQ(repeating, 2);
    clock.advance(30);
    CTimer::fireDue(clock.nowMs());
    EXPECT_EQ(repeating, 3);
    clock.advance(10000);
    CTimer::fireDue(clock.nowMs());
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(a->isValid());
    b->invalidate();
    clock.advance(1000);
    CTimer::fireDue(clock.nowMs());
    EXPECT_EQ(repeating, 4);
    EXPECT_EQ(CTimer::activeCount(), 0);
    setSystemClock(nullptr);
}

TEST_F(ViewTreeTest, LabelsMeasureThroughTheHookAndShrinkToFit)
{
    SFont seen;
    CFontRenderer::setMeasureHook(
        [&seen](const std::string& text, const SFont& font, SSize)
        {
            seen = font;
            return SSize{static_cast<float>(text.size()) * font.size, font.size};
        });
    CLabel label({0, 0, 200, 40});
    label.setText("abcdefghij"); // 10 characters: 10 x size points wide
    label.setFont({40, SFont::Bold});
    EXPECT_FLOAT_EQ(label.drawnFont().size, 40); // no shrinking asked
    label.setAdjustsFontSizeToFitWidth(true);
    EXPECT_FLOAT_EQ(label.drawnFont().size, 20);
    EXPECT_EQ(seen.style, SFont::Bold);
    label.setText("abcdefghijabcdefghijabcdefghij"); // shrinks no further than half
    EXPECT_FLOAT_EQ(label.drawnFont().size, 20);
    CFontRenderer::setMeasureHook(nullptr);
    // FreeType: more text is wider, a narrow width wraps it into more lines.
    const SFont font{24, SFont::Regular};
    const SSize one = CFontRenderer::measure("Sky Orchard", font, {0, 0});
    const SSize two = CFontRenderer::measure("Sky Orchard Sky Orchard", font, {0, 0});
    EXPECT_GT(one.width, 50);
    EXPECT_GT(two.width, one.width * 1.8f);
    const SSize wrapped = CFontRenderer::measure("Sky Orchard Sky Orchard", font, {one.width + 5, 3500});
    EXPECT_FLOAT_EQ(wrapped.height, 2 * one.height);
    EXPECT_LE(wrapped.width, one.width + 5);
}
