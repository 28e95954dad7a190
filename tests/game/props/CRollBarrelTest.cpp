// The rolling barrel and its emitter on the content-built carriages stage with the real hero, in both frame modes: the
// placed bonus barrel's record and boxes, its roll, the hero it hurts or that breaks it standing on it, its awards
// (counts drawn from 1 to the record's), the end of its way, the loop's range; the emitter's interval and its
// releases, also with every actor slot taken; the scale rule.
#include "tests/engine/io/IoTestHelpers.h"
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/AwardLog.h"
#include "tests/game/props/PropLevel.h"
#include "tests/game/props/PropSounds.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/props/CActor_RollBarrel.h"
#include "game/props/CActor_RollBarrelEmitter.h"
#include "game/props/tables/CarriageTables.h"
#include "tools/content/CDemoCarriages.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using content::CDemoCarriages;
using irr::core::vector3df;

struct SBarrelRollStage : enemy_play::CEnemyPlayStage
{
    explicit SBarrelRollStage(int mode) : CEnemyPlayStage(CDemoCarriages::STAGE, mode) {}
    CActor_RollBarrel* Bonus() const
    {
        return dynamic_cast<CActor_RollBarrel*>(Actor(CDemoCarriages::BONUS_BARREL_ID));
    }
    CActor_RollBarrelEmitter* Emitter() const
    {
        return dynamic_cast<CActor_RollBarrelEmitter*>(Actor(CDemoCarriages::EMITTER_ID));
    }
    //! The hero standing at a place facing +x, his feet (which his box follows) there too, fresh.
    void FreshHeroAt(const vector3df& at) { HoldHero(at, vector3df(100, 0, 0)); }
    //! The spawned barrels in the actor table.
    std::vector<CActor_RollBarrel*> Spawned() const
    {
        std::vector<CActor_RollBarrel*> out;
        CActorsManager* actors = m_AI.GetActorsManager();
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (auto* barrel = dynamic_cast<CActor_RollBarrel*>(actors->FindActor(i)))
                if (barrel->m_nType == carriage_tables::ROLL_BARREL_SPAWN_ID)
                    out.push_back(barrel);
        return out;
    }
};

TEST(CRollBarrelTest, TheBonusBarrelWaitsRaisedOverItsPlaceWithItsRecordAndItsInsetBoxes)
{
    SBarrelRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_RollBarrel* barrel = s.Bonus();
    ASSERT_NE(barrel, nullptr);
    EXPECT_NE(barrel->m_pSceneNode, nullptr) << "the content's bonus barrel";
    ASSERT_NE(barrel->m_pEffectNode, nullptr) << "the content's glow";
    EXPECT_EQ(barrel->m_nModelKind, 1);
    EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_WAIT);
    // Placed at (-1600, 0, -600): 120 over it.
    EXPECT_EQ(barrel->m_vPos, vector3df(-1600, 120, -600));
    // {1, coin, 3, health, 1, 400, 10, 100}.
    EXPECT_EQ(barrel->m_nHP, 1);
    EXPECT_EQ(barrel->m_nAwardKind1, AWARD_BONUS_COIN);
    EXPECT_EQ(barrel->m_nAwardCount1, CDemoCarriages::BONUS_COINS);
    EXPECT_EQ(barrel->m_nAwardKind2, AWARD_BONUS_HEALTH);
    EXPECT_EQ(barrel->m_nAwardCount2, 1);
    EXPECT_EQ(barrel->m_nSpeed, CDemoCarriages::ROLL_SPEED);
    EXPECT_EQ(barrel->m_nDamage, 10);
    EXPECT_FLOAT_EQ(barrel->m_fScale, 1.0f);
    EXPECT_EQ(barrel->m_nWayPointId, CDemoCarriages::BONUS_CHAIN);
    // The geom's box reaches 200 to every side; both attack boxes 150.
    ASSERT_NE(barrel->m_pPhysicsGeom, nullptr);
    EXPECT_NEAR(barrel->m_pPhysicsGeom->m_Box.getExtent().X, 400.0f, 1e-2f);
    const irr::core::aabbox3df* attack = barrel->GetAttackBox();
    const irr::core::aabbox3df* body = barrel->GetBeAttackBox();
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(body, nullptr);
    for (const irr::core::aabbox3df* box : {attack, body})
    {
        EXPECT_NEAR(box->MinEdge.X, -1750.0f, 1e-2f);
        EXPECT_NEAR(box->MaxEdge.Y, 270.0f, 1e-2f);
        EXPECT_NEAR(box->getExtent().Z, 300.0f, 1e-2f);
    }
    // Waiting, it does not move.
    for (int f = 0; f < 5; ++f)
        s.Frame();
    EXPECT_EQ(barrel->m_vPos, vector3df(-1600, 120, -600));
}

TEST(CRollBarrelTest, TheRollRidesOneTwentyOverTheWayTurningAboutItsOwnAxisByTheTimeRolled)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SBarrelRollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrel* barrel = s.Bonus();
        ASSERT_NE(barrel, nullptr);
        // The hero stands near its way (north of it), so the camera shows it.
        s.FreshHeroAt(vector3df(-1000, 50, -200));
        barrel->METHOD_ACTIVATE(1);
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_ROLL);
        EXPECT_TRUE(barrel->m_bRollSoundWanted);
        // Along its way, level at height 0 from x -1600 to 1600 on z -600: each update 120 over the trace's place,
        // further east; the roll time grows by the frame time.
        float lastX = barrel->m_vPos.X - 1.0f;
        for (int n = 1; n <= 10; ++n)
        {
            s.Frame();
            ASSERT_TRUE(barrel->IsVisiable()) << n;
            EXPECT_EQ(barrel->m_nRollTime, n * s.FrameMs());
            SAIDecidedTraceMoveState trace;
            barrel->m_pTraceAI->GetAIStateData(&trace);
            EXPECT_EQ(barrel->m_vPos, trace.vPos + vector3df(0, 120, 0)) << n;
            EXPECT_GT(barrel->m_vPos.X, lastX) << n;
            EXPECT_NEAR(barrel->m_vPos.Y, 120.0f, 0.01f) << n;
            EXPECT_NEAR(barrel->m_vPos.Z, -600.0f, 0.01f) << n;
            lastX = barrel->m_vPos.X;
        }
        // The node: +z turned onto the way's direction (+x), then rolled about its own axis (still +x after the yaw)
        // by 0.005 a ms rolled.
        const irr::core::quaternion q = barrel->m_pSceneNode->getRotation();
        const vector3df axis = q * vector3df(1, 0, 0);
        EXPECT_NEAR(axis.X, 0.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(axis.Z), 1.0f, 1e-4f) << "the barrel's x lies across the way";
        const float roll = static_cast<float>(barrel->m_nRollTime) * 0.005f;
        const vector3df up = q * vector3df(0, 1, 0);
        EXPECT_NEAR(up.Y, std::cos(roll), 1e-4f);
        // The glow goes 300 under it.
        ASSERT_NE(barrel->m_pEffectNode, nullptr);
        EXPECT_EQ(barrel->m_pEffectNode->m_pNode->getPosition(), barrel->m_vPos - vector3df(0, 300, 0));
        EXPECT_TRUE(barrel->m_pEffectNode->m_pNode->isVisible()) << "shown with the bonus barrel";
        // METHOD_ACTIVATE(0) stops it and puts its trace back at the start.
        barrel->METHOD_ACTIVATE(0);
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_WAIT);
        EXPECT_FALSE(barrel->m_bRollSoundWanted);
        SAIDecidedTraceMoveState trace;
        barrel->m_pTraceAI->GetAIStateData(&trace);
        EXPECT_EQ(trace.vPos, vector3df(-1600, 0, -600));
    }
}

TEST(CRollBarrelTest, RollingIntoTheHeroHurtsHimAndBreaksItselfWithoutAwardsButStandingOnItBreaksItWithThem)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SBarrelRollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrel* barrel = s.Bonus();
        ASSERT_NE(barrel, nullptr);
        s.FreshHeroAt(vector3df(-1000, 50, -200));
        barrel->METHOD_ACTIVATE(1);
        s.Frame();
        prop_test::SAwardLog awards;
        // The hero where it rolls, on the ground under its box: his box (feet to 300 up) meets its inset box.
        s.FreshHeroAt(vector3df(barrel->m_vPos.X + 100, 0, -600));
        s.hero->m_pStandActor = barrel;
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 100) << "standing on it";
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_BROKEN);
        EXPECT_FALSE(barrel->IsActivate());
        EXPECT_EQ(barrel->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(awards.Calls.size(), 2u) << "both award pairs, coins and a heart";
        // A broken barrel takes nothing more.
        ATTACK_PARAM blow;
        blow.Type = ATTACK_TYPE_HERO_PUNCH;
        blow.Damage = 10;
        EXPECT_EQ(barrel->BeAttacked(&blow), 0);
        EXPECT_EQ(awards.Calls.size(), 2u);
    }
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SBarrelRollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrel* barrel = s.Bonus();
        ASSERT_NE(barrel, nullptr);
        barrel->m_nHP = 150;
        s.FreshHeroAt(vector3df(-1000, 50, -200));
        barrel->METHOD_ACTIVATE(1);
        s.Frame();
        prop_test::SAwardLog awards;
        s.FreshHeroAt(vector3df(barrel->m_vPos.X + 100, 0, -600));
        s.hero->m_pStandActor = nullptr;
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90) << "its damage, 10";
        EXPECT_EQ(barrel->m_nHP, 50) << "its own blow of 100";
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_ROLL) << "150 hit points outlast it";
        barrel->m_nHP = 1;
        s.FreshHeroAt(vector3df(barrel->m_vPos.X + 100, 0, -600));
        barrel->UpdateAttack();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_BROKEN);
        EXPECT_TRUE(awards.Calls.empty()) << "its own blow gives nothing";
    }
}

TEST(CRollBarrelTest, APunchBreaksAOneHitPointBarrelWithBetweenOneAndItsAwardCount)
{
    // The draws, from the shared generator's state before the blow: the break sound (the hero is within 3000),
    // then 1 + draw mod count for pair A, then pair B's count of 1 (a draw too).
    for (int count = 1; count <= 3; ++count)
    {
        SCOPED_TRACE(count);
        SBarrelRollStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrel* barrel = s.Bonus();
        ASSERT_NE(barrel, nullptr);
        barrel->m_nAwardCount1 = count;
        s.FreshHeroAt(vector3df(-1600, 0, -1000));
        CRandom random;
        // Advance the generator to different states for each count, so that the draw is not always the first.
        for (int skip = 0; skip < count * 7; ++skip)
            CRandom::Random(0, 1);
        prop_test::SDraws draws;
        draws.X = random.GetState();
        const int sound = draws.Next(0, 100);
        const int expectA = draws.Next(1, count);
        const int expectB = draws.Next(1, 1);
        prop_test::SAwardLog awards;
        ATTACK_PARAM blow;
        blow.Type = ATTACK_TYPE_HERO_PUNCH;
        blow.Damage = 5;
        blow.Point = barrel->m_vPos;
        EXPECT_EQ(barrel->BeAttacked(&blow), 0);
        EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_BROKEN);
        ASSERT_EQ(awards.Calls.size(), 2u);
        EXPECT_EQ(awards.Calls[0].nKind, AWARD_BONUS_COIN);
        EXPECT_EQ(awards.Calls[0].nCount, expectA);
        EXPECT_GE(awards.Calls[0].nCount, 1);
        EXPECT_LE(awards.Calls[0].nCount, count);
        EXPECT_EQ(awards.Calls[1].nKind, AWARD_BONUS_HEALTH);
        EXPECT_EQ(awards.Calls[1].nCount, expectB);
        // Away from the hero, who stands 400 south of it and 120 under its middle.
        EXPECT_NEAR(awards.Calls[0].vDirection.Z, 400.0f / std::sqrt(400.0f * 400.0f + 120.0f * 120.0f), 1e-5f);
        EXPECT_GE(sound, 0);
    }
    // Every count from 1 to 3 comes out of a count of 3 over a run of draws.
    bool seen[4] = {};
    prop_test::SDraws draws;
    for (int i = 0; i < 30; ++i)
        seen[draws.Next(1, 3)] = true;
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(CRollBarrelTest, ABarrelReachingTheEndOfItsWayBreaksWithoutAwardsAndOneOfMoreThanAHundredANextUpdate)
{
    for (int hp : {1, 150})
    {
        SCOPED_TRACE(hp);
        SBarrelRollStage s(0);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrel* barrel = s.Bonus();
        ASSERT_NE(barrel, nullptr);
        barrel->m_nHP = hp;
        barrel->m_bNoCameraClip = 1;
        barrel->SetVisiable(true);
        // Far from the hero: nothing touches it on its way.
        s.FreshHeroAt(vector3df(0, 50, 1600));
        prop_test::SAwardLog awards;
        barrel->METHOD_ACTIVATE(1);
        // 3200 units at 0.8 a ms: 4000 ms, 67 updates of 60 ms (4020).
        int updates = 0;
        while (barrel->m_nState == CActor_RollBarrel::STATE_ROLL && updates < 200)
        {
            barrel->m_fFrameTime = 60.0f;
            barrel->Update();
            ++updates;
        }
        EXPECT_GE(updates, 66);
        EXPECT_LE(updates, 68);
        if (hp == 1)
            EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_BROKEN);
        else
        {
            EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_ARRIVED);
            EXPECT_EQ(barrel->m_nHP, 50);
            barrel->Update();
            EXPECT_EQ(barrel->m_nState, CActor_RollBarrel::STATE_BROKEN);
        }
        EXPECT_FALSE(barrel->IsActivate());
        EXPECT_FALSE(barrel->m_bRollSoundWanted);
        EXPECT_TRUE(awards.Calls.empty());
    }
}

TEST(CRollBarrelTest, TheLoopPlaysOnItsOwnChannelWithinEightThousand)
{
    SBarrelRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SPropSounds sounds;
    CActor_RollBarrel* barrel = s.Bonus();
    ASSERT_NE(barrel, nullptr);
    barrel->EnterState(CActor_RollBarrel::STATE_ROLL);
    const struct
    {
        float Distance;
        bool Playing;
    } cases[] = {{7999.0f, true}, {8000.0f, true}, {8001.0f, false}, {100.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Distance);
        barrel->m_fHeroDistance = c.Distance;
        barrel->UpdateForSound();
        // Exactly 8000: not started, but one playing is not stopped either.
        EXPECT_EQ(barrel->m_bRollSoundPlaying, c.Playing);
    }
    barrel->EnterState(CActor_RollBarrel::STATE_WAIT);
    barrel->UpdateForSound();
    EXPECT_FALSE(barrel->m_bRollSoundPlaying);
    barrel->m_fHeroDistance = 8000.0f;
    barrel->EnterState(CActor_RollBarrel::STATE_ROLL);
    barrel->UpdateForSound();
    EXPECT_FALSE(barrel->m_bRollSoundPlaying) << "not started at 8000";
    EXPECT_GT(sounds.Vaz->GetChannelEmitterCount(carriage_tables::SOUND_BARREL_ROLL_LOOP), 0);
}

TEST(CRollBarrelTest, TheEmitterSendsItsFirstBarrelInTheNextUpdateThenOneAnInterval)
{
    // Interval 30 x 66.666664 = 1999.99988 in floats, cut to 1999 ms. After a release the timer climbs by the frame
    // time until it is no longer below 1999: 67 steps of 30 (2010), 34 of 60 (2040); the release takes the update
    // after, so releases come 68 and 35 updates apart.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SBarrelRollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrelEmitter* emitter = s.Emitter();
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->m_nInterval, 1999);
        emitter->METHOD_ACTIVATE(0);
        emitter->m_nReleased = 0;
        emitter->Update();
        EXPECT_EQ(emitter->m_nReleased, 0) << "off";
        emitter->METHOD_ACTIVATE(7);
        EXPECT_FALSE(emitter->m_bOn) << "other values do nothing";
        emitter->METHOD_ACTIVATE(1);
        const size_t before = s.Spawned().size();
        std::vector<int> at;
        for (int update = 1; update <= 150; ++update)
        {
            const int released = emitter->m_nReleased;
            emitter->m_fFrameTime = static_cast<float>(s.FrameMs());
            emitter->Update();
            if (emitter->m_nReleased != released)
                at.push_back(update);
        }
        const int apart = mode == 1 ? 68 : 35;
        ASSERT_GE(at.size(), 3u);
        EXPECT_EQ(at[0], 1);
        EXPECT_EQ(at[1], 1 + apart);
        EXPECT_EQ(at[2], 1 + 2 * apart);
        const std::vector<CActor_RollBarrel*> made = s.Spawned();
        ASSERT_EQ(made.size(), before + at.size());
        // A plain barrel from the record: at the emitter, rolling from its way point, its values.
        CActor_RollBarrel* last = made.back();
        EXPECT_EQ(last->m_nModelKind, 0);
        EXPECT_EQ(last->m_nState, CActor_RollBarrel::STATE_ROLL);
        EXPECT_TRUE(last->IsActivate());
        EXPECT_NE(last->m_pSceneNode, nullptr);
        EXPECT_EQ(last->m_nWayPointId, CDemoCarriages::ROLL_CHAIN);
        EXPECT_EQ(last->m_nSpeed, CDemoCarriages::ROLL_SPEED);
        EXPECT_EQ(last->m_nHP, 1);
        EXPECT_EQ(last->m_nDamage, 10);
        EXPECT_EQ(last->m_nAwardCount1, 2);
        EXPECT_EQ(last->m_vPos, emitter->m_vPos);
        EXPECT_FLOAT_EQ(last->m_fScale, 1.0f);
        // Only the bonus barrel shows its glow.
        ASSERT_NE(last->m_pEffectNode, nullptr);
        last->SetVisiable(true);
        EXPECT_FALSE(last->m_pEffectNode->m_pNode->isVisible());
    }
}

TEST(CRollBarrelTest, WithEverySlotTakenTheReleaseIsSkippedWithALogLine)
{
    SBarrelRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_RollBarrelEmitter* emitter = s.Emitter();
    ASSERT_NE(emitter, nullptr);
    CActorsManager* actors = s.m_AI.GetActorsManager();
    iotest::CCapturingLogger log;
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
        ASSERT_NE(actors->CreateTempActor(carriage_tables::ROLL_BARREL_SPAWN_ID), nullptr);
    const int released = emitter->m_nReleased;
    EXPECT_FALSE(emitter->Release());
    EXPECT_EQ(emitter->m_nReleased, released);
    EXPECT_TRUE(log.has("this release is skipped", irr::ELL_WARNING));
}

TEST(CRollBarrelTest, AScaleOfZeroOrLessCountsAsAHundred)
{
    const struct
    {
        int Percent;
        float Scale;
        bool Logged;
    } cases[] = {{0, 1.0f, true}, {-50, 1.0f, true}, {150, 1.5f, false}, {100, 1.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Percent);
        SBarrelRollStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_RollBarrel* barrel = CActor_RollBarrel::CreateTempRollBarrel(&s.m_AI);
        ASSERT_NE(barrel, nullptr);
        iotest::CCapturingLogger log;
        vector3df at(0, 0, 0);
        barrel->InitForCreateStateData(at, 400.0f, CDemoCarriages::ROLL_CHAIN, 1, 10, 0, 1, 0, 0, c.Percent);
        EXPECT_FLOAT_EQ(barrel->m_fScale, c.Scale);
        EXPECT_EQ(log.has("scale of 0 or less", irr::ELL_WARNING), c.Logged);
        ASSERT_NE(barrel->m_pPhysicsGeom, nullptr);
        EXPECT_NEAR(barrel->m_pPhysicsGeom->m_Box.getExtent().Y, 400.0f * c.Scale, 1e-2f);
        ASSERT_NE(barrel->m_pSceneNode, nullptr);
        EXPECT_FLOAT_EQ(barrel->m_pSceneNode->getScale().X, c.Scale);
    }
}

} // namespace
