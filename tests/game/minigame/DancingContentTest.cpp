// The dancing game's content: every dance is a motion of its own that leaves and returns to the idle bounce, the
// instrument sounds are heard and differ, the jingle plays, the texts are in every pack in glyphs their fonts hold,
// and the instrument buttons show their colour where the player's thumb goes, a symbol each, pressed ones lit.
#include "tests/tools/content/HeardWaves.h"

#include "game/sprite/FontCharacterMaps.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoDancing.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
using Turns = std::vector<std::array<float, 4>>;

Turns turnsAt(int clip, float t)
{
    return content::CDemoHeroPoses::jointTurns(content::CDemoDancing::poseOf(clip, t));
}

//! The largest angle (radians) by which a joint's turn differs between two poses.
float largestDifference(const Turns& a, const Turns& b)
{
    float largest = 0.0f;
    for (size_t j = 0; j < a.size(); ++j)
    {
        float dot = 0.0f;
        for (int i = 0; i < 4; ++i)
            dot += a[j][i] * b[j][i];
        largest = std::max(largest, 2.0f * std::acos(std::min(1.0f, std::fabs(dot))));
    }
    return largest;
}
} // namespace

TEST(CDemoDancing, EveryDanceMovesTheBodyAndComesBackToTheBounce)
{
    const Turns rest = turnsAt(0, 0.0f);
    for (int clip = 0; clip < content::CDemoDancing::CLIP_COUNT; ++clip)
    {
        const float length = static_cast<float>(content::CDemoDancing::CLIP_MS[clip]);
        float widest = 0.0f;
        for (float t = 0.0f; t <= length; t += 50.0f)
            widest = std::max(widest, largestDifference(turnsAt(clip, t), turnsAt(clip, 0.0f)));
        EXPECT_GT(widest, 0.5f) << "clip " << clip << " hardly moves";
        // The idle bounce loops; a dance ends in the stance it started from, so the bounce takes over smoothly.
        EXPECT_LT(largestDifference(turnsAt(clip, length), turnsAt(clip, 0.0f)), 0.02f) << "clip " << clip;
    }
    EXPECT_LT(largestDifference(turnsAt(1, 0.0f), turnsAt(4, 0.0f)), 0.02f);
    // No two dances share their middle pose.
    for (int a = 1; a < content::CDemoDancing::CLIP_COUNT; ++a)
        for (int b = a + 1; b < content::CDemoDancing::CLIP_COUNT; ++b)
            EXPECT_GT(largestDifference(turnsAt(a, content::CDemoDancing::CLIP_MS[a] / 2.0f),
                                        turnsAt(b, content::CDemoDancing::CLIP_MS[b] / 2.0f)),
                      0.3f)
                << a << " and " << b;
    // The bounce is not the stance either.
    EXPECT_GT(largestDifference(rest, turnsAt(1, content::CDemoDancing::CLIP_MS[1] / 2.0f)), 0.3f);
}

TEST(CDemoDancing, TheModelFileCarriesTheHeroAndItsClips)
{
    const auto files = content::CDemoDancing::getFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, "Actors/garvo_anim_dance.bdae");
    // The hero alone, and the hero with five clips of a whole skeleton keyed every 50 ms: much more.
    EXPECT_GT(files[0].second.size(), content::CDemoActors::buildHero().size() + 10000u);
}

TEST(CDemoDancing, InstrumentSoundsAreHeardAndDifferAndTheJinglePlays)
{
    const int rate = 32000;
    const auto entries = content::CDemoDancing::getSounds(rate);
    const char* const names[] = {"sfx_burp_1", "sfx_burp_2", "sfx_mule", "sfx_fart_1", "sfx_fart_2", "sfx_laugh"};
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : names)
    {
        const std::string file = std::string("Sound/minigames/dance/") + name + ".wav";
        const content::CDemoBundle::SEntry* entry = wavetest::FindEntry(entries, file);
        ASSERT_NE(entry, nullptr) << file;
        wavetest::ExpectHeardMonoWave(entry->Data, rate, 200, 8000, file);
        distinct.insert(entry->Data);
    }
    EXPECT_EQ(distinct.size(), 6u);
    const content::CDemoBundle::SEntry* jingle =
        wavetest::FindEntry(entries, "Sound/music/m_carnival_dance_jingle.wav");
    ASSERT_NE(jingle, nullptr);
    // IMA ADPCM at 4 bits a sample, stereo: over three seconds of music is more than 90 KB.
    EXPECT_GT(jingle->Data.size(), 90000u);
}

TEST(CDemoDancing, TextsAreInEveryPackInGlyphsOfTheirFonts)
{
    const int ids[] = {1091, 1092, 1093, 1094, 1096, 1098, 1100};
    const auto files = content::CDemoStrings::getEntries();
    ASSERT_EQ(files.size(), 8u);
    // The game draws them in font slots 9 to 11, the loading font of each Asian script.
    const int loadingBank[3] = {29, 26, 32};
    for (int language = 0; language < 8; ++language)
    {
        StringManager strings(language);
        const auto& file = files[static_cast<size_t>(language)];
        ASSERT_TRUE(strings.LoadStringData(language, file.Data.data(), static_cast<long>(file.Data.size())));
        for (int id : ids)
        {
            const wchar_t* text = strings.GetString(id);
            ASSERT_NE(text, nullptr) << file.Name << " " << id;
            ASSERT_NE(text[0], L'\0') << file.Name << " " << id;
            if (language < 5)
                continue;
            const SFontCharacterMap* map = FontCharacterMaps::ForBank(loadingBank[language - 5]);
            ASSERT_NE(map, nullptr);
            for (const wchar_t* c = text; *c; ++c)
            {
                if (*c == L' ')
                    continue;
                const bool held = std::binary_search(map->map, map->map + map->count, static_cast<unsigned short>(*c));
                EXPECT_TRUE(held) << file.Name << " " << id << " lacks U+" << std::hex << static_cast<int>(*c);
            }
        }
    }
}

TEST(CDemoDancing, InstrumentButtonsShowTheirColourLeftOfTheSymbolAndLightUpWhenPressed)
{
    const int hint = 0;
    std::set<std::vector<uint32_t>> symbols;
    for (int frame = 28; frame <= 35; ++frame)
    {
        const content::SPixelImage p = content::CDemoHud::picture(hint, frame, 1);
        ASSERT_EQ(p.Width, 60u) << frame;
        ASSERT_EQ(p.Height, 60u) << frame;
        // Where a probe looks: the button's own colour on its left part, clear outside it.
        EXPECT_EQ(p.at(12, 30), content::CDemoHud::frameColour(hint, frame)) << frame;
        EXPECT_EQ(p.at(0, 0) >> 24, 0u) << frame;
        // The pressed frame (odd) is lit at its rim, the idle one is not.
        const bool lit = p.at(30, 4) == 0xFFFFF4C0u;
        EXPECT_EQ(lit, frame % 2 == 1) << frame;
        // The symbol: dark texels on the inner part of the button.
        std::vector<uint32_t> symbol;
        for (uint32_t y = 8; y < 52; ++y)
            for (uint32_t x = 16; x < 52; ++x)
                symbol.push_back(p.at(x, y) == 0xFF1E120Au ? 1u : 0u);
        if (frame % 2 == 0)
            symbols.insert(symbol);
    }
    EXPECT_EQ(symbols.size(), 4u) << "each instrument its own symbol";
}
