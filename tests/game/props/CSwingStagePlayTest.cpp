// The content-built swing stage with the real hero, in both frame modes: the leaves pick their clip by the swing's
// angle, the fire vent's roar is heard only within 3000 of it, the candlestick's and the flag's boxes sit about their
// models' "Dummy01", and the flag touched plays its knock clip to its end before it waves again.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_CandleHolder.h"
#include "game/props/CActor_FireHole.h"
#include "game/props/CActor_SwingFlag.h"
#include "game/props/CActor_SwingPoint.h"
#include "tools/content/CDemoSwingProps.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

using content::CDemoSwingProps;
using irr::core::vector3df;

//! The leaves' clip for a swing angle phi, by the rule: c = int(phi x 10 / (pi / 3)); 21 below -10, 10 above 10,
//! 11 - c for -10 .. -1, c otherwise.
int LeavesClipFor(float phi)
{
    const int c = static_cast<int>(phi * 10.0f / 1.0471976f);
    if (c < -10)
        return 21;
    if (c > 10)
        return 10;
    return c < 0 ? 11 - c : c;
}

TEST(CSwingStagePlayTest, TheLeavesPlayTheClipOfTheirSwingsAngleBand)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoSwingProps::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* leaves = dynamic_cast<CActor_SwingPoint*>(s.Actor(CDemoSwingProps::LEAVES_ID));
        ASSERT_NE(leaves, nullptr);
        ASSERT_NE(leaves->m_pTimeline, nullptr);
        ASSERT_EQ(leaves->m_pTimeline->getClipCount(), 22);
        irr::scene::ISceneNode* blades = leaves->m_pSceneNode->getSceneNodeFromName("blades");
        ASSERT_NE(blades, nullptr);
        const vector3df below(leaves->m_vPos.X, CDemoSwingProps::GROUND_Y, leaves->m_vPos.Z - 1500.0f);
        s.PlaceHero(below, leaves->m_vPos);
        s.Frame();
        // Let go from 1 radian: it swings down through the middle to the far side and back.
        leaves->m_fAngle = 1.0f;
        leaves->m_fAngleSpeed = 0.0f;
        std::set<int> clips;
        std::set<float> flexes;
        for (int f = 0; f < 3000 / s.FrameMs(); ++f)
        {
            s.Frame();
            const float phi = leaves->m_fAngle + leaves->m_fSwayAngle;
            const int clip = leaves->m_pTimeline->getCurrentClipIndex();
            EXPECT_EQ(clip, LeavesClipFor(phi)) << "frame " << f << " angle " << phi;
            clips.insert(clip);
            flexes.insert(blades->getRotation().X);
        }
        // Both sides' bands: 1 radian is band 9 (clip 9), through band 0 (clip 0) to the far side's -1 and lower
        // (clips 12 and up).
        EXPECT_EQ(clips.count(9), 1u);
        EXPECT_EQ(clips.count(0), 1u);
        EXPECT_GE(*clips.rbegin(), 12);
        EXPECT_GT(flexes.size(), 5u) << "the clips bend the blades";
    }
}

TEST(CSwingStagePlayTest, TheVentsRoarIsHeardOnlyWithin3000)
{
    struct SCase
    {
        float Away;
        bool Heard;
    };
    for (const SCase c : {SCase{1000.0f, true}, SCase{2900.0f, true}, SCase{3100.0f, false}})
        for (int mode : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << "away " << c.Away << " mode " << mode);
            enemy_play::CEnemyPlayStage s(CDemoSwingProps::STAGE, mode);
            ASSERT_TRUE(s.m_bLoaded);
            prop_test::SPropSounds sounds;
            ASSERT_TRUE(sounds.Vaz->IsInitialized());
            auto* vent = dynamic_cast<CActor_FireHole*>(s.Actor(CDemoSwingProps::VENT_ID));
            ASSERT_NE(vent, nullptr);
            // West of the vent along its row, looking at it.
            const vector3df at(vent->m_vPos.X - c.Away, CDemoSwingProps::GROUND_Y, vent->m_vPos.Z);
            s.PlaceHero(at, vent->m_vPos);
            int bursts = 0;
            int heard = 0;
            for (int f = 0; f < 4000 / s.FrameMs(); ++f)
            {
                const int before = vent->m_eState;
                const int emitters = sounds.Vaz->GetChannelEmitterCount(431);
                s.Frame();
                if (vent->m_eState == CActor_FireHole::STATE_BURN && before != CActor_FireHole::STATE_BURN)
                {
                    ++bursts;
                    heard += sounds.Vaz->GetChannelEmitterCount(431) > emitters ? 1 : 0;
                }
            }
            // Started by the stage's entry, 200 ms after, then every 900 ms after a burst's end.
            EXPECT_GE(bursts, 2);
            EXPECT_EQ(heard, c.Heard ? bursts : 0);
        }
}

TEST(CSwingStagePlayTest, TheCandlestickAndFlagBoxesSitAboutTheirDummies)
{
    enemy_play::CEnemyPlayStage s(CDemoSwingProps::STAGE, 1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* candle = dynamic_cast<CActor_CandleHolder*>(s.Actor(CDemoSwingProps::CANDLE_ID));
    auto* flag = dynamic_cast<CActor_SwingFlag*>(s.Actor(CDemoSwingProps::FLAG_ID));
    ASSERT_NE(candle, nullptr);
    ASSERT_NE(flag, nullptr);
    // The candlestick's node rests 550 up: x -160 .. 160, y 550 - 70 .. 550 + 140, z -50 .. 50 about its place.
    const vector3df c(static_cast<float>(CDemoSwingProps::CANDLE_AT[0]), 0.0f,
                      static_cast<float>(CDemoSwingProps::CANDLE_AT[1]));
    EXPECT_EQ(candle->m_AttackBox.MinEdge, c + vector3df(-160, 480, -50));
    EXPECT_EQ(candle->m_AttackBox.MaxEdge, c + vector3df(160, 690, 50));
    // The flag's rests 640 up, read before the model is scaled: x -90 .. 90, y 640 - 1200 .. 640 + 700, z -30 .. 30.
    const vector3df g(static_cast<float>(CDemoSwingProps::FLAG_AT[0]), 0.0f,
                      static_cast<float>(CDemoSwingProps::FLAG_AT[1]));
    EXPECT_EQ(flag->m_AttackBox.MinEdge, g + vector3df(-90, -560, -30));
    EXPECT_EQ(flag->m_AttackBox.MaxEdge, g + vector3df(90, 1340, 30));
}

TEST(CSwingStagePlayTest, TheFlagTouchedPlaysItsKnockToTheEndAndWavesAgain)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoSwingProps::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* flag = dynamic_cast<CActor_SwingFlag*>(s.Actor(CDemoSwingProps::FLAG_ID));
        ASSERT_NE(flag, nullptr);
        ASSERT_NE(flag->m_pTimeline, nullptr);
        const vector3df f(flag->m_vPos.X, CDemoSwingProps::GROUND_Y, flag->m_vPos.Z);
        s.PlaceHero(f + vector3df(0, 0, -1200), f);
        for (int i = 0; i < 3; ++i)
            s.Frame();
        ASSERT_EQ(flag->m_eState, CActor_SwingFlag::STATE_WAVE) << "out of its reach";
        EXPECT_EQ(flag->m_pTimeline->getCurrentClipIndex(), 0);
        // Into the banner, then away at once.
        s.PlaceHero(f, f + vector3df(0, 0, 1000));
        s.Frame();
        ASSERT_EQ(flag->m_eState, CActor_SwingFlag::STATE_KNOCK);
        EXPECT_EQ(flag->m_pTimeline->getCurrentClipIndex(), 1);
        s.PlaceHero(f + vector3df(0, 0, -1200), f);
        int knocking = 1;
        while (flag->m_eState == CActor_SwingFlag::STATE_KNOCK && knocking < 100)
        {
            s.Frame();
            if (flag->m_eState == CActor_SwingFlag::STATE_KNOCK)
                ++knocking;
        }
        // The 600 ms knock passes its end in its 21st frame of 30 ms, its 11th of 60 ms (the touch's frame counted
        // as the first), and the flag sees it in the next update.
        const int frames = CDemoSwingProps::FLAG_KNOCK_MS / s.FrameMs();
        EXPECT_EQ(knocking, frames + 1);
        EXPECT_EQ(flag->m_eState, CActor_SwingFlag::STATE_WAVE);
        EXPECT_EQ(flag->m_pTimeline->getCurrentClipIndex(), 0);
    }
}

} // namespace
