// The effects manager's shake mechanisms frame by frame and the particle pool's round-robin hand-out.
#include "game/sfx/CSpecialFXManager.h"

#include <gtest/gtest.h>

#include "game/sfx/ISfxParticle.h"

#include <vector>

namespace
{

using irr::core::vector3df;

// A pooled member without nodes: the pool only looks at its play state.
class CountingParticle : public ISfxParticle
{
public:
    CountingParticle() : ISfxParticle(0) {}
    void Load() override {}
};

// Updates first and reads afterwards, so element 0 is the offset the first frame shows, not the
// state left by opening the shake. Axis 0 reads X, 1 reads Y and any other value reads Z.
std::vector<float> StepShakes(CSpecialFXManager& fx, int frames, int axis = 1)
{
    std::vector<float> out;
    for (int i = 0; i < frames; ++i)
    {
        fx.UpdateShakeScreenSfx();
        const vector3df& o = fx.GetShakeOffset();
        out.push_back(axis == 0 ? o.X : axis == 1 ? o.Y : o.Z);
    }
    return out;
}

TEST(SpecialFXManagerShake, JoltsShowElevenOffsetsAndClearOnTheTwelfthFrame)
{
    // Four frames a count: the twelfth frame of three counts already shows the cleared offset.
    CSpecialFXManager fx(nullptr);
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, 30, 3);
    // The offsets repeat 30, 0, -30 across count borders. The twelfth frame would therefore be -30
    // again; the 0 in its place is the clearing.
    const std::vector<float> expected = {30, 0, -30, 30, 0, -30, 30, 0, -30, 30, 0, 0, 0, 0};
    EXPECT_EQ(StepShakes(fx, 14), expected);
    // Ended: opened again it starts from the first jolt.
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, 30, 1);
    // One count lasts four frames, and the fourth, which would be 30, is already cleared.
    EXPECT_EQ(StepShakes(fx, 5), (std::vector<float>{30, 0, -30, 0, 0}));
}

TEST(SpecialFXManagerShake, HugeJoltCountsRunWithoutOverflowAndNegativeOnesEndAtOnce)
{
    CSpecialFXManager fx(nullptr);
    // At four frames a count, 1 << 30 counts make 2^32 frames, more than a 32-bit integer holds. A
    // wrapped total of 0 would end the shake at once.
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, 30, 1 << 30);
    EXPECT_EQ(StepShakes(fx, 4), (std::vector<float>{30, 0, -30, 30}));
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, 30, -2);
    // The previous jolt was still running and would go on with 0, -30, so it is the second 0 that
    // proves the negative count ended it.
    EXPECT_EQ(StepShakes(fx, 2), (std::vector<float>{0, 0}));
}

TEST(SpecialFXManagerShake, PresetTablePlaysOnceAndEnds)
{
    CSpecialFXManager fx(nullptr);
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_PRESET, 0, 0);
    // The amplitudes 20, 16, 10 and 5 each take three frames (plus, zero, minus), twelve in all,
    // although the shake was opened with amplitude and count 0.
    const std::vector<float> expected = {20, 0, -20, 16, 0, -16, 10, 0, -10, 5, 0, -5, 0, 0, 0, 0, 0};
    EXPECT_EQ(StepShakes(fx, 17), expected);
    // Opened again it starts from the beginning of the table.
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_PRESET, 0, 0);
    EXPECT_EQ(StepShakes(fx, 1), std::vector<float>{20});
}

TEST(SpecialFXManagerShake, RampRisesHoldsFallsWithAlternatingSign)
{
    CSpecialFXManager fx(nullptr);
    SShakeScreenNewStartPrarm p;
    p.Direction = vector3df(0, 1, 0);
    p.Peak = 20;
    p.Base = 0;
    p.Rise = 2;
    p.Hold = 1;
    p.Fall = 2;
    fx.OpenSfxShakeScreenNew(p);
    // The magnitudes are 0, 10 for the two rise frames, 20 for the hold and 20, 10 for the two
    // fall frames; the sign flips every frame, starting with plus. After 2 + 1 + 2 = 5 frames the
    // offset is 0.
    const std::vector<float> expected = {0, -10, 20, -20, 10, 0, 0};
    EXPECT_EQ(StepShakes(fx, 7), expected);
}

TEST(SpecialFXManagerShake, RampFollowsItsDirection)
{
    CSpecialFXManager fx(nullptr);
    SShakeScreenNewStartPrarm p;
    p.Direction = vector3df(1, 0, 0);
    p.Peak = 8;
    // Without rise or fall the ramp starts at its peak and drops straight to zero after the two
    // hold frames.
    p.Rise = 0;
    p.Hold = 2;
    p.Fall = 0;
    fx.OpenSfxShakeScreenNew(p);
    EXPECT_EQ(StepShakes(fx, 3, 0), (std::vector<float>{8, -8, 0}));
}

TEST(SpecialFXManagerShake, SwingCyclesUntilItsAmplitudeIsZero)
{
    CSpecialFXManager fx(nullptr);
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_SUSTAIN, 6, 0);
    // One cycle is four frames (6, 0, -6, 0). The count of 0 does not end this type, as the second
    // cycle shows.
    EXPECT_EQ(StepShakes(fx, 6), (std::vector<float>{6, 0, -6, 0, 6, 0}));
    fx.SetSfxShakeScreenSwingForSustainType(0);
    const std::vector<float> after = StepShakes(fx, 4);
    // Only the last of the four frames is checked, so the test leaves open how soon within them
    // the swing dies out.
    EXPECT_EQ(after.back(), 0.0f);
    EXPECT_EQ(StepShakes(fx, 8), std::vector<float>(8, 0.0f));
}

TEST(SpecialFXManagerShake, CloseEndsTypedAndRampedShakes)
{
    CSpecialFXManager fx(nullptr);
    fx.OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, 30, 3);
    SShakeScreenNewStartPrarm p;
    fx.OpenSfxShakeScreenNew(p);
    StepShakes(fx, 2);
    fx.CloseSfxShakeScreen();
    // Checked before any further update: closing must clear the offset itself, not leave that to
    // the next frame.
    EXPECT_EQ(fx.GetShakeOffset(), vector3df(0, 0, 0));
    EXPECT_EQ(StepShakes(fx, 5), std::vector<float>(5, 0.0f));
}

TEST(SpecialFXManagerPool, EmptySlotsGiveNull)
{
    CSpecialFXManager fx(nullptr);
    fx.Load(); // no game: nothing is loaded
    EXPECT_EQ(fx.GetParticle(CSpecialFXManager::RANGE_FOOT_SMOKE), nullptr);
    EXPECT_EQ(fx.GetParticle(CSpecialFXManager::RANGE_BALE_FIRE), nullptr);
    // Filling the first slot afterwards proves the cursor stayed on it.
    auto* p = new CountingParticle();
    fx.SetPoolParticle(0, p);
    EXPECT_EQ(fx.GetParticle(CSpecialFXManager::RANGE_FOOT_SMOKE), p);
}

TEST(SpecialFXManagerPool, RangesWrapRoundRobin)
{
    struct Row
    {
        CSpecialFXManager::E_PARTICLE_RANGE range;
        // Both ends are slot numbers and inclusive, so 32 to 39 means eight members.
        int first;
        int last;
    };
    const Row rows[] = {
        {CSpecialFXManager::RANGE_FOOT_SMOKE, 0, 31},     {CSpecialFXManager::RANGE_JUMP_SMOKE, 32, 39},
        {CSpecialFXManager::RANGE_ROLL_SMOKE, 41, 41},    {CSpecialFXManager::RANGE_HIT_CHIP, 42, 57},
        {CSpecialFXManager::RANGE_CASTLE_DOOR, 58, 61},   {CSpecialFXManager::RANGE_BALE_FIRE, 62, 107},
        {CSpecialFXManager::RANGE_SHOCK_SMOKE, 116, 119},
    };
    CSpecialFXManager fx(nullptr);
    // Each filled slot gets its own object, so comparing pointers tells which slot was handed out.
    // Slots 108 to 115 stay empty, and no row reaches into them.
    for (int slot = 0; slot < CSpecialFXManager::PARTICLE_SLOTS; ++slot)
        if (slot < 108 || slot > 115)
            fx.SetPoolParticle(slot, new CountingParticle());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.first);
        // Each call hands out one member and moves on, so walking the range once visits its slots
        // in order. All rows share one manager, so a range must start at its first slot whatever
        // was taken from the others.
        for (int slot = row.first; slot <= row.last; ++slot)
            EXPECT_EQ(fx.GetParticle(row.range), fx.GetPoolParticle(slot));
        // One call past the end wraps to the first slot; for the single slot 41 that is the same
        // member again.
        EXPECT_EQ(fx.GetParticle(row.range), fx.GetPoolParticle(row.first));
    }
    // The dash smoke's slot and the empty gap are never handed out.
    EXPECT_EQ(fx.GetPoolParticle(110), nullptr);
}

TEST(SpecialFXManagerPool, BusyMemberIsStoppedBeforeReuse)
{
    CSpecialFXManager fx(nullptr);
    auto* roll = new CountingParticle();
    fx.SetPoolParticle(41, roll);
    ISfxParticle* first = fx.GetParticle(CSpecialFXManager::RANGE_ROLL_SMOKE);
    first->Play(vector3df(1, 2, 3), vector3df(0, 0, 0), true);
    ASSERT_TRUE(roll->m_bPlaying);
    // The range holds slot 41 alone, so the second request must return the member that is still
    // playing, and the request itself stops it.
    EXPECT_EQ(fx.GetParticle(CSpecialFXManager::RANGE_ROLL_SMOKE), roll);
    EXPECT_FALSE(roll->m_bPlaying);
    EXPECT_TRUE(roll->m_bStopped);
}

TEST(SpecialFXManagerPool, SetFPSWithoutDriverKeepsSixtyMsCounts)
{
    CSpecialFXManager fx(nullptr);
    auto* p = new CountingParticle();
    p->m_nLife = 9;
    p->m_nEmitFrames = 5;
    fx.SetPoolParticle(3, p);
    fx.SetFPS();
    EXPECT_EQ(p->m_nLife, 9);
    EXPECT_EQ(p->m_nEmitFrames, 5);
    p->m_nFPSMode = 1; // remembered 30 ms frames: halved back (toward zero) for 60 ms frames
    fx.SetFPS();
    // Integer division drops the remainder: 9 / 2 = 4 and 5 / 2 = 2. The mode goes back to 0 with
    // it, the state in which the call above left the counts alone.
    EXPECT_EQ(p->m_nLife, 4);
    EXPECT_EQ(p->m_nEmitFrames, 2);
    EXPECT_EQ(p->m_nFPSMode, 0);
}

} // namespace
