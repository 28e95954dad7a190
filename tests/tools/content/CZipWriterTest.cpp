// The zip writer's archives read back by independent readers: zlib over the central directory, and unzip.
#include "tools/content/CZipWriter.h"

#include "tests/tools/content/TestFiles.h"
#include "tests/tools/content/ZipTestReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using content::CZipWriter;
using content::EZipMethod;
using content::EZM_DEFLATED;
using content::EZM_STORED;

// Compressible but not trivial: words drawn by a small LCG, with some binary noise.
std::vector<uint8_t> sampleData(size_t size, uint32_t seed)
{
    // No entry here holds a zero byte, because char_traits::length stops at the first one; the
    // entry "\x01\x02" adds its two bytes in full.
    static const char* const words[] = {"mesh ", "node ", "texture ", "stage ", "coin ", "\x01\x02", "hero ", "\n"};
    std::vector<uint8_t> out;
    uint32_t x = seed;
    while (out.size() < size)
    {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same bytes on every run. The
        // word index is taken from bit 16 upwards because the low bits of such a generator repeat
        // after a short period.
        x = x * 1664525u + 1013904223u;
        const char* w = words[(x >> 16) % 8];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
        // Bits 8 to 11 are all zero for about one word in sixteen, and then the top byte follows
        // that word as noise.
        if (((x >> 8) & 15) == 0)
            out.push_back(static_cast<uint8_t>(x >> 24));
    }
    // The last word can run past size, so the surplus is cut and the caller gets exactly the
    // length asked for.
    out.resize(size);
    return out;
}

// One parameter set of the read-back tests. Label becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
struct SArchiveCase
{
    const char* Label;
    bool Bzip;
    EZipMethod Method;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SArchiveCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const SArchiveCase& c, std::ostream* os)
{
    *os << c.Label;
}

// Each test of this fixture runs once per SArchiveCase, and GetParam() decides both the prefix and
// the method used for all entries.
class ZipWriterReadBack : public ::testing::TestWithParam<SArchiveCase>
{
protected:
    // Entries that matter to a reader: empty, one byte, a path with folders, and larger data.
    std::map<std::string, std::vector<uint8_t>> m_contents = {
        {"empty.txt", {}},
        {"one.bin", {0x42}},
        {"Stage/Stage1/Design.lev", sampleData(3000, 1)},
        {"big/data.bin", sampleData(200000, 7)},
    };

    std::vector<uint8_t> buildArchive() const
    {
        CZipWriter zip(GetParam().Bzip);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a vector.
        for (const auto& [name, data] : m_contents)
            EXPECT_TRUE(zip.addEntry(name, data, GetParam().Method)) << name;
        EXPECT_EQ(zip.getEntryCount(), m_contents.size());
        return zip.build();
    }

    // The zip data behind the optional prefix.
    std::vector<uint8_t> zipData(const std::vector<uint8_t>& archive) const
    {
        // The offsets stored in the archive count from the byte after the prefix, so both readers
        // must be given the data without those four bytes.
        if (!GetParam().Bzip)
            return archive;
        EXPECT_GE(archive.size(), 4u);
        EXPECT_EQ(std::string(archive.begin(), archive.begin() + 4), "BZIP");
        return std::vector<uint8_t>(archive.begin() + 4, archive.end());
    }
};

TEST_P(ZipWriterReadBack, ZlibReaderFindsEveryEntry)
{
    const std::vector<uint8_t> archive = buildArchive();
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    ASSERT_TRUE(ziptest::readZip(zipData(archive), entries, why)) << why;
    // Equal counts, together with every expected name being found below, rule out extra entries.
    ASSERT_EQ(entries.size(), m_contents.size());
    for (const auto& [name, data] : m_contents)
    {
        // This must stop the test before entries[name] is used, since operator[] would insert an
        // empty entry for a missing name and hide the real cause.
        ASSERT_TRUE(entries.count(name)) << name;
        // This holds for empty.txt too: asked to deflate, the writer must record the deflate
        // method even for zero bytes, not fall back to stored.
        EXPECT_EQ(entries[name].Method, GetParam().Method) << name;
        EXPECT_EQ(entries[name].Data, data) << name;
    }
}

TEST_P(ZipWriterReadBack, UnzipTestsAndExtractsEveryEntry)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    const std::string path = dir.file("archive.zip");
    ASSERT_TRUE(ziptest::writeBytes(path, zipData(buildArchive())));

    std::string log;
    // unzip -t exits with 0 only when the whole archive tests without errors or warnings. Its
    // error output is joined to stdout so that the log shows the reason on failure.
    ASSERT_EQ(ziptest::runCommand("unzip -t " + ziptest::shellQuote(path) + " 2>&1", &log), 0) << log;
    for (const auto& [name, data] : m_contents)
    {
        std::string extracted;
        // With -p unzip sends only the entry's bytes to stdout. runCommand appends them by length,
        // so zero bytes in the data survive the comparison.
        ASSERT_EQ(ziptest::runCommand("unzip -p " + ziptest::shellQuote(path) + " " + ziptest::shellQuote(name),
                                      &extracted),
                  0)
            << name;
        EXPECT_EQ(std::vector<uint8_t>(extracted.begin(), extracted.end()), data) << name;
    }
}

// Both methods are crossed with both prefix settings, which gives four runs of each fixture test.
INSTANTIATE_TEST_SUITE_P(Forms, ZipWriterReadBack,
                         ::testing::Values(SArchiveCase{"PlainStored", false, EZM_STORED},
                                           SArchiveCase{"PlainDeflated", false, EZM_DEFLATED},
                                           SArchiveCase{"BzipStored", true, EZM_STORED},
                                           SArchiveCase{"BzipDeflated", true, EZM_DEFLATED}),
                         [](const ::testing::TestParamInfo<SArchiveCase>& info) { return info.param.Label; });

TEST(ZipWriter, BzipPrefixShiftsNothingInTheZipData)
{
    CZipWriter plain(false);
    CZipWriter prefixed(true);
    for (CZipWriter* zip : {&plain, &prefixed})
    {
        ASSERT_TRUE(zip->addEntry("a.txt", std::string("alpha"), EZM_STORED));
        ASSERT_TRUE(zip->addEntry("b.txt", std::string(500, 'b'), EZM_DEFLATED));
    }
    const std::vector<uint8_t> a = plain.build();
    const std::vector<uint8_t> b = prefixed.build();
    // Both writers get identical entries, so the outputs may differ only by the prefix. If the
    // writer counted the prefix in its offsets, the stored positions would be 4 higher and the
    // comparison below would fail. The size check also keeps that comparison inside b.
    ASSERT_EQ(b.size(), a.size() + 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "BZIP");
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin() + 4));
}

TEST(ZipWriter, DeflatedEntryIsRawDeflateAndSmaller)
{
    const std::vector<uint8_t> data = sampleData(50000, 3);
    CZipWriter zip;
    ASSERT_TRUE(zip.addEntry("d.bin", data, EZM_DEFLATED));
    const std::vector<uint8_t> archive = zip.build();
    // The first local header starts at byte 0, so its fields sit at fixed places: method at 8, CRC
    // at 14, compressed size at 18 and uncompressed size at 22.
    const uint32_t csize = ziptest::get32(archive, 18);
    EXPECT_EQ(ziptest::get16(archive, 8), 8u);
    EXPECT_EQ(ziptest::get32(archive, 22), data.size());
    EXPECT_LT(csize, data.size() / 2);
    EXPECT_EQ(ziptest::get32(archive, 14), CZipWriter::crc32(data.data(), data.size()));
}

TEST(ZipWriter, EmptyArchiveIsValid)
{
    CZipWriter zip;
    const std::vector<uint8_t> archive = zip.build();
    // An archive without entries is just the 22-byte end record. readZip then finds it at position
    // 0 and needs a directory offset and size of 0, as the two must add up to that position.
    ASSERT_EQ(archive.size(), 22u);
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    EXPECT_TRUE(ziptest::readZip(archive, entries, why)) << why;
    EXPECT_TRUE(entries.empty());
}

TEST(ZipWriter, RefusesNamesThatDoNotFit)
{
    CZipWriter zip;
    EXPECT_FALSE(zip.addEntry("", std::string("x"), EZM_STORED));
    // The name length is a 16-bit header field: 65535 is the largest that fits, and 65536 would
    // wrap to 0. Refused entries must leave no trace, so the count below is 1 after three calls.
    EXPECT_FALSE(zip.addEntry(std::string(65536, 'n'), std::string("x"), EZM_STORED));
    EXPECT_TRUE(zip.addEntry(std::string(65535, 'n'), std::string("x"), EZM_STORED));
    EXPECT_EQ(zip.getEntryCount(), 1u);
}

TEST(ZipWriter, CrcMatchesKnownValue)
{
    // The check value of CRC-32 over "123456789".
    EXPECT_EQ(CZipWriter::crc32("123456789", 9), 0xCBF43926u);
}

// The test hooks: each lie must land in the header fields a reader parses, both local and central.
TEST(ZipWriterFaults, LiesAreWrittenIntoBothHeaders)
{
    content::SZipEntryFaults faults;
    faults.CompressedSize = 0x7FFFFFF0;
    faults.UncompressedSize = 12345;
    faults.NameLength = 0xFFFF;
    faults.Method = 3;
    faults.Crc = 0xDEADBEEF;
    CZipWriter zip;
    ASSERT_TRUE(zip.addFaultyEntry("liar.txt", std::vector<uint8_t>{1, 2, 3}, EZM_STORED, faults));
    const std::vector<uint8_t> archive = zip.build();

    const size_t local = 0;
    // The central header follows a 30-byte local header, the 8 bytes of "liar.txt" and 3 payload
    // bytes, so it starts at 41. The signature check proves that the layout uses the true lengths
    // and not the false ones.
    const size_t central = 30 + 8 + 3;
    ASSERT_EQ(ziptest::get32(archive, central), 0x02014B50u);
    // From the method on, both headers hold the same run of fields, so one set of relative offsets
    // serves both. The CRC, for example, is at 8 + 6 = 14 in the local header and at 10 + 6 = 16
    // in the central one.
    for (size_t base : {local + 8, central + 10})
    {
        EXPECT_EQ(ziptest::get16(archive, base), 3u);
        EXPECT_EQ(ziptest::get32(archive, base + 6), 0xDEADBEEFu);
        EXPECT_EQ(ziptest::get32(archive, base + 10), 0x7FFFFFF0u);
        EXPECT_EQ(ziptest::get32(archive, base + 14), 12345u);
        EXPECT_EQ(ziptest::get16(archive, base + 18), 0xFFFFu);
    }
    // The true bytes are still written: only the headers lie.
    EXPECT_EQ(std::string(archive.begin() + 30, archive.begin() + 38), "liar.txt");
    EXPECT_EQ(archive[38], 1);
}

TEST(ZipWriterFaults, RawEntryKeepsPayloadAndMethod)
{
    CZipWriter zip;
    const std::vector<uint8_t> payload = {9, 8, 7, 6};
    // The method, uncompressed size and CRC are taken as given, though they do not fit the
    // payload. Only the compressed size comes from the payload, which is 4 bytes long and starts
    // at 30 + 7 = 37.
    ASSERT_TRUE(zip.addRawEntry("odd.bin", 99, payload, 100, 0x1234));
    const std::vector<uint8_t> archive = zip.build();
    EXPECT_EQ(ziptest::get16(archive, 8), 99u);
    EXPECT_EQ(ziptest::get32(archive, 14), 0x1234u);
    EXPECT_EQ(ziptest::get32(archive, 18), 4u);
    EXPECT_EQ(ziptest::get32(archive, 22), 100u);
    EXPECT_EQ(std::vector<uint8_t>(archive.begin() + 37, archive.begin() + 41), payload);
}

TEST(ZipWriterFaults, TruncationCutsTheOutput)
{
    CZipWriter zip(true);
    ASSERT_TRUE(zip.addEntry("t.txt", std::string("truncate me"), EZM_STORED));
    const std::vector<uint8_t> whole = zip.build();
    // The limit counts the whole output with its prefix, so 20 bytes are "BZIP" and the first 16
    // bytes of the local header. Building again also shows that build() does not use up the
    // entries.
    zip.setTruncation(20);
    const std::vector<uint8_t> cut = zip.build();
    ASSERT_EQ(cut.size(), 20u);
    EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
    // A limit beyond the end changes nothing, and nullopt removes the limit.
    zip.setTruncation(whole.size() + 100);
    EXPECT_EQ(zip.build(), whole);
    zip.setTruncation(std::nullopt);
    EXPECT_EQ(zip.build(), whole);
}

TEST(ZipWriter, WriteFileReportsAnUnwritablePath)
{
    ziptest::CScratchDir dir;
    ASSERT_TRUE(dir.valid());
    CZipWriter zip;
    ASSERT_TRUE(zip.addEntry("x", std::string("y"), EZM_STORED));
    std::string error;
    // The scratch folder is fresh, so missing/folder cannot exist and the writer is expected not
    // to create it. The same writer must still work afterwards with a good path.
    EXPECT_FALSE(zip.writeFile(dir.file("missing/folder/x.bar"), &error));
    EXPECT_NE(error.find("missing/folder/x.bar"), std::string::npos);
    ASSERT_TRUE(zip.writeFile(dir.file("x.bar"), &error)) << error;
    EXPECT_EQ(ziptest::readBytes(dir.file("x.bar")), zip.build());
}

} // namespace
