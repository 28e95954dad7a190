// The demo bundle: every archive the game mounts exists and is a valid archive, through the class and the program.
#include "tools/content/CDemoBundle.h"
#include "tests/SharedDemoBundle.h"

#include "tests/tools/content/TestFiles.h"
#include "tests/tools/content/ZipTestReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace
{

// The archives the game mounts at start, in mount order.
const std::vector<std::string> g_mounted = {"sfx.bar",  "sprite.bar", "garvostrings.bar",
                                            "data.bar", "data2.bar",  "sound.bar"};

// Reads one ".bar" with the independent reader, the prefix stripped when present.
void expectValidArchive(const std::string& path)
{
    // The fatal checks in this helper return from the helper alone, not from the calling test, so
    // a loop over the archives goes on to the next one after a bad archive.
    std::vector<uint8_t> bytes = ziptest::readBytes(path);
    // 22 bytes is the length of a zip's end record, the smallest zip there can be. It also makes
    // the four-byte prefix test below valid.
    ASSERT_GE(bytes.size(), 22u) << path;
    if (std::string(bytes.begin(), bytes.begin() + 4) == "BZIP")
        bytes.erase(bytes.begin(), bytes.begin() + 4);
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    ASSERT_TRUE(ziptest::readZip(bytes, entries, why)) << path << ": " << why;
    // Checked before the lookup, because operator[] would otherwise add an empty bundle.txt and
    // hide that it is missing.
    ASSERT_TRUE(entries.count("bundle.txt")) << path;
    const std::string text(entries["bundle.txt"].Data.begin(), entries["bundle.txt"].Data.end());
    // The note inside must mention the archive's own file name, so contents written under another
    // archive's name are caught.
    EXPECT_NE(text.find(std::filesystem::path(path).filename().string()), std::string::npos) << text;

    // A second opinion from the system's unzip, which tests the checksum of each entry. It gets
    // the stripped copy, as the prefix is not part of the zip format. Its messages are captured
    // from both streams for the failure text, and the tool must be on the path.
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    const std::string plain = dir.file("plain.zip");
    ASSERT_TRUE(ziptest::writeBytes(plain, bytes));
    std::string log;
    EXPECT_EQ(ziptest::runCommand("unzip -t " + ziptest::shellQuote(plain) + " 2>&1", &log), 0) << path << log;
}

TEST(DemoBundle, ListsTheMountedArchivesInOrder)
{
    std::vector<std::string> names;
    for (const content::CDemoBundle::SArchive& a : content::CDemoBundle::getArchives())
        names.push_back(a.FileName);
    // Compares whole lists, so a changed order fails as well as a missing or extra archive.
    EXPECT_EQ(names, g_mounted);
}

TEST(DemoBundle, WritesSixValidArchives)
{
    // The bundle the build wrote through the content program is the one every test reads; writing it again here would
    // only repeat that write (the program's own test below writes one of its own).
    const std::filesystem::path& bundle = testsupport::sharedDemoBundle();
    // Both forms, with and without the "BZIP" prefix, must occur among the six archives. The
    // conditional in the loop picks which of the two flags to set, so one archive of each form is
    // enough.
    bool sawPrefixed = false;
    bool sawPlain = false;
    for (const std::string& name : g_mounted)
    {
        const std::string path = (bundle / name).string();
        // Fatal, so a missing archive ends the test with its path before its bytes are read.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        const std::vector<uint8_t> bytes = ziptest::readBytes(path);
        ASSERT_GE(bytes.size(), 4u) << path;
        (std::string(bytes.begin(), bytes.begin() + 4) == "BZIP" ? sawPrefixed : sawPlain) = true;
        expectValidArchive(path);
    }
    EXPECT_TRUE(sawPrefixed);
    EXPECT_TRUE(sawPlain);
}

TEST(DemoBundle, FailsWhenTheFolderCannotBeMade)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    // A plain file stands where a parent folder would have to be. That blocks the folder for any
    // user, while a permission bit would not stop root.
    ASSERT_TRUE(ziptest::writeBytes(dir.file("a-file"), {1}));
    std::string error;
    EXPECT_FALSE(content::CDemoBundle::build(dir.file("a-file/bundle"), nullptr, &error));
    EXPECT_FALSE(error.empty());
}

// The program itself, when the build made it beside the tests.
class ContentProgram : public ::testing::Test
{
protected:
    // Runs before each test of the fixture. A skip here also skips the test body, so a build
    // without the program reports skipped tests, not failures.
    void SetUp() override
    {
        // The variable may be unset, and a std::string must not be built from a null pointer,
        // hence the fallback to the current folder.
        const char* binDir = std::getenv("GARVO_BINARY_DIR");
        m_program = std::string(binDir ? binDir : ".") + "/tools/content/garvo4-content";
        if (!std::filesystem::exists(m_program))
            GTEST_SKIP() << "garvo4-content not built at " << m_program;
    }
    std::string m_program;
};

TEST_F(ContentProgram, WritesTheBundleAndSaysWhere)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    // A folder whose parent does not exist yet: the program makes both.
    const std::string out = dir.file("demo/nested");
    std::string said;
    ASSERT_EQ(ziptest::runCommand(ziptest::shellQuote(m_program) + " " + ziptest::shellQuote(out), &said), 0);
    // The count comes from the list of mounted archives, so the summary must say six.
    EXPECT_NE(said.find("demo bundle written to " + out + " (" + std::to_string(g_mounted.size()) + " archives)"),
              std::string::npos)
        << said;
    for (const std::string& name : g_mounted)
    {
        const std::string path = (std::filesystem::path(out) / name).string();
        // The line break is part of the search, so the printed path must end exactly there; a
        // longer name that starts the same does not count.
        EXPECT_NE(said.find("wrote " + path + "\n"), std::string::npos) << said;
        expectValidArchive(path);
    }
}

TEST_F(ContentProgram, ExitCodesForUsageAndFailure)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    // Exit code 2 means wrong usage: no folder given, or more than one. Code 1 below means the
    // arguments were right but the bundle could not be written, forced again by a file in the
    // folder's place. The error text is discarded as only the codes matter.
    EXPECT_EQ(ziptest::runCommand(ziptest::shellQuote(m_program) + " 2>/dev/null"), 2);
    EXPECT_EQ(ziptest::runCommand(ziptest::shellQuote(m_program) + " a b 2>/dev/null"), 2);
    ASSERT_TRUE(ziptest::writeBytes(dir.file("a-file"), {1}));
    EXPECT_EQ(ziptest::runCommand(ziptest::shellQuote(m_program) + " " + ziptest::shellQuote(dir.file("a-file/x")) +
                                  " 2>/dev/null"),
              1);
}

} // namespace

TEST(DemoBundle, SoundArchiveHoldsTheTitleAndStageMusicAndTheTap)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    std::vector<uint8_t> bytes = ziptest::readBytes((testsupport::sharedDemoBundle() / "sound.bar").string());
    // The zip reader is given plain zip data, so the prefix is removed when this archive carries
    // it.
    if (std::string(bytes.begin(), bytes.begin() + 4) == "BZIP")
        bytes.erase(bytes.begin(), bytes.begin() + 4);
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    ASSERT_TRUE(ziptest::readZip(bytes, entries, why)) << why;
    // The two music tracks must be compressed stereo and the short tap uncompressed mono. The
    // encodings are matched as parts of what the tool prints, so their spelling has to follow its
    // wording.
    const struct
    {
        const char* name;
        const char* encoding; // as sox reports it
        const char* channels;
    } sounds[] = {{"Sound/music/m_title.wav", "IMA ADPCM", "2"},
                  {"Sound/music/m_birthday_party.wav", "IMA ADPCM", "2"},
                  {"Sound/sfx/interface/sfx_menu_confirm.wav", "Signed Integer PCM", "1"}};
    for (const auto& s : sounds)
    {
        ASSERT_TRUE(entries.count(s.name)) << s.name;
        // The same scratch file is overwritten for each sound, so both queries have to run before
        // the next turn of the loop.
        const std::string file = dir.file("sound.wav");
        ASSERT_TRUE(ziptest::writeBytes(file, entries[s.name].Data));
        std::string encoding, channels;
        ASSERT_EQ(ziptest::runCommand("soxi -e " + ziptest::shellQuote(file), &encoding), 0) << s.name;
        ASSERT_EQ(ziptest::runCommand("soxi -c " + ziptest::shellQuote(file), &channels), 0) << s.name;
        EXPECT_NE(encoding.find(s.encoding), std::string::npos) << s.name << ": " << encoding;
        // The tool's output ends in a line break, so only the first character, the channel digit,
        // is compared.
        EXPECT_EQ(channels.substr(0, 1), s.channels) << s.name;
    }
}

TEST(DemoBundle, EffectArchiveHoldsEveryFileTheEffectsLoad)
{
    // Read as it stands, with no step to strip a prefix as for the sound archive. If this
    // archive's form changes to the prefixed one, the test needs that step too.
    std::vector<uint8_t> bytes = ziptest::readBytes((testsupport::sharedDemoBundle() / "sfx.bar").string());
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    ASSERT_TRUE(ziptest::readZip(bytes, entries, why)) << why;
    // These names are matched exactly, case and odd spellings such as "water_cirlce" included, so
    // renaming a file in the bundle means changing it here as well.
    const char* const files[] = {
        // the fifteen model files of the effect-sprite ranges
        "Actors/obj_forest_chip2.bdae", "Actors/cart_chip2.bdae", "Actors/cart_chip1.bdae",
        "Actors/obj_stone_chip.bdae", "Actors/coin_effect.bdae", "Actors/life_effect.bdae", "Actors/water_cirlce.bdae",
        "Actors/witchlight1.bdae", "Actors/obj_forest_chip3_anim.bdae", "Actors/mule_effect.bdae",
        "Actors/skeleton_dunpai_effect.bdae", "Actors/lava_ball.bdae", "Actors/shuihua.bdae",
        "Actors/water_cirlce_yellow.bdae", "Actors/long_effect.bdae",
        // the hit blast, the water wave, the roar
        "Actors/hit.bdae", "Actors/water_wave.bdae", "Actors/mouth_effect.bdae",
        // the sprite banks
        "sfx/halo.bsprite", "sfx/halo.tga", "sfx/waterdrop.bsprite", "sfx/waterdrop.tga", "sfx/attack_fail.bsprite",
        "sfx/attack_fail.tga",
        // particle, trail and wave textures
        "sfx/corla_effect_2.tga", "sfx/particle_bonus_blue.tga", "sfx/particle_bonus_yellow.tga",
        "sfx/particle_bonus_red.tga", "sfx/particle_footsmoke_1.tga", "sfx/particle_footsmoke_2.tga",
        "sfx/particle_footsmoke_3.tga", "sfx/particle_water.tga", "sfx/particle_hitchip_1.tga",
        "sfx/particle_hitchip_2.tga", "sfx/particle_hitchip_3.tga", "sfx/flare1.bmp", "sfx/flare2.bmp",
        "sfx/particle_firetail.tga", "sfx/particle_pobo.tga", "sfx/particle_catkins.bmp", "sfx/particle_spiderspit.tga",
        "sfx/particle_light.tga", "sfx/particle_skulldie.tga", "Actors/rose_alpharef.tga", "sfx/water_trace.tga",
        "sfx/yellow_trace.tga",
        // the prop-owned kinds': the gift ring's glints, catkins, leaves and golden drops
        "sfx/HP_effect_1.tga", "sfx/HP_effect_2.tga", "sfx/particle_catkins.tga", "sfx/particle_leafa.tga",
        "sfx/particle_leafb.tga", "sfx/funtain_gold.tga"};
    for (const char* name : files)
    {
        ASSERT_TRUE(entries.count(name)) << name;
        // 18 bytes is the length of a bare TGA header, so a picture without pixels fails. The same
        // floor serves for the models, sprite banks and bitmaps.
        EXPECT_GT(entries[name].Data.size(), 18u) << name;
    }
    // Each model's texture lies beside it.
    EXPECT_TRUE(entries.count("Actors/hit.tga"));
    // Checked for two of the models, one from the hit blast and one from the effect-sprite ranges.
    EXPECT_TRUE(entries.count("Actors/long_effect.tga"));
}
