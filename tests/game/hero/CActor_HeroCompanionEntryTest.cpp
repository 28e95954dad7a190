// What scripts and other actors may ask of the companion (type 116) and the cart (174): hit points below 0, states
// they have no step for, and the core's blow and stop entered from outside; the cart's last hit points on burning
// ground.
#include "tests/game/hero/CartAlone.h"
#include "tests/game/hero/CartStage.h"
#include "tests/game/hero/MuleStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace
{
const int kBelowZero[] = {-1, -50, INT_MIN};
} // namespace

TEST(CompanionScript, HitPointsBelowZeroAreTakenAsZeroAndTheCompanionDies)
{
    for (int hp : kBelowZero)
    {
        mule_test::SMuleRunning run(1);
        mule_test::CTestMule* mule = run.stage.mule;
        int args[1] = {hp};
        mule->ExecuteMethod(8, 1, args);
        EXPECT_EQ(mule->m_nHP, 0) << hp;
        EXPECT_EQ(mule->PROPERTY_GET(0), 0) << hp;
        EXPECT_EQ(mule->CountPlayed(369), 1) << hp;
        run.stage.Frame();
        EXPECT_EQ(mule->m_nState, HERO_STATE_DIE) << hp;
        EXPECT_GE(mule->m_nHP, 0) << hp;
    }
}

TEST(CompanionScript, TheCartTakesHitPointsBelowZeroAsZero)
{
    cart_test::CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    cart_test::CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    for (int hp : kBelowZero)
    {
        int args[1] = {hp};
        cart.ExecuteMethod(8, 1, args);
        EXPECT_EQ(cart.m_nHP, 0) << hp;
        EXPECT_EQ(cart.PROPERTY_GET(0), 0) << hp;
    }
    stage.Step();
    EXPECT_EQ(cart.m_nState, HERO_STATE_DIE);
    EXPECT_EQ(cart.m_nHP, 0);
}

TEST(CompanionStates, StatesTheCompanionHasNoStepForAreRefusedAndItRunsOn)
{
    const int stepped[] = {HERO_STATE_WAIT, HERO_STATE_PREWAIT, HERO_STATE_RUN,  HERO_STATE_HIT, HERO_STATE_JUMP,
                           HERO_STATE_STOP, HERO_STATE_SLIDE,   HERO_STATE_DIE, HERO_STATE_HURT};
    for (int s = HERO_STATE_WAIT; s <= HERO_STATE_DEBUGMODE; ++s)
    {
        if (std::find(std::begin(stepped), std::end(stepped), s) != std::end(stepped))
            continue;
        mule_test::SMuleRunning run(1);
        mule_test::CTestMule* mule = run.stage.mule;
        ASSERT_EQ(mule->m_nState, HERO_STATE_RUN);
        const float z = mule->m_vPos.Z;
        mule->SetState(static_cast<HERO_STATE>(s), 1, 1);
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN) << s;
        // Still its own run: along -z, frame after frame.
        run.stage.Frames(3);
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN) << s;
        EXPECT_LT(mule->m_vPos.Z, z) << s;
    }
}

namespace
{
class CCompanionModes : public ::testing::TestWithParam<int>
{
};
INSTANTIATE_TEST_SUITE_P(Modes, CCompanionModes, ::testing::Values(1, 0));
} // namespace

TEST_P(CCompanionModes, ABlowSetFromOutsideTakesItsClipAndEndsInWaitWhileTheAttackKeyIsPressed)
{
    mule_test::SMuleRunning run(GetParam());
    mule_test::CTestMule* mule = run.stage.mule;
    mule->SetState(HERO_STATE_HIT, 0, 0);
    ASSERT_EQ(mule->m_nState, HERO_STATE_HIT);
    // The core's first blow: clip 4 started afresh, its clock at 0.
    EXPECT_EQ(mule->m_nCurAnim, 4);
    EXPECT_EQ(mule->m_bAnimEnd, 0);
    EXPECT_EQ(mule->m_nStateTime, 0);
    // Presses on every other frame chain the blows, each frame at most one (the frame returns).
    int frames = 0;
    for (; frames < 60 && mule->m_nState == HERO_STATE_HIT; ++frames)
    {
        if (frames % 2 == 0)
            run.stage.Frame({mule_test::KEY_ATTACK});
        else
            run.stage.Frame({}, {mule_test::KEY_ATTACK});
        if (mule->m_nState == HERO_STATE_HIT)
            EXPECT_LE(mule->m_nStateTime, 700) << frames;
    }
    // Let go, the last blow's clip (600 ms) ends in Wait.
    run.stage.Frame({}, {mule_test::KEY_ATTACK});
    const int limit = 600 / run.stage.FrameMs() + 2;
    for (int i = 0; i < limit && mule->m_nState == HERO_STATE_HIT; ++i)
        run.stage.Frame();
    EXPECT_EQ(mule->m_nState, HERO_STATE_WAIT);
}

TEST_P(CCompanionModes, AStopSetFromOutsideSlowsByTheCoresStepAndEndsInWait)
{
    mule_test::SMuleRunning run(GetParam());
    mule_test::CTestMule* mule = run.stage.mule;
    mule->SetState(HERO_STATE_STOP, 0, 0);
    ASSERT_EQ(mule->m_nState, HERO_STATE_STOP);
    EXPECT_EQ(mule->m_nCurAnim, 3);
    EXPECT_EQ(mule->m_bAnimEnd, 0);
    // Clip 3 is not in the companion's bank: it ends at once, and the stop gives way to Wait.
    run.stage.Frames(2);
    EXPECT_EQ(mule->m_nState, HERO_STATE_WAIT);
}

TEST(CompanionStates, TheCartTakesABlowSetFromOutsideAndEndsItInWait)
{
    cart_test::CCartStage stage;
    ASSERT_NE(stage.cart, nullptr);
    cart_test::CTestCart& cart = *stage.cart;
    ASSERT_TRUE(stage.RunStarted());
    cart.SetState(HERO_STATE_HIT, 0, 0);
    ASSERT_EQ(cart.m_nState, HERO_STATE_HIT);
    EXPECT_EQ(cart.m_nCurAnim, 4);
    EXPECT_EQ(cart.m_nStateTime, 0);
    for (int i = 0; i < 20 && cart.m_nState == HERO_STATE_HIT; ++i)
        stage.Step({}, {hero_test::KEY_ATTACK});
    for (int i = 0; i < 100 && cart.m_nState == HERO_STATE_HIT; ++i)
        stage.Step();
    EXPECT_EQ(cart.m_nState, HERO_STATE_WAIT);
}

TEST(CompanionGround, BurningGroundTakesTheCartsLastHitPointsToZeroNotBelow)
{
    // The hero tests' collision world: burning ground (kind 2) west of x 0 and north of z -2000.
    for (int hp : {1, 4, 10})
    {
        SCOPED_TRACE(hp);
        SCartAlone alone(nullptr);
        ASSERT_TRUE(alone.LoadGround(hero_test::BuildStageCollision()));
        CActor_HeroCart& cart = *alone.Cart;
        int args[1] = {hp};
        cart.ExecuteMethod(8, 1, args);
        cart.m_vPos.set(-1000.0f, 0.0f, -3000.0f);
        cart.m_vFootPos = cart.m_vPos;
        cart.SetState(HERO_STATE_RUN, 0, 0);
        alone.Frames(1);
        EXPECT_EQ(cart.m_nGroundKind, 2);
        EXPECT_EQ(cart.m_nHP, 0);
        EXPECT_EQ(cart.PROPERTY_GET(0), 0);
        alone.Frames(1);
        EXPECT_EQ(cart.m_nState, HERO_STATE_DIE);
        EXPECT_EQ(cart.m_nHP, 0);
    }
}
