// The skeleton defender on a level with the real hero: blows of the hero from in front are blocked (across the wrap
// of the angles too), the block's bash throws him back, the breath's flame burns him from 500 ms into the clip in
// every update he touches it, the guard that follows, a model without its fire and shield nodes, the collapse and
// its count, the record, and the shield's attack table.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_SkeletonDefender.h"
#include "game/enemies/tables/SkeletonDefenderAttack.h"
#include "game/hero/CActor_Hero.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Defender = CEnemy_SkeletonDefender;
using irr::core::vector3df;
using state_stage::CStateEnemyStage;

//! A defender (158) at (0, 0, 0) looking along +z with hp, three coins, reach (property 5), patrol radius (6) and
//! chase leash (7); kept in view as a stage's camera keeps the near ones.
struct SDefenderStage : CStateEnemyStage
{
    SDefenderStage(int mode, int hp, int reach, int radius = 0, int leash = 3000)
        : CStateEnemyStage(Plan(hp, reach, radius, leash), mode)
    {
        if ((defender = Get<Defender>(1)))
        {
            defender->m_bNoCameraClip = 1;
            defender->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int hp, int reach, int radius, int leash)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(1, 158, 0, 0, {hp, 0, 3, 0, 0, reach, radius, leash}));
        plan.Actors.back().Record.WayPoint[0] = -1;
        plan.Models = {Defender::SCENE_FILE};
        return plan;
    }
    //! The hero on the ground at the 16-bit angle from the defender, distance away, facing it.
    void HeroAt(int angle, float distance)
    {
        vector3df at = defender->m_vPos + CVectorHelper::Vec3FromDegreeAndLen(distance, angle);
        at.Y = 0.0f;
        HoldHero(at, defender->m_vPos - at);
    }
    //! The defender turned to the hero.
    void FaceHero()
    {
        defender->m_nAngleY = CVectorHelper::DegreeFromCoordinate(hero->m_vPos.X - defender->m_vPos.X,
                                                                  hero->m_vPos.Z - defender->m_vPos.Z);
    }
    int Defeats() { return m_Game.GetStageResult(state_stage::STAGE)[2]; }
    Defender* defender = nullptr;
};

ATTACK_PARAM DefenderBlow(CActorBase* attacker, int type, int damage)
{
    ATTACK_PARAM hit;
    hit.Type = type;
    hit.Damage = damage;
    hit.Attacker = attacker;
    return hit;
}

//! Frames until the defender's state is not state (at most limit); the frames run.
int DefenderFramesWhile(SDefenderStage& level, int state, int limit)
{
    int frames = 0;
    while (frames < limit && level.defender->GetState() == state)
    {
        level.Frame();
        ++frames;
    }
    return frames;
}
} // namespace

TEST(CEnemySkeletonDefenderTest, BlowsOfTheHeroFromInFrontAreBlockedAcrossTheWrapTooButNotTheHipAttack)
{
    struct SCase
    {
        int facing, heroAngle, type;
        bool heroBlow;
        bool blocked;
    };
    const SCase cases[] = {
        {100, 65000, ATTACK_TYPE_HERO_PUNCH, true, true}, // 636 to the right across 0: blocked now
        {65000, 100, ATTACK_TYPE_HERO_PUNCH, true, true}, // the same the other way round
        {0, 0, ATTACK_TYPE_HERO_PUNCH, true, true},
        {0, 16000, ATTACK_TYPE_HERO_PUNCH, true, true},   // inside the quarter turn
        {0, 49536, ATTACK_TYPE_HERO_PUNCH, true, true},   // -16000
        {0, 17000, ATTACK_TYPE_HERO_PUNCH, true, false},  // beside it
        {0, 32768, ATTACK_TYPE_HERO_PUNCH, true, false},  // behind it
        {100, 65000, ATTACK_TYPE_HERO_HIP, true, false},  // the hip attack goes through the shield
        {100, 65000, ATTACK_TYPE_HERO_SPIN, true, true},  // whatever else the hero strikes with
        {100, 65000, ATTACK_TYPE_HERO_PUNCH, false, false}, // no attacker: hurt
    };
    SDefenderStage level(1, 30, 100);
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.defender, nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " hero at " << c.heroAngle << " type " << c.type);
        Defender* d = level.defender;
        d->EnterState(Defender::STATE_START);
        d->PROPERTY_SET(0, 30);
        d->m_nAngleY = c.facing;
        level.HeroAt(c.heroAngle, 300.0f);
        if (c.heroBlow)
        {
            EXPECT_EQ(d->Blocks(level.hero->m_vPos, c.type), c.blocked);
        }
        ATTACK_PARAM hit = DefenderBlow(c.heroBlow ? level.hero : nullptr, c.type, 10);
        const int answer = d->BeAttacked(&hit);
        if (c.blocked)
        {
            EXPECT_EQ(d->GetState(), Defender::STATE_BLOCK);
            EXPECT_EQ(d->PROPERTY_GET(0), 30);
            EXPECT_EQ(answer, 0);
        }
        else
        {
            EXPECT_EQ(d->GetState(), Defender::STATE_HURT);
            EXPECT_EQ(d->PROPERTY_GET(0), 20);
            EXPECT_EQ(answer, 1);
        }
        // Blocking or hurt, it takes no further blow.
        EXPECT_FALSE(d->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    }
}

TEST(CEnemySkeletonDefenderTest, TheBlockEndsInTheBashThatThrowsTheHeroBackThenItDecides)
{
    struct SCase
    {
        int reach;
        float heroDistance;
        int decided;
    };
    const SCase cases[] = {
        {100, 300.0f, Defender::STATE_PATROL}, // out of reach after the bash: patrol again
        {500, 300.0f, Defender::STATE_BREATH}, // in reach: the attack, which is the breath
    };
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode.Ms << " ms, reach " << c.reach);
            SDefenderStage level(mode.Mode, 30, c.reach);
            ASSERT_TRUE(level.m_bLoaded);
            Defender* d = level.defender;
            ASSERT_NE(d, nullptr);
            level.HeroAt(0x8000, c.heroDistance);
            level.Frame();
            level.FaceHero();
            ATTACK_PARAM hit = DefenderBlow(level.hero, ATTACK_TYPE_HERO_PUNCH, 10);
            d->BeAttacked(&hit);
            ASSERT_EQ(d->GetState(), Defender::STATE_BLOCK);
            DefenderFramesWhile(level, Defender::STATE_BLOCK, 200);
            EXPECT_EQ(d->GetState(), Defender::STATE_BASH);
            EXPECT_EQ(level.hero->m_nState, HERO_STATE_RECOIL);
            // The hero kept where he stood while the bash plays.
            for (int i = 0; i < 200 && d->GetState() == Defender::STATE_BASH; ++i)
            {
                level.HeroAt(d->m_nAngleY, c.heroDistance);
                level.Frame();
            }
            EXPECT_EQ(d->GetState(), c.decided);
        }
}

TEST(CEnemySkeletonDefenderTest, TheFlameBurnsFrom500MsIntoTheBreathInEveryUpdateTheHeroTouchesItThenItGuards)
{
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        // Reach 500: the hero 350 in front is noticed at once, chased (already in reach) and breathed at.
        SDefenderStage level(mode.Mode, 30, 500);
        ASSERT_TRUE(level.m_bLoaded);
        Defender* d = level.defender;
        ASSERT_NE(d, nullptr);
        level.HeroAt(0x8000, 350.0f);
        int frame = 0;
        for (; frame < 20 && d->GetState() != Defender::STATE_BREATH; ++frame)
        {
            level.HeroAt(0x8000, 350.0f);
            level.Frame();
        }
        ASSERT_EQ(d->GetState(), Defender::STATE_BREATH);
        // The clip passes 500 ms in the 17th update after the entry at 30 ms (510), the 9th at 60 ms (540): the flame
        // is lit there, out of sight, and burns from the next update on.
        const int lightUpdate = (500 + mode.Ms - 1) / mode.Ms;
        int updates = 0;
        int burnt = 0;
        int firstBurn = -1;
        while (updates < 400 && d->GetState() == Defender::STATE_BREATH)
        {
            level.HeroAt(d->m_nAngleY, 350.0f);
            level.Frame();
            ++updates;
            if (d->GetState() != Defender::STATE_BREATH)
                break;
            EXPECT_EQ(d->m_bFireOn, updates >= lightUpdate) << "update " << updates;
            if (level.hero->m_nHP == 90)
            {
                ++burnt;
                if (firstBurn < 0)
                    firstBurn = updates;
            }
            else
                EXPECT_EQ(level.hero->m_nHP, 100) << "update " << updates;
        }
        EXPECT_EQ(firstBurn, lightUpdate + 1);
        // Burnt in every update from then to the end of the clip (1500 ms at 0.6: 2500 ms).
        EXPECT_EQ(burnt, updates - 1 - lightUpdate);
        EXPECT_NEAR(updates * mode.Ms, 2500, 2 * mode.Ms);
        EXPECT_EQ(d->GetState(), Defender::STATE_GUARD);
        EXPECT_FALSE(d->m_bFireOn);

        // The guard: 2000 to 3000 ms (a fresh draw at each test once the idle clip has ended), then the attack again
        // with the hero still in reach.
        int guard = 0;
        while (guard < 200 && d->GetState() == Defender::STATE_GUARD)
        {
            level.HeroAt(d->m_nAngleY, 350.0f);
            level.Frame();
            ++guard;
        }
        EXPECT_GE(guard * mode.Ms, 2000);
        EXPECT_LE(guard * mode.Ms, 3000 + mode.Ms);
        EXPECT_EQ(d->GetState(), Defender::STATE_BREATH);
    }
}

TEST(CEnemySkeletonDefenderTest, TheFlameDoesNotReachAHeroFarInFront)
{
    SDefenderStage level(1, 30, 100);
    ASSERT_TRUE(level.m_bLoaded);
    Defender* d = level.defender;
    ASSERT_NE(d, nullptr);
    level.HeroAt(0x8000, 900.0f);
    level.Frame();
    d->EnterState(Defender::STATE_BREATH);
    for (int i = 0; i < 200 && d->GetState() == Defender::STATE_BREATH; ++i)
    {
        level.HeroAt(d->m_nAngleY, 900.0f);
        level.Frame();
        EXPECT_EQ(level.hero->m_nHP, 100);
    }
    EXPECT_EQ(d->GetState(), Defender::STATE_GUARD);
}

TEST(CEnemySkeletonDefenderTest, WithoutItsFireAndShieldNodesNoFlameHurtsAndNoFlashShowsWithOneLogLine)
{
    struct SCase
    {
        const char* removed;
        bool flame, flash;
    };
    const SCase cases[] = {
        {nullptr, true, true},
        {Defender::FIRE_NODE, false, true},
        {Defender::SHIELD_NODE, true, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.removed ? c.removed : "both nodes");
        SDefenderStage level(1, 30, 500);
        ASSERT_TRUE(level.m_bLoaded);
        Defender* d = level.defender;
        ASSERT_NE(d, nullptr);
        irr::test::CScopedCaptureLogger log;
        if (c.removed)
        {
            irr::scene::ISceneNode* node = d->m_pSceneNode->getSceneNodeFromName(c.removed);
            ASSERT_NE(node, nullptr);
            node->remove();
        }
        d->FindModelNodes();
        d->FindModelNodes();
        EXPECT_EQ(log->entries.size(), c.removed ? 1u : 0u);

        // The block: the shield's flash is one of the effects manager's shield sprites, shown.
        level.HeroAt(0x8000, 350.0f);
        level.Frame();
        level.FaceHero();
        ATTACK_PARAM hit = DefenderBlow(level.hero, ATTACK_TYPE_HERO_PUNCH, 10);
        d->BeAttacked(&hit);
        ASSERT_EQ(d->GetState(), Defender::STATE_BLOCK);
        int shown = 0;
        for (int i = 77; i <= 80; ++i)
            if (SSfx3DSprite* sprite = level.Fx->Get3DSprite(i))
                shown += sprite->m_bFinished ? 0 : 1;
        EXPECT_EQ(shown, c.flash ? 1 : 0);

        // The breath in reach: burnt only with the fire node.
        d->EnterState(Defender::STATE_BREATH);
        int burnt = 0;
        for (int i = 0; i < 200 && d->GetState() == Defender::STATE_BREATH; ++i)
        {
            level.HeroAt(d->m_nAngleY, 350.0f);
            level.Frame();
            burnt += level.hero->m_nHP < 100 ? 1 : 0;
        }
        EXPECT_EQ(burnt > 0, c.flame);
    }
}

TEST(CEnemySkeletonDefenderTest, KilledItCollapsesWhereItStandsBlinksAndIsCountedOnce)
{
    for (const state_stage::SFrameMode& mode : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        prop_test::SAwardLog awards;
        SDefenderStage level(mode.Mode, 30, 100);
        ASSERT_TRUE(level.m_bLoaded);
        Defender* d = level.defender;
        ASSERT_NE(d, nullptr);
        level.HeroAt(0x8000, 300.0f);
        level.Frame();
        const int defeats = level.Defeats();
        // From behind: not blocked.
        d->m_nAngleY = 0;
        ATTACK_PARAM hit = DefenderBlow(level.hero, ATTACK_TYPE_HERO_PUNCH, 30);
        EXPECT_EQ(d->BeAttacked(&hit), 0);
        EXPECT_EQ(d->GetState(), Defender::STATE_DIE);
        EXPECT_EQ(d->PROPERTY_GET(0), 0);
        EXPECT_EQ(d->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(awards.Calls.size(), 1u);
        const vector3df where = d->m_vPos;
        int hidden = 0;
        for (int i = 0; i < 2000 && d->m_bActive; ++i)
        {
            level.Frame();
            hidden += d->IsVisiable() ? 0 : 1;
        }
        EXPECT_FALSE(d->m_bActive);
        EXPECT_EQ(d->GetState(), Defender::STATE_GONE);
        EXPECT_GT(hidden, 0) << "it blinks";
        EXPECT_FALSE(d->m_pSceneNode->isVisible());
        EXPECT_LT(d->m_vPos.getDistanceFrom(where), 1.0f) << "collapsed where it stood";
        EXPECT_EQ(level.Defeats(), defeats + 1);
        EXPECT_EQ(awards.Calls.size(), 1u);
    }
}

TEST(CEnemySkeletonDefenderTest, ReachDefaultsTo100AndTheRecordBringsItBackHomeWhereSaved)
{
    SDefenderStage level(1, 30, 0, 400);
    ASSERT_TRUE(level.m_bLoaded);
    Defender* d = level.defender;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_nAttackReach, 100);
    EXPECT_EQ(d->m_nPatrolRadius, 400);
    int size = -1;
    d->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    d->m_vPos = vector3df(250.0f, 0.0f, 400.0f);
    unsigned char record[20] = {};
    d->Save(record, &size);
    int hp = 0;
    std::memcpy(&hp, record, 4);
    EXPECT_EQ(hp, 30);

    // Breathing at the hero when the record comes back: put out, at home where saved, guard time cleared.
    level.HeroAt(0x8000, 350.0f);
    level.Frame();
    d->EnterState(Defender::STATE_BREATH);
    for (int i = 0; i < 30; ++i)
        level.Frame();
    ASSERT_TRUE(d->m_bFireOn);
    d->m_nGuardTime = 1234;
    d->Load(record, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(d->GetState(), Defender::STATE_START);
    EXPECT_FALSE(d->m_bFireOn);
    EXPECT_FALSE(d->m_pFireTail->m_bPlaying);
    EXPECT_EQ(d->m_nGuardTime, 0);
    EXPECT_EQ(d->m_vHomePos, vector3df(250.0f, 0.0f, 400.0f));
    EXPECT_NE(d->m_pPhysicsGeom, nullptr);

    hp = 0;
    std::memcpy(record, &hp, 4);
    d->Load(record, &size);
    EXPECT_FALSE(d->m_bActive);
    EXPECT_FALSE(d->IsVisiable());
}

TEST(CEnemySkeletonDefenderTest, TheShieldTableHas1391RowsWidenedByTheModelsScale)
{
    const SAttackBoxTable& table = SkeletonDefenderAttackTable();
    EXPECT_EQ(table.nCount, 1391);
    // Row 0: the shield at rest, (-110, 260, 95), scale (4.25 x 1.2, 5.4, 0.85) of 17.6226 either side.
    EXPECT_FLOAT_EQ(table.pPosition[0], -110.0f);
    EXPECT_FLOAT_EQ(table.pScale[0], 5.1f);
    EXPECT_FLOAT_EQ(table.pScale[1], 5.4f);
    EXPECT_FLOAT_EQ(table.fK, 17.6226f);
    // Row 90: the bash's peak.
    EXPECT_FLOAT_EQ(table.pPosition[90 * 3 + 2], 260.0f);
    // Facing along -z (0) the box is turned half a turn: x and z mirrored.
    irr::core::aabbox3df box;
    ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(table, 0, 0, vector3df(0, 0, 0), box));
    EXPECT_NEAR(box.MinEdge.X, 110.0f - 5.1f * 17.6226f, 1e-2f);
    EXPECT_NEAR(box.MaxEdge.X, 110.0f + 5.1f * 17.6226f, 1e-2f);
    EXPECT_NEAR(box.MaxEdge.Y, 260.0f + 5.4f * 17.6226f, 1e-2f);
    EXPECT_NEAR(box.MinEdge.Z, -95.0f - 0.85f * 17.6226f, 1e-2f);
}
