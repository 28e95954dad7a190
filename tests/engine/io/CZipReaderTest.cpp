// Zip archives through the file system: both archive forms, mount order, lookup flags, stored windows and
// deflated memory files, and archives whose headers lie.
#include "engine/io/CFileSystem.h"
#include "engine/io/CZipReader.h"
#include "engine/io/IReadFile.h"
#include "tools/content/CZipWriter.h"

#include "tests/engine/io/IoTestHelpers.h"
#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <map>

namespace
{

using namespace irr;
using content::CZipWriter;
using content::EZM_DEFLATED;
using content::EZM_STORED;
using iotest::bytesOf;
using iotest::readAll;

// The same size and seed give the same bytes on every run, so a failure can be repeated. A size of
// 0 gives an empty vector.
std::vector<u8> pattern(size_t size, u32 seed)
{
    std::vector<u8> out(size);
    u32 x = seed;
    for (size_t i = 0; i < size; ++i)
    {
        // The product wraps modulo 2^32, which is defined for unsigned values. The top byte of x
        // is the one used below, because the low bits of such a generator repeat after short
        // periods.
        x = x * 1664525u + 1013904223u;
        // Every fourth byte random, the rest a counter: compressible but not trivial.
        out[i] = (i % 4 == 0) ? static_cast<u8>(x >> 24) : static_cast<u8>(i / 7);
    }
    return out;
}

//! How an entry is written: sizes after the data, in Zip64 fields, or both.
content::SZipStreaming streamed(bool descriptor, bool zip64, bool signature = true)
{
    // Members not named here keep their defaults. A plain SZipStreaming() is what the tests pass
    // for entries with their sizes in place.
    content::SZipStreaming st;
    st.DataDescriptor = descriptor;
    st.Zip64 = zip64;
    st.DescriptorSignature = signature;
    return st;
}

// Mounts archive bytes either from memory or from a file on disk (which reads entries through stdio).
class ZipMount
{
public:
    explicit ZipMount(bool fromDisk) : m_fromDisk(fromDisk) {}
    // The body runs before the members are destroyed, so the file system is released while m_dir,
    // which may hold the mounted files, still exists.
    ~ZipMount() { m_fs->drop(); }

    bool mount(const std::vector<u8>& bytes, bool ignoreCase = true, bool ignorePaths = false)
    {
        if (m_fromDisk)
        {
            // The counter gives each archive its own file. With one fixed name a second mount
            // would overwrite the file that the first archive is still read from.
            const std::string path = m_dir.file("archive" + std::to_string(m_count++) + ".bar");
            if (!ziptest::writeBytes(path, bytes))
                return false;
            return m_fs->addZipFileArchive(path.c_str(), ignoreCase, ignorePaths);
        }
        // The extra byte keeps the block from having size zero for an empty archive. The file is
        // told the true size and takes over the block through its last argument.
        u8* copy = new (EMH_DEFAULT) u8[bytes.size() + 1];
        std::copy(bytes.begin(), bytes.end(), copy);
        io::IReadFile* file = m_fs->createMemoryReadFile(copy, static_cast<s32>(bytes.size()), "memory.bar", true);
        const bool added = m_fs->addZipFileArchive(file, ignoreCase, ignorePaths);
        // Dropped whether or not the mount worked. A mounted archive needs a reference of its own,
        // as its entries are read after this function has returned.
        file->drop();
        return added;
    }

    io::CFileSystem* fs() { return m_fs; }

    //! The entry's contents, or false when it does not open.
    bool read(const char* name, std::vector<u8>& out)
    {
        // The name is looked up across all mounts, not in one chosen archive. When it does not
        // open, out keeps what it held before, so callers must check the result before they look
        // at the bytes.
        io::IReadFile* file = m_fs->createAndOpenFile(name);
        if (!file)
            return false;
        out = readAll(file);
        file->drop();
        return true;
    }

private:
    bool m_fromDisk;
    ziptest::CScratchDir m_dir;
    io::CFileSystem* m_fs = new (EMH_DEFAULT) io::CFileSystem();
    int m_count = 0;
};

// Bzip picks the archive form with the four bytes "BZIP" ahead of the zip data, and FromDisk picks
// how ZipMount hands it over. Label becomes part of the test name, so it may hold letters, digits
// and underscores only.
struct SForm
{
    const char* Label;
    bool Bzip;
    bool FromDisk;
};

// googletest finds this through argument-dependent lookup and prints the label of a failing
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const SForm& f, std::ostream* os)
{
    *os << f.Label;
}

// Later suites pick from this array by index (0, 1 and 3), so the order counts and new forms
// belong at the end.
const SForm g_forms[] = {
    {"PlainMemory", false, false}, {"BzipMemory", true, false}, {"PlainDisk", false, true}, {"BzipDisk", true, true}};

class ZipForms : public ::testing::TestWithParam<SForm>
{
};

TEST_P(ZipForms, EveryEntryReadsBackWhole)
{
    // The sizes range from nothing to 300000 bytes. The map orders by name with upper case first,
    // so the Stage entry is written first and the empty one last, right after the largest.
    const std::map<std::string, std::vector<u8>> contents = {
        {"empty.txt", {}},
        {"a.txt", bytesOf("alpha")},
        {"Stage/Stage1/Design.lev", pattern(5000, 3)},
        {"big.bin", pattern(300000, 9)},
    };
    // Each method gets an archive and a mount of its own, since the same names in a second archive
    // on one mount would be hidden by the first.
    for (content::EZipMethod method : {EZM_STORED, EZM_DEFLATED})
    {
        CZipWriter zip(GetParam().Bzip);
        for (const auto& [name, data] : contents)
            ASSERT_TRUE(zip.addEntry(name, data, method));
        ZipMount mount(GetParam().FromDisk);
        ASSERT_TRUE(mount.mount(zip.build()));
        for (const auto& [name, data] : contents)
        {
            std::vector<u8> got;
            ASSERT_TRUE(mount.read(name.c_str(), got)) << name << " method " << method;
            EXPECT_EQ(got, data) << name << " method " << method;
        }
    }
}

TEST_P(ZipForms, StoredIsAWindowAndDeflatedIsInMemory)
{
    const std::vector<u8> data = pattern(4000, 5);
    CZipWriter zip(GetParam().Bzip);
    ASSERT_TRUE(zip.addEntry("stored.bin", data, EZM_STORED));
    ASSERT_TRUE(zip.addEntry("deflated.bin", data, EZM_DEFLATED));
    ZipMount mount(GetParam().FromDisk);
    ASSERT_TRUE(mount.mount(zip.build()));

    io::IReadFile* stored = mount.fs()->createAndOpenFile("stored.bin");
    io::IReadFile* deflated = mount.fs()->createAndOpenFile("deflated.bin");
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(deflated, nullptr);

    // A stored entry is a view into the archive file and has no buffer, while a deflated one is
    // unpacked whole into memory. Code that calls getBuffer() on an entry must allow for null.
    EXPECT_FALSE(stored->isAllInMemory());
    EXPECT_EQ(stored->getBuffer(), nullptr);
    EXPECT_EQ(stored->getSize(), 4000);
    EXPECT_STREQ(stored->getFileName(), "stored.bin");

    EXPECT_TRUE(deflated->isAllInMemory());
    ASSERT_NE(deflated->getBuffer(), nullptr);
    EXPECT_EQ(deflated->getSize(), 4000);
    EXPECT_EQ(std::memcmp(deflated->getBuffer(), data.data(), data.size()), 0);

    // The window stays inside its entry: a seek past it fails, a read at its end gives nothing.
    EXPECT_FALSE(stored->seek(4001));
    // From 3990 to the end at 4000 there are 10 bytes left, so asking for 64 gives 10.
    ASSERT_TRUE(stored->seek(3990));
    u8 tail[64];
    EXPECT_EQ(stored->read(tail, sizeof(tail)), 10);
    EXPECT_EQ(std::memcmp(tail, data.data() + 3990, 10), 0);
    EXPECT_EQ(stored->read(tail, sizeof(tail)), 0);

    // Two windows and the archive share one file position; interleaved reads must not disturb each other.
    io::IReadFile* second = mount.fs()->createAndOpenFile("stored.bin");
    ASSERT_NE(second, nullptr);
    // This seek comes before second is read, and that read moves the shared position elsewhere.
    // stored has to return to its own place: it gives bytes 100 to 149, and second gives bytes 0
    // to 49.
    ASSERT_TRUE(stored->seek(100));
    u8 a[50];
    u8 b[50];
    EXPECT_EQ(second->read(b, 50), 50);
    EXPECT_EQ(stored->read(a, 50), 50);
    EXPECT_EQ(std::memcmp(a, data.data() + 100, 50), 0);
    EXPECT_EQ(std::memcmp(b, data.data(), 50), 0);

    second->drop();
    stored->drop();
    deflated->drop();
}

INSTANTIATE_TEST_SUITE_P(Forms, ZipForms, ::testing::ValuesIn(g_forms),
                         [](const ::testing::TestParamInfo<SForm>& info) { return info.param.Label; });

TEST(ZipArchive, PrefixedAndPlainArchivesGiveTheSameEntries)
{
    std::vector<std::vector<std::string>> listings;
    for (bool bzip : {false, true})
    {
        CZipWriter zip(bzip);
        ASSERT_TRUE(zip.addEntry("b.txt", std::string("bee"), EZM_DEFLATED));
        ASSERT_TRUE(zip.addEntry("a/c.txt", std::string("sea"), EZM_STORED));
        ZipMount mount(false);
        ASSERT_TRUE(mount.mount(zip.build()));
        // The reader belongs to the file system and is only borrowed here, so it is not dropped.
        io::CZipReader* reader = mount.fs()->getZipArchive(0);
        ASSERT_NE(reader, nullptr);
        std::vector<std::string> names;
        for (u32 i = 0; i < reader->getFileCount(); ++i)
        {
            const io::SArchiveEntry* e = reader->getEntry(i);
            // Name and offset are joined in one string, so that a single comparison of the lists
            // covers both as well as the order of the entries.
            names.push_back(std::string(e->Name.c_str()) + "@" + std::to_string(e->DataOffset - (bzip ? 4 : 0)));
        }
        listings.push_back(names);
    }
    // Two empty listings would also compare equal, so the count has to be checked first.
    ASSERT_EQ(listings[0].size(), 2u);
    // Offsets are positions in the file as read: the prefix moves each entry by exactly its 4 bytes.
    EXPECT_EQ(listings[0], listings[1]);
}

TEST(ZipArchive, FirstMountedArchiveWins)
{
    // The archives differ in form and in method, and it is the mount order that decides between
    // them. A name that the first one lacks is still found in the second.
    CZipWriter first;
    ASSERT_TRUE(first.addEntry("same.txt", std::string("first"), EZM_DEFLATED));
    CZipWriter second(true);
    ASSERT_TRUE(second.addEntry("same.txt", std::string("second"), EZM_STORED));
    ASSERT_TRUE(second.addEntry("only2.txt", std::string("two"), EZM_STORED));
    ZipMount mount(true);
    ASSERT_TRUE(mount.mount(first.build()));
    ASSERT_TRUE(mount.mount(second.build()));
    std::vector<u8> got;
    ASSERT_TRUE(mount.read("same.txt", got));
    EXPECT_EQ(got, bytesOf("first"));
    ASSERT_TRUE(mount.read("only2.txt", got));
    EXPECT_EQ(got, bytesOf("two"));
}

TEST(ZipArchive, FirstOfEqualNamesInOneArchiveWins)
{
    CZipWriter zip;
    // Enough entries that the sorted lookup has to pick among neighbours.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(zip.addEntry("n" + std::to_string(i), std::string("x"), EZM_STORED));
    ASSERT_TRUE(zip.addEntry("dir1/dup.txt", std::string("one"), EZM_STORED));
    ASSERT_TRUE(zip.addEntry("dir2/DUP.txt", std::string("two"), EZM_STORED));
    ASSERT_TRUE(zip.addEntry("dup.txt", std::string("three"), EZM_STORED));
    ZipMount mount(false);
    // With case and paths ignored, dir1/dup.txt, dir2/DUP.txt and dup.txt come down to the same
    // key. Sorting the 23 entries must therefore not lose track of which equal name came first in
    // the archive.
    ASSERT_TRUE(mount.mount(zip.build(), true, true));
    std::vector<u8> got;
    ASSERT_TRUE(mount.read("dup.txt", got));
    EXPECT_EQ(got, bytesOf("one"));
}

// One question put to an archive that holds Stage/Stage1/Design.LEV. The two flags are those given
// when it is mounted.
struct SLookup
{
    bool IgnoreCase;
    bool IgnorePaths;
    const char* Asked;
    bool Found;
};

TEST(ZipArchive, LookupFlags)
{
    // A backslash separates folders when paths are ignored: x\Design.LEV is cut to Design.LEV and
    // found. With paths in force Stage\Stage1\Design.LEV is compared as it stands and missed.
    // Stage/ with paths ignored is cut to an empty name, which matches nothing.
    const SLookup cases[] = {
        {false, false, "Stage/Stage1/Design.LEV", true},
        {false, false, "stage/stage1/design.lev", false},
        {false, false, "Design.LEV", false},
        {true, false, "STAGE/stage1/design.lev", true},
        {true, false, "design.lev", false},
        {true, false, "Stage\\Stage1\\Design.LEV", false},
        {false, true, "Design.LEV", true},
        {false, true, "other/dir/Design.LEV", true},
        {false, true, "x\\Design.LEV", true},
        {false, true, "design.lev", false},
        {true, true, "OTHER\\DESIGN.lev", true},
        {true, true, "", false},
        {true, true, "Stage/", false},
    };
    CZipWriter zip;
    ASSERT_TRUE(zip.addEntry("Stage/Stage1/Design.LEV", std::string("design"), EZM_DEFLATED));
    ASSERT_TRUE(zip.addEntry("Stage/", std::string(), EZM_STORED)); // a folder entry, never a file
    const std::vector<u8> bytes = zip.build();
    for (const SLookup& c : cases)
    {
        // The flags are given at mount time, so each case mounts the same bytes anew.
        ZipMount mount(false);
        ASSERT_TRUE(mount.mount(bytes, c.IgnoreCase, c.IgnorePaths));
        std::vector<u8> got;
        EXPECT_EQ(mount.read(c.Asked, got), c.Found)
            << c.Asked << " case " << c.IgnoreCase << " paths " << c.IgnorePaths;
        EXPECT_EQ(mount.fs()->existFile(c.Asked), c.Found) << c.Asked;
        if (c.Found)
        {
            EXPECT_EQ(got, bytesOf("design"));
        }
    }
}

TEST(ZipArchive, ArchiveInsideAnArchive)
{
    // A stored inner archive is read through a window on the outer one, so its offsets count from
    // the start of that window. A deflated one is read from unpacked memory. Both must behave
    // alike.
    for (content::EZipMethod method : {EZM_STORED, EZM_DEFLATED})
    {
        CZipWriter inner(true);
        ASSERT_TRUE(inner.addEntry("deep.txt", std::string("from the inner archive"), EZM_DEFLATED));
        CZipWriter outer;
        ASSERT_TRUE(outer.addEntry("inner.bar", inner.build(), method));
        ZipMount mount(true);
        ASSERT_TRUE(mount.mount(outer.build()));
        // The name is resolved through the archives already mounted, so the outer one has to be
        // mounted first.
        ASSERT_TRUE(mount.fs()->addZipFileArchive("inner.bar"));
        std::vector<u8> got;
        ASSERT_TRUE(mount.read("deep.txt", got)) << method;
        EXPECT_EQ(got, bytesOf("from the inner archive"));
    }
}

TEST(ZipArchive, DotSlashOpensAnEntryButExistFileKeepsIt)
{
    CZipWriter zip;
    // No file of this name may exist in the working directory, or the checks that expect nothing
    // would find it on disk.
    ASSERT_TRUE(zip.addEntry("garvo4-io-test-only-entry.txt", std::string("entry"), EZM_STORED));
    ZipMount mount(false);
    ASSERT_TRUE(mount.mount(zip.build()));
    std::vector<u8> got;
    ASSERT_TRUE(mount.read("./garvo4-io-test-only-entry.txt", got));
    EXPECT_EQ(got, bytesOf("entry"));
    EXPECT_TRUE(mount.fs()->existFile("garvo4-io-test-only-entry.txt"));
    // No such file on disk, and existFile does not strip the "./".
    EXPECT_FALSE(mount.fs()->existFile("./garvo4-io-test-only-entry.txt"));
    EXPECT_FALSE(mount.fs()->existFile(core::stringc("./garvo4-io-test-only-entry.txt")));
    // With its "./" taken off this is an empty name, which opens nothing.
    EXPECT_EQ(mount.fs()->createAndOpenFile("./"), nullptr);
}

TEST(ZipArchive, MissingArchiveMountsNothing)
{
    io::CFileSystem fs;
    // An archive that cannot be opened is refused and leaves the count at 0, unlike one that opens
    // but holds no entries, which does mount.
    EXPECT_FALSE(fs.addZipFileArchive("/nonexistent/garvo4/none.bar"));
    EXPECT_FALSE(fs.addZipFileArchive(static_cast<io::IReadFile*>(nullptr)));
    EXPECT_EQ(fs.getZipArchiveCount(), 0u);
}

// Archives shorter than the prefix, or empty, mount without entries and without reading past their end.
TEST(ZipArchive, TinyArchivesMountEmpty)
{
    // The inputs stop at different points of the start of an archive: nothing at all, half the
    // prefix, the prefix alone, three of the four signature bytes, and prefix and signature with
    // no header behind them.
    for (const std::vector<u8>& bytes :
         {std::vector<u8>{}, bytesOf("BZ"), bytesOf("BZIP"), bytesOf("PK\x03"), bytesOf("BZIPPK\x03\x04")})
    {
        ZipMount mount(false);
        ASSERT_TRUE(mount.mount(bytes));
        EXPECT_EQ(mount.fs()->getZipArchive(0)->getFileCount(), 0u) << bytes.size();
    }
}

// ---- Archives written by streaming tools: sizes after the data (a data descriptor, with or without its signature)
// or only in Zip64 fields. The central directory gives the sizes; the entries after them are found too.

struct SStreamCase
{
    const char* Label;
    content::SZipStreaming Streaming;
};

void PrintTo(const SStreamCase& c, std::ostream* os)
{
    *os << c.Label;
}

const SStreamCase g_streams[] = {
    {"Descriptor", streamed(true, false)},
    {"DescriptorWithoutSignature", streamed(true, false, false)},
    {"Zip64", streamed(false, true)},
    {"Zip64Descriptor", streamed(true, true)},
    {"Zip64DescriptorWithoutSignature", streamed(true, true, false)},
};

// Five ways of streaming times three archive forms make 15 runs.
class StreamedZip : public ::testing::TestWithParam<std::tuple<SStreamCase, SForm>>
{
};

TEST_P(StreamedZip, EveryEntryReadsBackWhole)
{
    const SStreamCase& c = std::get<0>(GetParam());
    const SForm& form = std::get<1>(GetParam());
    // Streamed entries between entries with their sizes in place, stored and deflated, empty and not.
    struct SItem
    {
        std::string Name;
        std::vector<u8> Data;
        content::EZipMethod Method;
        bool Streamed;
    };
    // Plain entries stand before, between and after the streamed ones, because an entry behind a
    // streamed one is found only if the length of the streamed one was worked out correctly. The
    // empty streamed entry checks that a true length of zero is accepted.
    const std::vector<SItem> items = {
        {"first.txt", bytesOf("in place"), EZM_DEFLATED, false},
        {"stream/a.bin", pattern(7000, 1), EZM_DEFLATED, true},
        {"stream/b.bin", pattern(3000, 2), EZM_STORED, true},
        {"stream/empty.bin", {}, EZM_STORED, true},
        {"middle.txt", bytesOf("between"), EZM_STORED, false},
        {"stream/c.bin", pattern(40000, 3), EZM_DEFLATED, true},
        {"last.txt", bytesOf("after all"), EZM_DEFLATED, false},
    };
    CZipWriter zip(form.Bzip);
    for (const SItem& item : items)
    {
        // The setting holds for the entries added after it, so it is put back to the default for
        // plain ones; otherwise they would be streamed as well.
        zip.setStreaming(item.Streamed ? c.Streaming : content::SZipStreaming());
        ASSERT_TRUE(zip.addEntry(item.Name, item.Data, item.Method));
    }
    // Made before the mount, since the archive is scanned while it is mounted and a complaint
    // would come then.
    iotest::CCapturingLogger logger;
    ZipMount mount(form.FromDisk);
    ASSERT_TRUE(mount.mount(zip.build()));
    EXPECT_EQ(mount.fs()->getZipArchive(0)->getFileCount(), items.size());
    for (const SItem& item : items)
    {
        std::vector<u8> got;
        ASSERT_TRUE(mount.read(item.Name.c_str(), got)) << item.Name;
        EXPECT_EQ(got, item.Data) << item.Name;
    }
    // The part after << is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(logger.lines().empty()) << logger.lines().front().Text;
}

// PlainDisk, index 2, is left out: BzipDisk still covers reading from disk, and PlainMemory the
// plain form.
INSTANTIATE_TEST_SUITE_P(Cases, StreamedZip,
                         ::testing::Combine(::testing::ValuesIn(g_streams),
                                            ::testing::Values(g_forms[0], g_forms[1], g_forms[3])),
                         [](const ::testing::TestParamInfo<std::tuple<SStreamCase, SForm>>& info)
                         { return std::string(std::get<0>(info.param).Label) + "_" + std::get<1>(info.param).Label; });

// Archives whose entries have their sizes in the local headers never need the central directory: a damaged one
// changes nothing.
TEST(ZipArchive, LocalSizesDoNotNeedTheCentralDirectory)
{
    CZipWriter zip;
    ASSERT_TRUE(zip.addEntry("a.txt", std::string("alpha"), EZM_DEFLATED));
    ASSERT_TRUE(zip.addEntry("b.txt", std::string("beta"), EZM_STORED));
    std::vector<u8> bytes = zip.build();
    // Overwrites what follows the entries. The end record takes 22 bytes and each of the two
    // central records 46 plus a five-character name, so 22 + 2 * 51 = 124 bytes. Other names need
    // other figures.
    std::fill(bytes.end() - 22 - 2 * (46 + 5), bytes.end(), 0xEE);
    iotest::CCapturingLogger logger;
    ZipMount mount(false);
    ASSERT_TRUE(mount.mount(bytes));
    std::vector<u8> got;
    // b.txt is the second entry, so finding it shows that the scan steps from one local header to
    // the next without the directory.
    ASSERT_TRUE(mount.read("b.txt", got));
    EXPECT_EQ(got, bytesOf("beta"));
    EXPECT_TRUE(logger.lines().empty());
}

// Zip64 sizes need the Zip64 end record: an archive whose locator is gone keeps only what comes before.
TEST(ZipArchive, Zip64EntryWithoutItsLocatorEndsTheEntries)
{
    CZipWriter zip;
    // Added before streaming is set, so its sizes are in its local header and the spoiled locator
    // does not affect it.
    ASSERT_TRUE(zip.addEntry("a.txt", std::string("alpha"), EZM_DEFLATED));
    zip.setStreaming(streamed(false, true));
    ASSERT_TRUE(zip.addEntry("b.txt", std::string("beta"), EZM_DEFLATED));
    std::vector<u8> bytes = zip.build();
    // The locator takes 20 bytes and stands right before the 22-byte end record. The checks on its
    // signature bytes make sure that the write below spoils the locator and nothing else.
    const size_t locator = bytes.size() - 22 - 20;
    ASSERT_EQ(bytes[locator], 0x50);
    ASSERT_EQ(bytes[locator + 2], 0x06);
    ASSERT_EQ(bytes[locator + 3], 0x07);
    bytes[locator] = 0;
    iotest::CCapturingLogger logger;
    ZipMount mount(false);
    ASSERT_TRUE(mount.mount(bytes));
    EXPECT_TRUE(mount.fs()->existFile("a.txt"));
    EXPECT_FALSE(mount.fs()->existFile("b.txt"));
    EXPECT_TRUE(logger.has("locator is missing", ELL_ERROR));
}

// ---- Archives whose headers lie. Each case has a good entry first: what the scan found before the lie stays.

struct SLieCase
{
    const char* Label;
    std::function<void(CZipWriter&)> AddBadEntry; //!< adds an entry named "bad.bin" (or cuts the archive)
    // false means that the scan at mount time refuses the entry, so its name is unknown. true
    // means that the entry is accepted there and the fault comes out when it is opened.
    bool Listed;                                  //!< existFile("bad.bin") is true
    // An empty text means that the log is not checked for this case.
    const char* Log;                              //!< part of the error line expected
};

void PrintTo(const SLieCase& c, std::ostream* os)
{
    *os << c.Label;
}

// The cases below depend on the size of 2000: 2001 and 1999 state one byte too many and one too
// few, and a cut after 1000 leaves half of the data.
const std::vector<u8> g_badData = pattern(2000, 11);

// Starts from a default set and lets fill change single fields, so each case names just the values
// it falsifies.
content::SZipEntryFaults faults(std::function<void(content::SZipEntryFaults&)> fill)
{
    content::SZipEntryFaults f;
    fill(f);
    return f;
}

// Where the next local header will go: the archive so far without its central directory ("good.txt" only) and end.
size_t localEnd(const CZipWriter& z)
{
    // Takes off the 22 bytes of end record and one central record of 46 plus the 8 characters of
    // good.txt. This holds only while good.txt is the sole entry, so callers must ask before they
    // add another. A prefix is part of the built size and so is counted in.
    return z.build().size() - 22 - (46 + 8);
}

const SLieCase g_lies[] = {
    {"StoredSizePastEnd",
     [](CZipWriter& z)
     {
         // Both sizes change alike, or the entry would fail for having two different ones.
         // 0x7FFFFFF0 is just 15 below the largest signed 32-bit number, so adding the offset of
         // the data in signed 32 bits would overflow.
         z.addFaultyEntry("bad.bin", g_badData, EZM_STORED,
                          faults([](auto& f) { f.CompressedSize = f.UncompressedSize = 0x7FFFFFF0u; }));
     },
     false, "data runs past the end"},
    {"DeflatedSizePastEnd",
     [](CZipWriter& z)
     {
         // 0xFFFFFFFF itself marks a Zip64 size.
         z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.CompressedSize = 0xFFFFFFFEu; }));
     },
     false, "data runs past the end"},
    {"NameLengthPastEnd",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_STORED, faults([](auto& f) { f.NameLength = 0xFFFF; })); },
     false, "name runs past the end"},
    {"ExtraLengthPastEnd",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_STORED, faults([](auto& f) { f.ExtraLength = 0xFFFF; })); },
     false, "extra field runs past the end"},
    {"InflatesToLess",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.UncompressedSize = 2001; })); },
     true, "inflates to less than its stated size"},
    {"InflatesToMore",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.UncompressedSize = 1999; })); },
     true, "inflates to more than its stated size"},
    {"InflatesToNothingStated",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.UncompressedSize = 0; })); },
     true, "inflates to more than its stated size"},
    {"HugeStatedSize",
     [](CZipWriter& z) {
         // Nearly 4 GiB are stated for data that was 2000 bytes before packing. Deflate expands by
         // about 1032 to 1 at best, so the two sizes alone prove the lie.
         z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED,
                          faults([](auto& f) { f.UncompressedSize = 0xFFFFFFF0u; }));
     },
     true, "states more data than its compressed size can hold"},
    {"StoredSizesDiffer",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_STORED, faults([](auto& f) { f.UncompressedSize = 5000; })); },
     true, "two different sizes"},
    {"UnknownMethod", [](CZipWriter& z) { z.addRawEntry("bad.bin", 99, g_badData, 2000, 0); }, true,
     "file has unsupported compression method."},
    {"Bzip2Method", [](CZipWriter& z) { z.addRawEntry("bad.bin", 12, g_badData, 2000, 0); }, true,
     "file has unsupported compression method."},
    {"CorruptDeflateStream", [](CZipWriter& z) { z.addRawEntry("bad.bin", 8, std::vector<u8>(64, 0xFF), 500, 0); },
     true, "corrupt or truncated deflate data"},
    {"CompressedSizeTooSmall",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.CompressedSize = 10; })); },
     true, "corrupt or truncated deflate data"},
    {"WrongCrc",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.Crc = 0x12345678; })); },
     true, "fails its CRC check"},
    {"DataDescriptorMissing",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.Flags = 0x0008; })); },
     false, "data descriptor is cut or disagrees"},
    {"DataDescriptorDisagrees",
     [](CZipWriter& z)
     {
         // A streamed entry has its checksum behind the data and again in the central directory.
         // Changing the first one alone sets the two at odds.
         z.setStreaming(streamed(true, false));
         z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.DescriptorCrc = 0x1234; }));
     },
     false, "data descriptor is cut or disagrees"},
    {"CentralSizePastEnd",
     [](CZipWriter& z)
     {
         // The sizes of a streamed entry are taken from the central directory, so a false size
         // there must be checked against the end of the file just like one in a local header.
         z.setStreaming(streamed(true, false));
         z.addFaultyEntry("bad.bin", g_badData, EZM_STORED,
                          faults([](auto& f) { f.CentralCompressedSize = f.CentralUncompressedSize = 0x7FFFFFF0u; }));
     },
     false, "data runs past the end"},
    {"CentralZip64SizeTooLarge",
     [](CZipWriter& z)
     {
         // 1 << 33 is 8589934592, which does not fit in 32 bits and so needs a Zip64 field to be
         // stated at all.
         z.setStreaming(streamed(true, true));
         z.addFaultyEntry("bad.bin", g_badData, EZM_STORED,
                          faults([](auto& f) { f.CentralCompressedSize = f.CentralUncompressedSize = 1ull << 33; }));
     },
     false, "too large"},
    {"CentralZip64SizeDisagreesWithLocalZip64",
     [](CZipWriter& z)
     {
         // There is no descriptor here: the local Zip64 field gives the true size of 2000, against
         // 1000 in the central record.
         z.setStreaming(streamed(false, true));
         z.addFaultyEntry("bad.bin", g_badData, EZM_STORED,
                          faults([](auto& f) { f.CentralCompressedSize = f.CentralUncompressedSize = 1000; }));
     },
     false, "disagrees with the entry's local header"},
    {"CentralCrcDisagreesWithLocalCrc",
     [](CZipWriter& z)
     {
         z.setStreaming(streamed(false, true));
         z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.CentralCrc = 0x1234; }));
     },
     false, "disagrees with the entry's local header"},
    {"CentralNameDiffers",
     [](CZipWriter& z)
     {
         // odd.bin is as long as bad.bin, so the lengths stay right and just the bytes of the name
         // differ.
         z.setStreaming(streamed(true, false));
         z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.CentralName = "odd.bin"; }));
     },
     false, "disagrees with the entry's local header"},
    {"CentralRecordMissing",
     [](CZipWriter& z)
     {
         // The record points at offset 3, where this entry does not begin, so no record matches
         // the streamed entry and its sizes stay unknown.
         z.setStreaming(streamed(true, false));
         z.addFaultyEntry("bad.bin", g_badData, EZM_DEFLATED, faults([](auto& f) { f.CentralLocalOffset = 3; }));
     },
     false, "neither in its local header nor in the central directory"},
    {"CentralDirectoryCut",
     [](CZipWriter& z)
     {
         z.setStreaming(streamed(true, false));
         z.addEntry("bad.bin", g_badData, EZM_DEFLATED);
         // One byte less leaves the end record incomplete. Without it the central directory cannot
         // be located, and that is where the sizes of a streamed entry come from.
         z.setTruncation(z.build().size() - 1);
     },
     false, "no end of central directory record"},
    {"Encrypted",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_STORED, faults([](auto& f) { f.Flags = 0x0001; })); },
     false, "Encrypted zip entries"},
    {"NameLengthZero",
     [](CZipWriter& z)
     { z.addFaultyEntry("bad.bin", g_badData, EZM_STORED, faults([](auto& f) { f.NameLength = 0; })); },
     false, ""},
    {"TruncatedInData",
     [](CZipWriter& z)
     {
         // Taken before the entry is added, because localEnd() allows for one central record.
         const size_t badHeader = localEnd(z);
         z.addEntry("bad.bin", g_badData, EZM_STORED);
         // Leaves 30 bytes of local header, 7 of name and 1000 of the 2000 data bytes.
         z.setTruncation(badHeader + 30 + 7 + 1000);
     },
     false, "data runs past the end"},
    {"TruncatedInHeader",
     [](CZipWriter& z)
     {
         const size_t badHeader = localEnd(z);
         z.addEntry("bad.bin", g_badData, EZM_STORED);
         // Ends 20 bytes into the 30-byte local header, so the name of the entry is not reached.
         z.setTruncation(badHeader + 20);
     },
     false, ""},
};

class LyingArchive : public ::testing::TestWithParam<std::tuple<SLieCase, SForm>>
{
};

TEST_P(LyingArchive, GivesNoEntryOrAFailedOpenWithALogLine)
{
    const SLieCase& c = std::get<0>(GetParam());
    const SForm& form = std::get<1>(GetParam());
    CZipWriter zip(form.Bzip);
    ASSERT_TRUE(zip.addEntry("good.txt", std::string("still readable"), EZM_DEFLATED));
    // Runs right after good.txt was added and before anything else is, which is the state that
    // localEnd() counts on.
    c.AddBadEntry(zip);

    iotest::CCapturingLogger logger;
    ZipMount mount(form.FromDisk);
    ASSERT_TRUE(mount.mount(zip.build()));
    std::vector<u8> got;
    ASSERT_TRUE(mount.read("good.txt", got));
    EXPECT_EQ(got, bytesOf("still readable"));

    EXPECT_EQ(mount.fs()->existFile("bad.bin"), c.Listed);
    io::IReadFile* bad = mount.fs()->createAndOpenFile("bad.bin");
    EXPECT_EQ(bad, nullptr);
    // Reached with a file only when the check above has failed; the file is then released so that
    // the failure does not leak as well.
    if (bad)
        bad->drop();
    if (c.Log[0])
    {
        EXPECT_TRUE(logger.has(c.Log, ELL_ERROR)) << "expected a line with: " << c.Log;
    }
}

// PlainMemory and BzipDisk together cover both archive forms and both ways of mounting, at two
// runs for each lie.
INSTANTIATE_TEST_SUITE_P(Cases, LyingArchive,
                         ::testing::Combine(::testing::ValuesIn(g_lies),
                                            ::testing::Values(g_forms[0], g_forms[3])),
                         [](const ::testing::TestParamInfo<std::tuple<SLieCase, SForm>>& info) {
                             return std::string(std::get<0>(info.param).Label) + "_" +
                                    std::get<1>(info.param).Label;
                         });

// An entry that cannot be read does not hide the same name in an archive mounted later.
TEST(ZipArchive, UnreadableEntryFallsThroughToTheNextArchive)
{
    // Method 99 cannot be unpacked by the reader, so x.txt is listed in the first archive but does
    // not open. The search then goes on to the second archive, although the first one mounted wins
    // when its entry can be read.
    CZipWriter bad;
    ASSERT_TRUE(bad.addRawEntry("x.txt", 99, bytesOf("????"), 4, 0));
    CZipWriter good;
    ASSERT_TRUE(good.addEntry("x.txt", std::string("good"), EZM_DEFLATED));
    iotest::CCapturingLogger logger;
    ZipMount mount(false);
    ASSERT_TRUE(mount.mount(bad.build()));
    ASSERT_TRUE(mount.mount(good.build()));
    std::vector<u8> got;
    ASSERT_TRUE(mount.read("x.txt", got));
    EXPECT_EQ(got, bytesOf("good"));
    // The failed attempt is logged even though the open as a whole succeeds.
    EXPECT_TRUE(logger.has("file has unsupported compression method.", ELL_ERROR));
}

} // namespace
