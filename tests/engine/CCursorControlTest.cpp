/*
 * Checks how the cursor control of the iPhone device turns relative positions into pixels and
 * back. A position is kept in pixels and is divided only when it is read as relative, by the
 * window size or by the size of a reference rectangle if one is set. The fixture gives its tests a
 * fresh control of 768 by 1024 without a device. Two further tests build their own, one with an
 * empty window side and one through a real device.
 */
#include "engine/CIrrDeviceIPhoneOS.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using CCursorControl = irr::CIrrDeviceIPhoneOS::CCursorControl;
using irr::f32;
using irr::s32;
using irr::core::dimension2d;
using irr::core::position2d;
using irr::core::rect;

const dimension2d<s32> TabletScreen(768, 1024);

// A cursor control lives and dies by its references; the tests hold the only one.
class CursorControlTest : public ::testing::Test
{
protected:
    void TearDown() override { cursor->drop(); }

    // gtest builds a new fixture object for every test, so no position or rectangle carries over
    // from one to the next.
    CCursorControl* cursor = new CCursorControl(TabletScreen, nullptr);
};

TEST_F(CursorControlTest, StartsVisibleAtTheOriginWithoutReferenceRect)
{
    EXPECT_TRUE(cursor->isVisible());
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(0, 0));
    EXPECT_FALSE(cursor->isReferenceRectUsed());
    EXPECT_EQ(cursor->getReferenceRect(), rect<s32>(0, 0, 0, 0));
    cursor->setVisible(false);
    EXPECT_FALSE(cursor->isVisible());
}

TEST_F(CursorControlTest, RelativePositionsScaleByTheWindow)
{
    cursor->setPosition(0.5f, 0.25f);
    // 768 * 0.5 = 384 and 1024 * 0.25 = 256. Both are whole pixels, so the way back loses nothing.
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(384, 256));
    const position2d<f32> relative = cursor->getRelativePosition();
    EXPECT_FLOAT_EQ(relative.X, 0.5f);
    EXPECT_FLOAT_EQ(relative.Y, 0.25f);

    // Pixels are cut toward zero.
    cursor->setPosition(position2d<f32>(0.9999f, 0.0005f));
    // 0.9999 * 768 is about 767.92 and 0.0005 * 1024 about 0.51; rounding to the nearest pixel
    // would give (768, 1) instead.
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(767, 0));
}

TEST_F(CursorControlTest, PixelPositionsAreStored)
{
    cursor->setPosition(position2d<s32>(10, 20));
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(10, 20));
    cursor->setPosition(-5, 2000);
    // Neither coordinate is clamped to the window, although -5 lies left of it and 2000 below its
    // 1024 rows.
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(-5, 2000));
}

struct SRectCase
{
    rect<s32> given;
    rect<s32> stored;
};

void PrintTo(const SRectCase& c, std::ostream* os)
{
    *os << "(" << c.given.UpperLeftCorner.X << ", " << c.given.UpperLeftCorner.Y << ")-(" << c.given.LowerRightCorner.X
        << ", " << c.given.LowerRightCorner.Y << ")";
}

class CursorControlReferenceRectTest : public CursorControlTest, public ::testing::WithParamInterface<SRectCase>
{
};

TEST_P(CursorControlReferenceRectTest, OddOrEmptySizesGrowByOne)
{
    rect<s32> given = GetParam().given;
    cursor->setReferenceRect(&given);
    EXPECT_TRUE(cursor->isReferenceRectUsed());
    EXPECT_EQ(cursor->getReferenceRect(), GetParam().stored);
    // The caller's rectangle is left as it was.
    EXPECT_EQ(given, GetParam().given);
}

// The lower right corner moves and the upper left one stays: (5, 5)-(10, 9) is 5 wide, so its
// right edge goes from 10 to 11, while the even height of 4 is kept. A size of 0 grows to 1, not
// to the next even number.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CursorControlReferenceRectTest,
    ::testing::Values(SRectCase{rect<s32>(0, 0, 0, 7), rect<s32>(0, 0, 1, 8)},         // width 0, height odd
                      SRectCase{rect<s32>(0, 0, 0, 0), rect<s32>(0, 0, 1, 1)},         // both empty
                      SRectCase{rect<s32>(10, 20, 30, 40), rect<s32>(10, 20, 30, 40)}, // both even
                      SRectCase{rect<s32>(5, 5, 10, 9), rect<s32>(5, 5, 11, 9)},       // width odd only
                      SRectCase{rect<s32>(5, 5, 9, 10), rect<s32>(5, 5, 9, 11)}));     // height odd only

TEST_F(CursorControlTest, ReferenceRectMeasuresBySizeNotCorner)
{
    cursor->setPosition(50, 25);
    rect<s32> area(10, 10, 110, 60);
    cursor->setReferenceRect(&area);
    position2d<f32> relative = cursor->getRelativePosition();
    // The area is 100 by 50, so 50 / 100 and 25 / 50 both give a half. Taking the corner (10, 10)
    // off first would give 0.4 and 0.3.
    EXPECT_FLOAT_EQ(relative.X, 0.5f);
    EXPECT_FLOAT_EQ(relative.Y, 0.5f);

    // Null goes back to the window.
    cursor->setReferenceRect(nullptr);
    EXPECT_FALSE(cursor->isReferenceRectUsed());
    relative = cursor->getRelativePosition();
    EXPECT_FLOAT_EQ(relative.X, 50.0f / 768.0f);
    EXPECT_FLOAT_EQ(relative.Y, 25.0f / 1024.0f);
}

TEST(CursorControlWindowTest, EmptyWindowSideGivesZeroRelativePositions)
{
    auto* cursor = new CCursorControl(dimension2d<s32>(0, 100), nullptr);
    cursor->setPosition(40, 50);
    const position2d<f32> relative = cursor->getRelativePosition();
    // A width of 0 gives a plain 0 instead of the division 40 / 0; the other side still divides as
    // usual, 50 / 100.
    EXPECT_EQ(relative.X, 0.0f);
    EXPECT_FLOAT_EQ(relative.Y, 0.5f);
    // A relative position on an empty side is pixel 0.
    cursor->setPosition(0.5f, 0.5f);
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(0, 50));
    cursor->drop();
}

TEST(CursorControlDeviceTest, DeviceCursorUsesTheWindowSize)
{
    irr::SIrrlichtCreationParameters params;
    params.WindowSize = TabletScreen;
    auto* device = new irr::CIrrDeviceIPhoneOS(params);
    // The getter lends the device's own control, so the test drops the device and not the cursor.
    auto* cursor = static_cast<CCursorControl*>(device->getCursorControl());
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getDevice(), device);
    cursor->setPosition(1.0f, 1.0f);
    // 1.0 maps to the full size, one past the last column 767 and the last row 1023.
    EXPECT_EQ(cursor->getPosition(), position2d<s32>(768, 1024));
    device->drop();
}

} // namespace
