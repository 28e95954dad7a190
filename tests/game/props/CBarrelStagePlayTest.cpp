// The content-built barrel stage with the real hero, in both frame modes: he comes down on a barrel and bounces, one
// coin a bounce, until the barrel breaks itself after its last; his punches break a crate and an arrow barrel; he
// runs through the speed boost and is told to accelerate once. The content's crate carries the barrels' clips.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/props/CActor_AcceleAid.h"
#include "game/props/CActor_Barrel.h"
#include "game/props/CActor_Bonus.h"
#include "tools/content/CDemoBarrels.h"

#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using irr::core::vector3df;
using content::CDemoBarrels;

vector3df BarrelStagePlace(const int (&at)[3])
{
    return vector3df(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2]));
}

//! The coins the actor manager holds from index first on, still in play or taken.
int BarrelStageCoinsFrom(enemy_play::CEnemyPlayStage& s, int first)
{
    CActorsManager* actors = s.m_AI.GetActorsManager();
    int coins = 0;
    for (int i = first; i < actors->m_nActorCount; ++i)
        coins += dynamic_cast<CActor_Bonus*>(actors->FindActor(i)) ? 1 : 0;
    return coins;
}

TEST(CBarrelStagePlayTest, TheStagePlacesEachKindWhereItsBoxStandsOnTheGround)
{
    enemy_play::CEnemyPlayStage s(CDemoBarrels::STAGE, 1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SPlaced
    {
        int Id, Kind;
        float Bottom; // the geom's underside: the barrels' boxes centred on their place with half height 300, the
                      // crate's 90 above it with half height 180, the balloon crate's 180 above it
    };
    const SPlaced cases[] = {{CDemoBarrels::BARREL_ID, 0, 0.0f},
                             {CDemoBarrels::ARROW_BARREL_ID, 1, 0.0f},
                             {CDemoBarrels::CRATE_ID, 2, 0.0f},
                             {CDemoBarrels::BALLOON_CRATE_ID, 3, 700.0f}};
    for (const SPlaced& c : cases)
    {
        SCOPED_TRACE(c.Id);
        auto* barrel = dynamic_cast<CActor_Barrel*>(s.Actor(c.Id));
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(barrel->m_nKind, c.Kind);
        EXPECT_NE(barrel->m_pSceneNode, nullptr) << "the content's model";
        ASSERT_NE(barrel->m_pPhysicsGeom, nullptr);
        EXPECT_FLOAT_EQ(barrel->m_pPhysicsGeom->m_Box.MinEdge.Y, c.Bottom);
        EXPECT_NE(barrel->m_pTimeline, nullptr);
    }
    auto* balloon = dynamic_cast<CActor_Barrel*>(s.Actor(CDemoBarrels::BALLOON_CRATE_ID));
    EXPECT_NE(balloon->m_pBalloon, nullptr) << "the content's balloon";
    EXPECT_NE(dynamic_cast<CActor_AcceleAid*>(s.Actor(CDemoBarrels::BOOST_ID)), nullptr);
}

TEST(CBarrelStagePlayTest, TheCratesClipsAreTheBarrelsRestSquashAndFloat)
{
    enemy_play::CEnemyPlayStage s(CDemoBarrels::STAGE, 1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* crate = dynamic_cast<CActor_Barrel*>(s.Actor(CDemoBarrels::CRATE_ID));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->m_pTimeline, nullptr);
    irr::scene::ITimelineController* timeline = crate->m_pTimeline;
    ASSERT_EQ(timeline->getClipCount(), 3);
    EXPECT_EQ(timeline->getClipLength(0), 1000);
    EXPECT_EQ(timeline->getClipLength(1), 300);
    EXPECT_EQ(timeline->getClipLength(2), 1000);
}

TEST(CBarrelStagePlayTest, TheHeroBouncesOnTheBarrelOneCoinABounceUntilItBreaks)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoBarrels::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* barrel = dynamic_cast<CActor_Barrel*>(s.Actor(CDemoBarrels::BARREL_ID));
        ASSERT_NE(barrel, nullptr);
        CActorsManager* actors = s.m_AI.GetActorsManager();
        const int first = actors->m_nActorCount;
        // He comes down on the barrel's top (its box's top: 300 above its place, 600 above the ground).
        const vector3df at = BarrelStagePlace(CDemoBarrels::BARREL_AT);
        s.PlaceHero(at + vector3df(0, 500, 0), at + vector3df(0, 500, 1000));
        std::vector<int> coinsAtBounce; // the coins made so far, at each bounce
        bool stoodOnIt = false;
        for (int f = 0; f < 6000 / s.FrameMs() && barrel->IsActivate(); ++f)
        {
            const int before = barrel->m_nAwardsDropped;
            s.Frame();
            stoodOnIt = stoodOnIt || s.hero->m_pStandActor == barrel;
            if (barrel->m_nAwardsDropped != before)
            {
                coinsAtBounce.push_back(BarrelStageCoinsFrom(s, first));
                EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP) << "sprung up";
                EXPECT_FLOAT_EQ(s.hero->m_fSpeed, 0.0f);
            }
        }
        EXPECT_TRUE(stoodOnIt);
        // Three coins in pair A, none in B: one a bounce, and the third bounce's self-hit (100 against 10 hit
        // points) breaks it, giving nothing more (the self-hit's type 0).
        EXPECT_EQ(coinsAtBounce, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(barrel->m_nAwardsDropped, CDemoBarrels::BARREL_COINS);
        EXPECT_EQ(barrel->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
        EXPECT_FALSE(barrel->IsActivate());
        EXPECT_EQ(barrel->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(actors->m_nActorCount - first, CDemoBarrels::BARREL_COINS);
        // Without the barrel under him he comes down to the ground.
        for (int f = 0; f < 2000 / s.FrameMs(); ++f)
            s.Frame();
        EXPECT_NEAR(s.hero->m_vPos.Y, static_cast<float>(CDemoBarrels::GROUND_Y), 1.0f);
    }
}

TEST(CBarrelStagePlayTest, PunchesBreakTheCrateAndTheArrowBarrel)
{
    struct SPunchCase
    {
        int Id;
        const int (&At)[3];
        int Coins; // the crate scatters its pair A (two coins); the arrow barrel one award of kind A
    };
    const SPunchCase cases[] = {{CDemoBarrels::CRATE_ID, CDemoBarrels::CRATE_AT, CDemoBarrels::CRATE_COINS},
                                {CDemoBarrels::ARROW_BARREL_ID, CDemoBarrels::ARROW_BARREL_AT, 1}};
    for (const SPunchCase& c : cases)
        for (int mode : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << "actor " << c.Id << " mode " << mode);
            enemy_play::CEnemyPlayStage s(CDemoBarrels::STAGE, mode);
            ASSERT_TRUE(s.m_bLoaded);
            auto* prop = dynamic_cast<CActor_Barrel*>(s.Actor(c.Id));
            ASSERT_NE(prop, nullptr);
            CActorsManager* actors = s.m_AI.GetActorsManager();
            const int first = actors->m_nActorCount;
            // On the ground 350 short of its middle along x (150 short of its box's face), facing it.
            const vector3df at = BarrelStagePlace(c.At);
            const vector3df ground(at.X, static_cast<float>(CDemoBarrels::GROUND_Y), at.Z);
            s.PlaceHero(ground - vector3df(350, 0, 0), ground);
            bool punched = false;
            for (int f = 0; f < 3000 / s.FrameMs() && prop->IsActivate(); ++f)
            {
                // A tap every 300 ms.
                if (f % (300 / s.FrameMs()) == 2)
                    s.m_Touch.Touch(1);
                else if (f % (300 / s.FrameMs()) == 3)
                    s.m_Touch.UnTouch(1);
                s.Frame();
                punched = punched || s.hero->m_nState == HERO_STATE_HIT;
            }
            EXPECT_TRUE(punched);
            EXPECT_EQ(prop->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
            EXPECT_FALSE(prop->IsActivate());
            EXPECT_EQ(prop->m_pPhysicsGeom, nullptr);
            EXPECT_EQ(prop->m_nAwardsDropped, 0) << "no bounce";
            EXPECT_EQ(BarrelStageCoinsFrom(s, first), c.Coins);
        }
}

TEST(CBarrelStagePlayTest, TheHeroRunningThroughTheBoostIsToldToAccelerateOnce)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoBarrels::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* boost = dynamic_cast<CActor_AcceleAid*>(s.Actor(CDemoBarrels::BOOST_ID));
        ASSERT_NE(boost, nullptr);
        const vector3df at = BarrelStagePlace(CDemoBarrels::BOOST_AT);
        // 800 short of it along x, running on along the camera's forward (the stick up) until 600 beyond it (the
        // crate's box begins 800 beyond): his box passes through the boost's cube (200 to every side) over several
        // frames.
        s.PlaceHero(at - vector3df(800, 0, 0), at);
        bool inside = false;
        for (int f = 0; f < 8000 / s.FrameMs() && s.hero->m_vPos.X < at.X + 600.0f; ++f)
        {
            s.m_Touch.Touch(10);
            s.Frame();
            inside = inside || std::fabs(s.hero->m_vPos.X - at.X) < 100.0f;
        }
        EXPECT_TRUE(inside);
        EXPECT_GE(s.hero->m_vPos.X, at.X + 600.0f) << "ran through";
        EXPECT_EQ(s.hero->m_Accelerations, std::vector<int>{10});
        EXPECT_FALSE(boost->IsActivate()) << "taken";
    }
}

} // namespace
