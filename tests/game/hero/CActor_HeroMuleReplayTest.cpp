// The companion on its content-built stage in play: set up from the bundle's skin, clips, light and shadow; driven by
// touches and tilt; and a recorded run of about 600 frames giving every position again bit for bit on a fresh load,
// in the same process and in another one, in both frame modes.
#include "tests/game/hero/ChildProcessRecord.h"
#include "tests/game/hero/MulePlayStage.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneNode.h"

#include <cstring>
#include <random>

using namespace mule_test;

TEST(CActor_HeroMulePlayTest, SetsUpFromTheBundleAndRunsOnTouches)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SMulePlayStage stage(mode);
        ASSERT_TRUE(stage.m_bReady);
        CTestMule* mule = stage.mule;
        EXPECT_EQ(stage.m_AI.GetGameObjectManager()->m_bCompanion, 1);
        ASSERT_NE(mule->m_pSceneNode, nullptr) << "the rigged skin";
        EXPECT_FLOAT_EQ(mule->m_pSceneNode->getScale().X, 0.4f) << "property 1 in hundredths";
        EXPECT_TRUE(mule->m_pSceneNode->getAnimators().size() == 1u) << "the idle clip's animator alone";
        EXPECT_NE(mule->m_pShadowNode, nullptr);
        ASSERT_NE(mule->m_pLightNode, nullptr);
        EXPECT_FALSE(mule->m_pLightNode->isVisible());
        EXPECT_FLOAT_EQ(mule->m_pLightNode->getScale().X, 13.0f);
        EXPECT_NE(mule->m_pLightTimeline, nullptr);
        EXPECT_TRUE(mule->IsMuleSlotLoaded(0));
        EXPECT_FALSE(mule->IsMuleSlotLoaded(4));

        // Off it goes once the countdown is over (no hint box in this play stage): the gallop clip from its file.
        for (int i = 0; i < 3; ++i)
            stage.MuleFrame();
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
        EXPECT_TRUE(mule->IsMuleSlotLoaded(4));
        ASSERT_NE(mule->m_pTimeline, nullptr);
        EXPECT_EQ(mule->GetCurrentClipLength(), 600);
        const vector3df from = mule->m_vPos;
        for (int i = 0; i < 10; ++i)
            stage.MuleFrame();
        EXPECT_GT((mule->m_vPos - from).getLength(), 9.0f * mule->m_fSpeed * 0.99f);

        // A touch of the jump key jumps; its clips come from their files.
        stage.m_Touch.Touch(KEY_JUMP);
        stage.MuleFrame();
        stage.m_Touch.UnTouch(KEY_JUMP);
        EXPECT_EQ(mule->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(mule->m_nCurAnim, 11);
        EXPECT_EQ(mule->GetCurrentClipLength(), 500);
        float top = 0.0f;
        for (int i = 0; i < 200 && mule->m_nState == HERO_STATE_JUMP; ++i)
        {
            stage.MuleFrame();
            top = std::max(top, mule->m_fBodyY - mule->m_vPos.Y);
        }
        EXPECT_GT(top, 200.0f);
        EXPECT_EQ(mule->m_nState, HERO_STATE_RUN);
    }
}

namespace
{
//! frames frames of touches (left, right, jump held for a while, let go for a while) and tilts drawn from a seed on a
//! fresh load; the companion's position, body height, facing and state each frame as bytes.
std::vector<unsigned char> RecordMuleRun(int mode, unsigned seed, int frames)
{
    SMulePlayStage stage(mode);
    std::vector<unsigned char> out;
    if (!stage.m_bReady)
        return out;
    CTestMule* mule = stage.mule;
    std::mt19937 random(seed);
    const int keys[] = {KEY_LEFT, KEY_RIGHT, KEY_JUMP};
    int held = -1, left = 0;
    for (int i = 0; i < frames; ++i)
    {
        if (left-- <= 0)
        {
            if (held >= 0)
                stage.m_Touch.UnTouch(held);
            held = random() % 4 == 0 ? -1 : keys[random() % 3];
            if (held >= 0)
                stage.m_Touch.Touch(held);
            left = static_cast<int>(random() % 25);
            // The device tilted anywhere within a g either way, now and then.
            if (random() % 2)
                stage.Tilt((static_cast<double>(random() % 2001) - 1000.0) / 1000.0);
        }
        stage.MuleFrame();
        const float values[] = {mule->m_vPos.X, mule->m_vPos.Y, mule->m_vPos.Z, mule->m_fBodyY, mule->m_fRoll};
        const int words[] = {mule->m_nFacing, mule->m_nState, mule->m_nSideSpeed};
        const unsigned char* p = reinterpret_cast<const unsigned char*>(values);
        out.insert(out.end(), p, p + sizeof values);
        const unsigned char* q = reinterpret_cast<const unsigned char*>(words);
        out.insert(out.end(), q, q + sizeof words);
    }
    return out;
}

} // namespace

TEST(CActor_HeroMuleReplayTest, ARecordedRunRepeatsBitForBit)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        const int frames = 600;
        // Recorded in a program of its own first, so that the program started for it records little else.
        const std::vector<unsigned char> third =
            hero_test::RecordInChildProcess([mode, frames] { return RecordMuleRun(mode, 4321u, frames); });
        const std::vector<unsigned char> first = RecordMuleRun(mode, 4321u, frames);
        ASSERT_FALSE(first.empty());
        const std::vector<unsigned char> second = RecordMuleRun(mode, 4321u, frames);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);
        ASSERT_EQ(third.size(), first.size());
        EXPECT_EQ(std::memcmp(first.data(), third.data(), first.size()), 0);
        // The run went somewhere, and another recording goes elsewhere.
        const size_t frameBytes = first.size() / frames;
        EXPECT_NE(std::memcmp(first.data(), first.data() + first.size() - frameBytes, 3 * sizeof(float)), 0);
        const std::vector<unsigned char> other = RecordMuleRun(mode, 99u, frames);
        ASSERT_EQ(other.size(), first.size());
        EXPECT_NE(std::memcmp(first.data(), other.data(), first.size()), 0);
    }
}
