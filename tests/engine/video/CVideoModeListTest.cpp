/*
 * Checks what a mode list answers while empty, how it orders the modes added to it, and that it
 * hands back the desktop mode it was given.
 */
#include "engine/video/CVideoModeList.h"

#include <gtest/gtest.h>

namespace
{

using irr::s32;
using irr::core::dimension2d;

TEST(CVideoModeListTest, EmptyListAnswersZeroes)
{
    irr::video::CVideoModeList list;
    EXPECT_EQ(list.getVideoModeCount(), 0);
    EXPECT_EQ(list.getVideoModeResolution(0), dimension2d<s32>(0, 0));
    EXPECT_EQ(list.getVideoModeDepth(-1), 0);
    EXPECT_EQ(list.getDesktopResolution(), dimension2d<s32>(0, 0));
    EXPECT_EQ(list.getDesktopDepth(), 0);
}

TEST(CVideoModeListTest, ModesAreSortedBySizeThenDepthWithoutDuplicates)
{
    irr::video::CVideoModeList list;
    list.addMode(dimension2d<s32>(1024, 768), 32);
    list.addMode(dimension2d<s32>(640, 480), 16);
    list.addMode(dimension2d<s32>(1024, 768), 16);
    // Repeats the second mode exactly, so the count stays at 3, while 1024 x 768 at 16 bits
    // differs in depth and keeps its own entry.
    list.addMode(dimension2d<s32>(640, 480), 16);
    ASSERT_EQ(list.getVideoModeCount(), 3);
    EXPECT_EQ(list.getVideoModeResolution(0), dimension2d<s32>(640, 480));
    EXPECT_EQ(list.getVideoModeDepth(1), 16);
    EXPECT_EQ(list.getVideoModeResolution(2), dimension2d<s32>(1024, 768));
    EXPECT_EQ(list.getVideoModeDepth(2), 32);
    // Index 3 is one past the last mode and answers 0.
    EXPECT_EQ(list.getVideoModeDepth(3), 0);

    list.setDesktop(16, dimension2d<s32>(768, 1024));
    EXPECT_EQ(list.getDesktopResolution(), dimension2d<s32>(768, 1024));
    EXPECT_EQ(list.getDesktopDepth(), 16);
}

} // namespace
