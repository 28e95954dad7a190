// The rodeo's content: every clip number up to the last one played names a clip, the played ones each a stretch of
// their own; the models, the stage and the tune in the bundle; the tune opens on its first note and is heard.
#include "tools/content/CDemoMiniGameCowboy.h"
#include "tools/content/CDemoMiniGameStage.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

TEST(CDemoMiniGameCowboyTest, PlayedClipsHaveStretchesOfTheirOwnAndTheOthersRest)
{
    using content::CDemoMiniGameCowboy;
    const std::pair<int32_t, int32_t> rest = CDemoMiniGameCowboy::clipRange(0);
    std::vector<std::pair<int32_t, int32_t>> played;
    for (const CDemoMiniGameCowboy::SRiderClip& clip : CDemoMiniGameCowboy::riderClips())
    {
        const std::pair<int32_t, int32_t> range = CDemoMiniGameCowboy::clipRange(clip.Index);
        EXPECT_EQ(range.second - range.first, clip.Length) << clip.Index;
        EXPECT_LT(clip.Index, CDemoMiniGameCowboy::CLIP_COUNT);
        for (const auto& other : played)
            EXPECT_TRUE(range.first >= other.second || range.second <= other.first) << clip.Index << " overlaps";
        EXPECT_GE(range.first, rest.second) << clip.Index;
        played.push_back(range);
    }
    for (int unplayed : {0, 1, 92, 98, 101, 104, 198})
        EXPECT_EQ(CDemoMiniGameCowboy::clipRange(unplayed), rest) << unplayed;
}

TEST(CDemoMiniGameCowboyTest, TheBundleHoldsTheRodeoAndItsTuneIsHeard)
{
    std::set<std::string> data2;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        data2.insert(entry.Name);
    for (const char* file : {content::CDemoMiniGameCowboy::RIDER_FILE, content::CDemoMiniGameCowboy::HORSE_TOP_FILE,
                             content::CDemoMiniGameCowboy::HORSE_BASE_FILE, "Actors/trojan.tga",
                             content::CDemoMiniGameStage::FILE, content::CDemoMiniGameStage::TEXTURE_FILE,
                             "Actors/garvo_skin.tga"})
        EXPECT_EQ(data2.count(file), 1u) << file;
    bool music = false;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("sound.bar"))
        music = music || entry.Name == content::CDemoMiniGameCowboy::MUSIC_FILE;
    EXPECT_TRUE(music);

    const int rate = 32000;
    const std::vector<int16_t> tune = content::CDemoMiniGameCowboy::rodeoTune(rate);
    const size_t frames = tune.size() / 2;
    // 16 bars of four beats at 150 a minute: 25.6 s, and some tail.
    EXPECT_GE(frames, static_cast<size_t>(25.6 * rate));
    EXPECT_LT(frames, static_cast<size_t>(30.0 * rate));
    int loudest = 0;
    for (int16_t s : tune)
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, 8000);
    // The first eighth (0.2 s) rings strongest at D5, the melody's first note, over the G2 bass.
    auto energy = [&](double hz)
    {
        const double k = 2.0 * std::cos(2.0 * M_PI * hz / rate);
        double a = 0.0, b = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(0.2 * rate); ++i)
        {
            const double c = tune[2 * i] + k * a - b;
            b = a;
            a = c;
        }
        return a * a + b * b - k * a * b;
    };
    const double d5 = energy(587.33);
    for (double other : {523.25, 554.37, 622.25, 659.26, 783.99})
        EXPECT_GT(d5, energy(other)) << other;
}
