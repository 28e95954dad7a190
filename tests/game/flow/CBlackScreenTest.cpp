// The iris transition: window sizes by step, 16 drawn frames each way, interrupted transitions, the frame flag and
// the level result screen that a finished close ends.
#include "game/flow/CBlackScreen.h"

#include <gtest/gtest.h>

TEST(CBlackScreenTest, HalfSizesAndWindowsByStep)
{
    // The half size moves 24 units a step: closing gives 360 - 24 * step, so step 10 gives 120,
    // and opening gives 24 * step, so step 10 gives 240. Step 15 is the last one with a window,
    // fully closed or fully open.
    struct SCase
    {
        int step;
        bool opening;
        int half;
    };
    const SCase cases[] = {{0, false, 360}, {1, false, 336}, {10, false, 120}, {15, false, 0},
                           {0, true, 0},    {1, true, 24},   {10, true, 240},  {15, true, 360}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(CBlackScreen::GetHalfSize(c.step, c.opening), c.half);
        // No game: the screen is 1024 x 768, 1024 / 480 pixels a unit on both axes.
        const irr::core::rect<int> w = CBlackScreen::GetWindow(c.step, c.opening);
        // Both axes scale by about 2.133. With half 120 the left edge is (240 - 120) * 2.133 = 256
        // and the right edge (220 + 120) * 2.133 = 725.3, cut to 725. With half 360 the left edge
        // is -256, so the window reaches past the screen.
        const float s = 1024.0f / 480.0f;
        EXPECT_EQ(w.UpperLeftCorner.X, static_cast<int>((240 - c.half) * s));
        EXPECT_EQ(w.UpperLeftCorner.Y, static_cast<int>((160 - c.half) * (768.0f / 360.0f)));
        EXPECT_EQ(w.LowerRightCorner.X, static_cast<int>((220 + c.half) * s)); // 20 units short on the right
        EXPECT_EQ(w.LowerRightCorner.Y, static_cast<int>((160 + c.half) * (768.0f / 360.0f)));
    }
    EXPECT_EQ(CBlackScreen::GetWindow(16, false), irr::core::rect<int>(0, 0, 0, 0));
}

TEST(CBlackScreenTest, CloseAndOpenTakeSixteenFramesEach)
{
    CBlackScreen black(nullptr);
    black.Initialize();
    EXPECT_EQ(black.GetBackState(), 0);
    black.EnterState(BLACK_STATE_LEVEL_CLOSE, true);
    for (int frame = 1; frame <= 16; ++frame)
    {
        // Checked before the frame is drawn: the state stays 1 through all 16 frames, and the
        // sixteenth Render, which draws step 15, turns it to 2.
        EXPECT_EQ(black.GetBackState(), 1) << frame;
        EXPECT_EQ(black.GetStep(), frame - 1);
        black.Render();
    }
    EXPECT_EQ(black.GetBackState(), 2);
    EXPECT_EQ(black.GetBlackState(), BLACK_STATE_NONE);
    // The kind outlives the transition, while the black state falls back to none.
    EXPECT_EQ(black.GetKind(), BLACK_STATE_LEVEL_CLOSE);
    black.Render(); // nothing requested: nothing moves
    EXPECT_EQ(black.GetStep(), 16);

    black.EnterState(BLACK_STATE_LEVEL_OPEN, true);
    EXPECT_EQ(black.GetStep(), 0); // a finished transition restarts
    for (int frame = 0; frame < 16; ++frame)
        black.Render();
    EXPECT_EQ(black.GetBackState(), 3);
    EXPECT_EQ(black.GetBlackState(), BLACK_STATE_NONE);
}

TEST(CBlackScreenTest, AnInterruptedTransitionKeepsItsStep)
{
    CBlackScreen black(nullptr);
    black.Initialize();
    black.EnterState(BLACK_STATE_LEVEL_OPEN, true);
    for (int i = 0; i < 10; ++i)
        black.Render();
    black.EnterState(BLACK_STATE_LEVEL_CLOSE, true);
    // The step is kept but read the other way: at step 10 the opening half size was 240 and the
    // closing one is 120. Steps 10 to 15 remain, so five frames leave it closing and the sixth
    // ends it.
    EXPECT_EQ(black.GetStep(), 10);
    EXPECT_EQ(CBlackScreen::GetHalfSize(black.GetStep(), false), 120);
    for (int i = 0; i < 5; ++i)
        black.Render();
    EXPECT_EQ(black.GetBackState(), 1);
    black.Render();
    EXPECT_EQ(black.GetBackState(), 2);
}

TEST(CBlackScreenTest, WithoutTheFrameFlagStepsAdvanceAlike)
{
    CBlackScreen black(nullptr);
    black.Initialize();
    black.EnterState(BLACK_STATE_LEVEL_CLOSE, false);
    EXPECT_FALSE(black.GetFrameFlag());
    for (int i = 0; i < 16; ++i)
        black.Render();
    EXPECT_EQ(black.GetBackState(), 2);
}
