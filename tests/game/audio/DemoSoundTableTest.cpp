// The demo bundle's sound archive against the sound ids the hero, the HUD and the menus play: each id's file is in
// the archive, decodes with the game's decoder and is heard; the two tunes last at least 30 s and loop without a
// click.
#include "game/audio/SoundFileNames.h"
#include "game/flow/CGamePlay.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_MiniGameReportResult.h"
#include "game/props/tables/PropTables.h"
#include "game/props/tables/SwingTables.h"
#include "sound/DecoderMSWav.h"
#include "sound/StreamMemoryBuffer.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct SDemoSoundTrack
{
    int Channels = 0;
    int Rate = 0;
    std::vector<int16_t> Samples; //!< interleaved
};

//! The sound of an id as the game would read it from the demo archive; no channels when it is missing.
SDemoSoundTrack DemoSoundTrackOf(const std::vector<content::CDemoBundle::SEntry>& entries, int id)
{
    SDemoSoundTrack track;
    const std::string name = std::string(SOUND_FILE_NAMES[id]).substr(2); // without "./"
    const content::CDemoBundle::SEntry* found = nullptr;
    for (const content::CDemoBundle::SEntry& e : entries)
        if (e.Name == name)
            found = &e;
    if (!found)
        return track;
    vaz::StreamMemoryBufferParams params{found->Data.data(), static_cast<int>(found->Data.size()), false};
    vaz::StreamMemoryBuffer stream(&params);
    vaz::StreamCursorInterface* streamCursor = stream.CreateNewCursor();
    vaz::DecoderMSWav decoder;
    vaz::DecoderCursorInterface* cursor = decoder.CreateNewCursor(streamCursor);
    if (cursor)
    {
        const vaz::TrackParams p = cursor->GetTrackParams();
        track.Channels = p.channels;
        track.Rate = p.sampleRate;
        track.Samples.resize(static_cast<size_t>(p.frames) * static_cast<size_t>(p.channels));
        const int got = cursor->Decode(track.Samples.data(), static_cast<int>(track.Samples.size() * 2));
        track.Samples.resize(static_cast<size_t>(std::max(0, got / 2)));
        decoder.DestroyCursor(cursor);
    }
    stream.DestroyCursor(streamCursor);
    return track;
}

int DemoSoundPeak(const std::vector<int16_t>& samples)
{
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

//! The ids played in code: the hero's steps on every ground walking and running, its landings, jump, death, hurt,
//! bounce attack, punches and their swings, the fall when its hit points run out, the collectible jingle of the
//! HUD, the menus' back, browse, confirm (the tap), pause, unpause, coin and clear, and the pickups' coin, key, health
//! heart and the mule's speed-up, the chest's lift and landing, the swing points' and the fire vent's, and the
//! projectiles' lava stone, goose turret and lightning (the flying apple's is the punch's 277).
const int g_demoSoundIdsPlayed[] = {
    372, 398, 448,
    239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260,
    261, 262, 263, 264, 265, 266, 267, 268, 269, 271, 272, 276, 277, 278, 279, 283, 284, 285, 369, 341,
    prop_tables::SOUND_GET_COIN, prop_tables::SOUND_BONUS_KEY, prop_tables::SOUND_PICK_UP_ONION,
    prop_tables::SOUND_MULE_SPEED_UP, prop_tables::SOUND_CHEST_UP, prop_tables::SOUND_CHEST_DOWN,
    MENU_SOUND_BACK, MENU_SOUND_BROWSE, MENU_SOUND_CONFIRM, CGamePlay::SOUND_TAP, CGamePlay::SOUND_PAUSE,
    CGameMenu_InGameNew::SOUND_PAUSE, CGameMenu_InGameNew::SOUND_UNPAUSE, CGameMenu_MiniGameReportResult::SOUND_COIN,
    CGameMenu_MiniGameReportResult::SOUND_CLEAR, swing_tables::SOUND_LAMP_BIG, swing_tables::SOUND_LAMP_MEDIUM,
    swing_tables::SOUND_LAMP_SMALL, swing_tables::SOUND_GRAB, swing_tables::SOUND_RELEASE, swing_tables::SOUND_HANG_UP,
    swing_tables::SOUND_HANG_DOWN, swing_tables::SOUND_SWING_UP, swing_tables::SOUND_SWING_DOWN,
    swing_tables::SOUND_FIRE_HOLE};
} // namespace

TEST(DemoSoundTable, EverySoundTheHeroHudAndMenusPlayIsAHeardShortSound)
{
    const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries("sound.bar");
    for (int id : g_demoSoundIdsPlayed)
    {
        const SDemoSoundTrack t = DemoSoundTrackOf(entries, id);
        ASSERT_GT(t.Channels, 0) << "id " << id << ": " << SOUND_FILE_NAMES[id];
        ASSERT_GT(t.Rate, 0) << id;
        const double seconds = static_cast<double>(t.Samples.size()) / t.Channels / t.Rate;
        EXPECT_GE(seconds, 0.03) << id;
        EXPECT_LE(seconds, 2.0) << id << ": an effect is short";
        EXPECT_GE(DemoSoundPeak(t.Samples), 4000) << id << " is too quiet to hear";
    }
}

TEST(DemoSoundTable, TheHeroSoundsDifferFromOneAnother)
{
    const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries("sound.bar");
    std::vector<std::vector<int16_t>> seen;
    for (int id = 239; id <= 285; ++id)
    {
        const SDemoSoundTrack t = DemoSoundTrackOf(entries, id);
        if (t.Channels == 0)
            continue; // not every id of the hero's range is played
        for (const std::vector<int16_t>& other : seen)
            EXPECT_NE(other, t.Samples) << "id " << id << " repeats another sound";
        seen.push_back(t.Samples);
    }
    EXPECT_GE(seen.size(), 40u);
}

TEST(DemoSoundTable, TheTitleAndStageTunesLastHalfAMinuteAndLoopWithoutAClick)
{
    const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries("sound.bar");
    for (int id : {311, 295})
    {
        const SDemoSoundTrack t = DemoSoundTrackOf(entries, id);
        ASSERT_EQ(t.Channels, 2) << id;
        const size_t frames = t.Samples.size() / 2;
        EXPECT_GE(static_cast<double>(frames) / t.Rate, 30.0) << id;
        for (size_t c = 0; c < 2; ++c)
        {
            // The step from the last frame back to the first, against the steps inside the tune.
            std::vector<int> steps;
            for (size_t i = 1; i < frames; ++i)
                steps.push_back(std::abs(t.Samples[2 * i + c] - t.Samples[2 * (i - 1) + c]));
            std::sort(steps.begin(), steps.end());
            const int typical = steps[steps.size() * 9 / 10];
            const int seam = std::abs(t.Samples[c] - t.Samples[2 * (frames - 1) + c]);
            EXPECT_GT(typical, 50) << id << ": the tune is heard";
            EXPECT_LE(seam, typical) << id << " channel " << c;
        }
    }
}
