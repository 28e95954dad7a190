// The fireball on the content-built test stage with the real hero, at 30 and 60 ms frames: placed 500 ahead of its
// thrower toward the target at the thrower's height, it lights a flame a step, moving the older ones 200 further and
// marking each new front with a fireball model; the flames lit when an update begins burn the hero (type 14, 20) and
// the other actors but levels types 161 and 220 (type 11, 20), each flame with its own box; 3 s after the flames stop
// it is gone, and nothing of it stays under the scene's root.
#include "tests/game/bosses/projectiles/ParabolaStage.h"

#include "game/bosses/projectiles/IActor_WeaponFireBall.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include "tools/content/CDemoProjectilesParabola.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using irr::core::vector3df;
using parabola_stage::CParabolaStage;
using parabola_stage::CParabolaTarget;
using parabola_stage::FRAME_MODES;
using parabola_stage::SFrameMode;
using FireBall = IActor_WeaponFireBall;

void FireBallExpectNear(const vector3df& got, const vector3df& want)
{
    EXPECT_NEAR(got.X, want.X, 1e-3f);
    EXPECT_NEAR(got.Y, want.Y, 1e-3f);
    EXPECT_NEAR(got.Z, want.Z, 1e-3f);
}

int FireBallRootChildren()
{
    return static_cast<int>(CIrrDevice::GetSceneManager()->getRootSceneNode()->getChildren().size());
}

} // namespace

TEST(CFireBallTest, LaysFiveFlamesAStepFurtherEachAndDiesAwayThreeSecondsLater)
{
    struct SCase
    {
        const char* What;
        vector3df From, To;
        vector3df Direction; // its unit horizontal direction, by hand
    };
    const float h = 0.70710678f;
    const SCase cases[] = {
        // The target's height plays no part: the line runs at the thrower's.
        {"along x, a higher target", {-1000, 0, 0}, {1000, 500, 0}, {1, 0, 0}},
        {"diagonal, a lower target", {-1000, 0, -1000}, {0, -300, 0}, {h, 0, h}},
        // Start and target share x and z: no direction; everything piles up at the start.
        {"straight above", {-1000, 0, 0}, {-1000, 300, 0}, {0, 0, 0}},
    };
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << m.Ms << " ms");
            CParabolaStage s(m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            FireBall* ball = s.Throw<FireBall>(parabola_tables::SPAWN_FIRE_BALL, c.From, c.To, vector3df(10, 10, 10));
            ASSERT_NE(ball, nullptr);
            const vector3df at = c.From + c.Direction * 500.0f;
            FireBallExpectNear(ball->m_vDirection, c.Direction);
            FireBallExpectNear(ball->m_vPos, at);
            ASSERT_NE(ball->m_pSceneNode, nullptr) << "the content's fireball";
            EXPECT_FALSE(ball->m_pSceneNode->isVisible()) << "hidden as the first flame lights";
            // Each step lasts until its timer passes 99: 4 updates of 30 ms (120), 2 of 60 ms.
            const int perStep = m.Ms == 30 ? 4 : 2;
            const int states[] = {FireBall::STATE_FLAME_1, FireBall::STATE_FLAME_2, FireBall::STATE_FLAME_3,
                                  FireBall::STATE_FLAME_4, FireBall::STATE_FLAME_5};
            for (int step = 0; step < 5; ++step)
            {
                SCOPED_TRACE(testing::Message() << "flame " << step + 1);
                EXPECT_EQ(ball->GetState(), states[step]);
                // Flame k (lit k steps ago) stands 200 k ahead; the models mark the fronts 0, 200, ... 200 step.
                for (int k = 0; k < 5; ++k)
                {
                    CSFX_FireTailParticle* flame = ball->m_pFlames[k];
                    ASSERT_NE(flame, nullptr);
                    SSfx3DSprite* model = ball->m_pModels[k];
                    ASSERT_NE(model, nullptr);
                    ASSERT_NE(model->m_pNode, nullptr);
                    if (k <= step)
                    {
                        EXPECT_TRUE(flame->m_bPlaying);
                        FireBallExpectNear(flame->GetNode(0)->getPosition(),
                                           at + c.Direction * (200.0f * static_cast<float>(step - k)));
                        EXPECT_TRUE(model->m_pNode->isVisible());
                        FireBallExpectNear(model->m_pNode->getPosition(),
                                           at + c.Direction * (200.0f * static_cast<float>(k)));
                        EXPECT_EQ(model->m_pNode->getScale(), vector3df(3, 3, 3));
                    }
                    else
                    {
                        EXPECT_FALSE(flame->m_bPlaying);
                        EXPECT_FALSE(model->m_pNode->isVisible());
                    }
                }
                for (int i = 0; i < perStep; ++i)
                    s.Frame();
            }
            // The last step's end: the flames stop (their last fire dies on its own), the models hide.
            EXPECT_EQ(ball->GetState(), FireBall::STATE_DYING);
            for (int k = 0; k < 5; ++k)
            {
                EXPECT_TRUE(ball->m_pFlames[k]->m_bStopped);
                EXPECT_FALSE(ball->m_pModels[k]->m_pNode->isVisible());
            }
            // Gone the first update past 3000 ms: the 101st of 30 ms, the 51st of 60 ms.
            int dying = 0;
            while (ball->GetState() == FireBall::STATE_DYING && dying < 200)
            {
                s.Frame();
                ++dying;
            }
            EXPECT_EQ(dying, m.Ms == 30 ? 101 : 51);
            EXPECT_EQ(ball->GetState(), FireBall::STATE_GONE);
            EXPECT_FALSE(ball->IsActivate());
            s.Frame();
            EXPECT_EQ(s.Temps(), 0);
        }
}

TEST(CFireBallTest, EachFlameBurnsWithItsOwnBoxAndSparesTwoLevelTypes)
{
    // Actors standing where the line starts (its first flame's place), their boxes x and z +-60: a flame burns them
    // while it stands within 200 + 60 of them along the line, at its place (0) or one step on (200). Updates test
    // the flames lit when they began, after a step's move in the update that ends a step:
    //   30 ms, 4 updates a step: step 1: 3 x 1 + 1 (flame 1 moved to 200); steps 2 to 4: 3 x 2 + 1; step 5:
    //   4 x 2 (flames 4 and 5 at 200 and 0): 4 + 7 + 7 + 7 + 8 = 33.
    //   60 ms, 2 updates a step: 1 + 1, then (2 + 1) three times, then 2 x 2: 2 + 3 + 3 + 3 + 4 = 15.
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df from(-1000, 0, 0), to(1000, 0, 0), at(-500, 0, 0);
        std::vector<CParabolaTarget*> targets;
        for (int type : {77, 161, 220})
        {
            targets.push_back(s.Keep(new CParabolaTarget(type)));
            targets.back()->m_vPos = at;
        }
        FireBall* ball = s.Throw<FireBall>(parabola_tables::SPAWN_FIRE_BALL, from, to);
        ASSERT_NE(ball, nullptr);
        for (int i = 0; i < 40 && ball->GetState() != FireBall::STATE_DYING; ++i)
            s.Frame();
        EXPECT_EQ(targets[0]->m_nHits, m.Ms == 30 ? 33 : 15);
        EXPECT_EQ(targets[0]->m_nLastType, 11);
        EXPECT_EQ(targets[0]->m_nLastDamage, 20);
        EXPECT_EQ(targets[1]->m_nHits, 0) << "level type 161";
        EXPECT_EQ(targets[2]->m_nHits, 0) << "level type 220";
        // The dying flames burn no more.
        for (int i = 0; i < 10; ++i)
            s.Frame();
        EXPECT_EQ(targets[0]->m_nHits, m.Ms == 30 ? 33 : 15);
    }
}

TEST(CFireBallTest, BurnsTheHeroInTheLineOnEveryUpdateWhileItsFlamesBurn)
{
    // He stands where the line starts, ready for a blow each update: the first flame reaches him in the first
    // update; every update until the flames stop burns him (type 14, damage 20; in several flames at once his own
    // rule takes the first blow only).
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df heroAt(-500, 0, 0);
        s.Hold(heroAt);
        FireBall* ball =
            s.Throw<FireBall>(parabola_tables::SPAWN_FIRE_BALL, vector3df(-1000, 0, 0), vector3df(1000, 0, 0));
        ASSERT_NE(ball, nullptr);
        const int burning = 5 * (m.Ms == 30 ? 4 : 2);
        for (int frame = 1; frame <= burning + 5; ++frame)
        {
            SCOPED_TRACE(frame);
            s.HoldFrame(heroAt);
            EXPECT_EQ(s.hero->m_nHP, frame <= burning ? 80 : 100);
        }
    }
}

TEST(CFireBallTest, ItsModelsAndFlamesLeaveTheSceneRootWithIt)
{
    CParabolaStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    const int before = FireBallRootChildren();
    FireBall* ball = s.Throw<FireBall>(parabola_tables::SPAWN_FIRE_BALL, vector3df(-1000, 0, 0), vector3df(1000, 0, 0));
    ASSERT_NE(ball, nullptr);
    // Its own model, the five fireball models and the five flames hang under the root (the trail hangs nowhere).
    EXPECT_EQ(FireBallRootChildren(), before + 11);
    for (int i = 0; i < 100 && s.Temps() > 0; ++i)
        s.Frame();
    EXPECT_EQ(s.Temps(), 0);
    EXPECT_EQ(FireBallRootChildren(), before);
}
