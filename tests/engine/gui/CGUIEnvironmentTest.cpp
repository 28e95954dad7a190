// The GUI environment: static texts, the element tree, drawing, events and the services it holds.
#include "engine/COSOperator.h"
#include "engine/core/irrAllocator.h"
#include "engine/gui/CGUIEnvironment.h"
#include "engine/gui/IGUIStaticText.h"
#include "engine/io/CFileSystem.h"
#include "engine/video/CNullDriver.h"

#include <gtest/gtest.h>

namespace
{

using irr::s32;
using irr::core::rect;
using irr::gui::IGUIElement;
using irr::gui::IGUIStaticText;

class GUIEnvironmentTest : public ::testing::Test
{
protected:
    void TearDown() override { gui->drop(); }

    irr::gui::CGUIEnvironment* gui = new irr::gui::CGUIEnvironment(nullptr, nullptr, nullptr);
};

TEST_F(GUIEnvironmentTest, StaticTextKeepsWhatItWasGiven)
{
    IGUIStaticText* text = gui->addStaticText(L"hello", rect<s32>(370, 70, 480, 320), true, false, nullptr, 12, true);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), L"hello");
    EXPECT_EQ(text->getRelativePosition(), rect<s32>(370, 70, 480, 320));
    EXPECT_TRUE(text->isDrawBorderEnabled());
    EXPECT_FALSE(text->isWordWrapEnabled());
    EXPECT_TRUE(text->isDrawBackgroundEnabled());
    EXPECT_EQ(text->getID(), 12);
    EXPECT_EQ(text->getType(), irr::gui::EGUIET_STATIC_TEXT);
    EXPECT_EQ(text->getEnvironment(), gui);
    EXPECT_TRUE(text->isVisible());

    text->setText(L"X:1\tY:2\n");
    EXPECT_STREQ(text->getText(), L"X:1\tY:2\n");
    text->setText(nullptr);
    EXPECT_STREQ(text->getText(), L"");
}

TEST_F(GUIEnvironmentTest, TextsHangUnderTheRootOrTheirParent)
{
    IGUIStaticText* outer = gui->addStaticText(L"outer", rect<s32>(100, 200, 300, 400));
    IGUIStaticText* inner = gui->addStaticText(nullptr, rect<s32>(10, 20, 30, 40), false, true, outer, 5);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);

    IGUIElement* root = gui->getRootGUIElement();
    EXPECT_EQ(outer->getParent(), root);
    EXPECT_EQ(inner->getParent(), outer);
    // Held by the parent only: the caller got no reference.
    EXPECT_EQ(outer->getReferenceCount(), 1);
    EXPECT_EQ(inner->getReferenceCount(), 1);
    EXPECT_STREQ(inner->getText(), L"");
    EXPECT_EQ(inner->getAbsolutePosition(), rect<s32>(110, 220, 130, 240));
    EXPECT_EQ(root->getElementFromId(5), nullptr);
    EXPECT_EQ(root->getElementFromId(5, true), inner);
}

TEST_F(GUIEnvironmentTest, ClearRemovesEveryElement)
{
    IGUIStaticText* kept = gui->addStaticText(L"a", rect<s32>(0, 0, 1, 1));
    gui->addStaticText(L"b", rect<s32>(0, 0, 1, 1), false, true, kept);
    kept->grab();
    gui->clear();
    EXPECT_TRUE(gui->getRootGUIElement()->getChildren().empty());
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->drop();
}

TEST_F(GUIEnvironmentTest, DrawAllDrawsTheVisibleElementsDownTheTree)
{
    // Counts the draws that reach it.
    class CProbe : public IGUIElement
    {
    public:
        explicit CProbe(IGUIElement* parent)
            : IGUIElement(irr::gui::EGUIET_STATIC_TEXT, parent->getEnvironment(), parent, -1, rect<s32>(0, 0, 1, 1))
        {
        }
        void draw() override
        {
            ++draws;
            IGUIElement::draw();
        }
        int draws = 0;
    };
    IGUIStaticText* shown = gui->addStaticText(L"a", rect<s32>(0, 0, 10, 10));
    IGUIStaticText* hidden = gui->addStaticText(L"b", rect<s32>(0, 0, 10, 10));
    CProbe* inShown = new (irr::EMH_DEFAULT) CProbe(shown);
    CProbe* inHidden = new (irr::EMH_DEFAULT) CProbe(hidden);
    inShown->drop();
    inHidden->drop();
    hidden->setVisible(false);
    gui->drawAll();
    gui->drawAll();
    EXPECT_EQ(inShown->draws, 2);
    EXPECT_EQ(inHidden->draws, 0); // a hidden element's children are not drawn either
}

TEST_F(GUIEnvironmentTest, EventsAreLeftToOthers)
{
    gui->addStaticText(L"a", rect<s32>(0, 0, 100, 100));
    irr::SEvent event;
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    EXPECT_FALSE(gui->postEventFromUser(event));
}

TEST(GUIEnvironmentServicesTest, HoldsItsServicesWhileItLives)
{
    irr::io::IFileSystem* fileSystem = irr::io::createFileSystem();
    irr::video::IVideoDriver* driver = irr::video::createNullDriver(fileSystem, irr::core::dimension2d<s32>(8, 8));
    auto* op = new irr::COSOperator("test system");
    const s32 fsCount = fileSystem->getReferenceCount();
    const s32 driverCount = driver->getReferenceCount();

    auto* gui = new irr::gui::CGUIEnvironment(fileSystem, driver, op);
    EXPECT_EQ(gui->getFileSystem(), fileSystem);
    EXPECT_EQ(gui->getVideoDriver(), driver);
    EXPECT_EQ(gui->getOSOperator(), op);
    EXPECT_EQ(fileSystem->getReferenceCount(), fsCount + 1);
    EXPECT_EQ(driver->getReferenceCount(), driverCount + 1);
    EXPECT_EQ(op->getReferenceCount(), 2);
    gui->drop();
    EXPECT_EQ(fileSystem->getReferenceCount(), fsCount);
    EXPECT_EQ(driver->getReferenceCount(), driverCount);
    EXPECT_EQ(op->getReferenceCount(), 1);

    op->drop();
    driver->drop();
    fileSystem->drop();
}

} // namespace
