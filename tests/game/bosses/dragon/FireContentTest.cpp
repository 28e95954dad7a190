// The demo bundle carries what the dragon's fire and its pillars load: the laser's sound (looped while the beam is on)
// and the fire breath's under the names the sound table gives ids 333 and 335, heard; the beam's texture and the
// pillar's model.
#include "game/audio/SoundFileNames.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoDragonFire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const content::CDemoBundle::SEntry* FireEntry(const std::vector<content::CDemoBundle::SEntry>& entries,
                                              const std::string& name)
{
    for (const content::CDemoBundle::SEntry& e : entries)
        if (e.Name == name)
            return &e;
    return nullptr;
}

} // namespace

TEST(FireContentTest, TheLaserAndBreathSoundsAreMonoPcmWavesLoudEnoughToHear)
{
    const std::vector<content::CDemoBundle::SEntry> sounds = content::CDemoBundle::getEntries("sound.bar");
    for (int id : {333, 335})
    {
        SCOPED_TRACE(id);
        const std::string name = std::string(SOUND_FILE_NAMES[id]).substr(2); // without "./"
        const content::CDemoBundle::SEntry* e = FireEntry(sounds, name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_GT(e->Data.size(), 44u);
        EXPECT_EQ(std::memcmp(e->Data.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(e->Data.data() + 8, "WAVE", 4), 0);
        // The canonical 44-byte header of one channel of 16-bit samples, then the samples: at least 0.5 s at 32 kHz
        // and a peak well above silence.
        uint16_t channels = 0, bits = 0;
        std::memcpy(&channels, e->Data.data() + 22, 2);
        std::memcpy(&bits, e->Data.data() + 34, 2);
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(bits, 16);
        const size_t samples = (e->Data.size() - 44) / 2;
        EXPECT_GE(samples, 16000u);
        int peak = 0;
        for (size_t i = 0; i < samples; ++i)
        {
            int16_t s = 0;
            std::memcpy(&s, e->Data.data() + 44 + 2 * i, 2);
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GE(peak, 4000);
    }
}

TEST(FireContentTest, TheBeamTextureAndThePillarModelAreInTheModelsArchive)
{
    const std::vector<content::CDemoBundle::SEntry> models = content::CDemoBundle::getEntries("data2.bar");
    for (const char* name : {content::CDemoDragonFire::LASER_TEXTURE, content::CDemoDragonFire::PILLAR_FILE,
                             content::CDemoDragonFire::PILLAR_TEXTURE})
    {
        const content::CDemoBundle::SEntry* e = FireEntry(models, name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_FALSE(e->Data.empty()) << name;
    }
    // Made once: no other builder writes these files.
    int laser = 0;
    for (const content::CDemoBundle::SEntry& e : models)
        laser += e.Name == content::CDemoDragonFire::LASER_TEXTURE ? 1 : 0;
    EXPECT_EQ(laser, 1);
}
