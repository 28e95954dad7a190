// The "BRES" container: in-place and streamed relocation over files from the content builder, and files that lie.
#include "engine/res/File.h"
#include "engine/res/FileReader.h"
#include "tools/content/CBresWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

using irr::u32;
using irr::u8;
using irr::res::File;

class CVectorReader : public irr::res::FileReader
{
public:
    explicit CVectorReader(const std::vector<u8>& bytes) : m_bytes(bytes) {}
    u32 read(void* buffer, u32 size) override
    {
        const u32 count = std::min<u32>(size, static_cast<u32>(m_bytes.size()) - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        return count;
    }
    void seek(long position, bool relative) override
    {
        m_pos = static_cast<u32>(relative ? m_pos + position : position);
    }
    u32 getSize() override { return static_cast<u32>(m_bytes.size()); }

private:
    std::vector<u8> m_bytes;
    u32 m_pos = 0;
};

u32 readU32(const u8* at)
{
    u32 v;
    std::memcpy(&v, at, 4);
    return v;
}

void writeU32(std::vector<u8>& bytes, u32 at, u32 value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// A root record of 12 bytes: a slot to a text, a plain number and a slot to a second record holding a slot back.
struct SFixture
{
    std::vector<u8> bytes;
    u32 slotCount;
};

SFixture makeFixture()
{
    content::CBresWriter writer;
    const auto root = writer.allocate(12);
    writer.setRoot(root);
    writer.putString(root, "hello");
    writer.putU32(root + 4, 77);
    const auto other = writer.allocate(8);
    writer.putSlot(root + 8, other);
    writer.putSlot(other, root);
    SFixture f;
    f.bytes = writer.build();
    f.slotCount = readU32(f.bytes.data() + 16);
    return f;
}

// The in-place block over an aligned copy of bytes (the vector's storage is aligned for any scalar).
struct SInPlace
{
    explicit SInPlace(const std::vector<u8>& bytes) : copy(bytes)
    {
        file.data = copy.data();
        file.size = static_cast<u32>(copy.size());
    }
    std::vector<u8> copy;
    File file;
};

struct SStreamed
{
    explicit SStreamed(const std::vector<u8>& bytes)
    {
        CVectorReader reader(bytes);
        result = file.Init(&reader);
    }
    ~SStreamed() { delete[] file.data; }
    File file;
    irr::s32 result;
};

const char* rootText(const File& f)
{
    const u32* root = f.at<u32>(f.getHeader()->Root, 3);
    return root ? f.get(irr::res::String{root[0]}) : nullptr;
}

TEST(ResFileTest, BothLoadsReachTheSameRecords)
{
    const SFixture fixture = makeFixture();
    SInPlace inPlace(fixture.bytes);
    ASSERT_EQ(inPlace.file.Init(), File::ER_OK);
    EXPECT_TRUE(inPlace.file.valid);
    SStreamed streamed(fixture.bytes);
    ASSERT_EQ(streamed.result, File::ER_OK);
    EXPECT_TRUE(streamed.file.valid);
    EXPECT_EQ(streamed.file.table, nullptr);

    // The streamed block leaves the table out.
    EXPECT_EQ(streamed.file.size, fixture.bytes.size() - 4 * fixture.slotCount);
    for (const File* f : {&inPlace.file, &streamed.file})
    {
        EXPECT_NE(f->getHeader()->Flags & File::RELOCATED, 0);
        EXPECT_STREQ(rootText(*f), "hello");
        const u32* root = f->at<u32>(f->getHeader()->Root, 3);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root[1], 77u);
        const u32* other = f->at<u32>(root[2]);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(*other, f->getHeader()->Root);
    }
    // In place the records stay where the file put them; streamed they move up by the table's size.
    EXPECT_EQ(streamed.file.getHeader()->Root, inPlace.file.getHeader()->Root - 4 * fixture.slotCount);
}

TEST(ResFileTest, EntryZeroNamesASlotThatIsNeverRewritten)
{
    SFixture fixture = makeFixture();
    // Entry 0 names the header's slot-table field; make that field's value distinctive.
    ASSERT_EQ(readU32(fixture.bytes.data() + 32), 20u);
    SInPlace inPlace(fixture.bytes);
    ASSERT_EQ(inPlace.file.Init(), File::ER_OK);
    EXPECT_EQ(inPlace.file.getHeader()->SlotTable, 32);
    SStreamed streamed(fixture.bytes);
    ASSERT_EQ(streamed.result, File::ER_OK);
    EXPECT_EQ(streamed.file.getHeader()->SlotTable, 32);

    // Entry 0 pointing at a slot whose value would be out of range is still fine: that slot is never read.
    std::vector<u8> odd = fixture.bytes;
    writeU32(odd, 12, 0xFFFFFFF0u);
    writeU32(odd, 32, 12);
    SInPlace oddInPlace(odd);
    EXPECT_EQ(oddInPlace.file.Init(), File::ER_OK);
    EXPECT_EQ(readU32(oddInPlace.copy.data() + 12), 0xFFFFFFF0u);
}

TEST(ResFileTest, RelocatesOnlyOnce)
{
    const SFixture fixture = makeFixture();
    SInPlace inPlace(fixture.bytes);
    ASSERT_EQ(inPlace.file.Init(), File::ER_OK);
    const std::vector<u8> once = inPlace.copy;
    EXPECT_EQ(inPlace.file.Init(), File::ER_OK);
    EXPECT_EQ(inPlace.copy, once);

    // A streamed file with the bit already set is taken as it is.
    std::vector<u8> flagged = fixture.bytes;
    flagged[7] |= 0x80;
    SStreamed streamed(flagged);
    EXPECT_EQ(streamed.result, File::ER_OK);
    EXPECT_TRUE(streamed.file.valid);
    EXPECT_EQ(
        std::memcmp(streamed.file.data + 32, flagged.data() + 32 + 4 * fixture.slotCount, streamed.file.size - 32), 0);
}

TEST(ResFileTest, EmptySlotTableStillMarksTheBlock)
{
    content::CBresWriter writer;
    std::vector<u8> bytes = writer.build();
    // Only entry 0 is written; drop it to get a table of none.
    bytes.erase(bytes.begin() + 32, bytes.begin() + 36);
    writeU32(bytes, 16, 0);
    SInPlace inPlace(bytes);
    EXPECT_EQ(inPlace.file.Init(), File::ER_OK);
    EXPECT_NE(inPlace.file.getHeader()->Flags & File::RELOCATED, 0);
    SStreamed streamed(bytes);
    EXPECT_EQ(streamed.result, File::ER_OK);
    EXPECT_EQ(streamed.file.size, 32u);
}

TEST(ResFileTest, HeaderSlotsMapToTheHeaderInBothLoads)
{
    SFixture fixture = makeFixture();
    // The second record's slot now names the header's root field (offset 28).
    const u32 otherSlotAt = readU32(fixture.bytes.data() + 32 + 4 * (fixture.slotCount - 1));
    writeU32(fixture.bytes, otherSlotAt, 28);
    SInPlace inPlace(fixture.bytes);
    ASSERT_EQ(inPlace.file.Init(), File::ER_OK);
    SStreamed streamed(fixture.bytes);
    ASSERT_EQ(streamed.result, File::ER_OK);
    for (const File* f : {&inPlace.file, &streamed.file})
    {
        const u32* root = f->at<u32>(f->getHeader()->Root, 3);
        const u32* other = f->at<u32>(root[2]);
        EXPECT_EQ(*other, 28u);
    }
}

TEST(ResFileTest, WrongMagicIsRefusedByBothLoads)
{
    SFixture fixture = makeFixture();
    fixture.bytes[3] = 'X';
    SInPlace inPlace(fixture.bytes);
    EXPECT_EQ(inPlace.file.Init(), File::ER_BAD_MAGIC);
    EXPECT_EQ(inPlace.copy, fixture.bytes);
    EXPECT_FALSE(inPlace.file.valid);

    SStreamed streamed(fixture.bytes);
    EXPECT_EQ(streamed.result, File::ER_BAD_MAGIC_STREAMED);
    EXPECT_FALSE(streamed.file.valid);
    // The block is handed over unrelocated.
    ASSERT_NE(streamed.file.data, nullptr);
    EXPECT_EQ(streamed.file.getHeader()->Flags & File::RELOCATED, 0);
}

// Files whose counts or offsets lie: each is refused by both loads and the in-place block is left as it was.
TEST(ResFileTest, LyingFilesAreRefusedUnchanged)
{
    const SFixture fixture = makeFixture();
    const u32 n = fixture.slotCount;
    const u32 size = static_cast<u32>(fixture.bytes.size());
    const u32 lastEntry = 32 + 4 * (n - 1);
    const u32 lastSlot = readU32(fixture.bytes.data() + lastEntry);
    struct SCase
    {
        const char* what;
        u32 at;
        u32 value;
    };
    const SCase cases[] = {
        {"slot count beyond the file", 16, 100000},
        {"slot count that wraps", 16, 0x40000000u},
        {"table offset elsewhere", 8, 36},
        {"slot table elsewhere", 20, 0},
        {"slot beyond the file", lastEntry, size},
        {"slot across the end", lastEntry, size - 2},
        {"misaligned slot", lastEntry, lastSlot + 1},
        {"negative slot", lastEntry, 0x80000000u},
        {"slot inside the table", lastEntry, 32},
        {"slot value beyond the file", lastSlot, size + 4},
        {"negative slot value", lastSlot, 0xFFFFFFFCu},
        {"slot value inside the table", lastSlot, 36},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<u8> bytes = fixture.bytes;
        writeU32(bytes, c.at, c.value);
        SInPlace inPlace(bytes);
        EXPECT_EQ(inPlace.file.Init(), File::ER_DAMAGED);
        EXPECT_FALSE(inPlace.file.valid);
        EXPECT_EQ(inPlace.copy, bytes);
        SStreamed streamed(bytes);
        EXPECT_EQ(streamed.result, File::ER_DAMAGED);
        EXPECT_FALSE(streamed.file.valid);
    }
}

TEST(ResFileTest, TruncatedFilesAreRefused)
{
    const SFixture fixture = makeFixture();
    for (u32 length : {0u, 3u, 31u, 32u, 40u, static_cast<u32>(fixture.bytes.size()) - 8})
    {
        SCOPED_TRACE(length);
        std::vector<u8> bytes(fixture.bytes.begin(), fixture.bytes.begin() + length);
        SInPlace inPlace(bytes);
        EXPECT_NE(inPlace.file.Init(), File::ER_OK);
        SStreamed streamed(bytes);
        EXPECT_NE(streamed.result, File::ER_OK);
    }
}

TEST(ResFileTest, AccessorStaysInsideTheBlock)
{
    const SFixture fixture = makeFixture();
    SInPlace inPlace(fixture.bytes);
    ASSERT_EQ(inPlace.file.Init(), File::ER_OK);
    const File& f = inPlace.file;
    EXPECT_EQ(f.at<u32>(0), nullptr);
    EXPECT_EQ(f.at<u32>(2), nullptr);
    EXPECT_NE(f.at<u32>(f.size - 4), nullptr);
    EXPECT_EQ(f.at<u32>(f.size - 4, 2), nullptr);
    EXPECT_EQ(f.at<u32>(f.size), nullptr);
    EXPECT_EQ(f.at<u32>(4, 0x40000001u), nullptr);

    irr::res::vector<u32> v{3, 32};
    EXPECT_EQ(f.count(v), 3u);
    EXPECT_NE(f.item(v, 2), nullptr);
    EXPECT_EQ(f.item(v, 3), nullptr);
    EXPECT_EQ(f.item(v, -1), nullptr);
    v.Count = -5;
    EXPECT_EQ(f.items(v), nullptr);
    EXPECT_EQ(f.count(v), 0u);

    // A text that runs to the end of the block without its terminator is no text.
    std::vector<u8> unterminated = fixture.bytes;
    unterminated.push_back('x');
    unterminated.push_back('y');
    SInPlace tail(unterminated);
    ASSERT_EQ(tail.file.Init(), File::ER_OK);
    EXPECT_EQ(tail.file.get(irr::res::String{tail.file.size - 2}), nullptr);
    EXPECT_STREQ(tail.file.get(irr::res::String{1}), "RES");
}

} // namespace
