// Animation timing of sprite instances and frame lists, counted in updates.
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteAnim2.h"
#include "game/sprite/ASpriteInstance.h"
#include "tools/content/CBspriteWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
//! Animation 0: three frames of duration 2; animation 1: one frame of duration 0; animation 2: two frames of 1.
ASprite* animBank()
{
    content::SBspriteBank bank;
    bank.Frames.resize(3);
    // The order matters: each entry of Anims below is a frame count and the index of its first
    // record here, so {2, 4} covers the last two records.
    for (int t : {2, 2, 2, 0, 1, 1})
    {
        content::SBspriteAFrame af;
        af.Time = static_cast<uint8_t>(t);
        bank.AFrames.push_back(af);
    }
    bank.Anims = {{3, 0}, {1, 3}, {2, 4}};
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
    ASprite* sprite = new ASprite();
    // EXPECT rather than ASSERT, which needs a void function; after a failed load the sprite is
    // still returned. The caller owns the reference and must drop it.
    EXPECT_TRUE(sprite->Load(bytes.data(), static_cast<long>(bytes.size())));
    return sprite;
}

struct SPlayCase
{
    const char* what;
    // loops counts the plays after the first: 0 stops after 6 updates, 2 after 3 x 6 = 18.
    int anim, loops;
    // False keeps the instance on its last frame, still playing and not over, instead of stopping.
    bool achievable;
    // -1 for no chained animation, which also skips the chain checks.
    int nextAnim;
    int updates;
    // A stopped animation is back at 0, the same as a fresh pass, so only over and playing tell
    // the two apart.
    int frame; // animation frame after the updates
    bool over; // IsAnimOver after the updates
    bool playing;
};
} // namespace

TEST(ASpriteInstanceTest, FramesLoopsHoldsAndChains)
{
    const SPlayCase cases[] = {
        {"first change after 2", 0, 0, true, -1, 2, 1, false, true},
        {"second change after 4", 0, 0, true, -1, 4, 2, false, true},
        {"last frame before its time", 0, 0, true, -1, 5, 2, false, true},
        {"stopped after 6", 0, 0, true, -1, 6, 0, true, false},
        {"loops 2: still playing after 12", 0, 2, true, -1, 12, 0, false, true},
        {"loops 2: stopped after 18", 0, 2, true, -1, 18, 0, true, false},
        {"endless loops", 0, 0xFFFFFF, true, -1, 6000, 0, false, true},
        {"held on the last frame", 0, 0, false, -1, 100, 2, false, true},
        {"duration 0 never advances", 1, 0, true, -1, 50, 0, false, true},
        {"chained: the next animation runs endlessly", 0, 0, true, 2, 6 + 2 * 50, 0, false, true},
    };
    for (const SPlayCase& c : cases)
    {
        // A new bank and instance for each row, so no playback state carries over.
        ASprite* bank = animBank();
        ASpriteInstance instance(bank);
        bank->drop(); // the instance keeps it
        instance.SetAchievable(c.achievable);
        instance.SetAnim(c.anim, c.loops);
        instance.SetNextAnim(c.nextAnim);
        for (int i = 0; i < c.updates; ++i)
            instance.Update();
        EXPECT_EQ(instance.GetAFrame(), c.frame) << c.what;
        EXPECT_EQ(instance.IsAnimOver(), c.over) << c.what;
        EXPECT_EQ(instance.IsPlaying(), c.playing) << c.what;
        if (c.nextAnim >= 0)
        {
            EXPECT_EQ(instance.GetAnim(), c.nextAnim) << c.what;
            // The chained animation starts from 0xFFFFFF whatever the row's loops, and each
            // finished play takes one off.
            EXPECT_EQ(instance.GetLoops(), 0xFFFFFF - 50) << c.what; // fifty plays of two updates used
            // The duration follows the chained animation: 1 + 1, not the 6 of the first.
            EXPECT_EQ(instance.GetDuration(), 2) << c.what;
        }
        if (!c.achievable)
        {
            EXPECT_TRUE(instance.IsHeld()) << c.what;
        }
    }
}

TEST(ASpriteInstanceTest, SpeedStretchesEveryFrameAndTheDuration)
{
    ASprite* bank = animBank();
    ASpriteInstance instance(bank);
    bank->drop();
    instance.SetSpeed(1.5f); // 2 x 1.5 = 3 updates a frame
    instance.SetAnim(0, 0);
    EXPECT_EQ(instance.GetDuration(), 9);
    // Two updates would change the frame at normal speed, so staying on 0 shows that the stretch
    // reaches the frame timing as well as the total.
    for (int i = 0; i < 2; ++i)
        instance.Update();
    EXPECT_EQ(instance.GetAFrame(), 0);
    instance.Update();
    EXPECT_EQ(instance.GetAFrame(), 1);
}

TEST(ASpriteInstanceTest, NoBankOrAnimationDoesNothing)
{
    ASpriteInstance empty(nullptr);
    empty.SetAnim(0, 0);
    empty.Update();
    empty.Draw();
    EXPECT_EQ(empty.GetAFrame(), 0);
    ASprite* bank = animBank();
    ASpriteInstance instance(bank);
    bank->drop();
    // The bank holds animations 0 to 2.
    instance.SetAnim(7, 0); // no such animation
    instance.Update();
    instance.Draw();
    EXPECT_EQ(instance.GetAFrame(), 0);
}

TEST(ASpriteAnim2Test, TenEntriesWrapEveryTwelveUpdates)
{
    ASpriteAnim2 list(nullptr);
    // The durations add up to 2 + 2 + 8 x 1 = 12 updates a pass.
    const int durations[] = {2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int d : durations)
        list.AddFrame(_frameInfo{0, 0, 0, 100, 100, 255, d, 0, 0});
    // Update u (from 1) shows the entry whose durations cover it; the wrap comes on updates 13 and 25.
    std::vector<unsigned> shown;
    std::vector<int> ends;
    for (int u = 1; u <= 26; ++u)
    {
        list.Update();
        shown.push_back(list.GetCurrent());
        // The end is reported on the update that returns to entry 0, not while the last entry
        // shows, and is gone by the next: 26 updates cover both wraps and the one after.
        if (list.IsEnd())
            ends.push_back(u);
    }
    const std::vector<unsigned> expected = {0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0,
                                            0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ends, (std::vector<int>{13, 25}));

    // A list without entries has no pass to finish, so updating it must not report an end.
    ASpriteAnim2 empty(nullptr);
    empty.Update();
    empty.Draw();
    EXPECT_FALSE(empty.IsEnd());
}
