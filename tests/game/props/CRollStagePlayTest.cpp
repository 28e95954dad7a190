// The rolling stage of the demo bundle in play with the real hero, at 30 ms (mode 1) and 60 ms (mode 0) an update:
// the wheel rolling through the blocking trunk, two crates and the hero in the updates its steps reach them; the
// band that starts the burning carriage, which kills a hero in its way and then stands solid at the end of its way,
// blocking him; the log's rolling loop near the hero; and a checkpoint taken and restored through the actor manager.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_DestoryAble.h"
#include "game/props/CActor_Emitter.h"
#include "game/props/CActor_RollObject.h"
#include "tools/content/CDemoRollHazards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

using content::CDemoRollHazards;
using irr::core::vector3df;

struct SRollPlay : enemy_play::CEnemyPlayStage
{
    explicit SRollPlay(int mode) : CEnemyPlayStage(CDemoRollHazards::STAGE, mode) {}
    CActor_RollObject* Roll(int id) const { return dynamic_cast<CActor_RollObject*>(Actor(id)); }
    CActor_Emitter* Emitter() const { return dynamic_cast<CActor_Emitter*>(Actor(CDemoRollHazards::EMITTER_ID)); }
    //! The stick held up (north on this stage) for ms of play; the furthest north the hero came.
    float WalkNorth(int ms)
    {
        float furthest = hero->m_vPos.Z;
        for (int f = 0; f < ms / FrameMs(); ++f)
        {
            m_Touch.Touch(12);
            Frame();
            furthest = std::max(furthest, hero->m_vPos.Z);
        }
        m_Touch.UnTouch(12);
        return furthest;
    }
    //! The collision world's geoms an actor owns.
    int OwnedGeoms(const CActorBase* owner) const
    {
        int n = 0;
        for (const CM3DXPhysicsGeom* g : m_AI.GetBackGround()->m_pPhysics->m_Geoms)
            n += g->m_pOwner == owner ? 1 : 0;
        return n;
    }
    //! Frames until done says so, at most limit; whether it did.
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int f = 0; f < limit && !done(); ++f)
            Frame();
        return done();
    }
};

TEST(CRollStagePlayTest, TheWheelFellsTheTrunkBreaksBothCratesAndHurtsTheHeroInTheUpdatesItsStepsReachThem)
{
    // The wheel starts at z -1600 going north, 139.5 an update to -600 (8 updates), then 27 to 400 (37 updates),
    // then 27 on; at 60 ms 279 (4 updates), then 54 (19 updates), then 54. A target straight ahead is hit once it
    // lies under 600 away: the trunk (z -100) from z -700 on: update 7 (-623.5) or 4 (-484); the first crate (900)
    // from 300: 8 + 34 (318) or 4 + 17 (318); the second (1100) from 500: 45 + 4 (508) or 23 + 2 (508); the hero
    // (1300) from 700: 45 + 12 (724) or 23 + 6 (724).
    struct SMode
    {
        int Mode, Trunk, Crate, Crate2, Hero;
    };
    const SMode modes[] = {{1, 7, 42, 49, 57}, {0, 4, 21, 25, 29}};
    for (const SMode& m : modes)
    {
        SCOPED_TRACE(m.Mode);
        SRollPlay s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollObject* wheel = s.Roll(CDemoRollHazards::WHEEL_ID);
        CActorBase* trunk = s.Actor(CDemoRollHazards::TRUNK_ID);
        auto* crate = dynamic_cast<CActor_DestoryAble*>(s.Actor(CDemoRollHazards::CRATE_ID));
        auto* crate2 = dynamic_cast<CActor_DestoryAble*>(s.Actor(CDemoRollHazards::CRATE2_ID));
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(trunk, nullptr);
        ASSERT_NE(crate, nullptr);
        ASSERT_NE(crate2, nullptr);
        EXPECT_NE(wheel->m_pSceneNode, nullptr) << "the content's stone wheel";
        ASSERT_NE(wheel->m_pTimeline, nullptr);
        EXPECT_EQ(wheel->m_pTimeline->getClipLength(0), CDemoRollHazards::WHEEL_CLIP_MS);
        // The entry script set it off; the test starts it again from its start.
        s.Frame();
        EXPECT_TRUE(wheel->m_bRolling) << "started by the entry script";
        wheel->Command(4);
        s.HoldHero(vector3df(-1200, 0, 1300), vector3df(0, 0, -1));
        s.Frame();
        ASSERT_TRUE(trunk->IsActivate());
        wheel->Command(1);
        int trunkAt = -1, crateAt = -1, crate2At = -1, heroAt = -1;
        for (int u = 1; u <= m.Hero + 2; ++u)
        {
            s.hero->m_vPos.X = -1200.0f; // he stands his ground
            s.Frame();
            if (trunkAt < 0 && !trunk->IsActivate())
                trunkAt = u;
            if (crateAt < 0 && crate->m_eDestroyState == DESTROY_ACTOR_DESTROYED)
                crateAt = u;
            if (crate2At < 0 && crate2->m_eDestroyState == DESTROY_ACTOR_DESTROYED)
                crate2At = u;
            if (heroAt < 0 && s.hero->m_nHP != 100)
            {
                heroAt = u;
                EXPECT_EQ(s.hero->m_nHP, 90) << "the wheel's damage 10";
            }
        }
        EXPECT_EQ(trunkAt, m.Trunk);
        EXPECT_EQ(crateAt, m.Crate);
        EXPECT_EQ(crate2At, m.Crate2);
        EXPECT_EQ(heroAt, m.Hero);
    }
}

TEST(CRollStagePlayTest, TheBandStartsTheCarriageWhichKillsTheHeroInItsWayWhateverItsDamage)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SRollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollObject* carriage = s.Roll(CDemoRollHazards::CARRIAGE_ID);
        ASSERT_NE(carriage, nullptr);
        ASSERT_NE(carriage->m_pTimeline, nullptr);
        EXPECT_EQ(carriage->m_pTimeline->getClipCount(), 2);
        EXPECT_EQ(carriage->m_pTimeline->getClipLength(0), CDemoRollHazards::CARRIAGE_CLIPS[0]);
        EXPECT_EQ(carriage->m_pTimeline->getClipLength(1), CDemoRollHazards::CARRIAGE_CLIPS[1]);
        EXPECT_EQ(carriage->m_nCurAnim, 1) << "standing";
        EXPECT_EQ(s.OwnedGeoms(carriage), 1);
        // Standing still a few frames: the band has not been entered.
        for (int f = 0; f < 3; ++f)
            s.Frame();
        EXPECT_FALSE(carriage->m_bRolling);
        // The hero steps into the band (his feet cross into it): its script starts the carriage (method 8,
        // command 1).
        s.PlaceHero(vector3df(0, 0, -1650), vector3df(0, 0, 1));
        ASSERT_TRUE(s.RunUntil([&] { return carriage->m_bRolling; }, 5));
        EXPECT_EQ(carriage->m_nCurAnim, 0);
        EXPECT_EQ(carriage->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(s.OwnedGeoms(carriage), 0) << "its box goes while it rolls";
        // The hero waits in its way; the update its box first meets his, he is dead, not 10 down.
        s.HoldHero(vector3df(0, 0, 0), vector3df(0, 0, 1));
        bool touched = false;
        for (int f = 0; f < 200 && s.hero->m_nHP > 0; ++f)
        {
            s.hero->m_vPos.set(0, 0, 0);
            EXPECT_FALSE(touched) << "a touch kills in its update";
            s.Frame();
            const irr::core::aabbox3df* box = carriage->GetAttackBox();
            const irr::core::aabbox3df* body = s.hero->GetBeAttackBox();
            ASSERT_NE(body, nullptr);
            touched = CActorBase::BoxesOverlap(*box, *body);
        }
        EXPECT_TRUE(touched);
        EXPECT_EQ(s.hero->m_nHP, 0);
        // It rolls on to "roll_start" and stands there for good, solid.
        ASSERT_TRUE(s.RunUntil([&] { return carriage->m_bEnded; }, 400));
        EXPECT_EQ(carriage->m_vPos, vector3df(0, 0, -400));
        EXPECT_EQ(carriage->m_nCurAnim, 1);
        EXPECT_EQ(s.OwnedGeoms(carriage), 1);
        ASSERT_NE(carriage->m_pPhysicsGeom, nullptr);
        EXPECT_TRUE(carriage->IsActivate());
    }
}

TEST(CRollStagePlayTest, TheCarriageStandingAtTheEndOfItsWayBlocksTheHeroWalkingIntoIt)
{
    // Its box: half sizes 1000, 2800, 1000 about (0, -500, -400), so its south face is at z -1400.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SRollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollObject* carriage = s.Roll(CDemoRollHazards::CARRIAGE_ID);
        ASSERT_NE(carriage, nullptr);
        carriage->Command(1);
        ASSERT_TRUE(s.RunUntil([&] { return carriage->m_bEnded; }, 400));
        // Walking north (the stick's up on this stage) for 2.4 s from the south edge: unhindered he would pass z
        // 0; he stops at the face.
        s.HoldHero(vector3df(0, 0, -1900), vector3df(0, 0, 1));
        const float furthest = s.WalkNorth(2400);
        EXPECT_LE(furthest, -1400.0f);
        EXPECT_GT(furthest, -1700.0f) << "he walked up to it";
        EXPECT_GT(s.hero->m_nHP, 0) << "a standing carriage does not burn";
        // Taken away by the script's reset (back at its start, solid there), the way is open.
        carriage->Command(4);
        s.RunUntil([] { return false; }, 2);
        EXPECT_GT(s.WalkNorth(2400), -400.0f);
    }
}

TEST(CRollStagePlayTest, TheLogsLoopPlaysOnlyNearTheHeroAndWithinAThousandOfHisHeight)
{
    SRollPlay s(1);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SPropSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    CActor_RollObject* log = s.Roll(CDemoRollHazards::LOG_ID);
    ASSERT_NE(log, nullptr);
    auto refs = [&] { return sounds.Vaz->GetSoundRefCount(366); };
    s.Frame();
    ASSERT_TRUE(log->m_bRolling) << "started by the entry script";
    EXPECT_TRUE(log->m_bRollSoundWanted);
    struct SPlace
    {
        vector3df Offset;
        bool Plays;
    };
    // Distances and heights from the log as it stands in the update.
    const SPlace places[] = {{{3000, 0, 0}, true},     {{4100, 0, 0}, false}, {{0, 0, 3900}, true},
                             {{0, 1100, 0}, false},    {{0, 900, 0}, true},   {{0, -1100, 0}, false}};
    for (const SPlace& p : places)
    {
        log->m_vPos = log->m_aNode[log->m_nCurNode];
        s.hero->m_vPos = log->m_vPos + p.Offset;
        log->CalculateToHeroDistance();
        log->UpdateForSound();
        EXPECT_EQ(log->m_bRollSoundPlaying, p.Plays) << p.Offset.X << " " << p.Offset.Y << " " << p.Offset.Z;
        EXPECT_EQ(refs(), p.Plays ? 1 : 0);
    }
    // Going inactive stops it.
    s.hero->m_vPos = log->m_vPos;
    log->CalculateToHeroDistance();
    log->UpdateForSound();
    EXPECT_EQ(refs(), 1);
    log->SetActive(false);
    EXPECT_EQ(refs(), 0);
    EXPECT_FALSE(log->m_bRollSoundPlaying);
}

TEST(CRollStagePlayTest, ACheckpointBringsTheEndedCarriageBackAndEndsTheEmittersObjects)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SRollPlay s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActorsManager* actors = s.m_AI.GetActorsManager();
        CActor_RollObject* carriage = s.Roll(CDemoRollHazards::CARRIAGE_ID);
        CActor_Emitter* emitter = s.Emitter();
        ASSERT_NE(carriage, nullptr);
        ASSERT_NE(emitter, nullptr);
        s.hero->m_vPos.set(1500, 0, -1900);
        carriage->Command(1);
        ASSERT_TRUE(s.RunUntil([&] { return carriage->m_bEnded; }, 400));
        // The emitter, busy from the entry script, has released by now (every 45 updates, 3 in 4 a wheel).
        ASSERT_TRUE(s.RunUntil([&] { return emitter->TrackedCount() > 0; }, 400));
        EXPECT_EQ(emitter->m_nState, 1);
        actors->SaveStatus();
        carriage->Command(4);
        EXPECT_EQ(carriage->m_vPos, vector3df(0, 0, 1600));
        std::vector<CActorBase*> released;
        for (CActorBase* a : emitter->m_apActor)
            if (a)
                released.push_back(a);
        ASSERT_TRUE(actors->LoadStatusFromFile(1));
        actors->LoadStatus();
        EXPECT_TRUE(carriage->m_bEnded);
        EXPECT_EQ(carriage->m_vPos, vector3df(0, 0, -400));
        EXPECT_EQ(carriage->m_nState, CActor_RollObject::ROLL_STATE_STOPPED);
        EXPECT_TRUE(carriage->IsActivate());
        ASSERT_NE(carriage->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(carriage->m_pPhysicsGeom->m_vPosition, vector3df(0, -500, -400));
        EXPECT_EQ(s.OwnedGeoms(carriage), 1) << "one box, moved back";
        EXPECT_EQ(emitter->m_nState, 0);
        EXPECT_EQ(emitter->TrackedCount(), 0);
        for (CActorBase* a : released)
            EXPECT_FALSE(a->IsActivate());
        // The manager deletes them within their removal delay.
        const int before = actors->m_nTempCount;
        for (int f = 0; f < 3; ++f)
            s.Frame();
        EXPECT_EQ(actors->m_nTempCount, before - static_cast<int>(released.size()));
    }
}

} // namespace
