// The spear traps on a bare stage: the long spear's waits counted in updates and its motion in ms, the first thrust
// of each kind, the script's command in mode 1 and the modes outside 0 and 1, its box and geom following it and its
// blow on every update, seen or not; the short spear's 2 units a ms to 450, its cycle, a spear without direction and
// its blow.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/props/TrapRig.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Spear.h"
#include "game/props/CActor_Spear_Short.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using irr::core::vector3df;

const vector3df kSpearAt(1000.0f, 100.0f, 2000.0f);
const vector3df kSpearLook(1000.0f, 100.0f, 3000.0f);

//! The offset along the spear's axis.
float Along(const CActor_Spear& spear)
{
    return spear.m_nType <= 179 ? spear.m_vOffset.X : spear.m_vOffset.Y;
}

//! Updates until the spear is in a state, at most limit; the updates run.
int UpdatesUntil(CActor_Spear& spear, int state, int limit)
{
    int n = 0;
    while (spear.m_eState != state && n < limit)
    {
        spear.Update();
        ++n;
    }
    return n;
}

TEST(CActorSpearTest, WaitsAreCountedInUpdatesAndTheMotionInMs)
{
    struct SCase
    {
        float FrameMs;
        int ThrustUpdates;
    };
    // Speed 40 / 66.666664 = 0.6 a ms: int(0.6 x 30) = 18 a 30 ms update, 36 a 60 ms one. From 0 to 1700: 1692
    // after 94 updates of 18, the 95th reaches it; 47 x 36 = 1692, the 48th. The waits (600 first, 1200 after) are
    // 600 / 60 = 10 and 1200 / 60 = 20 updates in both.
    const SCase cases[] = {{30.0f, 95}, {60.0f, 48}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.FrameMs);
        trap_test::STrapRig rig;
        auto spear = rig.Make<CActor_Spear>(178, {600, 1200, 40, 0}, kSpearAt, kSpearLook, c.FrameMs);
        EXPECT_EQ(spear->m_nMode, 0);
        EXPECT_EQ(spear->m_eState, CActor_Spear::STATE_WAIT_FIRST);
        EXPECT_NEAR(spear->m_fSpeed, 0.6f, 1e-6f);
        EXPECT_EQ(UpdatesUntil(*spear, CActor_Spear::STATE_THRUST, 100), 10);
        spear->Update();
        EXPECT_FLOAT_EQ(Along(*spear), c.FrameMs == 30.0f ? 18.0f : 36.0f);
        EXPECT_EQ(1 + UpdatesUntil(*spear, CActor_Spear::STATE_OUT, 200), c.ThrustUpdates);
        EXPECT_FLOAT_EQ(Along(*spear), 1700.0f);
        EXPECT_EQ(spear->m_vPos, kSpearAt + vector3df(1700, 0, 0));
        EXPECT_EQ(UpdatesUntil(*spear, CActor_Spear::STATE_RETURN, 100), 20);
        // Back to 300: 1400 to cover, 78 updates of 18 (77 x 18 = 1386) or 39 of 36 (38 x 36 = 1368).
        EXPECT_EQ(UpdatesUntil(*spear, CActor_Spear::STATE_IN, 200), c.FrameMs == 30.0f ? 78 : 39);
        EXPECT_FLOAT_EQ(Along(*spear), 300.0f);
        EXPECT_EQ(UpdatesUntil(*spear, CActor_Spear::STATE_THRUST, 100), 20);
    }
}

TEST(CActorSpearTest, EachKindsFirstThrustFromItsPlace)
{
    struct SCase
    {
        int Type;
        float AfterOne;  //!< the offset after the first update of the thrust
        float ThrustEnd; //!< where the thrust ends
        vector3df GeomOffset;
    };
    // At 30 ms a step is 18. 179 and 180 thrust down to 300 from 0, beyond it: one update sets 300. 178 and 181 grow
    // from 0 to 1700.
    const SCase cases[] = {{178, 18, 1700, vector3df(1000, 0, 0)},
                           {179, 300, 300, vector3df(-1000, 0, 0)},
                           {180, 300, 300, vector3df(0, 1000, 0)},
                           {181, 18, 1700, vector3df(0, -1000, 0)}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Type);
        trap_test::STrapRig rig;
        auto spear = rig.Make<CActor_Spear>(c.Type, {0, 0, 40, 0}, kSpearAt, kSpearLook);
        ASSERT_NE(spear->m_pPhysicsGeom, nullptr);
        spear->Update(); // the first wait of 0 is over
        ASSERT_EQ(spear->m_eState, CActor_Spear::STATE_THRUST);
        spear->Update();
        EXPECT_FLOAT_EQ(Along(*spear), c.AfterOne);
        UpdatesUntil(*spear, CActor_Spear::STATE_OUT, 200);
        EXPECT_FLOAT_EQ(Along(*spear), c.ThrustEnd);
        // The geom keeps its place beside the spear.
        EXPECT_EQ(spear->m_pPhysicsGeom->m_vPosition, spear->m_vPos + c.GeomOffset);
    }
}

TEST(CActorSpearTest, ModeOneRestsOutUntilACommandAboveOneHundredOpensTheWay)
{
    trap_test::STrapRig rig;
    auto spear = rig.Make<CActor_Spear>(181, {0, 0, 40, 1}, kSpearAt, kSpearLook);
    EXPECT_EQ(spear->m_nMode, 1);
    EXPECT_EQ(spear->m_eState, CActor_Spear::STATE_THRUST) << "starts thrusting";
    UpdatesUntil(*spear, CActor_Spear::STATE_OUT, 200);
    for (int i = 0; i < 50; ++i)
        spear->Update();
    EXPECT_EQ(spear->m_eState, CActor_Spear::STATE_OUT) << "rests out";
    for (int ignored : {100, 50, 0, -400})
    {
        spear->METHOD_ACTIVATE(ignored);
        EXPECT_FALSE(spear->m_bTrigger) << ignored;
    }
    spear->METHOD_ACTIVATE(101);
    EXPECT_TRUE(spear->m_bTrigger);
    EXPECT_EQ(spear->m_nWait, 101);
    spear->Update();
    EXPECT_FALSE(spear->m_bTrigger);
    EXPECT_EQ(spear->m_eState, CActor_Spear::STATE_RETURN);
    UpdatesUntil(*spear, CActor_Spear::STATE_IN, 200);
    // 101 timer units: two updates (120).
    EXPECT_EQ(UpdatesUntil(*spear, CActor_Spear::STATE_THRUST, 100), 2);
}

TEST(CActorSpearTest, ModesOutsideZeroAndOneRunByThemselvesAndIgnoreCommands)
{
    for (int mode : {4, 2, -1})
    {
        SCOPED_TRACE(mode);
        irr::test::CScopedCaptureLogger log;
        trap_test::STrapRig rig;
        auto spear = rig.Make<CActor_Spear>(178, {120, 120, 40, mode}, kSpearAt, kSpearLook);
        EXPECT_EQ(spear->m_nMode, 0);
        int lines = 0;
        for (const auto& e : log->entries)
            lines += e.text.find("spear: mode") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(spear->m_eState, CActor_Spear::STATE_WAIT_FIRST);
        spear->METHOD_ACTIVATE(500);
        EXPECT_FALSE(spear->m_bTrigger);
        EXPECT_EQ(UpdatesUntil(*spear, CActor_Spear::STATE_THRUST, 10), 2);
    }
}

TEST(CActorSpearTest, TheLongSpearHurtsWhereverItsBoxIsEvenResting)
{
    struct SCase
    {
        int Type;
        vector3df Hero; //!< the hero's feet from the spear's place
        size_t Hits;
    };
    // Resting at offset 0 (first wait of 10000), the boxes: 178 x from 1000 to 3000, y 50 to 150, z 1950 to 2050;
    // 181 y from -1900 to 100. The hero's box 100 to either side, 200 up.
    const SCase cases[] = {{178, vector3df(1999, -100, 0), 4},  {178, vector3df(2101, -100, 0), 0},
                           {178, vector3df(-101, -100, 0), 0},  {178, vector3df(500, -100, 149), 4},
                           {178, vector3df(500, -100, 151), 0}, {181, vector3df(0, -2000, 0), 4},
                           {181, vector3df(0, 1, 0), 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Type << " " << c.Hero.X << " " << c.Hero.Y << " " << c.Hero.Z);
        trap_test::STrapRig rig;
        auto spear = rig.Make<CActor_Spear>(c.Type, {10000, 0, 40, 0}, kSpearAt, kSpearLook);
        rig.Hero.StandAt(kSpearAt + c.Hero);
        for (int i = 0; i < 4; ++i)
            spear->Update();
        EXPECT_FALSE(spear->IsVisiable()) << "no camera sees it";
        ASSERT_EQ(rig.Hero.Hits.size(), c.Hits);
        for (const auto& hit : rig.Hero.Hits)
        {
            EXPECT_EQ(hit.Type, 0);
            EXPECT_EQ(hit.Damage, 10);
        }
    }
}

TEST(CActorSpearTest, TheShortSpearShootsTwoUnitsAMsToFourHundredAndFiftyAndBack)
{
    for (float ms : {30.0f, 60.0f})
    {
        SCOPED_TRACE(ms);
        trap_test::STrapRig rig;
        // Up from the floor: first wait 100, in 200, out 400 (ms).
        auto spear = rig.Make<CActor_Spear_Short>(192, {1, 100, 200, 400}, kSpearAt, kSpearLook, ms);
        spear->m_bNoCameraClip = 1;
        spear->SetVisiable(true);
        EXPECT_EQ(spear->m_vDir, vector3df(0, 1, 0));
        // More than 100 ms: 4 updates of 30 (120), 2 of 60.
        int n = 0;
        while (spear->m_eState == CActor_Spear_Short::STATE_FIRST_WAIT && n < 20)
        {
            spear->Update();
            ++n;
        }
        EXPECT_EQ(n, ms == 30.0f ? 4 : 2);
        // 60 or 120 a update: 7 x 60 = 420 short of 450, the 8th there; 3 x 120 = 360, the 4th.
        const int out = ms == 30.0f ? 8 : 4;
        for (int i = 1; i < out; ++i)
        {
            spear->Update();
            EXPECT_FLOAT_EQ(spear->m_vPos.Y, 100.0f + 2.0f * ms * static_cast<float>(i)) << i;
        }
        spear->Update();
        EXPECT_EQ(spear->m_eState, CActor_Spear_Short::STATE_OUT);
        EXPECT_EQ(spear->m_vPos, kSpearAt + vector3df(0, 450, 0));
        // Out for more than 400 ms: 14 updates (420) or 7 (420); back down in 8 or 4; in for more than 200: 7 or 4.
        const int waits[3] = {ms == 30.0f ? 14 : 7, out, ms == 30.0f ? 7 : 4};
        const CActor_Spear_Short::ACTOR_STATE next[3] = {CActor_Spear_Short::STATE_RETURN, CActor_Spear_Short::STATE_IN,
                                                         CActor_Spear_Short::STATE_THRUST};
        for (int k = 0; k < 3; ++k)
        {
            for (int i = 0; i < waits[k]; ++i)
                spear->Update();
            EXPECT_EQ(spear->m_eState, next[k]) << k;
        }
        EXPECT_NEAR(spear->m_vPos.Y, 100.0f + 450.0f - 2.0f * ms * static_cast<float>(out - 1), 1e-3f)
            << "the last step of the return is not taken";
    }
}

TEST(CActorSpearTest, AShortSpearWithoutDirectionRunsItsStatesInPlace)
{
    trap_test::STrapRig rig;
    auto spear = rig.Make<CActor_Spear_Short>(192, {4, 0, 0, 0}, kSpearAt, kSpearLook);
    spear->m_bNoCameraClip = 1;
    spear->SetVisiable(true);
    EXPECT_EQ(spear->m_vDir, vector3df(0, 0, 0));
    bool sawOut = false, sawBack = false;
    for (int i = 0; i < 60; ++i)
    {
        spear->Update();
        EXPECT_EQ(spear->m_vPos, kSpearAt);
        sawOut = sawOut || spear->m_eState == CActor_Spear_Short::STATE_OUT;
        sawBack = sawBack || spear->m_eState == CActor_Spear_Short::STATE_IN;
    }
    EXPECT_TRUE(sawOut);
    EXPECT_TRUE(sawBack);
}

TEST(CActorSpearTest, TheShortSpearsPointHurtsTheHeroOnceItPassesFourHundredOverHisFeet)
{
    struct SCase
    {
        float PointY; //!< the spear's point (its position) over the hero's feet
        float Across; //!< the hero's horizontal distance
        bool Able;
        size_t Hits;
    };
    const SCase cases[] = {
        {401, 0, true, 1}, {399, 0, true, 0}, {401, 199, true, 1}, {401, 200, true, 0}, {401, 0, false, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.PointY << " " << c.Across << " " << c.Able);
        trap_test::STrapRig rig;
        auto spear = rig.Make<CActor_Spear_Short>(192, {1, 100000, 0, 0}, kSpearAt, kSpearLook);
        spear->m_bNoCameraClip = 1;
        spear->SetVisiable(true);
        rig.Hero.Able[0] = c.Able;
        rig.Hero.StandAt(kSpearAt - vector3df(c.Across, c.PointY, 0));
        spear->Update();
        EXPECT_EQ(rig.Hero.Hits.size(), c.Hits);
    }
}

} // namespace
