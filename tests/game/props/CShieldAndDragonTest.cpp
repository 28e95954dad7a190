// The rotating shields and the fire dragon on a bare stage: the shields' bursts of int(t x speed / 2000) degrees to
// their target keeping the excess, their pauses, a speed of 0, the blade counts, their status block and bad saved
// states; the dragon's delay, the hero killed in its box whatever his state, its visibility within 15000 and its
// restore.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/props/TrapRig.h"

#include "game/props/CActor_FireDragon.h"
#include "game/props/CActor_RotateShield.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using irr::core::vector3df;

const vector3df kHubAt(1000.0f, 0.0f, 2000.0f);
const vector3df kHubLook(1000.0f, 0.0f, 3000.0f);

//! Started shields brought to the end of their first pause (a start clip without a timeline has no end: the test
//! puts them straight into the pause).
void StartTurning(CActor_RotateShield& shields)
{
    shields.METHOD_ACTIVATE(1);
    EXPECT_EQ(shields.m_eState, CActor_RotateShield::STATE_START);
    shields.m_eState = CActor_RotateShield::STATE_PAUSE;
    shields.m_fTimer = 0.0f;
    for (int i = 0; i < 200 && shields.m_eState == CActor_RotateShield::STATE_PAUSE; ++i)
        shields.Update();
}

TEST(CShieldAndDragonTest, TheShieldsTurnInBurstsKeepingTheExcessThenPause)
{
    struct SCase
    {
        int Blades;
        float FrameMs;
        std::vector<int> Steps; //!< facing steps of the updates of one turn
    };
    // Speed 400: the step is int(t x 400 / 2000) = int(t / 5) degrees at t ms into the turn, x 65536 / 360 in
    // integer division. Three blades (90): at 30 ms 6, 12, 18, 24 (60 turned), then 30 reaches 90 exactly: the
    // excess 0 is the last step; at 60 ms 12, 24, 36, then 48 passes 90 by 30. One blade (180): 6 to 42 (168),
    // then 48 passes by 36; at 60 ms 12, 24, 36, 48 (120), then 60 reaches 180 exactly.
    const SCase cases[] = {
        {3, 30.0f, {1092, 2184, 3276, 4369, 0}},
        {3, 60.0f, {2184, 4369, 6553, 5461}},
        {1, 30.0f, {1092, 2184, 3276, 4369, 5461, 6553, 7645, 6553}},
        {1, 60.0f, {2184, 4369, 6553, 8738, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Blades << " blades at " << c.FrameMs);
        trap_test::STrapRig rig;
        auto shields = rig.Make<CActor_RotateShield>(117, {1, 400, 0, c.Blades}, kHubAt, kHubLook, c.FrameMs);
        EXPECT_EQ(shields->m_nTurnTarget, c.Blades == 3 ? 90 : 180);
        EXPECT_FLOAT_EQ(shields->m_fPause, 1200.0f) << "no way point";
        StartTurning(*shields);
        ASSERT_EQ(shields->m_eState, CActor_RotateShield::STATE_TURN);
        for (size_t i = 0; i < c.Steps.size(); ++i)
        {
            const int before = shields->m_nAngleY;
            shields->Update();
            int d = shields->m_nAngleY - before;
            if (d < -0x8000)
                d += 0x10000;
            EXPECT_EQ(d, c.Steps[i]) << i;
            EXPECT_EQ(shields->m_eState,
                      i + 1 < c.Steps.size() ? CActor_RotateShield::STATE_TURN : CActor_RotateShield::STATE_PAUSE)
                << i;
        }
        EXPECT_GE(shields->m_nAngleY, 1);
        EXPECT_LE(shields->m_nAngleY, 0x10000);
    }
}

TEST(CShieldAndDragonTest, ShieldsWithoutAWayPointPauseTwelveHundredMsAndTurnTheOtherWayWithSenseZero)
{
    for (float ms : {30.0f, 60.0f})
    {
        SCOPED_TRACE(ms);
        trap_test::STrapRig rig;
        auto shields = rig.Make<CActor_RotateShield>(117, {0, 400, 0, 3}, kHubAt, kHubLook, ms);
        shields->METHOD_ACTIVATE(0);
        shields->m_eState = CActor_RotateShield::STATE_PAUSE;
        shields->m_fTimer = 0.0f;
        // More than 1200 ms: 41 updates of 30 (1230), 21 of 60 (1260).
        int n = 0;
        while (shields->m_eState == CActor_RotateShield::STATE_PAUSE && n < 100)
        {
            shields->Update();
            ++n;
        }
        EXPECT_EQ(n, ms == 30.0f ? 41 : 21);
        EXPECT_EQ(shields->m_vPos, kHubAt) << "no way point: turning on the spot";
        const int before = shields->m_nAngleY;
        shields->Update();
        int d = shields->m_nAngleY - before;
        if (d > 0x8000)
            d -= 0x10000;
        EXPECT_EQ(d, ms == 30.0f ? -1092 : -2184) << "sense 0: the facing shrinks";
    }
}

TEST(CShieldAndDragonTest, WithSpeedZeroTheBladesNeverTurnAgainAfterTheFirstPause)
{
    trap_test::STrapRig rig;
    auto shields = rig.Make<CActor_RotateShield>(117, {1, 0, 0, 1}, kHubAt, kHubLook);
    StartTurning(*shields);
    const int facing = shields->m_nAngleY;
    for (int i = 0; i < 300; ++i)
        shields->Update();
    EXPECT_EQ(shields->m_eState, CActor_RotateShield::STATE_TURN);
    EXPECT_EQ(shields->m_nAngleY, facing);
    EXPECT_EQ(shields->m_nTurned, 0);
}

TEST(CShieldAndDragonTest, ABladeCountOtherThanOneOrThreeCountsAsOneWithALogLine)
{
    for (int blades : {0, 2, 4, -3})
    {
        SCOPED_TRACE(blades);
        irr::test::CScopedCaptureLogger log;
        trap_test::STrapRig rig;
        auto shields = rig.Make<CActor_RotateShield>(117, {1, 400, 0, blades}, kHubAt, kHubLook);
        EXPECT_EQ(shields->m_nBladeCount, 1);
        EXPECT_EQ(shields->m_nTurnTarget, 180);
        int lines = 0;
        for (const auto& e : log->entries)
            lines += e.text.find("blades") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1);
    }
}

TEST(CShieldAndDragonTest, TheShieldsBlockIsTwentyBytesAndAStartedStateStartsThemAgain)
{
    trap_test::STrapRig rig;
    auto shields = rig.Make<CActor_RotateShield>(117, {1, 400, 0, 3}, kHubAt, kHubLook);
    int none = -1, saved = -1, loaded = -1;
    shields->Save(nullptr, &none);
    unsigned char block[20];
    std::memset(block, 0xEE, sizeof block);
    shields->Save(block, &saved);
    shields->Load(block, &loaded);
    EXPECT_EQ(none, 20);
    EXPECT_EQ(saved, 20);
    EXPECT_EQ(loaded, 20);
    // Waiting (state 0): reserved 0, state 0, the position.
    int word = -1;
    std::memcpy(&word, block, 4);
    EXPECT_EQ(word, 0);
    std::memcpy(&word, block + 4, 4);
    EXPECT_EQ(word, 0);
    float x = 0.0f;
    std::memcpy(&x, block + 8, 4);
    EXPECT_FLOAT_EQ(x, 1000.0f);
    EXPECT_EQ(shields->m_eState, CActor_RotateShield::STATE_WAIT) << "a waiting block restores nothing";

    // A turning block brings back the start: state 1, the start clip; the position stays.
    StartTurning(*shields);
    shields->Save(block, &saved);
    shields->m_eState = CActor_RotateShield::STATE_WAIT;
    shields->SetActive(false);
    shields->Load(block, &loaded);
    EXPECT_EQ(shields->m_eState, CActor_RotateShield::STATE_START);
    EXPECT_EQ(shields->m_nCurAnim, 1);
    EXPECT_TRUE(shields->IsActivate());
    EXPECT_EQ(shields->m_bInView, 0);

    // States outside 0 to 3 (outside data) change nothing, one log line each.
    for (int bad : {4, -1, 1000})
    {
        irr::test::CScopedCaptureLogger log;
        shields->m_eState = CActor_RotateShield::STATE_WAIT;
        std::memcpy(block + 4, &bad, 4);
        shields->Load(block, &loaded);
        EXPECT_EQ(shields->m_eState, CActor_RotateShield::STATE_WAIT) << bad;
        EXPECT_EQ(log->entries.size(), 1u) << bad;
    }
}

TEST(CShieldAndDragonTest, TheDragonWaitsItsDelayAndIgnoresZeroOrLess)
{
    struct SCase
    {
        int Delay;
        float FrameMs;
        int Updates; //!< updates until it flies; 0: it never does
    };
    // The timer grows by the frame time and the flight starts once it reaches the delay: 90 at 30 ms on the
    // third update, at 60 ms on the second; a delay of 1 on the next update.
    const SCase cases[] = {{0, 30, 0}, {-5, 30, 0}, {1, 30, 1}, {1, 60, 1}, {90, 30, 3}, {90, 60, 2}, {91, 30, 4}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Delay << " at " << c.FrameMs);
        trap_test::STrapRig rig;
        auto dragon = rig.Make<CActor_FireDragon>(260, {150}, kHubAt, kHubLook, c.FrameMs);
        EXPECT_FLOAT_EQ(dragon->m_fSpeed, 1.5f);
        dragon->METHOD_ACTIVATE(c.Delay);
        EXPECT_EQ(dragon->m_eState, c.Delay > 0 ? CActor_FireDragon::STATE_WAIT : CActor_FireDragon::STATE_IDLE);
        int n = 0;
        while (dragon->m_eState < CActor_FireDragon::STATE_FLY && n < 10)
        {
            dragon->Update();
            ++n;
        }
        EXPECT_EQ(dragon->m_eState >= CActor_FireDragon::STATE_FLY ? n : 0, c.Updates);
    }
}

TEST(CShieldAndDragonTest, TheHeroInTheDragonsBoxDiesWhateverHisState)
{
    struct SCase
    {
        vector3df Hero;
        bool Able;
        bool Dies;
    };
    // The box reaches 1500 along x and 1000 along y and z; the hero's box 100 to either side and 200 up.
    const SCase cases[] = {{vector3df(1599, 0, 0), true, true},
                           {vector3df(1601, 0, 0), true, false},
                           {vector3df(0, -1199, 0), false, true},
                           {vector3df(0, 0, 1099), false, true},
                           {vector3df(0, 0, 1101), true, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Hero.X << " " << c.Hero.Y << " " << c.Hero.Z << " " << c.Able);
        trap_test::STrapRig rig;
        auto dragon = rig.Make<CActor_FireDragon>(260, {150}, kHubAt, kHubLook);
        rig.Hero.Able[0] = rig.Hero.Able[1] = c.Able;
        rig.Hero.StandAt(kHubAt + c.Hero);
        dragon->EnterState(CActor_FireDragon::STATE_FLY);
        dragon->Update();
        EXPECT_EQ(rig.Hero.SetHp, c.Dies ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_TRUE(rig.Hero.Hits.empty()) << "the hero is killed, not hit";
    }
}

TEST(CShieldAndDragonTest, TheDragonIsShownWithinFifteenThousandAndRestoresHome)
{
    trap_test::STrapRig rig;
    auto dragon = rig.Make<CActor_FireDragon>(260, {150}, kHubAt, kHubLook);
    dragon->METHOD_ACTIVATE(100000);
    for (float far : {14999.0f, 15000.0f, 15001.0f, 40000.0f})
    {
        rig.Hero.StandAt(kHubAt + vector3df(0, 0, far));
        dragon->Update();
        EXPECT_EQ(dragon->IsVisiable(), far <= 15000.0f) << far;
        EXPECT_EQ(dragon->m_eState, CActor_FireDragon::STATE_WAIT) << "waiting on, seen or not";
    }
    int none = -1, saved = -1, loaded = -1;
    dragon->Save(nullptr, &none);
    unsigned char block[4] = {};
    dragon->Save(block, &saved);
    dragon->m_vPos.set(5, 5, 5);
    dragon->Load(block, &loaded);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(dragon->m_vPos, kHubAt);
    EXPECT_EQ(dragon->m_eState, CActor_FireDragon::STATE_IDLE);
}

} // namespace
