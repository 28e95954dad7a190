// The attacking witch on a level with the real hero, at 30 and 60 ms: placed 500 up and shown 100 below that, she
// patrols and waits longer before her first strike (its delay drawn first and counted down from below 0); she marks
// the hero only within 3000 and the mark stays where he stood; each attack throws two bolts (real sound waves owned by
// her, a throw skipped when no bolt is made) and a beam of 3000 ms that hurts the hero at the mark; the hits as she
// takes them (type 3 ignored, deflected while patrolling, removed by type 18); her box turns all four corners; a
// spawner sends her down from 3000 above it and takes her out by its kill command; her record as a placed witch only.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/common/CRandom.h"
#include "game/enemies/CEnemy_Emitter.h"
#include "game/enemies/CEnemy_WitchAttack.h"
#include "game/flow/CAchievementManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using state_stage::CStateEnemyStage;
using state_stage::FRAME_MODES;
using state_stage::SFrameMode;
using AttackWitch = CEnemy_WitchAttack;
using irr::core::vector3df;

//! A placed attacking witch (id 1) at (x, 0, z): 30 hit points, one pair of three coins.
struct SAttackStage : CStateEnemyStage
{
    SAttackStage(int mode, int x = 0, int z = 1000, CActorBase::Factory temporary = nullptr)
        : CStateEnemyStage(Plan(x, z), mode, temporary)
    {
        witch = Get<AttackWitch>(1);
    }
    static state_stage::SStagePlan Plan(int x, int z)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, 107, x, z, {30, 0, 3, 0, 0, 0, 0, 0, 0}));
        plan.Actors.back().Record.WayPoint[0] = -1;
        plan.Models = {AttackWitch::SCENE_FILE};
        return plan;
    }
    int FramesUntil(int state, int limit = 600) { return CStateEnemyStage::FramesUntil(witch, state, limit); }
    //! The live sound waves she owns.
    std::vector<CActor_WeaponGuitarSound*> Bolts() const
    {
        std::vector<CActor_WeaponGuitarSound*> bolts;
        for (int i = 0; i < CActorsManager::MAX_ACTORS; ++i)
            if (auto* bolt = dynamic_cast<CActor_WeaponGuitarSound*>(Actors()->FindActor(i)))
                if (bolt->IsActivate() && bolt->m_pOwner == witch)
                    bolts.push_back(bolt);
        return bolts;
    }
    //! Starts an attack at once: the mark at point, the casts next.
    void StartAttack(const vector3df& point)
    {
        witch->m_vStrikePoint = point;
        witch->m_bTargetMarked = true;
        witch->m_nCastCount = 0;
        witch->EnterState(AttackWitch::STATE_CAST);
    }
    AttackWitch* witch = nullptr;
};

ATTACK_PARAM AttackBlow(int type, int damage)
{
    ATTACK_PARAM hit;
    hit.Type = type;
    hit.Damage = damage;
    return hit;
}

//! A temporary factory that makes a plain actor for a sound wave: something made, but no bolt.
CActorBase* AttackNoBolt(int id)
{
    return id == AttackWitch::BOLT_SPAWN_ID ? new CActorBase() : nullptr;
}

int AttackWitchesIn(const CActorsManager* actors)
{
    int n = 0;
    for (int i = 0; i < CActorsManager::MAX_ACTORS; ++i)
        if (dynamic_cast<AttackWitch*>(actors->FindActor(i)))
            ++n;
    return n;
}
} // namespace

TEST(CEnemyWitchAttackTest, PlacedSheHoversAndHerFirstStrikeWaitsLonger)
{
    struct SCase
    {
        int Mode;
        //! Updates of patrol until the mark and the cast: CRandom(3000, 5000) from state 0 draws 4463, then 3247;
        //! the first patrol counts from -4463, marks at 3247 - 500 = 2747 (7210 ms on) and casts at 3247 (7710 on).
        int Mark, Cast;
    };
    const SCase cases[] = {{1, 241, 257}, {0, 121, 129}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        SAttackStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.witch, nullptr);
        // The bundle's model with her six clips and her hand node.
        ASSERT_NE(s.witch->m_pTimeline, nullptr);
        EXPECT_EQ(s.witch->m_pTimeline->getClipCount(), 6);
        vector3df hand;
        EXPECT_TRUE(s.witch->NodePosition(AttackWitch::HAND_NODE, hand));
        // 500 above her record's place; shown 100 below that.
        EXPECT_EQ(s.witch->m_vPos, vector3df(0.0f, 500.0f, 1000.0f));
        EXPECT_EQ(s.witch->m_vHome, s.witch->m_vPos);
        EXPECT_EQ(s.witch->m_nHoverHeight, -100);
        CRandom rng;
        s.Frame();
        EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_START);
        s.Frame();
        ASSERT_EQ(s.witch->GetState(), AttackWitch::STATE_PATROL);
        EXPECT_EQ(s.witch->m_nStateTime, -4463);
        EXPECT_EQ(s.witch->m_nInterval, 3247);
        EXPECT_TRUE(s.witch->m_pAuraSprite->m_pNode->isVisible());
        for (int k = 1; k < c.Mark; ++k)
        {
            s.Frame();
            ASSERT_FALSE(s.witch->m_bTargetMarked) << k;
            // She patrols at her height, shown at her hover, her hit box and glow with her.
            ASSERT_EQ(s.witch->m_vPos.Y, 500.0f);
            ASSERT_EQ(s.witch->m_pSceneNode->getPosition(), s.witch->m_vPos + vector3df(0.0f, -100.0f, 0.0f));
            ASSERT_EQ(s.witch->m_vShownPos, s.witch->m_pSceneNode->getPosition());
        }
        s.Frame();
        EXPECT_LT(s.witch->m_vPos.getDistanceFrom(s.hero->m_vPos), 3000.0f);
        EXPECT_TRUE(s.witch->m_bTargetMarked);
        EXPECT_EQ(s.witch->m_vStrikePoint, s.hero->m_vPos);
        EXPECT_TRUE(s.witch->m_pHintSprite->m_pNode->isVisible());
        EXPECT_EQ(s.witch->m_pHintSprite->m_pNode->getPosition(), s.hero->m_vPos + vector3df(0.0f, 20.0f, 0.0f));
        for (int k = c.Mark + 1; k < c.Cast; ++k)
        {
            s.Frame();
            ASSERT_EQ(s.witch->GetState(), AttackWitch::STATE_PATROL) << k;
        }
        s.Frame();
        EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_CAST);
        EXPECT_EQ(s.witch->m_nCastCount, 1);
        EXPECT_FALSE(s.witch->m_pAuraSprite->m_pNode->isVisible());
        // A later patrol counts from 0: its first draw is its interval.
        CRandom again;
        s.witch->EnterState(AttackWitch::STATE_PATROL);
        EXPECT_EQ(s.witch->m_nStateTime, 0);
        EXPECT_EQ(s.witch->m_nInterval, 4463);
    }
}

TEST(CEnemyWitchAttackTest, SheMarksTheHeroOnlyWithin3000AndTheMarkStaysWhereHeStood)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        // Her home at one corner, the hero at the other: her patrol takes her in and out of his reach.
        SAttackStage s(m.Mode, -1500, -1500);
        ASSERT_TRUE(s.m_bLoaded);
        s.Hold(vector3df(1500.0f, 0.0f, 1500.0f));
        CRandom rng;
        s.FramesUntil(AttackWitch::STATE_PATROL);
        int outOfReach = 0;
        while (!s.witch->m_bTargetMarked && s.witch->m_nStateTime < 60000)
        {
            const bool due = s.witch->m_nStateTime + m.Ms >= s.witch->m_nInterval - AttackWitch::MARK_LEAD;
            s.Frame();
            const float d = s.witch->m_vPos.getDistanceFrom(s.hero->m_vPos);
            if (due && !s.witch->m_bTargetMarked)
            {
                EXPECT_GE(d, 3000.0f);
                ++outOfReach;
            }
            if (s.witch->m_bTargetMarked)
            {
                EXPECT_LT(d, 3000.0f);
            }
        }
        ASSERT_TRUE(s.witch->m_bTargetMarked);
        EXPECT_GT(outOfReach, 0) << "the mark was due while he was out of reach";
        // He moves on; the mark stays where he stood.
        const vector3df mark = s.witch->m_vStrikePoint;
        s.Hold(vector3df(1500.0f, 0.0f, 1000.0f));
        s.Frame();
        EXPECT_EQ(s.witch->m_vStrikePoint, mark);
        EXPECT_EQ(s.witch->m_pHintSprite->m_pNode->getPosition(), mark + vector3df(0.0f, 20.0f, 0.0f));
    }
}

TEST(CEnemyWitchAttackTest, EachAttackThrowsTwoBoltsThenABeamOf3000msThatHurtsTheHeroAtTheMark)
{
    struct SCase
    {
        int Mode;
        //! Frames (after the attack starts outside a frame) of the first bolt (cast clip 500 ms: 510 at 30 ms, 540
        //! at 60), of the second cast (the 1000 ms clip ends in the 34th (17th) frame's timeline, seen in the
        //! next), the second bolt, the beam's cast, the beam itself and the rest 3000 ms into the beam's cast.
        int Bolt1, Cast2, Bolt2, Beam, BeamOn, Rest;
    };
    const SCase cases[] = {{1, 17, 35, 52, 69, 86, 169}, {0, 9, 18, 27, 35, 44, 85}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        SAttackStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        s.Frame();
        const vector3df mark = s.hero->m_vPos;
        s.StartAttack(mark);
        std::vector<int> bolts;
        std::vector<int> states;
        std::vector<int> casts;
        int firstHit = 0;
        for (int f = 1; f <= c.Rest + 1; ++f)
        {
            const int hp = s.hero->m_nHP;
            // Her hand as the scene last placed it: where a throw in this frame leaves from.
            vector3df hand;
            ASSERT_TRUE(s.witch->NodePosition(AttackWitch::HAND_NODE, hand));
            s.Frame();
            states.push_back(s.witch->GetState());
            casts.push_back(s.witch->m_nCastCount);
            // A bolt thrown in this frame has flown one frame.
            for (CActor_WeaponGuitarSound* bolt : s.Bolts())
            {
                if (bolt->m_nElapsed != s.FrameMs())
                    continue;
                bolts.push_back(f);
                // A ground bolt from her hand at 8 a ms towards the mark, drawn (2, 2, 1), living 4000 ms, calling
                // her back once it has flown the distance to the mark.
                EXPECT_EQ(bolt->m_nVariant, 3);
                EXPECT_EQ(bolt->m_vStart, hand);
                const vector3df way = mark - hand;
                EXPECT_NEAR(bolt->m_vVelocity.getDistanceFrom(way / way.getLength() * 8.0f), 0.0f, 1e-4f);
                EXPECT_EQ(bolt->m_nEffectDistance, static_cast<int>(way.getLength()));
                EXPECT_EQ(bolt->m_nLifetime, 4000);
                EXPECT_EQ(bolt->m_pSceneNode->getScale(), vector3df(2.0f, 2.0f, 1.0f));
            }
            if (hp > s.hero->m_nHP && !firstHit)
                firstHit = f;
        }
        EXPECT_EQ(bolts, (std::vector<int>{c.Bolt1, c.Bolt2}));
        EXPECT_EQ(casts[static_cast<size_t>(c.Cast2 - 2)], 1);
        EXPECT_EQ(casts[static_cast<size_t>(c.Cast2 - 1)], 2);
        EXPECT_EQ(states[static_cast<size_t>(c.Beam - 2)], AttackWitch::STATE_CAST);
        EXPECT_EQ(states[static_cast<size_t>(c.Beam - 1)], AttackWitch::STATE_LIGHTNING);
        EXPECT_EQ(states[static_cast<size_t>(c.Rest - 2)], AttackWitch::STATE_LIGHTNING);
        EXPECT_EQ(states[static_cast<size_t>(c.Rest - 1)], AttackWitch::STATE_REST);
        // The beam hurts the hero at the mark in its first update, for 10.
        EXPECT_EQ(firstHit, c.BeamOn);
        EXPECT_LT(s.hero->m_nHP, 100);
        EXPECT_EQ((100 - s.hero->m_nHP) % 10, 0);
        // Over: mark, beam and strike hidden, the beam no longer hurting.
        EXPECT_FALSE(s.witch->m_bBeamOn);
        EXPECT_FALSE(s.witch->m_pBeamSprite->m_pNode->isVisible());
        EXPECT_FALSE(s.witch->m_pHintSprite->m_pNode->isVisible());
        EXPECT_FALSE(s.witch->m_pStrikeSprite->m_pNode->isVisible());
        const int hp = s.hero->m_nHP;
        for (int k = 0; k < 40; ++k)
            s.Frame();
        EXPECT_EQ(s.hero->m_nHP, hp);
    }
}

TEST(CEnemyWitchAttackTest, TheBeamRunsFromHerHandToTheMarkWithTheStrikeAndSparksThere)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SAttackStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        s.Frame();
        const vector3df mark(300.0f, 0.0f, -600.0f);
        s.StartAttack(mark);
        s.FramesUntil(AttackWitch::STATE_LIGHTNING);
        vector3df hand;
        while (!s.witch->m_bBeamOn && s.witch->GetState() == AttackWitch::STATE_LIGHTNING)
        {
            ASSERT_TRUE(s.witch->NodePosition(AttackWitch::HAND_NODE, hand));
            s.Frame();
        }
        ASSERT_TRUE(s.witch->m_bBeamOn);
        const vector3df from = s.witch->m_vBeamStart;
        EXPECT_EQ(from, hand);
        const irr::scene::ISceneNode* beam = s.witch->m_pBeamSprite->m_pNode;
        ASSERT_NE(beam, nullptr);
        EXPECT_TRUE(beam->isVisible());
        EXPECT_EQ(beam->getPosition(), from);
        // The model's +z (800 long) stretched onto the way to the mark.
        const vector3df way = mark - from;
        EXPECT_NEAR(beam->getScale().Z, way.getLength() / 800.0f, 1e-4f);
        EXPECT_EQ(beam->getScale().X, 3.0f);
        const vector3df along = beam->getRotation() * vector3df(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(along.getDistanceFrom(way / way.getLength()), 0.0f, 1e-4f);
        const irr::scene::ISceneNode* strike = s.witch->m_pStrikeSprite->m_pNode;
        EXPECT_TRUE(strike->isVisible());
        EXPECT_EQ(strike->getPosition(), mark + vector3df(0.0f, 30.0f, 0.0f));
        EXPECT_EQ(strike->getScale(), vector3df(6.0f, 6.0f, 6.0f));
        EXPECT_TRUE(s.witch->m_pSparkParticle->m_bPlaying);
        // Her bolts' own call lights the strike without sparks, and puts it out.
        s.witch->StopEleEffectOnGround();
        EXPECT_FALSE(strike->isVisible());
        EXPECT_FALSE(s.witch->m_pSparkParticle->m_bPlaying);
        s.witch->StartEleEffectOnGround(0);
        EXPECT_TRUE(strike->isVisible());
        EXPECT_FALSE(s.witch->m_pSparkParticle->m_bPlaying);
    }
}

TEST(CEnemyWitchAttackTest, AThrowWithoutABoltMadeIsSkipped)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        // Something not a bolt made for each throw: it leaves play, and the attack goes on to its beam.
        SAttackStage s(m.Mode, 0, 1000, AttackNoBolt);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        s.Frame();
        s.StartAttack(s.hero->m_vPos);
        s.FramesUntil(AttackWitch::STATE_LIGHTNING);
        EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_LIGHTNING);
        EXPECT_TRUE(s.Bolts().empty());
        s.FramesUntil(AttackWitch::STATE_REST);
        EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_REST);
    }
    // Nothing made at all (no actors to make it in).
    AttackWitch lone;
    lone.AllocateProperties(9);
    lone.m_fFrameTime = 30.0f;
    lone.EnterState(AttackWitch::STATE_CAST);
    lone.m_nAnimTime = 510;
    lone.m_nPrevAnimTime = 480;
    lone.m_bAnimJustSet = 0;
    lone.UpdateState();
    EXPECT_EQ(lone.GetState(), AttackWitch::STATE_CAST);
}

TEST(CEnemyWitchAttackTest, HitsAreIgnoredDeflectedHurtKillOrRemoveHerAsTheirTypeAndHerStateSay)
{
    struct SCase
    {
        const char* What;
        int State, Type, Damage;
        int Answer, Then, Hp;
        bool HeroThrownBack;
        size_t Awards;
    };
    const int hip = ATTACK_TYPE_HERO_HIP, punch = ATTACK_TYPE_HERO_PUNCH, remove = ATTACK_TYPE_REMOVE;
    const SCase cases[] = {
        {"a hip blow patrolling", AttackWitch::STATE_PATROL, hip, 30, 0, AttackWitch::STATE_PATROL, 30, false, 0},
        {"a hip blow resting", AttackWitch::STATE_REST, hip, 30, 0, AttackWitch::STATE_REST, 30, false, 0},
        {"a punch patrolling", AttackWitch::STATE_PATROL, punch, 30, 0, AttackWitch::STATE_PATROL, 30, true, 0},
        {"type 18 patrolling", AttackWitch::STATE_PATROL, remove, 30, 0, AttackWitch::STATE_REMOVED, 0, false, 0},
        {"type 18 short of her hit points", AttackWitch::STATE_REST, remove, 10, 1, AttackWitch::STATE_HURT, 20, false, 0},
        {"a punch resting", AttackWitch::STATE_REST, punch, 10, 1, AttackWitch::STATE_HURT, 20, false, 0},
        {"a killing punch resting", AttackWitch::STATE_REST, punch, 30, 0, AttackWitch::STATE_DYING, 0, false, 1},
        {"a punch casting", AttackWitch::STATE_CAST, punch, 45, 0, AttackWitch::STATE_DYING, 0, false, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        prop_test::SAwardLog awards;
        SAttackStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        s.Frame();
        s.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        s.witch->EnterState(c.State);
        ATTACK_PARAM hit = AttackBlow(c.Type, c.Damage);
        EXPECT_EQ(s.witch->BeAttacked(&hit), c.Answer);
        EXPECT_EQ(s.witch->GetState(), c.Then);
        EXPECT_EQ(s.witch->PROPERTY_GET(0), c.Hp);
        EXPECT_EQ(s.hero->m_nState == HERO_STATE_RECOIL, c.HeroThrownBack);
        EXPECT_EQ(awards.Calls.size(), c.Awards);
        if (c.Then == AttackWitch::STATE_REMOVED)
        {
            EXPECT_FALSE(s.witch->m_bActive);
            EXPECT_EQ(s.witch->m_nRemoveDelay, 50);
            EXPECT_EQ(s.witch->m_pPhysicsGeom, nullptr);
            EXPECT_FALSE(s.witch->m_pSceneNode->isVisible());
        }
        if (c.Then == AttackWitch::STATE_HURT)
        {
            // Refused while hurt; the hurt clip (700 ms) over, she rests.
            EXPECT_FALSE(s.witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
            s.FramesUntil(AttackWitch::STATE_REST, 30);
            EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_REST);
        }
        if (c.Then == AttackWitch::STATE_DYING)
        {
            // Dying: refused, dead to her bolts, no second death; flung, then gone and counted.
            EXPECT_FALSE(s.witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
            EXPECT_TRUE(s.witch->IsDead());
            const int defeats = CAchievementManager::GetInstance()->GetCount(0);
            ATTACK_PARAM more = AttackBlow(punch, 10);
            EXPECT_EQ(s.witch->BeAttacked(&more), 0);
            EXPECT_EQ(awards.Calls.size(), 1u);
            s.FramesUntil(AttackWitch::STATE_GONE);
            EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_GONE);
            EXPECT_TRUE(s.witch->IsDead());
            EXPECT_FALSE(s.witch->m_bActive);
            EXPECT_FALSE(s.witch->m_pSceneNode->isVisible());
            EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
        }
    }
}

TEST(CEnemyWitchAttackTest, KilledSheIsFlungAndBlinksOutWhereSheLandsCountedOnce)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        prop_test::SAwardLog awards;
        // 1000 before the hero: flung 1000 further (distance factor 10) she lands on the ground.
        SAttackStage s(m.Mode, 0, -500);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        s.Frame();
        s.witch->EnterState(AttackWitch::STATE_REST);
        const int defeats = CAchievementManager::GetInstance()->GetCount(0);
        ATTACK_PARAM hit = AttackBlow(ATTACK_TYPE_HERO_PUNCH, 30);
        s.witch->BeAttacked(&hit);
        ASSERT_EQ(s.witch->GetState(), AttackWitch::STATE_DYING);
        const auto* die = dynamic_cast<const CActor_AITacticDie*>(s.witch->m_pDieAI);
        ASSERT_NE(die, nullptr);
        // From where she is shown, away from the hero over the ground, blinking once landed.
        EXPECT_EQ(die->m_Param.vPos, vector3df(0.0f, 400.0f, -500.0f));
        EXPECT_EQ(die->m_Param.vFlyDirection, vector3df(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(die->m_Param.fFlyDistance, 10.0f);
        EXPECT_EQ(die->m_Param.bBlink, 1);
        int hiddenWhileDying = 0;
        for (int k = 0; k < 600 && s.witch->GetState() == AttackWitch::STATE_DYING; ++k)
        {
            s.Frame();
            if (s.witch->GetState() == AttackWitch::STATE_DYING && !s.witch->IsVisiable())
                ++hiddenWhileDying;
        }
        EXPECT_GT(hiddenWhileDying, 0) << "her blink hides her";
        ASSERT_EQ(s.witch->GetState(), AttackWitch::STATE_GONE);
        EXPECT_NEAR(s.witch->m_vPos.Y, 0.0f, 1.0f) << "landed on the ground";
        EXPECT_GT(s.witch->m_vPos.Z, -500.0f);
        EXPECT_FALSE(s.witch->m_bActive);
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
        EXPECT_EQ(awards.Calls.size(), 1u);
    }
}

TEST(CEnemyWitchAttackTest, HerHitBoxTurnsAllFourCornersWithHerFacing)
{
    struct SCase
    {
        int Facing;
        float Half;
    };
    // 180 each way at a right angle; at 45 degrees the square's corners reach 180 x sqrt(2) = 254.558 each way.
    const SCase cases[] = {{0, 180.0f}, {0x2000, 254.558f}, {0x4000, 180.0f}, {0x6000, 254.558f}, {0xE000, 254.558f}};
    AttackWitch witch;
    witch.m_vShownPos.set(100.0f, 400.0f, -200.0f);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Facing);
        witch.m_nAngleY = c.Facing;
        const irr::core::aabbox3df* box = witch.GetBeAttackBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->MinEdge.X, 100.0f - c.Half, 0.01f);
        EXPECT_NEAR(box->MaxEdge.X, 100.0f + c.Half, 0.01f);
        EXPECT_NEAR(box->MinEdge.Z, -200.0f - c.Half, 0.01f);
        EXPECT_NEAR(box->MaxEdge.Z, -200.0f + c.Half, 0.01f);
        EXPECT_EQ(box->MinEdge.Y, 500.0f);
        EXPECT_EQ(box->MaxEdge.Y, 1000.0f);
    }
    EXPECT_EQ(witch.GetAttackBox(), nullptr);
}

TEST(CEnemyWitchAttackTest, ASpawnerSendsHerDownFrom3000AboveItAndItsKillCommandTakesHerOut)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        state_stage::SStagePlan plan;
        plan.Models = {AttackWitch::SCENE_FILE};
        CStateEnemyStage s(plan, m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        prop_test::SAwardLog awards;
        CEnemy_Emitter spawner;
        spawner.AllocateProperties(3);
        spawner.m_pAIManager = &s.m_AI;
        spawner.m_vPos.set(0.0f, 0.0f, 1000.0f);
        spawner.Initialize();
        int kinds[16] = {107, 1};
        spawner.ExecuteMethod(CEnemy_Emitter::SCRIPT_SET_KINDS, 2, kinds);
        spawner.Update();
        spawner.Update();
        auto* witch = dynamic_cast<AttackWitch*>(spawner.m_pSpawned[0]);
        ASSERT_NE(witch, nullptr);
        EXPECT_TRUE(witch->m_bTempActor);
        EXPECT_EQ(witch->GetState(), AttackWitch::STATE_DESCEND);
        EXPECT_EQ(witch->m_nHoverHeight, 3000);
        EXPECT_EQ(witch->m_vHome, witch->m_vPos);
        EXPECT_EQ(witch->m_vPos.Y, 0.0f);
        // Down 100 an update, whatever the frame: 2900 after the first, 500 after the 25th, patrolling in the
        // 26th.
        for (int k = 1; k <= 25; ++k)
        {
            s.Frame();
            ASSERT_EQ(witch->GetState(), AttackWitch::STATE_DESCEND) << k;
            ASSERT_EQ(witch->m_nHoverHeight, 3000 - 100 * k) << k;
            ASSERT_EQ(witch->m_vShownPos.Y, static_cast<float>(3000 - 100 * k)) << k;
        }
        s.Frame();
        EXPECT_EQ(witch->GetState(), AttackWitch::STATE_PATROL);
        EXPECT_EQ(witch->m_nHoverHeight, 500);
        s.Frame();
        EXPECT_EQ(witch->m_vShownPos.Y, 500.0f);
        // A spawned witch keeps no record.
        int size = -1;
        unsigned char record[20] = {};
        witch->Save(record, &size);
        EXPECT_EQ(size, 0);
        witch->Load(record, &size);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(witch->GetState(), AttackWitch::STATE_PATROL);
        // The kill command removes her without awards; the actor manager deletes her 50 updates later.
        spawner.METHOD_ACTIVATE(CEnemy_Emitter::KILL_WAVE);
        EXPECT_EQ(witch->GetState(), AttackWitch::STATE_REMOVED);
        EXPECT_FALSE(witch->m_bActive);
        EXPECT_TRUE(awards.Calls.empty());
        for (int k = 0; k < 50; ++k)
            s.Frame();
        EXPECT_EQ(AttackWitchesIn(s.Actors()), 1);
        s.Frame();
        EXPECT_EQ(AttackWitchesIn(s.Actors()), 0);
    }
}

TEST(CEnemyWitchAttackTest, APlacedWitchsTwentyByteRecordBringsHerBackToWaitTheLongerFirstDelay)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SAttackStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.FramesUntil(AttackWitch::STATE_PATROL);
        for (int k = 0; k < 20; ++k)
            s.Frame();
        int size = -1;
        s.witch->Save(nullptr, &size);
        EXPECT_EQ(size, 20);
        unsigned char record[20] = {};
        s.witch->Save(record, &size);
        int hp = 0;
        float place[3] = {};
        std::memcpy(&hp, record, 4);
        std::memcpy(place, record + 8, 12);
        EXPECT_EQ(hp, 30);
        // Her own place, not the one she is shown at.
        EXPECT_EQ(vector3df(place[0], place[1], place[2]), s.witch->m_vPos);
        EXPECT_EQ(place[1], 500.0f);
        // Mid-beam when the record comes back: the beam and its effects end, and she starts over.
        s.StartAttack(s.hero->m_vPos);
        s.FramesUntil(AttackWitch::STATE_LIGHTNING);
        while (!s.witch->m_bBeamOn && s.witch->GetState() == AttackWitch::STATE_LIGHTNING)
            s.Frame();
        ASSERT_TRUE(s.witch->m_bBeamOn);
        s.witch->Load(record, &size);
        EXPECT_EQ(size, 20);
        EXPECT_EQ(s.witch->GetState(), AttackWitch::STATE_START);
        EXPECT_TRUE(s.witch->m_bActive);
        EXPECT_FALSE(s.witch->IsVisiable());
        EXPECT_EQ(s.witch->m_vPos, vector3df(place[0], place[1], place[2]));
        EXPECT_FALSE(s.witch->m_bBeamOn);
        for (const SSfx3DSprite* sprite : {s.witch->m_pHintSprite, s.witch->m_pBeamSprite, s.witch->m_pAuraSprite,
                                           s.witch->m_pStrikeSprite})
            EXPECT_FALSE(sprite->m_pNode->isVisible());
        CRandom rng;
        s.FramesUntil(AttackWitch::STATE_PATROL);
        EXPECT_EQ(s.witch->m_nStateTime, -4463);
        EXPECT_EQ(s.witch->m_nInterval, 3247);
        // A record without hit points keeps her hidden and out of play.
        hp = 0;
        std::memcpy(record, &hp, 4);
        s.witch->Load(record, &size);
        EXPECT_FALSE(s.witch->m_bActive);
        EXPECT_FALSE(s.witch->IsVisiable());
        EXPECT_EQ(s.witch->PROPERTY_GET(0), 0);
    }
}
