// The whirlwind and the witch light thrown through the real CActor_Enemy::CreateCaster of a villager on the
// content-built stage, with the real hero scripted each frame, in both frame modes: the whirlwind's run along its
// way-point chain, its box and its knock that ends it at once, its end at the chain's end; the light's scattered
// aim, its level glide of 60 an update unscaled, its height over the ground (kept where there is none), its
// shrinking, its life, its burn tested before the step, its trail following it; and blocks the caster must refuse.
#include "tests/game/bosses/projectiles/GooseStage.h"
#include "tests/game/props/PropLevel.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/bosses/projectiles/CActor_WeaponWindmil.h"
#include "game/bosses/projectiles/CActor_WitchLight.h"
#include "game/bosses/projectiles/tables/WindAndLightTables.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSFX_SpiderSpitParticle.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The file's helpers see the shared stage through its own namespace: the test files of a folder are compiled
// together, and using-directives in one anonymous namespace would reach the others.
namespace wind_light_tests
{

using namespace goose_test;
using namespace wind_light_tables;

namespace
{

//! The stage with the game's effects manager (the light's trail registers with it).
struct SWindStage
{
    explicit SWindStage(int mode) : s(mode), fx(&s.m_Game)
    {
        fx.Load();
        s.m_AI.SetSpecialFXManager(&fx);
    }
    ~SWindStage() { s.m_AI.SetSpecialFXManager(nullptr); }
    bool Ready() const { return s.m_bLoaded && s.Caster(); }

    CActor_WeaponWindmil* Wind(float id, float speed)
    {
        float block[2] = {id, speed};
        return dynamic_cast<CActor_WeaponWindmil*>(s.Caster()->CreateCaster(WHIRLWIND_SPAWN_ID, block));
    }
    CActor_WitchLight* Light(const vector3df& from, const vector3df& to)
    {
        float block[6] = {from.X, from.Y, from.Z, to.X, to.Y, to.Z};
        return dynamic_cast<CActor_WitchLight*>(s.Caster()->CreateCaster(WITCH_LIGHT_SPAWN_ID, block));
    }
    //! A level frame with the hero standing at (x, z).
    void Frame(float x, float z)
    {
        s.Stand(x, z);
        s.Frame();
    }
    bool Listed(const CActorBase* a) const
    {
        for (int id : {WHIRLWIND_SPAWN_ID, WITCH_LIGHT_SPAWN_ID})
            for (CActorBase* b : s.Spawned(id))
                if (b == a)
                    return true;
        return false;
    }

    SGooseStage s;
    CSpecialFXManager fx;
};

void WindExpectNear(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

//! The chain's trace as the whirlwind starts it: the stage's way points from the first, at the speed, once.
struct SWindTrace
{
    SWindTrace(SGooseStage& s, int first, float speed)
    {
        SAIDecidedTraceMoveParam p;
        p.pObjects = s.m_AI.GetGameObjectManager();
        p.nFirstWayPoint = first;
        p.fSpeed = speed;
        p.nTripType = 0;
        Move.Initialize(&p);
    }
    SAIDecidedTraceMoveState Step(int ms)
    {
        Move.Update(ms);
        SAIDecidedTraceMoveState state;
        Move.GetAIStateData(&state);
        return state;
    }
    CActor_AIDecidedTraceMove Move;
};

TEST(CWhirlwindAndLightTest, AWhirlwindRunsItsChainOnceKnockingNobodyAndEndsAtItsEnd)
{
    // {way point 11, speed 600} as the wolf throws it: 600 units a 500 ms along the chain 11 - 12 - 13 (legs of
    // 800 each). Each leg is passed in the update whose time on it makes 1.2 x time exceed 800: 12 updates of
    // 60 ms (23 of 30); the update after the last way point reports the end: update 25 (60 ms) or 47 (30 ms).
    struct SCase
    {
        int Mode;
        int Last;
    };
    for (const SCase& c : {SCase{0, 25}, SCase{1, 47}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        SWindStage w(c.Mode);
        ASSERT_TRUE(w.Ready());
        CActor_WeaponWindmil* wind = w.Wind(static_cast<float>(CHAIN_FIRST), 600.0f);
        ASSERT_NE(wind, nullptr);
        EXPECT_EQ(wind->GetState(), CActor_WeaponWindmil::STATE_RUNNING);
        EXPECT_EQ(wind->m_nWayPoint, CHAIN_FIRST);
        EXPECT_EQ(wind->m_fSpeed, 600.0f);
        ASSERT_NE(wind->m_pSceneNode, nullptr);
        EXPECT_EQ(wind->m_pSceneNode->getScale(), vector3df(2.5f, 2.5f, 2.5f));
        EXPECT_EQ(wind->GetCurrentAnimation(), 0);
        SWindTrace trace(w.s, CHAIN_FIRST, 600.0f);
        for (int k = 1; k <= c.Last; ++k)
        {
            const SAIDecidedTraceMoveState expected = trace.Step(w.s.FrameMs());
            w.Frame(0.0f, 0.0f);
            SCOPED_TRACE(testing::Message() << "update " << k);
            EXPECT_EQ(wind->m_vPos, expected.vPos);
            EXPECT_EQ(expected.bFinished != 0, k == c.Last);
            ASSERT_EQ(wind->IsActivate(), k < c.Last);
            EXPECT_EQ(wind->m_pSceneNode->isVisible(), k < c.Last);
            // Its box: 250 below and to the sides, 1000 above.
            const irr::core::aabbox3df box = *wind->GetAttackBox();
            WindExpectNear(box.MinEdge, wind->m_vPos + vector3df(-250, -250, -250), 1e-3f);
            WindExpectNear(box.MaxEdge, wind->m_vPos + vector3df(250, 1000, 250), 1e-3f);
        }
        EXPECT_EQ(wind->GetState(), CActor_WeaponWindmil::STATE_FINISHED);
        WindExpectNear(wind->m_vPos, vector3df(static_cast<float>(CHAIN[2][0]), 0.0f, static_cast<float>(CHAIN[2][1])),
                       0.01f);
        EXPECT_EQ(w.s.hero->m_nHP, 100);
        w.Frame(0.0f, 0.0f);
        EXPECT_FALSE(w.Listed(wind));
    }
}

TEST(CWhirlwindAndLightTest, AWhirlwindThatStrikesTheHeroKnocksHimForTenAndEndsAtOnce)
{
    // The hero stands by the chain's bend at (-1200, 600), facing +z: his box is 200 along x and 70 along z about
    // his feet, 300 up. The whirlwind's box (250 about it, 1000 up) first reaches his in the update its place
    // comes within 450 along x and 320 along z; it strikes there (type 10, 10) and ends in that update, short of
    // the chain's end.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SWindStage w(mode);
        ASSERT_TRUE(w.Ready());
        const vector3df hero(-1200.0f, 0.0f, 600.0f);
        SWindTrace trace(w.s, CHAIN_FIRST, 600.0f);
        int strike = 0;
        for (int k = 1; k <= 60 && !strike; ++k)
        {
            const vector3df p = trace.Step(w.s.FrameMs()).vPos;
            if (std::fabs(p.X - hero.X) <= 450.0f && std::fabs(p.Z - hero.Z) <= 320.0f)
                strike = k;
        }
        ASSERT_GT(strike, 1);
        CActor_WeaponWindmil* wind = w.Wind(static_cast<float>(CHAIN_FIRST), 600.0f);
        ASSERT_NE(wind, nullptr);
        for (int k = 1; k <= strike; ++k)
        {
            w.Frame(hero.X, hero.Z);
            SCOPED_TRACE(testing::Message() << "update " << k);
            ASSERT_EQ(wind->IsActivate(), k < strike);
            EXPECT_EQ(w.s.hero->m_nHP, k < strike ? 100 : 90);
        }
        EXPECT_EQ(w.s.hero->m_pLastAttacker, wind);
        EXPECT_EQ(wind->GetState(), CActor_WeaponWindmil::STATE_FINISHED);
        EXPECT_FALSE(wind->m_pSceneNode->isVisible());
        EXPECT_GT((wind->m_vPos - vector3df(static_cast<float>(CHAIN[2][0]), 0.0f, static_cast<float>(CHAIN[2][1])))
                      .getLength(),
                  100.0f);
        w.Frame(hero.X, hero.Z);
        EXPECT_FALSE(w.Listed(wind));
    }
}

TEST(CWhirlwindAndLightTest, ABlockTheWhirlwindCannotRunIsRefusedWithALogLine)
{
    // Not a number, infinite, or a way-point id outside the int range: the throw is refused (the made actor ends
    // at once and is deleted). A way point that does not exist gives no run either. A lone way point is a chain
    // with no leg: the whirlwind stands there for one update and ends.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* What;
        float Id;
        float Speed;
        const char* Log;
    };
    const SCase cases[] = {
        {"id not a number", nan, 600.0f, "throw refused"},
        {"id infinite", inf, 600.0f, "throw refused"},
        {"id above the int range", 3.0e9f, 600.0f, "throw refused"},
        {"id below the int range", -3.0e9f, 600.0f, "throw refused"},
        {"speed not a number", 11.0f, nan, "throw refused"},
        {"speed infinite", 11.0f, -inf, "throw refused"},
        {"no such way point", 99.0f, 600.0f, "way point 99 does not exist"},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << " mode " << mode);
            SWindStage w(mode);
            ASSERT_TRUE(w.Ready());
            iotest::CCapturingLogger log;
            CActor_WeaponWindmil* wind = w.Wind(c.Id, c.Speed);
            ASSERT_NE(wind, nullptr);
            EXPECT_TRUE(log.has(c.Log, irr::ELL_WARNING));
            EXPECT_TRUE(wind->IsEnded());
            EXPECT_FALSE(wind->IsActivate());
            w.Frame(0.0f, 0.0f);
            EXPECT_EQ(wind->m_vPos, vector3df());
            EXPECT_FALSE(wind->m_pSceneNode->isVisible());
            w.Frame(0.0f, 0.0f);
            EXPECT_FALSE(w.Listed(wind));
        }
    SWindStage w(0);
    ASSERT_TRUE(w.Ready());
    CActor_WeaponWindmil* lone = w.Wind(static_cast<float>(LONE_POINT), 600.0f);
    ASSERT_NE(lone, nullptr);
    w.Frame(0.0f, 0.0f);
    EXPECT_EQ(lone->m_vPos, vector3df(1800.0f, 0.0f, -1800.0f));
    EXPECT_FALSE(lone->IsActivate());
}

//! The shared generator's draws from a fresh state, after skipping some.
prop_test::SDraws LightDraws(int skip)
{
    prop_test::SDraws d;
    for (int i = 0; i < skip; ++i)
        d.Next(0, 1);
    return d;
}

TEST(CWhirlwindAndLightTest, AWitchLightGlidesLevelTowardItsScatteredAimShrinkingForItsLifeWithItsTrailBehind)
{
    // From (-1800, 16, -1800) toward (1800, 0, 1800) across the level ground, the generator fresh: the aim
    // scattered by x, z, then y draws (-33, 26, 16: the aim at the start's height). The step is 60 x unit(aim -
    // start) without its height, every update whatever the frame time; the height 10 over the ground below the
    // next place (level, at 0); the scale life / 2500. The life ends (<= 0) in update 42 of 60 ms (2520) or 84 of
    // 30 ms (2520): 2520 or 5040 units glided. The hero stands aside at (1500, -1500).
    struct SCase
    {
        int Mode;
        int Last;
    };
    for (const SCase& c : {SCase{0, 42}, SCase{1, 84}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        SWindStage w(c.Mode);
        ASSERT_TRUE(w.Ready());
        const vector3df from(-1800.0f, 16.0f, -1800.0f), to(1800.0f, 0.0f, 1800.0f);
        prop_test::SDraws d = LightDraws(0);
        const float dx = static_cast<float>(d.Next(-50, 50));
        const float dz = static_cast<float>(d.Next(-50, 50));
        const float dy = static_cast<float>(d.Next(0, 30));
        const vector3df aim = to + vector3df(dx, dy, dz);
        CActor_WitchLight* light = nullptr;
        {
            CRandom fresh;
            light = w.Light(from, to);
        }
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->m_vPos, from);
        EXPECT_EQ(light->m_vTarget, aim);
        EXPECT_EQ(light->m_fLife, 2500.0f);
        vector3df u = aim - from;
        u.normalize();
        const vector3df v(60.0f * u.X, 0.0f, 60.0f * u.Z);
        WindExpectNear(light->m_vVelocity, v, 1e-4f);
        // Turned to look back along its way.
        const int heading = CVectorHelper::DegreeFromCoordinate(aim.X - from.X, aim.Z - from.Z) + 0x8000;
        const double half = heading * 3.14159265358979323846 / 65536.0;
        const irr::core::quaternion q = light->m_pSceneNode->getRotation();
        EXPECT_NEAR(q.Y, static_cast<float>(std::sin(half)), 1e-5f);
        EXPECT_NEAR(q.W, static_cast<float>(std::cos(half)), 1e-5f);
        // Its glow and trail.
        ASSERT_NE(light->m_pLight, nullptr);
        EXPECT_EQ(light->m_pLight->m_nType, 1);
        EXPECT_STREQ(light->m_pLight->m_chTexture[0], "sfx/particle_light.tga");
        EXPECT_STREQ(light->m_pLight->m_chTexture[1], "sfx/particle_light.tga");
        EXPECT_TRUE(light->m_pLight->m_bPlaying);
        ASSERT_NE(light->GetTrail(), nullptr);
        EXPECT_TRUE(w.fx.IsTrailRegistered(light->GetTrail()));
        const float width = static_cast<float>(STrailStartParam::GetStrongBossHitTrailParam().Width);
        EXPECT_EQ(light->GetTrail()->GetWidth(), width);
        EXPECT_EQ(aim.Y, from.Y);
        for (int k = 1; k <= c.Last; ++k)
        {
            w.Frame(1500.0f, -1500.0f);
            SCOPED_TRACE(testing::Message() << "update " << k);
            const vector3df at(from.X + v.X * static_cast<float>(k), 10.0f, from.Z + v.Z * static_cast<float>(k));
            WindExpectNear(light->m_vPos, at, 0.01f);
            EXPECT_EQ(light->m_pSceneNode->getPosition(), light->m_vPos);
            const float life = 2500.0f - static_cast<float>(k * w.s.FrameMs());
            EXPECT_EQ(light->m_fLife, life);
            ASSERT_EQ(light->IsActivate(), k < c.Last);
            if (k < c.Last)
            {
                EXPECT_FLOAT_EQ(light->m_pSceneNode->getScale().X, life / 2500.0f);
                EXPECT_TRUE(light->m_pLight->m_bPlaying);
                EXPECT_EQ(light->m_pLight->GetNode(0)->getPosition(), light->m_vPos);
            }
            // The trail's newest samples stand at the light, across it upright by the trail's width.
            if (k >= 2)
            {
                WindExpectNear(light->GetTrail()->GetEdgeA(0), light->m_vPos + vector3df(0, width / 2, 0), 0.01f);
                WindExpectNear(light->GetTrail()->GetEdgeB(0), light->m_vPos - vector3df(0, width / 2, 0), 0.01f);
            }
        }
        EXPECT_NEAR((light->m_vPos - vector3df(from.X, 10.0f, from.Z)).getLength(), 60.0f * c.Last, 0.05f);
        EXPECT_FALSE(light->m_pSceneNode->isVisible());
        EXPECT_TRUE(light->GetTrail()->m_bFading);
        EXPECT_FALSE(light->m_pLight->m_bPlaying);
        // Deleted: its trail left the effects manager first (which steps its trails every frame).
        for (int k = 0; k < 3; ++k)
            w.Frame(1500.0f, -1500.0f);
        EXPECT_FALSE(w.Listed(light));
        EXPECT_EQ(w.s.hero->m_nHP, 100);
    }
}

TEST(CWhirlwindAndLightTest, ALightAimedStraightUpDoesNotMoveSideways)
{
    // With the generator 24292 draws on from fresh, the scatter's x and z draws are both 0 (its y 8): the aim lies
    // straight above, the level step is zero; the light keeps 10 over the ground where it starts.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SWindStage w(mode);
        ASSERT_TRUE(w.Ready());
        prop_test::SDraws d = LightDraws(24292);
        EXPECT_EQ(d.Next(-50, 50), 0);
        EXPECT_EQ(d.Next(-50, 50), 0);
        const vector3df from(-600.0f, 300.0f, -1600.0f);
        CActor_WitchLight* light = nullptr;
        {
            CRandom fresh;
            for (int i = 0; i < 24292; ++i)
                CRandom::Random(0, 1);
            light = w.Light(from, from + vector3df(0, 1000, 0));
        }
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->m_vTarget, from + vector3df(0, 1008, 0));
        EXPECT_EQ(light->m_vVelocity, vector3df(0, 0, 0));
        for (int k = 0; k < 10; ++k)
            w.Frame(0.0f, 0.0f);
        EXPECT_EQ(light->m_vPos, vector3df(from.X, 10.0f, from.Z));
    }
}

TEST(CWhirlwindAndLightTest, OverNoGroundTheLightKeepsItsHeight)
{
    // 10 over the ground below its next place (the world's ground query tells where there is ground and how
    // high), and where none lies below it, the height it had. Launched out beyond the stage at 300 it keeps 300;
    // gliding out over the stage's edge it keeps the last ground's height + 10, and past the edge no ground comes
    // again.
    struct SCase
    {
        const char* What;
        vector3df From;
        int Grounded; // at least this many updates over ground
    };
    const SCase cases[] = {
        {"off the stage", {3000.0f, 300.0f, 0.0f}, 0},
        {"out over the edge", {1500.0f, 300.0f, 0.0f}, 6},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << " mode " << mode);
            SWindStage w(mode);
            ASSERT_TRUE(w.Ready());
            CBackGround* back = w.s.m_AI.GetBackGround();
            CActor_WitchLight* light = nullptr;
            {
                CRandom fresh;
                light = w.Light(c.From, c.From + vector3df(6000.0f, -300.0f, 0.0f));
            }
            ASSERT_NE(light, nullptr);
            float height = c.From.Y;
            int grounded = 0, bare = 0;
            for (int k = 1; k <= 30; ++k)
            {
                const vector3df next = light->m_vPos + light->m_vVelocity;
                float ground = 0.0f;
                if (back->GetHeight(next.X, next.Z, 65535.0f, &ground, nullptr, nullptr, nullptr, 0, nullptr))
                {
                    EXPECT_EQ(bare, 0) << "ground again past the edge";
                    height = ground + 10.0f;
                    ++grounded;
                }
                else
                    ++bare;
                w.Frame(0.0f, 0.0f);
                SCOPED_TRACE(testing::Message() << "update " << k << " at x " << light->m_vPos.X);
                EXPECT_EQ(light->m_vPos.Y, height);
            }
            EXPECT_GE(grounded, c.Grounded);
            EXPECT_GT(bare, 5);
            if (c.Grounded == 0)
            {
                EXPECT_EQ(light->m_vPos.Y, 300.0f);
            }
        }
}

TEST(CWhirlwindAndLightTest, ALightBurnsTheHeroForTenOnceTestedWhereItStoodBeforeItsStepAndVanishes)
{
    // The hero stands 600 ahead of the light's start along its glide. His box reaches 200 either side along x;
    // the light's 80: they touch once the light stands within 280 of him. Tested before the step: in update 7
    // (where it stands 240 off, having come 360); tested after, it would have been update 6.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SWindStage w(mode);
        ASSERT_TRUE(w.Ready());
        const vector3df hero(-400.0f, 0.0f, -1200.0f);
        CActor_WitchLight* light = nullptr;
        {
            CRandom fresh;
            light = w.Light(vector3df(hero.X - 600.0f, 300.0f, hero.Z), vector3df(hero.X + 5000.0f, 0.0f, hero.Z));
        }
        ASSERT_NE(light, nullptr);
        for (int k = 1; k <= 7; ++k)
        {
            w.Frame(hero.X, hero.Z);
            SCOPED_TRACE(testing::Message() << "update " << k);
            EXPECT_EQ(w.s.hero->m_nHP, k < 7 ? 100 : 90);
            ASSERT_EQ(light->IsActivate(), k < 7);
        }
        EXPECT_EQ(w.s.hero->m_pLastAttacker, light);
        EXPECT_FALSE(light->m_pSceneNode->isVisible());
        EXPECT_TRUE(light->GetTrail()->m_bFading);
        EXPECT_FALSE(light->m_pLight->m_bPlaying);
        // Its step still ran in that update.
        EXPECT_NEAR(light->m_vPos.X, hero.X - 600.0f + 7.0f * light->m_vVelocity.X, 0.01f);
        w.Frame(hero.X, hero.Z);
        EXPECT_FALSE(w.Listed(light));
        EXPECT_EQ(w.s.hero->m_nHP, 90);
    }
}

TEST(CWhirlwindAndLightTest, ALightBlockWithAFloatThatIsNotFiniteIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* What;
        vector3df From;
        vector3df To;
    };
    const SCase cases[] = {
        {"from x not a number", {nan, 0, 0}, {1000, 0, 0}},
        {"to z infinite", {0, 0, 0}, {1000, 0, inf}},
        {"from y minus infinite", {0, -inf, 0}, {1000, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SWindStage w(0);
        ASSERT_TRUE(w.Ready());
        iotest::CCapturingLogger log;
        CActor_WitchLight* light = w.Light(c.From, c.To);
        ASSERT_NE(light, nullptr);
        EXPECT_TRUE(log.has("caster block not finite, throw refused", irr::ELL_WARNING));
        EXPECT_TRUE(light->IsEnded());
        EXPECT_FALSE(light->IsActivate());
        w.Frame(0.0f, 0.0f);
        EXPECT_EQ(light->m_vPos, vector3df());
        w.Frame(0.0f, 0.0f);
        EXPECT_FALSE(w.Listed(light));
        w.Frame(0.0f, 0.0f);
        EXPECT_EQ(w.s.hero->m_nHP, 100);
    }
}

} // namespace
} // namespace wind_light_tests
