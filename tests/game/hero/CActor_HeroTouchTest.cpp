// The hero steered by scripted touches: the game's touch queue feeds the on-screen direction pad, whose keys and angle
// the hero reads on the test stage.
#include "tests/game/hero/HeroTouchFixture.h"

#include <gtest/gtest.h>

using namespace hero_test;

namespace
{
int F1 = 0; // a finger identity: only its address counts

class CHeroTouchTest : public CHeroTouchFixture
{
};
} // namespace

TEST_F(CHeroTouchTest, AStickPushedFarRunsAndAStickPushedALittleWalks)
{
    CTestHero* hero = m_pStage->hero;
    const float f = 30.0f / 66.666664f;
    // The finger lands in the stick's area and the first move fixes the centre.
    Events().PadTouchEvent(Px(60), Px(255), &F1);
    Frame();
    Events().PadMoveEvent(Px(60), Px(255), &F1);
    Frame();
    // 45 units to the right: a run towards +x.
    Events().PadMoveEvent(Px(105), Px(255), &F1);
    Frame();
    ASSERT_EQ(hero->m_nState, HERO_STATE_RUN);
    EXPECT_EQ(hero->m_nTargetFacing, 0x4001); // the stick's angle of 3/4 turn, truncated
    EXPECT_EQ(hero->m_fSpeed, 120.0f * f);
    EXPECT_EQ(hero->m_nCurAnim, 1);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(hero->m_nFacing, 0x4001);
    EXPECT_GT(hero->m_vPos.X, 100.0f);

    // 10 units: a walk at 40 with the walk clip, its sound once per half cycle.
    Events().PadMoveEvent(Px(70), Px(255), &F1);
    Frame();
    EXPECT_EQ(hero->m_fSpeed, 40.0f * f);
    EXPECT_EQ(hero->m_nCurAnim, 46);
    hero->m_Played.clear();
    for (int i = 0; i < 20; ++i) // 600 ms: two half cycles of the 600 ms run cycle
        Frame();
    // The 500 ms walk clip steps at 120 ms (241) and 360 ms (242); the half run cycle passes at 330 ms (241).
    EXPECT_EQ(hero->CountPlayed(241), 2);
    EXPECT_EQ(hero->CountPlayed(242), 1);

    // Letting go clears the pad run's ramp.
    hero->m_nRunFrames = 5;
    Events().PadUntouchEvent(Px(70), Px(255), &F1);
    Frame();
    EXPECT_EQ(hero->m_nRunFrames, 0);
}
