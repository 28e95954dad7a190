// The skeleton mage on a level with the real hero: its first attack is always the ring cast, then the breath while the
// ring turns, then a rest; the ring burns a hero between 300 and 600 away (and not much higher) in every update it
// turns; the breath's flames run out to 3500 over 1500 ms of frame time and burn for 20 without an attacker; a
// reload ends ring and breath; its death raises its destroyed event for the level script and is counted once.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_SkeletonMage.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using Mage = CEnemy_SkeletonMage;
using irr::core::vector3df;
using state_stage::CStateEnemyStage;

//! The application variable the mage's destroyed event sets (through the start script, which also sets it when play
//! starts).
constexpr int MAGE_DESTROYED_VARIABLE = 9;

//! A mage of type at (0, 0, 0) looking along +z with hp, three coins, patrol radius (property 6) and attack range (7);
//! its destroyed
//! event runs the start script. Kept in view as a stage's camera keeps the near ones.
struct SMageStage : CStateEnemyStage
{
    SMageStage(int mode, int type, int hp, int range, int radius = 0)
        : CStateEnemyStage(Plan(type, hp, range, radius), mode)
    {
        if ((mage = Get<Mage>(1)))
        {
            mage->m_bNoCameraClip = 1;
            mage->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int type, int hp, int range, int radius)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, type, 0, 0, {hp, 0, 3, 0, 0, 0, radius, range}));
        plan.Actors.back().Record.WayPoint[0] = -1;
        plan.Actors.back().Events.push_back({0, 0, 0, 6});
        plan.Actors.back().Record.EventCount = 1;
        plan.Start = {content::CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, MAGE_DESTROYED_VARIABLE, 2,
                                                       {1})};
        plan.Models = {Mage::SCENE_FILE, Mage::SCENE_FILE_LARGE};
        return plan;
    }
    //! The hero on the ground at offset from the mage (height offset.Y above it), at full health, open to a blow.
    void HeroBeside(const vector3df& offset)
    {
        const vector3df at = mage->m_vPos + offset;
        HoldHero(at, vector3df(-offset.X, 0.0f, -offset.Z));
        hero->m_vBodyPosition = at;
    }
    int Variable(int index) { return m_AI.GetGameObjectManager()->GetApplication()->GetMyProperty(index); }
    int Defeats() { return m_Game.GetStageResult(state_stage::STAGE)[2]; }
    Mage* mage = nullptr;
};

ATTACK_PARAM MageBlow(int damage)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    return hit;
}

//! Runs frames, the hero held at offset, while the mage is in state (at most limit); the count run.
int MageFramesWhile(SMageStage& level, int state, const vector3df& offset, int limit)
{
    int frames = 0;
    for (; frames < limit && level.mage->GetState() == state; ++frames)
    {
        level.HeroBeside(offset);
        level.Frame();
    }
    return frames;
}
} // namespace

TEST(CEnemySkeletonMageTest, ItFirstCastsTheRingThenBreathesWhileItTurnsThenRests)
{
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
        for (int type : {161, 220})
        {
            SCOPED_TRACE(testing::Message() << mode.Ms << " ms, type " << type);
            // Range 3000: the hero 1500 in front is seen at once and stays in range; out of the ring's band.
            SMageStage level(mode.Mode, type, 30, 3000);
            ASSERT_TRUE(level.m_bLoaded);
            Mage* m = level.mage;
            ASSERT_NE(m, nullptr);
            const vector3df front(0.0f, 0.0f, 1500.0f);
            std::vector<int> states = {m->GetState()};
            bool ringWhileBreathing = false;
            int restFrames = 0;
            for (int i = 0; i < 400 && states.size() < 6; ++i)
            {
                level.HeroBeside(front);
                level.Frame();
                if (m->GetState() == Mage::STATE_BREATH && m->m_bRingOn)
                    ringWhileBreathing = true;
                if (m->GetState() == Mage::STATE_REST)
                    ++restFrames;
                if (m->GetState() != states.back())
                    states.push_back(m->GetState());
            }
            // Start, patrol, the cast (no ring yet: not the breath), the breath with the ring on, the rest, and the
            // next attack: the breath again while the ring still turns, or the cast once it has gone out.
            ASSERT_GE(states.size(), 6u);
            EXPECT_EQ(states[1], Mage::STATE_PATROL);
            EXPECT_EQ(states[2], Mage::STATE_CAST);
            EXPECT_EQ(states[3], Mage::STATE_BREATH);
            EXPECT_EQ(states[4], Mage::STATE_REST);
            EXPECT_TRUE(states[5] == Mage::STATE_CAST || states[5] == Mage::STATE_BREATH);
            EXPECT_TRUE(ringWhileBreathing);
            EXPECT_GE(restFrames * mode.Ms, 600);
            EXPECT_EQ(level.hero->m_nHP, 100) << "1500 away: neither the ring nor the breath's side reached him";
        }
}

TEST(CEnemySkeletonMageTest, TheRingBurnsAHeroBetween300And600AwayInEveryUpdateItTurns)
{
    struct SCase
    {
        vector3df offset;
        bool burnt;
    };
    const SCase cases[] = {
        {{0.0f, 0.0f, 250.0f}, false},   // inside the ring
        {{0.0f, 0.0f, 350.0f}, true},
        {{-400.0f, 0.0f, -300.0f}, true}, // 500 behind and beside it
        {{0.0f, 0.0f, 590.0f}, true},
        {{0.0f, 0.0f, 650.0f}, false},    // outside it
        {{0.0f, 450.0f, 350.0f}, false},  // 450 up: his body too high
    };
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode.Ms << " ms, hero at " << c.offset.X << ", " << c.offset.Y << ", "
                                            << c.offset.Z);
            // Range 200: after the cast it patrols, noticing no one, so only the ring burns.
            SMageStage level(mode.Mode, 161, 30, 200);
            ASSERT_TRUE(level.m_bLoaded);
            Mage* m = level.mage;
            ASSERT_NE(m, nullptr);
            level.HeroBeside(c.offset);
            level.Frame();
            m->EnterState(Mage::STATE_CAST);
            MageFramesWhile(level, Mage::STATE_CAST, c.offset, 400);
            ASSERT_TRUE(m->m_bRingOn);
            // 1500 ms of turning: the updates whose time stays below it, 49 at 30 ms and 24 at 60 ms, the first being
            // the cast's last; the next one puts the ring out.
            const int turning = (1500 - 1) / mode.Ms;
            int updates = 0;
            int burnt = 0;
            while (updates < 200 && m->m_bRingOn)
            {
                level.HeroBeside(c.offset);
                level.Frame();
                ++updates;
                burnt += level.hero->m_nHP == 90 ? 1 : 0;
            }
            EXPECT_EQ(updates, turning);
            EXPECT_EQ(burnt, c.burnt ? turning - 1 : 0);
            for (const SSfx3DSprite& ball : m->m_aFireballs)
            {
                ASSERT_NE(ball.m_pNode, nullptr);
                EXPECT_FALSE(ball.m_pNode->isVisible());
            }
        }
}

TEST(CEnemySkeletonMageTest, TheRingCirclesTheMageAtHalfATurnASecondAndFollowsIt)
{
    SMageStage level(1, 161, 30, 200);
    ASSERT_TRUE(level.m_bLoaded);
    Mage* m = level.mage;
    ASSERT_NE(m, nullptr);
    const vector3df away(0.0f, 0.0f, 2000.0f);
    level.HeroBeside(away);
    level.Frame();
    m->EnterState(Mage::STATE_CAST);
    MageFramesWhile(level, Mage::STATE_CAST, away, 400);
    ASSERT_TRUE(m->m_bRingOn);
    const vector3df cast = m->m_vRingCastPos;
    // Moved by 100 along x: the ring follows it, round where it stands after the update.
    m->m_vPos = cast + vector3df(100.0f, 0.0f, 0.0f);
    level.HeroBeside(away);
    level.Frame();
    const vector3df centre = m->m_vPos;
    EXPECT_GT(centre.getDistanceFrom(cast), 90.0f);
    for (int k = 0; k < Mage::RING_FIREBALLS; ++k)
    {
        const vector3df at = m->m_aFireballs[k].m_pNode->getPosition();
        EXPECT_NEAR(vector3df(at.X - centre.X, 0.0f, at.Z - centre.Z).getLength(), 500.0f, 0.5f);
        EXPECT_NEAR(at.Y, cast.Y + 50.0f, 0.5f);
        EXPECT_TRUE(m->m_aFireballs[k].m_pNode->isVisible());
    }
    // Three fireballs 120 degrees apart: each pair 500 x sqrt(3) apart.
    for (int k = 0; k < Mage::RING_FIREBALLS; ++k)
    {
        const vector3df a = m->m_aFireballs[k].m_pNode->getPosition();
        const vector3df b = m->m_aFireballs[(k + 1) % Mage::RING_FIREBALLS].m_pNode->getPosition();
        EXPECT_NEAR(a.getDistanceFrom(b), 866.03f, 0.5f);
    }
}

TEST(CEnemySkeletonMageTest, TheBreathRunsOutTo3500Over1500MsAndBurnsFor20WithoutAnAttacker)
{
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        SMageStage level(mode.Mode, 161, 30, 4000);
        ASSERT_TRUE(level.m_bLoaded);
        Mage* m = level.mage;
        ASSERT_NE(m, nullptr);
        // The hero 2000 in front: on the stream's line, out of the ring's band.
        const vector3df front(0.0f, 0.0f, 2000.0f);
        for (int i = 0; i < 400 && !m->m_bBreathOn; ++i)
        {
            level.HeroBeside(front);
            level.Frame();
        }
        ASSERT_TRUE(m->m_bBreathOn);
        const vector3df from = m->m_vPos;
        // 2 units a ms for 3000: the time passes 3000 after 50 updates of 30 ms (25 of 60), and the next ends it.
        const int emitting = 3000 / (2 * mode.Ms);
        float farthest = 0.0f;
        int updates = 1;
        int burnt = 0;
        while (updates < 200 && m->m_bBreathOn)
        {
            farthest = std::max(farthest, m->BreathPoint().getDistanceFrom(from));
            level.HeroBeside(front);
            level.hero->m_pLastAttacker = m;
            level.Frame();
            if (level.hero->m_nHP == 80)
            {
                ++burnt;
                EXPECT_EQ(level.hero->m_pLastAttacker, nullptr);
            }
            else
                EXPECT_EQ(level.hero->m_nHP, 100);
            ++updates;
        }
        EXPECT_EQ(updates, emitting + 1);
        EXPECT_NEAR(farthest, 3500.0f, 1.0f);
        // The flames near him burn while the stream passes: 1500 from the start point, reached after 750 ms, the
        // boxes reaching 200 either way and the hero's own.
        EXPECT_GT(burnt, 0);
        EXPECT_LT(burnt, emitting);
        for (const CSFX_FireTailParticle& flame : m->m_aBreathFlames)
            EXPECT_FALSE(flame.m_bPlaying);
    }
}

TEST(CEnemySkeletonMageTest, AReloadEndsTheRingAndTheBreathSoHiddenFireballsNeverBurn)
{
    for (bool alive : {true, false})
    {
        SCOPED_TRACE(alive ? "alive" : "dead");
        SMageStage level(1, 161, 30, 4000);
        ASSERT_TRUE(level.m_bLoaded);
        Mage* m = level.mage;
        ASSERT_NE(m, nullptr);
        const vector3df front(0.0f, 0.0f, 1500.0f);
        unsigned char record[20] = {};
        int size = 0;
        m->Save(record, &size);
        EXPECT_EQ(size, 20);
        if (!alive)
        {
            const int hp = 0;
            std::memcpy(record, &hp, 4);
        }
        for (int i = 0; i < 400 && !(m->m_bBreathOn && m->m_bRingOn); ++i)
        {
            level.HeroBeside(front);
            level.Frame();
        }
        ASSERT_TRUE(m->m_bBreathOn && m->m_bRingOn);
        m->Load(record, &size);
        EXPECT_FALSE(m->m_bRingOn);
        EXPECT_FALSE(m->m_bBreathOn);
        EXPECT_EQ(m->m_fBreathTime, 0.0f);
        for (const SSfx3DSprite& ball : m->m_aFireballs)
            EXPECT_FALSE(ball.m_pNode->isVisible());
        for (const CSFX_FireTailParticle& flame : m->m_aRingFlames)
            EXPECT_FALSE(flame.m_bPlaying);
        for (const CSFX_FireTailParticle& flame : m->m_aBreathFlames)
            EXPECT_FALSE(flame.m_bPlaying);
        EXPECT_EQ(m->m_bActive != 0, alive);
        if (alive)
        {
            EXPECT_EQ(m->GetState(), Mage::STATE_START);
            EXPECT_EQ(m->m_vHomePos, m->m_vPos);
        }
        // Standing in the ring's band from now on: no hidden fireball burns him.
        m->SetVisiable(true);
        for (int i = 0; i < 10; ++i)
        {
            level.HeroBeside(vector3df(0.0f, 0.0f, 400.0f));
            level.Frame();
            if (!m->m_bRingOn)
            {
                EXPECT_EQ(level.hero->m_nHP, 100);
            }
        }
    }
}

TEST(CEnemySkeletonMageTest, KilledItRaisesItsDestroyedEventCollapsesAndIsCountedOnce)
{
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        prop_test::SAwardLog awards;
        SMageStage level(mode.Mode, 161, 30, 200);
        ASSERT_TRUE(level.m_bLoaded);
        Mage* m = level.mage;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(level.Variable(MAGE_DESTROYED_VARIABLE), 1) << "set by the start script when play started";
        level.m_AI.GetGameObjectManager()->GetApplication()->SetMyProperty(MAGE_DESTROYED_VARIABLE, 0);
        level.HeroBeside(vector3df(0.0f, 0.0f, 1000.0f));
        level.Frame();
        const int defeats = level.Defeats();

        // A hurt first: state 5 takes no blow.
        ATTACK_PARAM hurt = MageBlow(10);
        EXPECT_EQ(m->BeAttacked(&hurt), 1);
        EXPECT_EQ(m->GetState(), Mage::STATE_HURT);
        EXPECT_FALSE(m->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM refused = MageBlow(100);
        m->BeAttacked(&refused);
        EXPECT_EQ(m->PROPERTY_GET(0), 20);
        MageFramesWhile(level, Mage::STATE_HURT, vector3df(0.0f, 0.0f, 1000.0f), 200);
        EXPECT_TRUE(m->IsAttackAble(ATTACKTER_TYPE_COMBAT));

        ATTACK_PARAM kill = MageBlow(20);
        EXPECT_EQ(m->BeAttacked(&kill), 0);
        EXPECT_EQ(m->GetState(), Mage::STATE_DIE);
        EXPECT_EQ(level.Variable(MAGE_DESTROYED_VARIABLE), 1);
        EXPECT_EQ(m->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(awards.Calls.size(), 1u);
        for (int i = 0; i < 2000 && m->m_bActive; ++i)
            level.Frame();
        EXPECT_FALSE(m->m_bActive);
        EXPECT_EQ(m->GetState(), Mage::STATE_GONE);
        EXPECT_FALSE(m->m_pSceneNode->isVisible());
        EXPECT_EQ(level.Defeats(), defeats + 1);
        EXPECT_EQ(awards.Calls.size(), 1u);
    }
}

// A damaged record's range below 0: the mage notices no one and never attacks.
TEST(CEnemySkeletonMageTest, ARangeBelowZeroReachesNoOne)
{
    SMageStage level(1, 161, 30, -500);
    ASSERT_TRUE(level.m_bLoaded);
    Mage* m = level.mage;
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 60; ++i)
    {
        level.HeroBeside(vector3df(0.0f, 0.0f, 300.0f));
        level.Frame();
        EXPECT_LE(m->GetState(), Mage::STATE_PATROL);
    }
    EXPECT_EQ(m->CheckAttackTo(level.hero), -1);
    EXPECT_FALSE(m->m_bRingOn);
}
