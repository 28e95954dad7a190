// The light puzzle's rules on aids made by hand in a bare level (no models: each aid's beam point is set where a
// test wants it): the beam traced in the actor manager's list order, the strict 100-unit reach of the beam test, the
// reflection and the back of a mirror, a loop of mirrors, the 120 turn steps and the chain sent again at once, the
// hourglass's one event, the hurting segment with 200 spared at each end, and the 36-byte block.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/props/PropLevel.h"

#include "game/actors/CObjectLight.h"
#include "game/actors/CObjectSpot.h"
#include "game/props/CActor_LaserAid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using irr::core::vector3df;

namespace
{

//! An aid that counts its activation events.
class CCountingAid : public CActor_LaserAid
{
public:
    void EVENT_ONACTIVATE() override { ++m_nEvents; }
    int m_nEvents = 0;
};

//! The hero as the beam sees it: a box of half size 10 about a point (y from 0 to 300), every hit recorded.
class CBeamHeroStandIn : public CActorBase
{
public:
    irr::core::aabbox3df* GetBeAttackBox() override
    {
        m_Box = irr::core::aabbox3df(m_vPos - vector3df(10, 0, 10), m_vPos + vector3df(10, 300, 10));
        return &m_Box;
    }
    bool IsAttackAble(ATTACKTER_TYPE type) override
    {
        m_nAskedType = type;
        return m_bOpen;
    }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Hits.push_back(*hit);
        return 1;
    }
    irr::core::aabbox3df m_Box;
    bool m_bOpen = true;
    int m_nAskedType = -1;
    std::vector<ATTACK_PARAM> m_Hits;
};

//! A bare level whose hero is the stand-in, with aids put into its actor list in the order made.
struct SBeamRig
{
    prop_test::CPropLevel Level{30.0f};
    CBeamHeroStandIn Hero;
    SBeamRig()
    {
        Level.Objects()->m_pHero = &Hero;
        Hero.m_vPos.set(0, 0, -50000); // far from every beam
    }
    //! An aid of a type whose beam point is at origin, facing along normal, active and shown (no camera test).
    template <class T = CActor_LaserAid>
    T* Add(int type, const vector3df& origin, const vector3df& normal)
    {
        T* aid = new T();
        aid->m_nType = type;
        aid->m_bActive = 1;
        aid->m_bVisible = 1;
        aid->m_bNoCameraClip = 1;
        aid->m_fFrameTime = 30.0f;
        aid->m_vPos = origin - vector3df(0, 250, 0);
        aid->m_vOrigin = origin;
        vector3df n = normal;
        n.normalize();
        aid->m_vNormal = n;
        aid->m_pAIManager = &Level.m_AI;
        CActorsManager* actors = Level.Actors();
        actors->m_ppActors[actors->m_nActorCount++] = aid;
        ++actors->m_nTempCount;
        return aid;
    }
};

const vector3df LAMP_AT(0, 250, 0);
const float HALF_SQRT2 = 0.70710678f;

void ExpectNear(const vector3df& a, const vector3df& b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

TEST(CActorLaserAidTest, TheBeamGoesToTheFirstAidInListOrderNotTheNearest)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
    // Listed first but farther: it takes the beam.
    CActor_LaserAid* far = rig.Add(136, vector3df(3000, 250, 50), vector3df(-HALF_SQRT2, 0, HALF_SQRT2));
    CActor_LaserAid* near = rig.Add(136, vector3df(1000, 250, 0), vector3df(-1, 0, 0));
    lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
    EXPECT_TRUE(lamp->m_bEmitted);
    EXPECT_EQ(lamp->m_nBeamLength, 100000);
    EXPECT_EQ(lamp->m_pNext, far);
    EXPECT_EQ(far->m_pSource, lamp);
    EXPECT_TRUE(far->m_bLit);
    EXPECT_FALSE(near->m_bLit);
    ExpectNear(far->m_vInDir, vector3df(1, 0, 0));
    ExpectNear(lamp->m_vEnd, far->m_vOrigin);
    ASSERT_EQ(lamp->m_pLight->m_nPointCount, 2);
    ExpectNear(lamp->m_pLight->m_Points[0], LAMP_AT);
    ExpectNear(lamp->m_pLight->m_Points[1], far->m_vOrigin);
    // The far mirror sends it on along +z: nothing there, so its beam runs its full 100000 units.
    EXPECT_EQ(far->m_eState, CActor_LaserAid::ACTOR_STATE_EMIT);
    ExpectNear(far->m_vOutDir, vector3df(0, 0, 1));
    EXPECT_EQ(far->m_pNext, nullptr);
    ExpectNear(far->m_vEnd, far->m_vOrigin + vector3df(0, 0, 100000), 0.02f);
}

TEST(CActorLaserAidTest, TheBeamTestIsStrictAndKeepsToTheBeamsLength)
{
    struct SCase
    {
        const char* What;
        vector3df At;
        int Type;
        bool Active;
        bool Hit;
    };
    const SCase cases[] = {
        {"99.9 off the line", {1000, 250, 99.9f}, 136, true, true},
        {"exactly 100 off the line", {1000, 250, 100}, 136, true, false},
        {"exactly 100 above it", {1000, 350, 0}, 137, true, false},
        {"an hourglass on the line", {1000, 250, 0}, 137, true, true},
        {"behind the lamp", {-10, 250, 0}, 136, true, false},
        {"at the beam's far end", {100000, 250, 0}, 136, true, true},
        {"past the beam's far end", {100001, 250, 0}, 136, true, false},
        {"a second lamp on the line", {1000, 250, 0}, 135, true, false},
        {"an inactive mirror", {1000, 250, 0}, 136, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SBeamRig rig;
        CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
        CActor_LaserAid* aid = rig.Add(c.Type, c.At, vector3df(-1, 0, 0));
        aid->m_bActive = c.Active ? 1 : 0;
        lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
        EXPECT_EQ(lamp->m_pNext, c.Hit ? aid : nullptr);
        EXPECT_EQ(aid->m_bLit, c.Hit);
        if (!c.Hit)
            ExpectNear(lamp->m_vEnd, vector3df(100000, 250, 0), 0.02f);
    }
}

TEST(CActorLaserAidTest, AMirrorReflectsAboutItsNormalAndEndsTheChainFromBehind)
{
    struct SCase
    {
        const char* What;
        vector3df Normal;
        bool Beam;
        vector3df Out;
    };
    // in = (1, 0, 0): out = in - 2 (in . n) n. n = (-0.6, 0, 0.8): in . n = -0.6, out = (1 - 0.72, 0, 0.96).
    // A normal square to the beam lets it pass straight on; one facing away (in . n = 1) is struck from behind.
    const SCase cases[] = {
        {"slanted", {-0.6f, 0, 0.8f}, true, {0.28f, 0, 0.96f}},
        {"head on", {-1, 0, 0}, true, {-1, 0, 0}},
        {"square to the beam", {0, 0, 1}, true, {1, 0, 0}},
        {"from behind", {1, 0, 0}, false, {0, 0, 0}},
        {"from behind, slanted", {0.6f, 0, 0.8f}, false, {0, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SBeamRig rig;
        CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
        CActor_LaserAid* mirror = rig.Add(136, vector3df(1000, 250, 0), c.Normal);
        lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
        ASSERT_EQ(lamp->m_pNext, mirror);
        EXPECT_TRUE(mirror->m_bEmitted);
        if (c.Beam)
        {
            EXPECT_EQ(mirror->m_eState, CActor_LaserAid::ACTOR_STATE_EMIT);
            ExpectNear(mirror->m_vOutDir, c.Out);
            EXPECT_EQ(mirror->m_pLight->m_nPointCount, 2);
        }
        else
        {
            EXPECT_EQ(mirror->m_eState, CActor_LaserAid::ACTOR_STATE_END);
            EXPECT_EQ(mirror->m_pLight->m_nPointCount, 0) << "no beam out";
        }
    }
}

TEST(CActorLaserAidTest, ALoopOfMirrorsStopsAtTheMirrorThatHasEmitted)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
    // m1 sends the beam along +z to m2, whose normal (0, 0, -1) sends it straight back to m1.
    CActor_LaserAid* m1 = rig.Add(136, vector3df(1000, 250, 0), vector3df(-1, 0, 1));
    CActor_LaserAid* m2 = rig.Add(136, vector3df(1000, 250, 1000), vector3df(0, 0, -1));
    lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
    EXPECT_EQ(lamp->m_pNext, m1);
    EXPECT_EQ(m1->m_pNext, m2);
    EXPECT_EQ(m2->m_pNext, m1);
    EXPECT_EQ(m1->m_eState, CActor_LaserAid::ACTOR_STATE_END) << "reached again: it stops there";
    EXPECT_EQ(m1->m_pSource, lamp) << "nothing else changes in it";
    ExpectNear(m2->m_vEnd, m1->m_vOrigin);
    // Turning m2 resets the ring from m1 and sends it again: the walk ends though the chain came back on itself.
    EXPECT_TRUE(m2->RotateMirror(vector3df(0, 1, 0), 0.0017453294f));
    EXPECT_EQ(m1->m_pSource, lamp);
    EXPECT_TRUE(m1->m_bEmitted);
    EXPECT_EQ(m1->m_pNext, m2);
    EXPECT_EQ(m2->m_pSource, m1);
}

TEST(CActorLaserAidTest, AMirrorTurnsAtMost120StepsFromWhereItStood)
{
    SBeamRig rig;
    CActor_LaserAid* mirror = rig.Add(136, vector3df(1000, 250, 0), vector3df(1, 0, 0));
    const vector3df axis(0, 1, 0);
    const float step = 0.0017453294f; // 0.1 degree
    // Back past the start: refused at once.
    EXPECT_FALSE(mirror->RotateMirror(axis, -step));
    EXPECT_EQ(mirror->m_nRotateSteps, 0);
    ExpectNear(mirror->m_vNormal, vector3df(1, 0, 0), 1e-6f);
    // One step of 0.1 degree about +y: (x, z) -> (x cos a - z sin a, x sin a + z cos a).
    EXPECT_TRUE(mirror->RotateMirror(axis, step));
    EXPECT_EQ(mirror->m_nRotateSteps, 1);
    ExpectNear(mirror->m_vNormal, vector3df(std::cos(step), 0, std::sin(step)), 1e-6f);
    ExpectNear(mirror->m_pSpot->m_vNormal, mirror->m_vNormal, 1e-6f);
    for (int i = 2; i <= 120; ++i)
        ASSERT_TRUE(mirror->RotateMirror(axis, 2.0f * step)) << i;
    EXPECT_EQ(mirror->m_nRotateSteps, 120);
    // 0.1 + 119 x 0.2 = 23.9 degrees.
    const float turned = 23.9f * 3.14159265f / 180.0f;
    ExpectNear(mirror->m_vNormal, vector3df(std::cos(turned), 0, std::sin(turned)), 1e-4f);
    const vector3df before = mirror->m_vNormal;
    EXPECT_FALSE(mirror->RotateMirror(axis, step)) << "the 121st step";
    EXPECT_EQ(mirror->m_nRotateSteps, 120);
    EXPECT_EQ(mirror->m_vNormal, before);
    // Back again: the count goes down.
    EXPECT_TRUE(mirror->RotateMirror(axis, -step));
    EXPECT_EQ(mirror->m_nRotateSteps, 119);
}

TEST(CActorLaserAidTest, TurningAMirrorSendsTheChainAgainAtOnceAndTheHourglassSignalsOnce)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
    CActor_LaserAid* mirror = rig.Add(136, vector3df(1000, 250, 0), vector3df(-1, 0, 1));
    auto* glass = rig.Add<CCountingAid>(137, vector3df(1000, 250, 2000), vector3df(0, 0, -1));
    lamp->m_bEmitting = true;
    lamp->Update(); // idle and switched on: the lamp starts the chain and is its own source
    EXPECT_EQ(lamp->m_pSource, lamp);
    EXPECT_EQ(lamp->m_pNext, mirror);
    EXPECT_EQ(mirror->m_pNext, glass);
    EXPECT_TRUE(glass->m_bSolved);
    EXPECT_EQ(glass->m_eState, CActor_LaserAid::ACTOR_STATE_END);
    EXPECT_EQ(glass->m_nEvents, 1);
    EXPECT_FALSE(glass->m_bEmitted) << "the hourglass sends no beam";

    // A turn of 0.1 degree moves the beam 2000 x tan(0.2 degrees) = 7 at the hourglass: reached again, no second
    // event. The chain was reset and sent again within the call.
    EXPECT_TRUE(mirror->RotateMirror(vector3df(0, 1, 0), 0.0017453294f));
    EXPECT_EQ(lamp->m_pSource, lamp) << "the source keeps its own source";
    EXPECT_TRUE(lamp->m_bEmitted);
    EXPECT_EQ(lamp->m_pNext, mirror);
    EXPECT_EQ(mirror->m_pSource, lamp);
    EXPECT_EQ(mirror->m_pNext, glass);
    EXPECT_TRUE(glass->m_bLit);
    EXPECT_EQ(glass->m_nEvents, 1);

    // Turned away by 10 more degrees the beam misses it: the hourglass stands unlit, still solved.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(mirror->RotateMirror(vector3df(0, 1, 0), 0.0034906587f));
    EXPECT_EQ(mirror->m_pNext, nullptr);
    EXPECT_FALSE(glass->m_bLit);
    EXPECT_EQ(glass->m_pSource, nullptr);
    EXPECT_TRUE(glass->m_bSolved);
    EXPECT_EQ(glass->m_nEvents, 1);
}

TEST(CActorLaserAidTest, TheBeamHurtsTheHeroAlongItsLengthLess200AtEachEnd)
{
    // The lamp's beam from x 0 to the mirror at x 2000 hurts from x 200 to 1800. The stand-in's box spans x +-10.
    struct SCase
    {
        float X;
        bool Hurt;
    };
    const SCase cases[] = {{150, false}, {189, false}, {191, true}, {1000, true}, {1809, true}, {1811, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.X);
        SBeamRig rig;
        CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
        rig.Add(136, vector3df(2000, 250, 0), vector3df(-1, 0, 1));
        lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
        rig.Hero.m_vPos.set(c.X, 0, 0);
        lamp->UpdateForAttack();
        lamp->UpdateForAttack();
        ASSERT_EQ(rig.Hero.m_Hits.size(), c.Hurt ? 2u : 0u) << "every update while it lasts";
        if (c.Hurt)
        {
            const ATTACK_PARAM& hit = rig.Hero.m_Hits[0];
            EXPECT_EQ(hit.Type, 0);
            EXPECT_EQ(hit.Damage, 10);
            EXPECT_EQ(hit.Attacker, lamp);
            EXPECT_EQ(hit.Point, vector3df(0, 0, 0));
            EXPECT_EQ(rig.Hero.m_nAskedType, 0) << "an ordinary hit";
        }
    }
}

TEST(CActorLaserAidTest, NoHurtWhileTheHeroIsClosedToHitsNorFromAMirrorStruckFromBehind)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
    CActor_LaserAid* mirror = rig.Add(136, vector3df(2000, 250, 0), vector3df(1, 0, 0)); // its back to the lamp
    lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
    rig.Hero.m_vPos.set(1000, 0, 0);
    rig.Hero.m_bOpen = false;
    lamp->UpdateForAttack();
    EXPECT_TRUE(rig.Hero.m_Hits.empty());
    // The mirror has emitted without a beam: wherever the hero stands near it, it hurts nothing.
    rig.Hero.m_bOpen = true;
    ASSERT_TRUE(mirror->m_bEmitted);
    for (float x : {2000.0f, 1900.0f, 0.0f})
    {
        rig.Hero.m_vPos.set(x, 0, 0);
        mirror->UpdateForAttack();
    }
    EXPECT_TRUE(rig.Hero.m_Hits.empty());
    // A lamp placed without a facing sends a beam of no length, which hurts nothing even where it starts.
    SBeamRig flat;
    CActor_LaserAid* still = flat.Add(135, LAMP_AT, vector3df(0, 0, 0));
    still->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
    EXPECT_TRUE(still->m_bEmitted);
    EXPECT_EQ(still->m_pNext, nullptr);
    flat.Hero.m_vPos.set(0, 0, 0);
    still->UpdateForAttack();
    EXPECT_TRUE(flat.Hero.m_Hits.empty());
    // A beam that was never sent hurts nothing either.
    SBeamRig idle;
    CActor_LaserAid* off = idle.Add(135, LAMP_AT, vector3df(1, 0, 0));
    idle.Hero.m_vPos.set(1000, 0, 0);
    off->UpdateForAttack();
    EXPECT_TRUE(idle.Hero.m_Hits.empty());
}

TEST(CActorLaserAidTest, TheLampsGlowStandsAheadOfItAndTheMirrorsAtItsBeamPoint)
{
    SBeamRig rig;
    // n = (0.6, 0, 0.8): the lamp's glow 100 ahead along it and 250 up from its position (0, 0, 0).
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(0.6f, 0, 0.8f));
    CActor_LaserAid* mirror = rig.Add(136, vector3df(600, 250, 800), vector3df(0, 0, -1));
    lamp->EnterState(CActor_LaserAid::ACTOR_STATE_EMIT);
    ASSERT_EQ(lamp->m_pNext, mirror);
    lamp->m_fFrameTime = 33.3f;
    lamp->RenderLaser();
    EXPECT_TRUE(lamp->m_pSpot->m_bVisible);
    ExpectNear(lamp->m_pSpot->m_vCenter, vector3df(60, 250, 80));
    ExpectNear(lamp->m_pSpot->m_vNormal, vector3df(0.6f, 0, 0.8f));
    EXPECT_EQ(lamp->m_nBeamTime, 33) << "the whole ms";
    lamp->RenderLaser();
    EXPECT_EQ(lamp->m_nBeamTime, 66);
    mirror->RenderLaser();
    ExpectNear(mirror->m_pSpot->m_vCenter, mirror->m_vOrigin);
    // Reset: nothing drawn, the scroll back to 0.
    lamp->EnterState(CActor_LaserAid::ACTOR_STATE_RESET);
    EXPECT_FALSE(lamp->m_pSpot->m_bVisible);
    EXPECT_EQ(lamp->m_pLight->m_nPointCount, 0);
    lamp->RenderLaser();
    EXPECT_EQ(lamp->m_nBeamTime, 0);
}

TEST(CActorLaserAidTest, ScriptsSwitchOnlyALampOn)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
    CActor_LaserAid* mirror = rig.Add(136, vector3df(1000, 250, 0), vector3df(-1, 0, 1));
    int zero = 0;
    mirror->ExecuteMethod(0, 1, &zero);
    EXPECT_FALSE(mirror->m_bEmitting);
    lamp->ExecuteMethod(0, 1, &zero);
    EXPECT_TRUE(lamp->m_bEmitting) << "whatever the value";
    // Hidden, the lamp waits; shown, it starts.
    lamp->m_bVisible = 0;
    lamp->Update();
    EXPECT_FALSE(lamp->m_bEmitted);
    lamp->m_bVisible = 1;
    lamp->Update();
    EXPECT_TRUE(lamp->m_bEmitted);
    EXPECT_TRUE(mirror->m_bLit);
}

TEST(CActorLaserAidTest, TheBlockKeepsTheStartingNormalAndTheLampsSwitchAndLoadStandsEveryAidAgain)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(1, 0, 0));
    CActor_LaserAid* mirror = rig.Add(136, vector3df(1000, 250, 0), vector3df(-1, 0, 1));
    auto* glass = rig.Add<CCountingAid>(137, vector3df(1000, 250, 2000), vector3df(0, 0, -1));
    // The starting normals as the set-up records them.
    for (CActor_LaserAid* aid : {static_cast<CActor_LaserAid*>(lamp), mirror, static_cast<CActor_LaserAid*>(glass)})
    {
        std::memcpy(aid->m_SaveRecord + 20, &aid->m_vNormal.X, 4);
        std::memcpy(aid->m_SaveRecord + 24, &aid->m_vNormal.Y, 4);
        std::memcpy(aid->m_SaveRecord + 28, &aid->m_vNormal.Z, 4);
    }
    const vector3df mirrorStart = mirror->m_vNormal;
    int sizes[3] = {};
    lamp->Save(nullptr, &sizes[0]);
    uint8_t block[36];
    std::memset(block, 0xEE, sizeof block);
    lamp->m_bEmitting = true;
    lamp->Save(block, &sizes[1]);
    lamp->Load(block, &sizes[2]);
    EXPECT_EQ(sizes[0], 36);
    EXPECT_EQ(sizes[1], 36);
    EXPECT_EQ(sizes[2], 36);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(block[i], 0) << i;
    float x = 0, y = 0, z = 0;
    std::memcpy(&x, block + 20, 4);
    std::memcpy(&y, block + 24, 4);
    std::memcpy(&z, block + 28, 4);
    EXPECT_EQ(vector3df(x, y, z), vector3df(1, 0, 0));
    EXPECT_EQ(block[32], 1);
    EXPECT_EQ(block[33] | block[34] | block[35], 0);

    // Lit, turned, solved; then every aid's saved block loaded back.
    uint8_t saved[3][36];
    CActor_LaserAid* aids[3] = {lamp, mirror, glass};
    for (int i = 0; i < 3; ++i)
        aids[i]->Save(saved[i], &sizes[0]);
    lamp->Update();
    ASSERT_TRUE(glass->m_bSolved);
    for (int i = 0; i < 5; ++i)
        mirror->RotateMirror(vector3df(0, 1, 0), 0.0034906587f);
    for (int i = 0; i < 3; ++i)
        aids[i]->Load(saved[i], &sizes[0]);
    EXPECT_EQ(mirror->m_vNormal, mirrorStart) << "the mirror stands as placed";
    EXPECT_EQ(mirror->m_nRotateSteps, 0);
    EXPECT_FALSE(glass->m_bSolved);
    for (CActor_LaserAid* aid : aids)
    {
        EXPECT_EQ(aid->m_eState, CActor_LaserAid::ACTOR_STATE_IDLE);
        EXPECT_FALSE(aid->m_bEmitted);
        EXPECT_FALSE(aid->m_bLit);
        EXPECT_EQ(aid->m_pNext, nullptr);
        EXPECT_EQ(aid->m_nBeamTime, 0);
    }
    EXPECT_TRUE(lamp->m_bEmitting);
    // Its next visible update lights the chain again: the hourglass is solved anew, a second event.
    lamp->Update();
    EXPECT_EQ(mirror->m_pNext, glass);
    EXPECT_TRUE(glass->m_bSolved);
    EXPECT_EQ(glass->m_nEvents, 2);
}

TEST(CActorLaserAidTest, ABlockWithANormalThatIsNotFiniteOrASwitchOtherThan0Or1ChangesThatValueNot)
{
    SBeamRig rig;
    CActor_LaserAid* lamp = rig.Add(135, LAMP_AT, vector3df(0, 0, 1));
    const float start[3] = {0, 0, 1};
    std::memcpy(lamp->m_SaveRecord + 20, start, 12);
    lamp->m_bEmitting = true;
    uint8_t block[36] = {};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float bad[3] = {nan, 0, 1};
    std::memcpy(block + 20, bad, 12);
    block[32] = 7;
    int size = 0;
    irr::test::CScopedCaptureLogger logger;
    lamp->Load(block, &size);
    EXPECT_EQ(lamp->m_vNormal, vector3df(0, 0, 1));
    EXPECT_TRUE(lamp->m_bEmitting);
    EXPECT_EQ(logger->entries.size(), 2u) << "one line each";
    // A good block with the switch off turns it off.
    const float good[3] = {1, 0, 0};
    std::memcpy(block + 20, good, 12);
    block[32] = 0;
    lamp->Load(block, &size);
    EXPECT_EQ(lamp->m_vNormal, vector3df(1, 0, 0));
    EXPECT_FALSE(lamp->m_bEmitting);
}

} // namespace
