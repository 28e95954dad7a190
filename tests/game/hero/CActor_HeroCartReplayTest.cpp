// About 600 recorded frames of side keys, jumps, tilts and a boost on the cart stage give every position again, bit
// for bit, on a fresh load: in the same process and in a process of its own, in both frame modes.
#include "tests/game/hero/CartStage.h"
#include "tests/game/hero/ChildProcessRecord.h"

#include <gtest/gtest.h>

#include "game/common/CRandom.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace cart_test;

namespace
{

constexpr int FRAMES = 600;

//! One recorded frame: the side key held (0 none), jump pressed, the tilt in degrees, the boost switched on.
struct SRecordedFrame
{
    int Key;
    bool Jump;
    double Tilt;
    bool Boost;
};

//! The recording: stretches of keys and tilts drawn from a fixed sequence of its own.
std::vector<SRecordedFrame> Recording()
{
    std::vector<SRecordedFrame> frames;
    uint32_t s = 12345u;
    auto next = [&s](uint32_t n)
    {
        s = s * 1103515245u + 12345u;
        return (s >> 16) % n;
    };
    int key = 0;
    double tilt = 90.0;
    for (int f = 0; f < FRAMES; ++f)
    {
        if (f % 20 == 0)
        {
            const uint32_t k = next(4);
            key = k == 1 ? hero_test::KEY_LEFT : k == 2 ? hero_test::KEY_RIGHT : 0;
            const uint32_t t = next(5);
            tilt = t == 0 ? 90.0 : 45.0 + 22.5 * static_cast<double>(next(5));
        }
        frames.push_back({key, next(30) == 0, tilt + (f % 7) * 0.37, f == 150 || f == 420});
    }
    return frames;
}

//! Every frame's position and jump height, as raw bits.
std::vector<uint32_t> Play(int mode)
{
    CRandom::GetRandom()->Restart();
    CCartStage stage(mode);
    std::vector<uint32_t> trace;
    if (!stage.cart)
        return trace;
    for (const SRecordedFrame& f : Recording())
    {
        Tilt(stage.m_Device, f.Tilt);
        if (f.Boost)
        {
            int on[1] = {1};
            stage.cart->ExecuteMethod(16, 1, on);
        }
        if (f.Key && f.Jump)
            stage.Step({f.Key}, {hero_test::KEY_JUMP});
        else if (f.Key)
            stage.Step({f.Key});
        else if (f.Jump)
            stage.Step({}, {hero_test::KEY_JUMP});
        else
            stage.Step();
        for (float v : {stage.cart->m_vPos.X, stage.cart->m_vPos.Y, stage.cart->m_vPos.Z, stage.cart->m_fBodyY})
        {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            trace.push_back(bits);
        }
        trace.push_back(static_cast<uint32_t>(stage.cart->m_nState));
    }
    return trace;
}

class CCartReplay : public ::testing::TestWithParam<int>
{
};

INSTANTIATE_TEST_SUITE_P(Modes, CCartReplay, ::testing::Values(1, 0));

} // namespace

TEST_P(CCartReplay, AFreshLoadRepeatsEveryPositionBitForBit)
{
    const std::vector<uint32_t> first = Play(GetParam());
    ASSERT_EQ(first.size(), static_cast<size_t>(FRAMES) * 5);
    // The recording moves the cart about: not a trace of a cart standing still.
    ASSERT_NE(first[0], first[first.size() - 5]);
    const std::vector<uint32_t> second = Play(GetParam());
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "frame " << i / 5 << " value " << i % 5;
}

TEST_P(CCartReplay, AProcessOfItsOwnRepeatsEveryPositionBitForBit)
{
    // First, so that the program started for it plays once.
    const int mode = GetParam();
    const std::vector<unsigned char> bytes = hero_test::RecordInChildProcess(
        [mode]
        {
            const std::vector<uint32_t> trace = Play(mode);
            const unsigned char* p = reinterpret_cast<const unsigned char*>(trace.data());
            return std::vector<unsigned char>(p, p + trace.size() * sizeof(uint32_t));
        });
    const std::vector<uint32_t> here = Play(mode);
    ASSERT_FALSE(here.empty());
    ASSERT_EQ(bytes.size(), here.size() * sizeof(uint32_t));
    std::vector<uint32_t> there(here.size());
    std::memcpy(there.data(), bytes.data(), bytes.size());
    for (size_t i = 0; i < here.size(); ++i)
        ASSERT_EQ(here[i], there[i]) << "frame " << i / 5 << " value " << i % 5;
}
