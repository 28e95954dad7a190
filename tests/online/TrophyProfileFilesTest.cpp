/*
 * Pins down the byte layout of trophy.sav and profile.sav and how CQMLive treats missing, damaged
 * and unwritable ones. Tests place files in a temporary documents folder, call the static CQMLive
 * functions and compare the resulting bytes with files built here. Both formats share their rules:
 * a damaged file yields no data, is kept as a ".damaged" copy and is followed by a fresh file,
 * while a failed write leaves the old file in place.
 */
#include "online/CQMLive.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/online/OnlineFixture.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace
{
// Builds the expected file: 15 header bytes, the account in 4 bytes with the lowest first, then
// 1005 flags of one byte, 15 + 4 + 1005 = 1024 in total. Account 42 becomes 2A 00 00 00, and -1,
// meaning unbound, becomes four FF bytes. Trophy numbers must be within 0 to 1004, as they are not
// checked here, and a header must supply at least 15 bytes.
std::vector<unsigned char> trophyFile(int account, std::initializer_list<int> earned,
                                      const char* header = "_Trophy_Header_")
{
    std::vector<unsigned char> bytes(1024, 0);
    std::memcpy(bytes.data(), header, 15);
    // Going through an unsigned type makes the shifts well defined for -1 too.
    const uint32_t a = static_cast<uint32_t>(account);
    for (int i = 0; i < 4; ++i)
        bytes[15 + i] = static_cast<unsigned char>(a >> (8 * i));
    for (int n : earned)
        bytes[19 + n] = 1;
    return bytes;
}

// One way to damage a file. The name doubles as the text that the log message must contain.
struct SDamage
{
    const char* name;
    std::vector<unsigned char> bytes;
};

bool damageLogged(const irr::test::CScopedCaptureLogger& logger, const std::string& text)
{
    for (const auto& entry : logger->entries)
        if (entry.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Fills a 16-byte field as the profile stores it: zero padded, and without a terminator when the
// text has 16 or more bytes.
void field16(char* out, const char* text)
{
    std::memset(out, 0, 16);
    std::memcpy(out, text, std::min<size_t>(16, std::strlen(text)));
}
} // namespace

using TrophyFileTest = OnlineFolderTest;

class ProfileFileTest : public OnlineFolderTest
{
protected:
    //! Saves player1's profile with the password "pw" remembered; the file's bytes.
    std::vector<unsigned char> savePlayer(int timeStamp)
    {
        char name[16], password[16];
        field16(name, "player1");
        field16(password, "pw");
        EXPECT_EQ(CQMLive::SaveUserInfo(true, name, password, timeStamp), 1);
        return readDoc("profile.sav");
    }

    //! Reading the profile answers 0 and leaves the caller's buffers alone.
    static bool refusedUntouched()
    {
        // The preset "keep" reveals a reader that clears or partly fills its outputs before it has
        // accepted the file.
        char outName[8] = "keep", outPassword[8] = "keep";
        return CQMLive::ReadUserInfo(outName, sizeof outName, outPassword, sizeof outPassword, nullptr) == 0 &&
               std::strcmp(outName, "keep") == 0 && std::strcmp(outPassword, "keep") == 0;
    }
};

// A trophy earned before any account is known is stored under account -1, so that a later binding
// can take it over.
TEST_F(TrophyFileTest, FirstTrophyCreatesAnUnboundFile)
{
    EXPECT_EQ(CQMLive::NotifyTrophy(3), 1);
    EXPECT_EQ(readDoc("trophy.sav"), trophyFile(-1, {3}));
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
}

TEST_F(TrophyFileTest, TrophyNumbersOutsideTheFileAreRefusedAndTheLastOneFits)
{
    // Flag 1004 lies at 19 + 1004 = 1023, the last byte. Number 1005 would fall just behind the
    // file, and -1 would hit byte 18, the top byte of the account.
    EXPECT_EQ(CQMLive::NotifyTrophy(1004), 1);
    const std::vector<unsigned char> before = readDoc("trophy.sav");
    EXPECT_EQ(before[1023], 1);
    for (int n : {1005, -1, 1 << 30})
    {
        EXPECT_EQ(CQMLive::NotifyTrophy(n), 0) << n;
        EXPECT_EQ(readDoc("trophy.sav"), before) << n;
    }
}

TEST_F(TrophyFileTest, MarkingKeepsTheAccountAndOtherFlags)
{
    writeDoc("trophy.sav", trophyFile(42, {0, 7}));
    EXPECT_EQ(CQMLive::NotifyTrophy(13), 1);
    EXPECT_EQ(readDoc("trophy.sav"), trophyFile(42, {0, 7, 13}));
}

// With a wrong header nothing else in the file counts: account 42 and flags 1 to 3 go, and the new
// file is unbound with flag 5 alone.
TEST_F(TrophyFileTest, DamagedHeaderDropsEveryFlagAndUnbinds)
{
    writeDoc("trophy.sav", trophyFile(42, {1, 2, 3}, "_Trophy_Heade?_"));
    EXPECT_EQ(CQMLive::NotifyTrophy(5), 1);
    EXPECT_EQ(readDoc("trophy.sav"), trophyFile(-1, {5}));
}

// Flags survive a binding just when the file was unbound. Flags already held under an account are
// cleared, even if it is the same account: 42 with {2, 9} becomes 42 with none. Whoever binds must
// therefore expect to set such flags again.
TEST_F(TrophyFileTest, BindingKeepsUnboundFlagsAndDropsThoseOfAnotherAccount)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> before; // empty: no file
        std::vector<unsigned char> after;
    };
    const std::vector<unsigned char> foreign = trophyFile(5, {4}, "not_a_trophy_fi");
    const Case cases[] = {
        {"no file", {}, trophyFile(42, {})},
        {"unbound", trophyFile(-1, {2, 9}), trophyFile(42, {2, 9})},
        {"other account", trophyFile(17, {2, 9}), trophyFile(42, {})},
        {"same account", trophyFile(42, {2, 9}), trophyFile(42, {})},
        {"foreign header", foreign, trophyFile(42, {})}, // damaged: nothing of it is taken
    };
    for (const Case& c : cases)
    {
        // Each case starts without a file, so that "no file" is real and the previous case's
        // result cannot leak in.
        std::filesystem::remove(documents() / "trophy.sav");
        if (!c.before.empty())
            writeDoc("trophy.sav", c.before);
        EXPECT_EQ(CQMLive::BindTrophyAccount(42), 1) << c.name;
        EXPECT_EQ(readDoc("trophy.sav"), c.after) << c.name;
        EXPECT_EQ(CQMLive::ReadTrophyAccount(), 42) << c.name;
    }
}

TEST_F(TrophyFileTest, AccountOfMissingAndShortFiles)
{
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
    // A short file is damaged: no account, like no file.
    const std::vector<unsigned char> whole = trophyFile(9, {});
    // 18 bytes end inside the account field, which covers bytes 15 to 18. 19 bytes hold it
    // completely, yet the file is still refused, because the size must be the full 1024.
    writeDoc("trophy.sav", std::vector<unsigned char>(whole.begin(), whole.begin() + 18));
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
    writeDoc("trophy.sav", std::vector<unsigned char>(whole.begin(), whole.begin() + 19));
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
    writeDoc("trophy.sav", whole);
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), 9);
}

// For each kind of damage, reading finds no account and no flags, while both writing calls succeed
// with a fresh file. The damaged bytes must survive unchanged in the copy, and the log must name
// both the copy's path and the kind of damage.
TEST_F(TrophyFileTest, DamagedFileIsKeptBesideItAndTheNextWriteIsFresh)
{
    const std::vector<unsigned char> bound = trophyFile(42, {1, 2});
    std::vector<unsigned char> longer = bound;
    longer.push_back(1);
    const SDamage cases[] = {
        {"wrong header", trophyFile(42, {1, 2}, "_Trophy_Heade?_")},
        {"short", std::vector<unsigned char>(bound.begin(), bound.end() - 1)},
        {"over-long", longer},
        {"empty", {}},
    };
    writeDoc("trophy.sav.damaged", {1, 2, 3}); // an older copy: replaced
    for (const SDamage& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Marking a trophy and binding the account both start a fresh file over the damaged one.
        for (bool bind : {false, true})
        {
            // Written anew on every pass, since the pass before left a healthy file. The logger is
            // new as well, so an earlier message cannot satisfy the checks.
            writeDoc("trophy.sav", c.bytes);
            irr::test::CScopedCaptureLogger logger;
            EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
            EXPECT_EQ(CQMLive::LoadTrophyData(42), nullptr);
            EXPECT_EQ(bind ? CQMLive::BindTrophyAccount(42) : CQMLive::NotifyTrophy(5), 1);
            EXPECT_EQ(readDoc("trophy.sav"), bind ? trophyFile(42, {}) : trophyFile(-1, {5}));
            EXPECT_EQ(readDoc("trophy.sav.damaged"), c.bytes);
            EXPECT_TRUE(damageLogged(logger, (documents() / "trophy.sav.damaged").string()));
            EXPECT_TRUE(damageLogged(logger, c.name));
        }
    }

    // Counter-check: reading, loading, marking and binding on a healthy file must not produce a
    // copy.
    std::filesystem::remove(documents() / "trophy.sav.damaged");
    writeDoc("trophy.sav", bound);
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), 42);
    // The caller owns the returned array and must free it with delete[], which unique_ptr<char[]>
    // does.
    std::unique_ptr<char[]> flags(CQMLive::LoadTrophyData(42));
    EXPECT_NE(flags, nullptr);
    EXPECT_EQ(CQMLive::NotifyTrophy(3), 1);
    EXPECT_EQ(CQMLive::BindTrophyAccount(42), 1);
    EXPECT_FALSE(docExists("trophy.sav.damaged"));
}

// Flags are handed out when the header is right and the account matches. No file, another account
// and a header wrong in its last byte each give null.
TEST_F(TrophyFileTest, LoadingFlagsOnlyForTheBoundAccount)
{
    EXPECT_EQ(CQMLive::LoadTrophyData(42), nullptr);
    writeDoc("trophy.sav", trophyFile(17, {1}));
    EXPECT_EQ(CQMLive::LoadTrophyData(42), nullptr);
    writeDoc("trophy.sav", trophyFile(42, {1, 1004}, "_Trophy_HeaderX"));
    EXPECT_EQ(CQMLive::LoadTrophyData(42), nullptr);
    writeDoc("trophy.sav", trophyFile(42, {1, 1004}));
    std::unique_ptr<char[]> flags(CQMLive::LoadTrophyData(42));
    ASSERT_NE(flags, nullptr);
    const std::vector<unsigned char> file = readDoc("trophy.sav");
    // The returned array is the file's flag area as it stands, 1005 bytes from offset 19, indexed
    // directly by trophy number.
    EXPECT_EQ(std::memcmp(flags.get(), file.data() + 19, 1005), 0);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[1004], 1);
    EXPECT_EQ(flags[2], 0);
}

// Saving goes through a ".tmp" file beside the target, so a failure there happens before the old
// file is touched.
TEST_F(TrophyFileTest, FailedWriteLeavesTheOldFileAndAnswersZero)
{
    writeDoc("trophy.sav", trophyFile(17, {3}));
    const std::vector<unsigned char> before = readDoc("trophy.sav");
    // The temporary file's place is taken by a folder, so the replacement cannot even start (also as root).
    std::filesystem::create_directory(documents() / "trophy.sav.tmp");
    EXPECT_EQ(CQMLive::NotifyTrophy(4), 0);
    EXPECT_EQ(CQMLive::BindTrophyAccount(42), 0);
    EXPECT_EQ(readDoc("trophy.sav"), before);

    char name[16];
    field16(name, "alice");
    EXPECT_EQ(CQMLive::SaveUserInfo(false, name, name, 0), 1);
    const std::vector<unsigned char> profile = readDoc("profile.sav");
    // The folder is created after the first save, which needs that same place for its temporary
    // file.
    std::filesystem::create_directory(documents() / "profile.sav.tmp");
    field16(name, "bob");
    EXPECT_EQ(CQMLive::SaveUserInfo(false, name, name, 0), 0);
    EXPECT_EQ(readDoc("profile.sav"), profile);
}

// Layout of the profile: 32 bytes of header, 16 of name and 16 of password, 64 in total. Without
// remembering, the password field is all zeros and reads back as an empty text.
TEST_F(ProfileFileTest, WithoutRememberThePasswordIsNotStored)
{
    char name[16], password[16];
    field16(name, "player1");
    field16(password, "secret");
    ASSERT_EQ(CQMLive::SaveUserInfo(false, name, password, 0), 1);
    const std::vector<unsigned char> file = readDoc("profile.sav");
    ASSERT_EQ(file.size(), 64u);
    // The header text has 30 characters, so comparing 31 bytes includes its terminator; byte 31
    // pads the field to 32.
    EXPECT_EQ(std::memcmp(file.data(), "_QMLive_Profile_Head_V_0.0.0.1", 31), 0);
    EXPECT_EQ(file[31], 0);
    EXPECT_EQ(std::memcmp(file.data() + 32, name, 16), 0);
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 48, file.end()), std::vector<unsigned char>(16, 0));

    char outName[32], outPassword[32];
    // The stamp and the password buffer start with values that cannot be the result, which shows
    // that reading really sets both.
    int stamp = -5;
    std::memset(outPassword, 'x', sizeof outPassword);
    ASSERT_EQ(CQMLive::ReadUserInfo(outName, sizeof outName, outPassword, sizeof outPassword, &stamp), 1);
    EXPECT_STREQ(outName, "player1");
    EXPECT_STREQ(outPassword, "");
    EXPECT_EQ(stamp, 0);
}

TEST_F(ProfileFileTest, RememberedLoginRoundTripsWithItsTimeStampAndOwnerOnlyMode)
{
    char name[16], password[16];
    // This name fills all 16 bytes and so has no terminator in the file; reading has to add one.
    field16(name, "sixteen_letters_");
    field16(password, "pw");
    ASSERT_EQ(CQMLive::SaveUserInfo(true, name, password, 1234), 1);
    // A time stamp other than 0 adds 4 bytes to the 64; with a stamp of 0 the file ends after the
    // password.
    EXPECT_EQ(readDoc("profile.sav").size(), 68u);
    struct stat st
    {
    };
    ASSERT_EQ(stat((documents() / "profile.sav").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    char outName[32], outPassword[32];
    int stamp = 0;
    ASSERT_EQ(CQMLive::ReadUserInfo(outName, sizeof outName, outPassword, sizeof outPassword, &stamp), 1);
    EXPECT_STREQ(outName, "sixteen_letters_");
    EXPECT_STREQ(outPassword, "pw");
    EXPECT_EQ(stamp, 1234);

    // A small destination takes what fits and stays terminated.
    char small[4];
    // Four bytes hold three letters and the terminator. The null stamp pointer shows that this
    // output is optional.
    ASSERT_EQ(CQMLive::ReadUserInfo(small, sizeof small, outPassword, sizeof outPassword, nullptr), 1);
    EXPECT_STREQ(small, "six");
}

// The literal "al" is just three bytes long with its terminator, so a save that copied a fixed 16
// bytes would read beyond it.
TEST_F(ProfileFileTest, ShortTextsAreWrittenToTheirEndsAndNotReadPast)
{
    // Texts shorter than the 16-byte fields (a literal here, under the address checker) fill the rest with zeros.
    ASSERT_EQ(CQMLive::SaveUserInfo(true, "al", "pw", 0), 1);
    const std::vector<unsigned char> file = readDoc("profile.sav");
    ASSERT_EQ(file.size(), 64u);
    EXPECT_EQ(std::string(file.begin() + 32, file.begin() + 48), std::string("al") + std::string(14, '\0'));
    EXPECT_EQ(std::string(file.begin() + 48, file.end()), std::string("pw") + std::string(14, '\0'));
}

TEST_F(ProfileFileTest, ShortForeignOrMissingFilesLeaveTheBuffersAlone)
{
    const std::vector<unsigned char> good = savePlayer(0);
    std::vector<unsigned char> foreign = good;
    foreign[5] = 'X';
    // The lengths probe different places: nothing at all, 31 bytes ending inside the 32-byte
    // header, and 40 ending inside the name. The last one has the right size but one changed
    // header byte.
    const std::vector<std::vector<unsigned char>> bad = {{},
                                                         std::vector<unsigned char>(good.begin(), good.begin() + 31),
                                                         std::vector<unsigned char>(good.begin(), good.begin() + 40),
                                                         foreign};
    for (size_t i = 0; i < bad.size(); ++i)
    {
        writeDoc("profile.sav", bad[i]);
        EXPECT_TRUE(refusedUntouched()) << i;
    }
    std::filesystem::remove(documents() / "profile.sav");
    EXPECT_TRUE(refusedUntouched());
    char outName[8] = "keep", outPassword[8] = "keep";
    // A null destination or a size of 0 is answered with 0, and nothing is written.
    EXPECT_EQ(CQMLive::ReadUserInfo(nullptr, 8, outPassword, 8, nullptr), 0);
    EXPECT_EQ(CQMLive::ReadUserInfo(outName, 0, outPassword, 8, nullptr), 0);
    EXPECT_STREQ(outName, "keep");
}

// Here the refused read itself makes the copy and the log entry, before any save. The following
// save must give the same bytes as an undamaged one and leave the copy as it is.
TEST_F(ProfileFileTest, DamagedFileIsKeptBesideItOwnerOnlyAndTheNextSaveIsFresh)
{
    const std::vector<unsigned char> good = savePlayer(1234);
    std::vector<unsigned char> foreign = good;
    foreign[5] = 'X';
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    // The good file has 68 bytes because of its time stamp. Cutting two leaves 66, which is
    // neither the form without a stamp (64) nor the one with it (68), so it is refused.
    const SDamage cases[] = {
        {"wrong header", foreign},
        {"short", std::vector<unsigned char>(good.begin(), good.end() - 2)},
        {"over-long", longer},
        {"empty", {}},
    };
    const std::filesystem::path copy = documents() / "profile.sav.damaged";
    writeDoc("profile.sav.damaged", {1, 2, 3}); // an older copy: replaced
    for (const SDamage& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeDoc("profile.sav", c.bytes);
        // The damaged file is given the mode a real profile has, so the copy's permissions can be
        // compared with it.
        std::filesystem::permissions(documents() / "profile.sav", std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write);
        irr::test::CScopedCaptureLogger logger;
        EXPECT_TRUE(refusedUntouched());
        EXPECT_EQ(readDoc("profile.sav.damaged"), c.bytes);
        // The copy may hold a password: it stays the owner's alone.
        EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(damageLogged(logger, copy.string()));
        EXPECT_TRUE(damageLogged(logger, c.name));

        EXPECT_EQ(savePlayer(1234), good);
        EXPECT_EQ(readDoc("profile.sav.damaged"), c.bytes);
    }

    // Counter-check: reading the healthy profile succeeds and does not create a copy.
    std::filesystem::remove(copy);
    char outName[16], outPassword[16];
    EXPECT_EQ(CQMLive::ReadUserInfo(outName, sizeof outName, outPassword, sizeof outPassword, nullptr), 1);
    EXPECT_FALSE(docExists("profile.sav.damaged"));
}
