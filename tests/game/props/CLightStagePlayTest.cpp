// The content-built light puzzle with the real hero, in both frame modes: the lamp switched on by the entry script
// lights mirror A; the hero holds A and turns it as his mirror hold does (one step an update, 0.1 degree for the
// first 200 ms and 0.2 after, orbiting the mirror with it) until the beam reaches mirror B, then turns B until it
// reaches the hourglass, which runs its sand, lets the hero go and sends its event (the reward coin comes to the
// middle). The beam hurts the hero who steps into it; a checkpoint stands the mirrors as placed again.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/actors/CObjectLight.h"
#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_LaserAid.h"
#include "tools/content/CDemoLight.h"

#include "engine/core/quaternion.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

using content::CDemoLight;
using irr::core::vector3df;

//! The light stage in play in a frame mode (1: 30 ms, 0: 60 ms).
struct SLightStage : enemy_play::CEnemyPlayStage
{
    explicit SLightStage(int mode) : CEnemyPlayStage(CDemoLight::STAGE, mode) {}
    CActor_LaserAid* Aid(int id) const { return dynamic_cast<CActor_LaserAid*>(Actor(id)); }

    //! Frames (at most limitMs of them) until done says so; whether it did.
    bool RunUntil(const std::function<bool()>& done, int limitMs)
    {
        bool reached = done();
        for (int f = 0; f < limitMs / FrameMs() && !reached; ++f)
        {
            Frame();
            reached = done();
        }
        return reached;
    }

    //! The hero takes hold of a mirror from behind it (150 back along its normal), facing it.
    void TakeMirror(CActor_LaserAid* mirror)
    {
        vector3df d(mirror->m_vNormal.X, 0, mirror->m_vNormal.Z);
        d.normalize();
        const vector3df at = mirror->m_vPos - d * 150.0f;
        HoldHero(at, d);
        hero->m_pHoldActor = mirror;
        // Taken as his hold takes it from behind: on its hold point he is ready at once and, with no key, holds still.
        hero->SetState(HERO_STATE_HOLDMIRROR, 0, 0);
    }

    //! The turn key held one way as the mirror hold runs it: each update a step of 0.1 degree while held for at most
    //! 200 ms, 0.2 after; a step taken turns the hero about the mirror by it. Until done, the hero let go (the
    //! hourglass does that) or limitMs; whether done.
    bool TurnHeld(CActor_LaserAid* mirror, const std::function<bool()>& done, int limitMs)
    {
        int heldMs = 0;
        for (int f = 0; f < limitMs / FrameMs(); ++f)
        {
            heldMs += FrameMs();
            const float g = heldMs <= 200 ? 0.0017453294f : 0.0034906587f;
            if (mirror->RotateMirror(vector3df(0, 1, 0), g))
            {
                irr::core::quaternion turn;
                turn.fromAngleAxis(g, vector3df(0, 1, 0));
                const vector3df at = mirror->m_vPos + turn * (hero->m_vPos - mirror->m_vPos);
                hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = hero->m_vPrevFootPos = at;
                hero->m_nFacing += static_cast<int>(g * 10430.378f);
                ++m_nTurnSteps;
            }
            Frame();
            if (done())
                return true;
            if (hero->m_nState != HERO_STATE_HOLDMIRROR)
                break;
        }
        return done();
    }
    int m_nTurnSteps = 0;
};

vector3df LightStagePlace(const int (&at)[2])
{
    return vector3df(static_cast<float>(at[0]), static_cast<float>(CDemoLight::GROUND_Y), static_cast<float>(at[1]));
}

TEST(CLightStagePlayTest, TheAidsStandWithTheirModelsBoxesAndBeamPoints)
{
    SLightStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    for (int f = 0; f < 3; ++f)
        s.Frame();
    struct SAid
    {
        int Id, Type, HoldKind, Turnable;
    };
    const SAid aids[] = {{CDemoLight::LAMP_ID, 135, 0, 0},
                         {CDemoLight::MIRROR_A_ID, 136, 3, 1},
                         {CDemoLight::MIRROR_B_ID, 136, 3, 1},
                         {CDemoLight::HOURGLASS_ID, 137, 0, 0}};
    for (const SAid& a : aids)
    {
        SCOPED_TRACE(a.Id);
        CActor_LaserAid* aid = s.Aid(a.Id);
        ASSERT_NE(aid, nullptr);
        EXPECT_EQ(aid->m_nType, a.Type);
        EXPECT_EQ(aid->m_nHoldKind, a.HoldKind);
        EXPECT_EQ(aid->m_nTurnable, a.Turnable);
        EXPECT_TRUE(aid->IsChestActor());
        EXPECT_FLOAT_EQ(aid->GetChestSize(), 400.0f);
        ASSERT_NE(aid->m_pSceneNode, nullptr) << "the model";
        ASSERT_NE(aid->m_pDummy1, nullptr) << "its beam node";
        ASSERT_NE(aid->m_pPhysicsGeom, nullptr);
        EXPECT_TRUE(aid->IsVisiable());
        // The beam point: 250 above the foot, whatever way the aid faces.
        const vector3df at = aid->m_vPos + vector3df(0, CDemoLight::BEAM_HEIGHT, 0);
        EXPECT_NEAR(aid->m_vOrigin.getDistanceFrom(at), 0.0f, 0.5f);
    }
    // The hourglass: two clips, the first looped while it waits.
    CActor_LaserAid* glass = s.Aid(CDemoLight::HOURGLASS_ID);
    ASSERT_NE(glass->m_pTimeline, nullptr);
    EXPECT_EQ(glass->m_pTimeline->getClipCount(), 2);
    EXPECT_EQ(glass->m_nCurAnim, 0);
    // The lamp's geom is the 230 x 3000 x 130 box, the mirror's an upright cylinder.
    CActor_LaserAid* lamp = s.Aid(CDemoLight::LAMP_ID);
    EXPECT_NEAR(lamp->m_pPhysicsGeom->m_Box.MaxEdge.Y - lamp->m_pPhysicsGeom->m_Box.MinEdge.Y, 6000.0f, 1.0f);
}

TEST(CLightStagePlayTest, TheHeroTurnsBothMirrorsUntilTheBeamReachesTheHourglass)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SLightStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_LaserAid* lamp = s.Aid(CDemoLight::LAMP_ID);
        CActor_LaserAid* a = s.Aid(CDemoLight::MIRROR_A_ID);
        CActor_LaserAid* b = s.Aid(CDemoLight::MIRROR_B_ID);
        CActor_LaserAid* glass = s.Aid(CDemoLight::HOURGLASS_ID);
        ASSERT_TRUE(lamp && a && b && glass);
        CActorBase* coin = s.Actor(CDemoLight::REWARD_ID);
        ASSERT_NE(coin, nullptr);

        // The entry switched the lamp on: its beam reaches A, whose beam (12 degrees off) misses B.
        ASSERT_TRUE(s.RunUntil([&] { return lamp->m_bEmitted; }, 1000));
        EXPECT_EQ(lamp->m_pNext, a);
        EXPECT_TRUE(a->m_bLit);
        EXPECT_FALSE(b->m_bLit);
        EXPECT_FALSE(glass->m_bSolved);

        // A turned forward until its beam reaches B; B's beam still misses the hourglass.
        s.TakeMirror(a);
        const vector3df heroFromA = s.hero->m_vPos - a->m_vPos;
        ASSERT_TRUE(s.TurnHeld(a, [&] { return b->m_bLit; }, 6000));
        EXPECT_EQ(a->m_pNext, b);
        EXPECT_EQ(b->m_pSource, a);
        EXPECT_FALSE(glass->m_bSolved);
        EXPECT_GT(a->m_nRotateSteps, 20);
        // He went round the mirror with it: as far from it, turned by as much as the mirror.
        const vector3df heroNowFromA = s.hero->m_vPos - a->m_vPos;
        EXPECT_NEAR(heroNowFromA.getLength(), heroFromA.getLength(), 0.5f);
        s.hero->SetState(HERO_STATE_WAIT, 0, 0); // let go

        // B turned until the hourglass is reached: it runs its sand, lets the hero go and signals once.
        s.TakeMirror(b);
        ASSERT_TRUE(s.TurnHeld(b, [&] { return glass->m_bSolved; }, 6000));
        EXPECT_EQ(b->m_pNext, glass);
        EXPECT_EQ(glass->m_eState, CActor_LaserAid::ACTOR_STATE_END);
        EXPECT_EQ(glass->m_nCurAnim, 1);
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAIT) << "the hourglass let him go";
        // Its event's script brings the coin to the middle.
        ASSERT_TRUE(s.RunUntil([&] { return std::fabs(coin->m_vPos.X) < 1.0f && std::fabs(coin->m_vPos.Z) < 1.0f; },
                               600));
        // Drawn: the lamp's and both mirrors' beams, two points each.
        for (CActor_LaserAid* aid : {lamp, a, b})
            EXPECT_EQ(aid->m_pLight->m_nPointCount, 2);
    }
}

TEST(CLightStagePlayTest, TheReflectionSoundsForANewlyLitAidAndTheHumPlaysNearTheLamp)
{
    SLightStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SPropSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    CActor_LaserAid* lamp = s.Aid(CDemoLight::LAMP_ID);
    CActor_LaserAid* a = s.Aid(CDemoLight::MIRROR_A_ID);
    ASSERT_TRUE(lamp && a);
    ASSERT_TRUE(s.RunUntil([&] { return lamp->m_bEmitted; }, 1000));
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(358)) << "mirror A newly lit";
    EXPECT_TRUE(a->m_bReflectSound);
    EXPECT_TRUE(lamp->m_bLoopSound) << "the hero within 6000";
    s.Frame();
    EXPECT_EQ(sounds.Vaz->GetSoundRefCount(357), 1) << "started once";

    // Lit in its previous update: turned and sent again, it keeps the flag that holds the reflection sound back.
    EXPECT_TRUE(a->RotateMirror(vector3df(0, 1, 0), 0.0017453294f));
    EXPECT_TRUE(a->m_bLit);
    EXPECT_TRUE(a->m_bReflectSound);

    // The hero 6000 or more from the lamp: the hum stops.
    const vector3df lampAt = LightStagePlace(CDemoLight::LAMP_AT);
    s.HoldHero(lampAt + vector3df(0, 0, 6100), vector3df(0, 0, 1));
    s.Frame();
    EXPECT_FALSE(lamp->m_bLoopSound);
    EXPECT_EQ(sounds.Vaz->GetSoundRefCount(357), 0);
}

TEST(CLightStagePlayTest, TheBeamHurtsTheHeroWhoStepsIntoIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SLightStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_LaserAid* lamp = s.Aid(CDemoLight::LAMP_ID);
        ASSERT_TRUE(s.RunUntil([&] { return lamp->m_bEmitted; }, 1000));
        // Halfway along the lamp's beam (z -800, 250 up).
        const vector3df mid = (LightStagePlace(CDemoLight::LAMP_AT) + LightStagePlace(CDemoLight::MIRROR_A_AT)) * 0.5f;
        s.HoldHero(mid, vector3df(0, 0, 1));
        const int hp = s.hero->m_nHP;
        s.Frame();
        EXPECT_EQ(s.hero->m_nHP, hp - 10);
    }
}

TEST(CLightStagePlayTest, EveryAidsBlockHasOneSizeAndACheckpointStandsTheMirrorsAsPlaced)
{
    SLightStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_LaserAid* lamp = s.Aid(CDemoLight::LAMP_ID);
    CActor_LaserAid* a = s.Aid(CDemoLight::MIRROR_A_ID);
    CActor_LaserAid* b = s.Aid(CDemoLight::MIRROR_B_ID);
    CActor_LaserAid* glass = s.Aid(CDemoLight::HOURGLASS_ID);
    ASSERT_TRUE(lamp && a && b && glass);
    for (CActor_LaserAid* aid : {lamp, a, b, glass})
    {
        int sizes[3] = {};
        unsigned char block[36] = {};
        aid->Save(nullptr, &sizes[0]);
        aid->Save(block, &sizes[1]);
        EXPECT_EQ(sizes[0], 36);
        EXPECT_EQ(sizes[1], 36);
        aid->Load(block, &sizes[2]);
        EXPECT_EQ(sizes[2], 36);
    }
    ASSERT_TRUE(s.RunUntil([&] { return lamp->m_bEmitted; }, 1000));
    const vector3df aStart = a->m_vNormal;
    CActorsManager* actors = s.m_AI.GetActorsManager();
    actors->SaveStatus();
    s.TakeMirror(a);
    ASSERT_TRUE(s.TurnHeld(a, [&] { return b->m_bLit; }, 6000));
    s.hero->SetState(HERO_STATE_WAIT, 0, 0);
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    actors->LoadStatus();
    EXPECT_EQ(a->m_vNormal, aStart);
    EXPECT_EQ(a->m_nRotateSteps, 0);
    EXPECT_FALSE(b->m_bLit);
    EXPECT_TRUE(lamp->m_bEmitting) << "it was on";
    // The lamp lights its chain again on its next visible update: A lit, B not.
    ASSERT_TRUE(s.RunUntil([&] { return lamp->m_bEmitted; }, 1000));
    EXPECT_TRUE(a->m_bLit);
    EXPECT_FALSE(b->m_bLit);
}

} // namespace
