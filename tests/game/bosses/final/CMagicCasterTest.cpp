// Casting witches made through the actor manager on a content-built stage with the real hero and the bundle's witch
// model, in both frame modes: parked hidden until placed 2100 above a point, she drops 80 a 1/15 s until she has
// come down 1200, plays her casting clip and casts once, on the update in which the clip reaches 500 ms, only with
// the cast flag; her clip, shorter than her stay, gives way to hovering; after the cast time she climbs back 1200
// and waits. Three witches casting one ball each put three balls into play at once; a switched-off witch is gone for
// good; bolt and ring spells without the final boss's pool cast nothing.
#include "tests/game/bosses/final/BlackMagicStage.h"

#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <string>

namespace magic_caster_tests
{
namespace
{

using black_magic_stage::CBlackMagicStage;
using black_magic_stage::CountHeard;
using irr::core::vector3df;

constexpr float kUnit = 66.666664f;

//! Updates of a drop or climb by step an update until the distance passes 1200, and the distance then.
int DropUpdates(float step, float* distance = nullptr)
{
    float d = 0.0f;
    int k = 0;
    do
    {
        d += step;
        ++k;
    } while (!(d > 1200.0f));
    if (distance)
        *distance = d;
    return k;
}

bool Shown(const CActorBase* a)
{
    return a->m_pSceneNode && a->m_pSceneNode->isVisible();
}

TEST(CMagicCasterTest, ParkedUntilPlacedThenWaiting2100AboveHerPoint)
{
    CBlackMagicStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CEnemy_WitchStandMagic* caster = s.MakeCaster();
    ASSERT_NE(caster, nullptr);
    ASSERT_NE(caster->m_pSceneNode, nullptr) << "the witch model of the bundle";
    EXPECT_FALSE(Shown(caster)) << "hidden until placed";
    ASSERT_NE(caster->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(caster->m_pPhysicsGeom->GetMask(), 3);
    EXPECT_EQ(caster->m_pPhysicsGeom->m_pOwner, caster);
    EXPECT_TRUE(caster->IsActivate());

    const vector3df point(-700.0f, 50.0f, 900.0f);
    caster->InitForCreate(point);
    EXPECT_EQ(caster->m_vPos, point + vector3df(0.0f, 2100.0f, 0.0f));
    EXPECT_TRUE(Shown(caster));
    EXPECT_EQ(caster->m_bNoCameraClip, 1);
    EXPECT_FLOAT_EQ(caster->m_pSceneNode->getScale().X, 1.5f);
    EXPECT_EQ(caster->m_nCurAnim, 3);
    EXPECT_TRUE(caster->m_bAnimLoop);
    EXPECT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_WAIT);
    s.Frames(40);
    EXPECT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_WAIT);
    EXPECT_EQ(caster->m_vPos, point + vector3df(0.0f, 2100.0f, 0.0f));
    // Her body follows her.
    const vector3df centre = caster->m_pPhysicsGeom->m_Box.getCenter();
    EXPECT_NEAR(centre.X, caster->m_vPos.X, 0.01f);
    EXPECT_NEAR(centre.Y, caster->m_vPos.Y, 0.01f);
    EXPECT_NEAR(centre.Z, caster->m_vPos.Z, 0.01f);
    EXPECT_TRUE(s.Spawned(10003).empty());
}

TEST(CMagicCasterTest, SheDropsCastsHalfwayIntoHerClipOnlyWithTheCastFlagAndClimbsBack)
{
    struct SCase
    {
        const char* What;
        bool Cast;
        int Count;
        int Balls;
    };
    const SCase cases[] = {
        {"one ball", true, 1, 1},
        {"two balls", true, 2, 2},
        {"without the cast flag", false, 1, 0},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + ", frame mode " + std::to_string(mode));
            CBlackMagicStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            const int ms = s.FrameMs();
            const float step = 80.0f * static_cast<float>(ms) / kUnit;
            s.Stand(0.0f, -1800.0f);
            CEnemy_WitchStandMagic* caster = s.MakeCaster();
            ASSERT_NE(caster, nullptr);
            const vector3df point(600.0f, 50.0f, 400.0f);
            caster->InitForCreate(point);
            caster->ActiveMagic(CEnemy_WitchStandMagic::SPELL_BALLS, point, nullptr, c.Count, 2000, c.Cast);
            ASSERT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_DESCEND);
            EXPECT_EQ(caster->m_fCastTime, 2000.0f);

            // Down: 80 a 1/15 s until she has come down more than 1200.
            float down = 0.0f;
            const int drop = DropUpdates(step, &down);
            for (int i = 0; i < drop - 1; ++i)
            {
                s.Frame();
                ASSERT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_DESCEND) << "update " << i;
            }
            s.Frame();
            ASSERT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_CAST);
            EXPECT_NEAR(caster->m_vPos.Y, point.Y + 2100.0f - down, 0.01f);
            EXPECT_EQ(caster->m_nCurAnim, 4);
            EXPECT_FALSE(caster->m_bAnimLoop);

            // The spell goes on the update in which the clip reaches 500 ms, and only then.
            const int spell = (500 + ms - 1) / ms;
            for (int i = 0; i < spell - 1; ++i)
                s.Frame();
            EXPECT_TRUE(s.Spawned(10003).empty());
            EXPECT_EQ(CountHeard(449), 0);
            s.Frame();
            const auto balls = s.Balls();
            ASSERT_EQ(static_cast<int>(balls.size()), c.Balls);
            // Made over her point, 1600 up, each falls its first step in the update that made it.
            for (CActor_BlackBall* ball : balls)
            {
                EXPECT_FLOAT_EQ(ball->m_vPos.X, point.X);
                EXPECT_FLOAT_EQ(ball->m_vPos.Y, point.Y + 1600.0f - step);
                EXPECT_FLOAT_EQ(ball->m_vPos.Z, point.Z);
                EXPECT_EQ(ball->m_bBomb, 0);
            }
            EXPECT_EQ(CountHeard(449), c.Cast ? 1 : 0);

            // Her 900-ms clip ends before her 2000 ms are up: she hovers, still down, until she climbs.
            const int stay = 2000 / ms + 1;
            bool hovered = false;
            for (int i = spell; i < stay - 1; ++i)
            {
                s.Frame();
                ASSERT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_CAST) << "update " << i;
                hovered = hovered || (caster->m_nCurAnim == 3 && caster->m_bAnimLoop);
            }
            EXPECT_TRUE(hovered);
            s.Frame();
            ASSERT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_ASCEND);
            EXPECT_EQ(caster->m_nCurAnim, 3);

            // Up as she came down, then waiting again; the spell never came again.
            for (int i = 0; i < drop - 1; ++i)
            {
                s.Frame();
                ASSERT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_ASCEND) << "update " << i;
            }
            s.Frame();
            EXPECT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_WAIT);
            EXPECT_NEAR(caster->m_vPos.Y, point.Y + 2100.0f, 0.01f);
            EXPECT_EQ(static_cast<int>(s.Spawned(10003).size()), c.Balls);
            EXPECT_EQ(CountHeard(449), c.Cast ? 1 : 0);
            s.Frames(20);
            EXPECT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_WAIT);
        }
}

TEST(CMagicCasterTest, ThreeCastersCastingOneBallEachPutThreeBallsIntoPlayAtOnce)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE("frame mode " + std::to_string(mode));
        CBlackMagicStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Stand(0.0f, -1800.0f);
        const vector3df points[3] = {{-1000.0f, 50.0f, 1000.0f}, {0.0f, 50.0f, 1200.0f}, {1000.0f, 50.0f, 1000.0f}};
        CEnemy_WitchStandMagic* casters[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            casters[i] = s.MakeCaster();
            ASSERT_NE(casters[i], nullptr);
            casters[i]->InitForCreate(points[i]);
            casters[i]->ActiveMagic(CEnemy_WitchStandMagic::SPELL_BALLS, points[i], nullptr, 1, 2000, true);
        }
        int frames = 0;
        while (s.Spawned(10003).empty() && frames < 200)
        {
            s.Frame();
            ++frames;
        }
        const auto balls = s.Balls();
        ASSERT_EQ(balls.size(), 3u) << "all three in the same update";
        const float step = 80.0f * static_cast<float>(s.FrameMs()) / kUnit;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(balls[i]->m_vPos.X, points[i].X);
            EXPECT_FLOAT_EQ(balls[i]->m_vPos.Y, points[i].Y + 1600.0f - step);
            EXPECT_FLOAT_EQ(balls[i]->m_vPos.Z, points[i].Z);
        }
        EXPECT_EQ(CountHeard(449), 3);
        // They fall, land and grow side by side.
        s.Frames(120);
        for (CActor_BlackBall* ball : balls)
            EXPECT_NE(ball->GetState(), CActor_BlackBall::BLACKBALL_FALL);
    }
}

TEST(CMagicCasterTest, BoltAndRingSpellsWithoutTheFinalBossCastNothing)
{
    for (int kind : {CEnemy_WitchStandMagic::SPELL_BOLTS, CEnemy_WitchStandMagic::SPELL_RING})
    {
        SCOPED_TRACE("spell " + std::to_string(kind));
        CBlackMagicStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        s.Stand(0.0f, -1800.0f);
        CEnemy_WitchStandMagic* caster = s.MakeCaster();
        ASSERT_NE(caster, nullptr);
        const vector3df point(0.0f, 50.0f, 600.0f);
        caster->InitForCreate(point);
        // Her owner is no final boss (the hero): there is no pool to take bolts or the ring from.
        caster->ActiveMagic(kind, point, s.hero, 1, 2000, true);
        const int actors = s.Actors()->m_nActorCount;
        s.Frames(DropUpdates(80.0f * 30.0f / kUnit) + 40);
        EXPECT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_CAST);
        EXPECT_EQ(s.Actors()->m_nActorCount, actors);
        EXPECT_EQ(CountHeard(449), 0);
    }
}

TEST(CMagicCasterTest, ASwitchedOffCasterIsGoneForGood)
{
    CBlackMagicStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CEnemy_WitchStandMagic* caster = s.MakeCaster();
    ASSERT_NE(caster, nullptr);
    const vector3df point(0.0f, 50.0f, 600.0f);
    caster->InitForCreate(point);
    caster->ActiveMagic(CEnemy_WitchStandMagic::SPELL_BALLS, point, nullptr, 1, 2000, true);
    s.Frames(3);
    caster->EnterState(CEnemy_WitchStandMagic::WITCHMAGIC_OFF);
    EXPECT_FALSE(caster->IsActivate());
    EXPECT_FALSE(Shown(caster));
    EXPECT_EQ(caster->m_pPhysicsGeom, nullptr);
    // Asked again before the manager lets it go, she stays off.
    caster->InitForCreate(point);
    caster->ActiveMagic(CEnemy_WitchStandMagic::SPELL_BALLS, point, nullptr, 1, 2000, true);
    EXPECT_EQ(caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_OFF);
    EXPECT_FALSE(Shown(caster));
    s.Frames(2);
    EXPECT_TRUE(s.Spawned(10005).empty());
    EXPECT_TRUE(s.Spawned(10003).empty());
}

} // namespace
} // namespace magic_caster_tests
