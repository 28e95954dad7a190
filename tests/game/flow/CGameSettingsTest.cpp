// The settings file: defaults, round trips, bad files, safe replacement and the per-difficulty progress.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/flow/GameFixture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Drives the settings file through whole game lives: a test writes bytes or sets values, starts
// the game so that it reads the file, then checks the block in memory, the file on disk and the
// log. The file is a four-byte tag followed by the settings block, 4 + 1696 = 1700 bytes. Order
// matters throughout, because stopGame destroys the game and saves once more: references from
// startGame end there, and files planted for the next start are written after it. Loggers are made
// before the start or save whose lines they must catch.
class CGameSettingsTest : public GameFixture
{
protected:
    // Reads up to the end of the stream. A file that cannot be opened gives an empty vector just
    // as an empty file does, so tests that care whether a file is there ask fs::exists.
    std::vector<unsigned char> fileBytes(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }

    // Replaces whatever the file held; an empty vector leaves a file of zero bytes. The stream
    // closes on return, so the bytes are on disk before a game started afterwards reads them.
    void writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Builds a file image with the right tag and a block of the given length; tagged(0) is the tag
    // alone. The filler runs 1, 8, 15 and so on and wraps at 256 (index 37 gives 260, stored as
    // 4), so shifted or missing bytes show up in a comparison.
    static std::vector<unsigned char> tagged(size_t blockBytes)
    {
        std::vector<unsigned char> bytes = {0x21, 0x06, 0x10, 0x20};
        for (size_t i = 0; i < blockBytes; ++i)
            bytes.push_back(static_cast<unsigned char>(i * 7 + 1));
        return bytes;
    }

    // A plain substring search over the captured entries, case-sensitive and regardless of their
    // order.
    static bool logged(const irr::test::CScopedCaptureLogger& logger, const std::string& text)
    {
        for (const auto& entry : logger->entries)
            if (entry.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

struct SDefault
{
    // Byte offset into the settings block, not an index of ints.
    int offset;
    int value;
};

// Holds the int settings only, since the loops read them with GetSettingInt; single-byte flags
// need GetSettingByte and are checked on their own.
const SDefault kDefaults[] = {
    {SETTING_LIVES, 2},        {SETTING_CURRENT_STAGE, 0}, {SETTING_COINS, 0},         {SETTING_HUNDRED, 100},
    {SETTING_SOUND_ON, 1},     {SETTING_MINIGAME_LEVEL_MAX, 3}, {SETTING_MASTER_VOLUME, 100},
    {SETTING_CONTROL_TYPE, 1}, {SETTING_DIFFICULTY, 1},    {SETTING_FURTHEST_LEVEL, 0},
    {SETTING_LANGUAGE_FOLLOWS_SYSTEM, 1}, {SETTING_MUSIC_VOLUME, 40}, {SETTING_SOUND_VOLUME, 70},
    {SETTING_LANGUAGE, 0},     {SETTING_MINIGAME_LEVEL, 0},
};

} // namespace

TEST_F(CGameSettingsTest, NoFileOrAWrongTagGivesTheDefaultsWithoutWriting)
{
    // The pass without a file has to come first: the damaged copy made by the wrong-tag pass stays
    // in the folder and would break the check that no copy exists.
    for (bool wrongTag : {false, true})
    {
        SCOPED_TRACE(wrongTag ? "wrong tag" : "no file");
        std::vector<unsigned char> bad = tagged(1696);
        // Only the first tag byte is off and the length is right, so nothing but the tag can cause
        // the rejection.
        bad[0] = 0x22;
        if (wrongTag)
            writeFile(settingsFile(), bad);
        CGame& game = startGame();
        for (const SDefault& d : kDefaults)
            EXPECT_EQ(game.GetSettingInt(d.offset), d.value) << "offset " << d.offset;
        EXPECT_EQ(game.GetSettingByte(SETTING_MAIN_MENU_FLAG), 1);
        EXPECT_EQ(game.GetSettingByte(SETTING_BOSS2_FLAG), 0);
        if (wrongTag)
            EXPECT_EQ(fileBytes(settingsFile()), bad); // the bad file is only replaced by the next save
        else
            EXPECT_FALSE(fs::exists(settingsFile()));
        EXPECT_EQ(fs::exists(documents() / "garvo4save.sav.damaged"), wrongTag);
        stopGame(); // destroying the game saves: the file is then fresh and valid
        EXPECT_EQ(fileBytes(settingsFile()).size(), 1700u);
        fs::remove(settingsFile());
    }
}

TEST_F(CGameSettingsTest, SavedBlockReadsBackWholeWithStageResults)
{
    CGame& game = startGame();
    game.SetSettingInt(SETTING_COINS, 57);
    game.SetSettingInt(SETTING_LIVES, 9);
    game.SetSettingInt(SETTING_LANGUAGE, 2);
    game.SetSettingInt(SETTING_CURRENT_STAGE, 13);
    // This flag has no check of its own below; the comparison of the whole block covers it.
    game.SetSettingByte(SETTING_GIFT_FLAGS + 39, 1);
    game.GetStageResult(63)[4] = 123456;
    game.GetStageResult(0)[0] = 31;
    game.SaveSetting();
    // Copied after the save, because saving itself writes stage results and per-difficulty
    // progress into the block, and before stopGame, because the block belongs to the game.
    std::vector<unsigned char> saved(game.GetSettingBlock(), game.GetSettingBlock() + SETTING_BLOCK_SIZE);
    stopGame();

    CGame& again = startGame();
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), again.GetSettingBlock()));
    EXPECT_EQ(again.GetStageResult(63)[4], 123456);
    EXPECT_EQ(again.GetStageResult(0)[0], 31);
    // Coins and lives survive a restart: nothing copies the never-written "for loading" values over them.
    EXPECT_EQ(again.GetSettingInt(SETTING_COINS), 57);
    EXPECT_EQ(again.GetSettingInt(SETTING_LIVES), 9);
    EXPECT_EQ(again.GetStageToPlay(), 13);
}

TEST_F(CGameSettingsTest, ARightTagIsReadUpToTheBlockAndTheRestIsZero)
{
    // A file of an older or newer version: its block is shorter or longer than this one's. Its progress is kept.
    struct SLength
    {
        size_t blockBytes; // in the file, after its tag
        const char* line;  // the log line naming the file; null for none
    };
    // The lengths sit on both sides of the exact size: far too short, one byte short, exact, and
    // 100 bytes too long.
    const SLength rows[] = {
        {100, "the rest starts at zero"},
        {SETTING_BLOCK_SIZE - 1, "the rest starts at zero"},
        {SETTING_BLOCK_SIZE, nullptr},
        {SETTING_BLOCK_SIZE + 100, "left out"},
    };
    for (const SLength& row : rows)
    {
        SCOPED_TRACE(4 + row.blockBytes);
        std::vector<unsigned char> bytes = tagged(row.blockBytes);
        // Values the start checks against their tables, in range so that the block reads back as the file holds it.
        const std::pair<int, int> values[] = {
            {SETTING_CURRENT_STAGE, 5},
            {SETTING_COINS, 1234},
            {SETTING_LIVES, 7},
            {SETTING_LANGUAGE, 3},
            {SETTING_DIFFICULTY, 2},
            {SETTING_FURTHEST_LEVEL, 4},
            {SETTING_FURTHEST_LEVEL_BY_DIFFICULTY, 1},
            {SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4, 2},
            {SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 8, 4},
            {SETTING_CONTROL_TYPE, 0},
        };
        // A value goes in only if its four bytes fit: in the 100-byte row the last offset that
        // fits is 96. The added 4 skips the tag. Without the test the copy would run past the
        // vector.
        for (const auto& [offset, value] : values)
            if (static_cast<size_t>(offset) + 4 <= row.blockBytes)
                std::memcpy(bytes.data() + 4 + offset, &value, 4);
        writeFile(settingsFile(), bytes);

        irr::test::CScopedCaptureLogger logger;
        CGame& game = startGame();
        // The part of the block that comes from the file: 100 and 1695 for the short rows, 1696
        // for the other two.
        const size_t taken = std::min<size_t>(row.blockBytes, SETTING_BLOCK_SIZE);
        const unsigned char* block = game.GetSettingBlock();
        EXPECT_TRUE(std::equal(block, block + taken, bytes.begin() + 4));
        // The number of zeros must equal the length of the tail, so each byte past the file's part
        // is zero. For a full block the range is empty and both sides are 0.
        EXPECT_EQ(std::count(block + taken, block + SETTING_BLOCK_SIZE, 0),
                  static_cast<std::ptrdiff_t>(SETTING_BLOCK_SIZE - taken));
        // Not the defaults: the progress of the file.
        EXPECT_EQ(game.GetSettingInt(SETTING_COINS), 1234);
        EXPECT_EQ(game.GetSettingInt(SETTING_LIVES), 7);
        EXPECT_EQ(game.GetStageToPlay(), 5);
        // Starting must not write: a file of another length stays as it was until the next save.
        EXPECT_EQ(fileBytes(settingsFile()), bytes);
        EXPECT_FALSE(fs::exists(documents() / "garvo4save.sav.damaged"));
        EXPECT_FALSE(logged(logger, "damaged"));
        if (row.line)
            EXPECT_TRUE(logged(logger, settingsFile().string() + " holds " + std::to_string(row.blockBytes)) &&
                        logged(logger, row.line));
        else
            EXPECT_FALSE(logged(logger, settingsFile().string()));
        // Read again over a block that holds something past the file's part: that part is zero again.
        game.SetSettingByte(SETTING_BLOCK_SIZE - 1, 9);
        game.GetSetting();
        // With a full block the last byte is filler index 1695, 11866 modulo 256 = 90, which
        // differs from both the 9 just set and zero.
        EXPECT_EQ(game.GetSettingByte(SETTING_BLOCK_SIZE - 1), taken == SETTING_BLOCK_SIZE ? bytes[4 + taken - 1] : 0);

        // The next save writes the block as read: the file's part, then zeros, at this version's length.
        stopGame();
        // For the 100-byte row this is 104 bytes followed by 1596 zeros. The save also copies the
        // furthest level into the slot of the current difficulty; the values above hold 4 in both
        // places for difficulty 2, so that copy changes nothing.
        std::vector<unsigned char> expected(bytes.begin(), bytes.begin() + 4 + static_cast<std::ptrdiff_t>(taken));
        expected.resize(4 + SETTING_BLOCK_SIZE, 0);
        EXPECT_EQ(fileBytes(settingsFile()), expected);
    }
}

TEST_F(CGameSettingsTest, DamagedFileIsKeptBesideItAndTheNextSaveWritesAFreshOne)
{
    std::vector<unsigned char> wrongTag = tagged(SETTING_BLOCK_SIZE);
    std::fill(wrongTag.begin(), wrongTag.begin() + 4, 0);
    struct SDamage
    {
        const char* why; // as the log line gives it
        std::vector<unsigned char> bytes;
    };
    // The cases share one folder, so each start also has to replace the copy left by the case
    // before it.
    const SDamage cases[] = {
        {"wrong tag", wrongTag},
        {"wrong tag", {0x22, 0x06, 0x10, 0x20}}, // a tag alone, and wrong
        {"short", {0x21, 0x06, 0x10}},           // shorter than its tag
        {"empty", {}},
    };
    const fs::path copy = documents() / "garvo4save.sav.damaged";
    writeFile(copy, {1, 2, 3}); // an older copy: replaced
    for (const SDamage& c : cases)
    {
        SCOPED_TRACE(std::string(c.why) + ", " + std::to_string(c.bytes.size()) + " bytes");
        writeFile(settingsFile(), c.bytes);
        irr::test::CScopedCaptureLogger logger;
        CGame& game = startGame();
        for (const SDefault& d : kDefaults)
            EXPECT_EQ(game.GetSettingInt(d.offset), d.value) << "offset " << d.offset;
        EXPECT_EQ(fileBytes(copy), c.bytes);
        EXPECT_TRUE(logged(logger, copy.string()));
        // The parentheses tie the match to the reason itself, not to the same word elsewhere in a
        // line.
        EXPECT_TRUE(logged(logger, std::string("(") + c.why + ")"));

        game.SaveSetting();
        const std::vector<unsigned char> fresh = fileBytes(settingsFile());
        // Must stop the test on failure, since the next check takes four bytes from the front of
        // this vector.
        ASSERT_EQ(fresh.size(), 4u + SETTING_BLOCK_SIZE);
        EXPECT_EQ(std::vector<unsigned char>(fresh.begin(), fresh.begin() + 4), tagged(0));
        EXPECT_EQ(fileBytes(copy), c.bytes);
        stopGame();
    }

    // The fresh file reads back without a copy.
    fs::remove(copy);
    irr::test::CScopedCaptureLogger logger;
    startGame();
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(logged(logger, "damaged"));
}

TEST_F(CGameSettingsTest, ValuesThatIndexTablesFallBackAndTheRestIsKept)
{
    {
        // The inner scope ends the first game's reference, so the name can be used again for the
        // second game.
        CGame& game = startGame();
        game.SetSettingInt(SETTING_LANGUAGE, 9);
        game.SetSettingInt(SETTING_DIFFICULTY, 7);
        game.SetSettingInt(SETTING_CONTROL_TYPE, -3);
        game.SetSettingInt(SETTING_CURRENT_STAGE, 77);
        game.SetSettingInt(SETTING_FURTHEST_LEVEL, 40);
        game.SetSettingInt(SETTING_MUSIC_VOLUME, 12);
        game.SetSettingInt(SETTING_COINS, 3);
        game.SaveSetting();
        stopGame();
    }
    irr::test::CScopedCaptureLogger logger;
    CGame& game = startGame();
    EXPECT_EQ(game.GetSettingInt(SETTING_LANGUAGE), 0);
    EXPECT_EQ(game.GetSettingInt(SETTING_DIFFICULTY), 1);
    EXPECT_EQ(game.GetSettingInt(SETTING_CONTROL_TYPE), 1);
    EXPECT_EQ(game.GetSettingInt(SETTING_CURRENT_STAGE), 0);
    EXPECT_EQ(game.GetSettingInt(SETTING_FURTHEST_LEVEL), 0);
    // 12 and 3 differ from the defaults 40 and 0, so they show that only the bad values were
    // replaced and not the whole block.
    EXPECT_EQ(game.GetSettingInt(SETTING_MUSIC_VOLUME), 12);
    EXPECT_EQ(game.GetSettingInt(SETTING_COINS), 3);
    for (const char* name : {"language", "difficulty", "control type", "current stage", "furthest level"})
        EXPECT_TRUE(logged(logger, name)) << name;
}

TEST_F(CGameSettingsTest, InterruptedSaveLeavesTheLastGoodFile)
{
    CGame& game = startGame();
    game.SetSettingInt(SETTING_COINS, 42);
    game.SaveSetting();
    // Comparable with the file after the restart because the save in stopGame writes the same
    // values again.
    const std::vector<unsigned char> good = fileBytes(settingsFile());
    stopGame();

    // A save that died after writing part of its temporary file, before the rename.
    writeFile(documents() / "garvo4save.sav.tmp", {0x21, 0x06, 0x10});
    CGame& again = startGame();
    EXPECT_EQ(again.GetSettingInt(SETTING_COINS), 42);
    EXPECT_EQ(fileBytes(settingsFile()), good);
    again.SetSettingInt(SETTING_COINS, 43);
    again.SaveSetting();
    EXPECT_FALSE(fs::exists(documents() / "garvo4save.sav.tmp"));
    stopGame();
    CGame& third = startGame();
    EXPECT_EQ(third.GetSettingInt(SETTING_COINS), 43);
}

TEST_F(CGameSettingsTest, FailedSaveKeepsThePreviousFileAndSaysWhy)
{
    CGame& game = startGame();
    game.SetSettingInt(SETTING_COINS, 5);
    game.SaveSetting();
    const std::vector<unsigned char> good = fileBytes(settingsFile());

    // The temporary file cannot be created: a folder stands in its place.
    fs::create_directory(documents() / "garvo4save.sav.tmp");
    irr::test::CScopedCaptureLogger logger;
    game.SetSettingInt(SETTING_COINS, 6);
    game.SetSettingInt(SETTING_DIFFICULTY, 1);
    // Read after the first save, which may have changed this slot; + 4 is the slot of difficulty
    // 1, at four bytes a slot. Adding 3 to it below makes sure a copied value would be noticed.
    const int storedProgress = game.GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4);
    game.SetSettingInt(SETTING_FURTHEST_LEVEL, storedProgress + 3);
    game.GetStageResult(7)[1] = 99;
    // Taken after the edits, so it holds coins 6: the failed save must keep the edits in memory
    // and add nothing to them.
    const std::vector<unsigned char> before(game.GetSettingBlock(), game.GetSettingBlock() + SETTING_BLOCK_SIZE);
    game.SaveSetting();
    EXPECT_EQ(fileBytes(settingsFile()), good);
    EXPECT_TRUE(logged(logger, "settings not saved"));
    // Nothing changes with a save that failed: neither the per-difficulty progress nor the stage results in the block.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), game.GetSettingBlock()));
    EXPECT_EQ(game.GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4), storedProgress);
    fs::remove(documents() / "garvo4save.sav.tmp");

    // The next save that goes through takes both.
    game.SaveSetting();
    EXPECT_EQ(game.GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4), storedProgress + 3);
    // Turns a stage and result number into a byte offset: stage 7 starts after seven rows of
    // STAGE_RESULT_INTS ints, result 1 is one int further, and each int takes 4 bytes.
    EXPECT_EQ(game.GetSettingInt(SETTING_STAGE_RESULTS + (7 * STAGE_RESULT_INTS + 1) * 4), 99);
}

TEST_F(CGameSettingsTest, FurthestLevelIsKeptPerDifficulty)
{
    CGame& game = startGame();
    game.SetSettingInt(SETTING_DIFFICULTY, 1);
    game.SetSettingInt(SETTING_FURTHEST_LEVEL, 5);
    game.SaveSetting();
    EXPECT_EQ(game.GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4), 5);

    // Gives difficulty 2 a progress of its own while the current furthest level is still 5, so the
    // reset below must yield 2, neither the old 5 nor the default 0.
    game.SetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 8, 2);
    game.SetSettingInt(SETTING_DIFFICULTY, 2);
    game.SetSettingInt(SETTING_LIVES, 0);
    game.SetSettingInt(SETTING_COINS, 77);
    game.SetSettingInt(SETTING_MUSIC_VOLUME, 10);
    game.ResetSetting();
    EXPECT_EQ(game.GetSettingInt(SETTING_FURTHEST_LEVEL), 2);
    EXPECT_EQ(game.GetSettingInt(SETTING_LIVES), 2);
    EXPECT_EQ(game.GetSettingInt(SETTING_COINS), 0);
    EXPECT_EQ(game.GetSettingInt(SETTING_MUSIC_VOLUME), 10); // options are kept

    // A difficulty outside 0 to 2 is saved without touching the per-difficulty table.
    game.SetSettingInt(SETTING_DIFFICULTY, 5);
    // 9 is in none of the slots set above (5 for difficulty 1, 2 for difficulty 2), so finding it
    // would mean the save wrote into the table.
    game.SetSettingInt(SETTING_FURTHEST_LEVEL, 9);
    game.SaveSetting();
    for (int d = 0; d < 3; ++d)
        EXPECT_NE(game.GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4 * d), 9) << d;
}
