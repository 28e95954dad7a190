// The big feather made through the actor manager on a stage of its own with the real hero, in both frame modes: the
// wind-up in the hand trails from the bone only while it is above 200; the level throw leaves from the bone towards
// the aim moved as far as the hero ran since the feather was made, hurts the hero on every update of contact and
// still lands, 10 above the ground (at the hero's height over none); it lies 1000 ms and is gone. The glow shows only
// for feathers of the last phase; a target above the bone lets the feather drop where it left.
#include "tests/game/bosses/final/PlumeStage.h"

#include "engine/scene/ISceneNode.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace plume_tests
{
namespace
{

using irr::core::vector3df;
using plume_stage::CPlumeStage;

const vector3df kHeroAt(0.0f, 0.0f, -300.0f);
//! The rider's hand: a feather made there swings its bone from below 200 to above it.
const vector3df kHand(0.0f, 0.0f, 600.0f);

CActor_WeaponPlume* Throw(CPlumeStage& s, const vector3df& start, const vector3df& target, int phase = 0)
{
    CActor_WeaponPlume* f = s.MakeFeather();
    if (f)
        f->InitForCreate(start, target, s.hero->m_vPos, 1.0f, phase);
    return f;
}

//! Frames until the feather leaves the wind-up (at most 200); whether it did.
bool WindUp(CPlumeStage& s, CActor_WeaponPlume* f)
{
    return s.StepUntil([&] { return f->GetState() != ACTOR_PLUME_LIFE_WINDUP; }, 200);
}

//! Frames until the feather has landed (at most 400); whether it did.
bool Fly(CPlumeStage& s, CActor_WeaponPlume* f)
{
    return s.StepUntil([&] { return f->GetState() != ACTOR_PLUME_LIFE_FLIGHT; }, 400);
}

//! The width of the ribbon at its newest sample.
float TrailWidth(const CActor_WeaponPlume* f)
{
    const CSfxTrailSceneNode* trail = f->GetTrail();
    if (!trail || trail->GetSampleCount() == 0)
        return -1.0f;
    const int last = trail->GetSampleCount() - 1;
    return (trail->GetEdgeA(last) - trail->GetEdgeB(last)).getLength();
}

TEST(CWeaponPlumeTest, TheWindUpTrailsFromTheBoneOnlyAboveTwoHundredThenTheThrowLeavesFromTheBone)
{
    for (int mode : {0, 1})
    {
        CPlumeStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_TRUE(s.m_bEffects);
        CActor_WeaponPlume* f = Throw(s, kHand, vector3df(800.0f, 0.0f, 800.0f));
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->GetBoneNode(), nullptr);
        EXPECT_EQ(f->GetState(), ACTOR_PLUME_LIFE_WINDUP);
        EXPECT_EQ(f->GetCurrentAnimation(), 1);
        EXPECT_TRUE(f->m_pSceneNode->isVisible());
        EXPECT_EQ(f->m_pSceneNode->getPosition(), kHand);
        int low = 0, high = 0;
        std::vector<float> handWidths;
        vector3df bone;
        for (int i = 0; i < 200 && f->GetState() == ACTOR_PLUME_LIFE_WINDUP; ++i)
        {
            bone = f->BonePosition();
            const vector3df before = f->m_vTrailPoint;
            s.Step();
            if (bone.Y > CActor_WeaponPlume::TRAIL_MIN_HEIGHT)
            {
                ++high;
                EXPECT_LT(f->m_vTrailPoint.getDistanceFrom(bone), 0.01f) << "mode " << mode << ", frame " << i;
                if (f->GetState() == ACTOR_PLUME_LIFE_WINDUP && high >= 2)
                    handWidths.push_back(TrailWidth(f));
            }
            else
            {
                ++low;
                EXPECT_EQ(f->m_vTrailPoint, before) << "mode " << mode << ", frame " << i;
            }
        }
        EXPECT_GT(low, 0);
        EXPECT_GE(high, 2);
        // The hand's ribbon is 100 wide.
        EXPECT_FALSE(handWidths.empty());
        for (float width : handWidths)
            EXPECT_NEAR(width, static_cast<float>(CActor_WeaponPlume::HAND_TRAIL_WIDTH), 1.0f);
        ASSERT_EQ(f->GetState(), ACTOR_PLUME_LIFE_FLIGHT) << "the wind-up clip ended";
        EXPECT_EQ(f->GetCurrentAnimation(), 0);
        EXPECT_LT(f->m_vPos.getDistanceFrom(bone), 0.01f) << "the throw leaves from the bone";
        s.Steps(3);
        ASSERT_EQ(f->GetState(), ACTOR_PLUME_LIFE_FLIGHT);
        EXPECT_NEAR(TrailWidth(f), static_cast<float>(CActor_WeaponPlume::FLIGHT_TRAIL_WIDTH), 1.5f);
    }
}

//! Where a feather thrown at kHeroAt + aim lands when the hero runs by shift during its wind-up, and its target
//! when it left.
struct SLanding
{
    vector3df Target;
    vector3df At;
    bool Landed;
};

SLanding ThrowAtRunningHero(int mode, const vector3df& aim, const vector3df& shift)
{
    CPlumeStage s(mode);
    if (!s.m_bLoaded)
        return {};
    s.Hold(kHeroAt);
    CActor_WeaponPlume* f = Throw(s, kHand, kHeroAt + aim);
    if (!f)
        return {};
    s.Hold(kHeroAt + shift);
    if (!WindUp(s, f))
        return {};
    const vector3df target = f->m_vTarget;
    const bool landed = Fly(s, f) && f->GetState() == ACTOR_PLUME_LIFE_LANDED;
    return {target, f->m_vPos, landed};
}

TEST(CWeaponPlumeTest, AHeroRunningDuringTheWindUpShiftsTheAimAndTheLandingByHisRun)
{
    const vector3df aim(500.0f, 0.0f, 100.0f);
    for (int mode : {0, 1})
        for (const vector3df& shift : {vector3df(600.0f, 0.0f, -200.0f), vector3df(-300.0f, 0.0f, 400.0f)})
        {
            const SLanding still = ThrowAtRunningHero(mode, aim, vector3df());
            const SLanding ran = ThrowAtRunningHero(mode, aim, shift);
            ASSERT_TRUE(still.Landed && ran.Landed) << "mode " << mode;
            EXPECT_LT(still.Target.getDistanceFrom(kHeroAt + aim), 0.01f);
            EXPECT_LT(ran.Target.getDistanceFrom(kHeroAt + aim + shift), 0.01f);
            for (const SLanding* l : {&still, &ran})
                EXPECT_NEAR(l->At.Y, CActor_WeaponPlume::LAND_LIFT, 0.01f) << "it lies 10 above the ground";
            // The same throw time covers the moved distance: the landing moves with the hero, up to the part of the
            // last frame's step the landing test cuts off or adds.
            const vector3df moved = ran.At - still.At;
            const float along = moved.dotProduct(shift) / shift.getLengthSQ();
            EXPECT_GT(along, 0.75f) << "mode " << mode;
            EXPECT_LT(along, 1.25f) << "mode " << mode;
            const vector3df across = moved - shift * along;
            EXPECT_LT(vector3df(across.X, 0.0f, across.Z).getLength(), 0.05f * shift.getLength());
        }
}

TEST(CWeaponPlumeTest, ItHurtsTheHeroOnEveryUpdateOfContactAndStillLands)
{
    for (int mode : {0, 1})
    {
        CPlumeStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        // Aimed beyond the hero along the line from the hand, so the last part of the flight sweeps over him.
        const vector3df heroAt(0.0f, 0.0f, 0.0f);
        s.Hold(heroAt);
        CActor_WeaponPlume* f = Throw(s, kHand, vector3df(0.0f, 0.0f, -250.0f));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(WindUp(s, f));
        auto& blows = s.Hero()->m_Blows;
        blows.clear();
        int contactUpdates = 0, hitUpdates = 0;
        for (int i = 0; i < 400 && f->GetState() == ACTOR_PLUME_LIFE_FLIGHT; ++i)
        {
            // The box the feather tests against the hero is where it stands before the update.
            const irr::core::aabbox3df box = *f->GetAttackBox();
            s.HoldHero(heroAt, vector3df(0.0f, 0.0f, 1.0f));
            const irr::core::aabbox3df heroBox = *s.hero->GetBeAttackBox();
            const size_t before = blows.size();
            s.Frame();
            const bool touched = CActorBase::BoxesOverlap(box, heroBox);
            contactUpdates += touched;
            hitUpdates += blows.size() > before;
            EXPECT_EQ(blows.size() > before, touched) << "mode " << mode << ", update " << i;
        }
        EXPECT_GE(contactUpdates, 2) << "mode " << mode;
        EXPECT_EQ(hitUpdates, contactUpdates);
        for (const ATTACK_PARAM& blow : blows)
        {
            EXPECT_EQ(blow.Type, ATTACK_TYPE_NORMAL);
            EXPECT_EQ(blow.Damage, CActor_WeaponPlume::DAMAGE);
            EXPECT_EQ(blow.Attacker, f);
        }
        EXPECT_EQ(f->GetState(), ACTOR_PLUME_LIFE_LANDED) << "mode " << mode;
    }
}

TEST(CWeaponPlumeTest, ItLiesASecondWhereItLandedThenIsGoneAndDeleted)
{
    struct SCase
    {
        int Mode;
        //! Updates from the landing's until the one past 1000 ms.
        int Updates;
    };
    for (const SCase& c : {SCase{0, 17}, SCase{1, 34}})
    {
        CPlumeStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_WeaponPlume* f = Throw(s, kHand, vector3df(700.0f, 0.0f, 300.0f));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(WindUp(s, f));
        ASSERT_TRUE(Fly(s, f));
        ASSERT_EQ(f->GetState(), ACTOR_PLUME_LIFE_LANDED);
        EXPECT_TRUE(f->GetTrail()->m_bFading);
        const vector3df at = f->m_vPos;
        for (int i = 1; i <= c.Updates; ++i)
        {
            s.Step();
            EXPECT_EQ(f->GetState(), i < c.Updates ? ACTOR_PLUME_LIFE_LANDED : ACTOR_PLUME_LIFE_GONE)
                << "mode " << c.Mode << ", update " << i;
            EXPECT_EQ(f->m_vPos, at);
        }
        EXPECT_FALSE(f->IsActivate());
        EXPECT_EQ(f->m_pPhysicsGeom, nullptr);
        EXPECT_FALSE(f->m_pSceneNode->isVisible());
        EXPECT_FALSE(f->GetTrail()->isVisible());
        s.Steps(3);
        EXPECT_EQ(s.Actors()->FindFirstActor(10000), nullptr);
    }
}

TEST(CWeaponPlumeTest, TheGlowShowsOnlyForFeathersOfTheLastPhaseAndGoesWithThem)
{
    for (int phase : {0, 1, 2})
    {
        CPlumeStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_WeaponPlume* f = Throw(s, kHand, vector3df(700.0f, 0.0f, 300.0f), phase);
        ASSERT_NE(f, nullptr);
        irr::scene::ISceneNode* glow = f->GetEffectNode();
        ASSERT_NE(glow, nullptr);
        EXPECT_FALSE(glow->isVisible());
        EXPECT_FLOAT_EQ(glow->getScale().X, CActor_WeaponPlume::EFFECT_SCALE);
        ASSERT_TRUE(WindUp(s, f));
        s.Steps(2);
        ASSERT_EQ(f->GetState(), ACTOR_PLUME_LIFE_FLIGHT);
        EXPECT_EQ(glow->isVisible(), phase == 2) << "phase " << phase;
        EXPECT_EQ(glow->getPosition(), f->m_vPos);
        ASSERT_TRUE(Fly(s, f));
        s.StepUntil([&] { return f->GetState() == ACTOR_PLUME_LIFE_GONE; }, 100);
        EXPECT_FALSE(glow->isVisible());
        EXPECT_EQ(glow->getParent(), nullptr) << "taken out of the scene";
    }
}

TEST(CWeaponPlumeTest, OverNoGroundItLiesDownAtTheHerosHeight)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    // The ground ends at x 2000: a hand beyond it.
    CActor_WeaponPlume* f = Throw(s, vector3df(2600.0f, 0.0f, 0.0f), vector3df(3000.0f, 0.0f, 0.0f));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(WindUp(s, f));
    const vector3df left = f->m_vPos;
    s.Step();
    ASSERT_EQ(f->GetState(), ACTOR_PLUME_LIFE_LANDED);
    EXPECT_FLOAT_EQ(f->m_vPos.Y, s.hero->m_vPos.Y);
    EXPECT_GT(f->m_vPos.X, left.X) << "one step of the throw, then down";
}

TEST(CWeaponPlumeTest, ATargetAboveTheBoneLetsTheFeatherDropWhereItLeft)
{
    CPlumeStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_WeaponPlume* f = Throw(s, kHand, vector3df(900.0f, 5000.0f, 0.0f));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(WindUp(s, f));
    const vector3df left = f->m_vPos;
    ASSERT_GT(left.Y, CActor_WeaponPlume::LAND_LIFT);
    ASSERT_TRUE(Fly(s, f));
    EXPECT_EQ(f->GetState(), ACTOR_PLUME_LIFE_LANDED);
    EXPECT_FLOAT_EQ(f->m_vPos.X, left.X);
    EXPECT_FLOAT_EQ(f->m_vPos.Z, left.Z);
    EXPECT_FLOAT_EQ(f->m_vPos.Y, CActor_WeaponPlume::LAND_LIFT);
}

TEST(CWeaponPlumeTest, ItsBoxStandsAboveItAndItTurnsAlongItsFlight)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_WeaponPlume* f = Throw(s, kHand, vector3df(-700.0f, 0.0f, 200.0f));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(WindUp(s, f));
    for (int i = 0; i < 3 && f->GetState() == ACTOR_PLUME_LIFE_FLIGHT; ++i)
    {
        const vector3df before = f->m_vPos;
        s.Step();
        const irr::core::aabbox3df box = *f->GetAttackBox();
        EXPECT_LE(box.MinEdge.X, box.MaxEdge.X);
        EXPECT_LE(box.MinEdge.Y, box.MaxEdge.Y);
        EXPECT_LE(box.MinEdge.Z, box.MaxEdge.Z);
        const vector3df centre = box.getCenter();
        EXPECT_LT(centre.getDistanceFrom(f->m_vPos + vector3df(0.0f, CActor_WeaponPlume::BODY_LIFT, 0.0f)), 0.01f);
        // The model, drawn along +z, points where it went.
        vector3df d = f->m_vPos - before;
        d.normalize();
        vector3df z(0.0f, 0.0f, 1.0f);
        f->m_pSceneNode->getRotation().getMatrix().rotateVect(z);
        EXPECT_GT(z.dotProduct(d), 0.999f) << i;
    }
}

TEST(CWeaponPlumeTest, APlacedFeatherIsGoneAtOnceAndOnlyAThrownOneActs)
{
    CPlumeStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_WeaponPlume placed;
    placed.m_pAIManager = &s.m_AI;
    placed.m_pBackGround = s.m_AI.GetBackGround();
    placed.Initialize();
    EXPECT_EQ(placed.GetState(), ACTOR_PLUME_LIFE_GONE);
    EXPECT_FALSE(placed.IsActivate());
    placed.InitForCreate(kHand, vector3df(), kHeroAt, 1.0f, 0);
    EXPECT_EQ(placed.GetState(), ACTOR_PLUME_LIFE_GONE);
    placed.m_fFrameTime = 60.0f;
    placed.Update();
    EXPECT_EQ(placed.GetState(), ACTOR_PLUME_LIFE_GONE);
    EXPECT_EQ(placed.m_vPos, vector3df());
}

TEST(CWeaponPlumeTest, AFeatherMadeOffTheFloatRangeIsGoneAtOnce)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase
    {
        vector3df Start, Target, Hero;
    };
    const SCase cases[] = {
        {vector3df(nan, 0.0f, 0.0f), vector3df(), kHeroAt},
        {kHand, vector3df(0.0f, inf, 0.0f), kHeroAt},
        {kHand, vector3df(), vector3df(0.0f, 0.0f, -inf)},
    };
    for (const SCase& c : cases)
    {
        CPlumeStage s(0);
        ASSERT_TRUE(s.m_bLoaded);
        plume_stage::CWarnings log;
        CActor_WeaponPlume* f = s.MakeFeather();
        ASSERT_NE(f, nullptr);
        f->InitForCreate(c.Start, c.Target, c.Hero, 1.0f, 2);
        EXPECT_EQ(f->GetState(), ACTOR_PLUME_LIFE_GONE);
        EXPECT_FALSE(f->IsActivate());
        EXPECT_EQ(f->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(log.Count("is not thrown"), 1);
        s.Steps(3);
        EXPECT_EQ(s.Actors()->FindFirstActor(10000), nullptr);
    }
}

} // namespace
} // namespace plume_tests
