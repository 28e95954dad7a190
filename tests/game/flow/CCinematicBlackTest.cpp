// The letterbox's bar heights frame by frame: the plain slide-in, the full cover on a 768-pixel screen, the slide-out
// and the white HUD fade that ends it at once.
#include "game/flow/CCinematicBlack.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
//! Bar heights of frames drawn with one step counted between them, as the play session runs it.
std::vector<int> run(CCinematicBlack& box, int frames, int fade = 0)
{
    std::vector<int> heights;
    for (int i = 0; i < frames; ++i)
    {
        box.Update();
        heights.push_back(box.StepBarHeight(768, fade));
    }
    return heights;
}
} // namespace

TEST(CCinematicBlackTest, PlainSlideInGrowsFourPixelsAFrameToSixty)
{
    CCinematicBlack box(nullptr);
    box.InitCinematicBlack(CINEMATIC_BLACK_CLOSING, true, false);
    const std::vector<int> heights = run(box, 16);
    const std::vector<int> expected = {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 60};
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(box.GetState(), CINEMATIC_BLACK_HELD);
}

TEST(CCinematicBlackTest, FullCoverDarkensHoldsAndOpensToTheBars)
{
    CCinematicBlack box(nullptr);
    box.InitCinematicBlack(CINEMATIC_BLACK_CLOSING, true, true);
    const std::vector<int> heights = run(box, 15 + 5 + 10 + 1);
    const std::vector<int> expected = {25,  51,  76,  102, 128, 153, 179, 204, 230, 256, 281, 307, 332, 358, 384, //
                                       384, 384, 384, 384, 384,                                                   //
                                       351, 319, 286, 254, 222, 189, 157, 124, 92,  60,  60};
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(box.GetState(), CINEMATIC_BLACK_HELD);
}

TEST(CCinematicBlackTest, SlideOutTakesTenFramesOrEndsAtOnceUnderAWhiteFade)
{
    CCinematicBlack box(nullptr);
    box.InitCinematicBlack(CINEMATIC_BLACK_LEAVING, true, true);
    const std::vector<int> heights = run(box, 10);
    const std::vector<int> expected = {54, 48, 42, 36, 30, 24, 18, 12, 6, 0};
    EXPECT_EQ(heights, expected);
    EXPECT_FALSE(box.IsShown());
    EXPECT_FALSE(box.IsFullCover());

    box.InitCinematicBlack(CINEMATIC_BLACK_LEAVING, true, true);
    EXPECT_EQ(run(box, 1, 3), std::vector<int>{0});
    EXPECT_FALSE(box.IsShown());

    box.InitCinematicBlack(CINEMATIC_BLACK_HELD, true, false);
    box.EndCinematicBlack();
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(box.GetState(), CINEMATIC_BLACK_LEAVING);
    EXPECT_EQ(box.GetSkipRegion(), irr::core::rect<int>(370, 0, 480, 70));
}
