/*
 * Checks a heap that serves blocks from one fixed arena in stack fashion and falls back to the
 * general heap when a request does not fit. Each arena block is framed by a header and a trailer
 * word, which let a released block merge with free neighbours; the used size shrinks only when the
 * topmost block goes, taking free blocks directly below it along. The first tests use a private
 * heap and follow its used size, and the dump tests parse the logged lines. The last group works
 * on the process-wide heap, whose arena is tied to a count of users, so those tests must leave
 * that count and the arena at zero.
 */
#include "engine/video/CProcessBufferHeap.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

using irr::CProcessBufferHeap;
using irr::test::CScopedCaptureLogger;

// 256 words of 4 bytes, small enough for a test to fill to the last word.
constexpr irr::s32 ArenaBytes = 1024;

class ProcessBufferHeapTest : public ::testing::Test
{
protected:
    // Counts header and trailer words and holes below the top, not just the bytes requested.
    irr::u32 usedWords() const { return heap.getUsedSize() / 4; }

    CProcessBufferHeap heap{ArenaBytes};
};

TEST_F(ProcessBufferHeapTest, BlockTakesHeaderTrailerAndWholeWords)
{
    struct Case
    {
        irr::s32 bytes;
        irr::u32 words;
    };
    // Words are the bytes rounded up to whole words plus 2 for header and trailer: 5 bytes take 2
    // + 2 = 4, 100 bytes take 25 + 2 = 27. Even an empty request takes the 2 boundary words and
    // gets a real pointer.
    const Case cases[] = {{0, 2}, {1, 3}, {3, 3}, {4, 3}, {5, 4}, {8, 4}, {100, 27}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        void* p = heap.allocate(c.bytes);
        ASSERT_TRUE(heap.isInArena(p));
        EXPECT_EQ(usedWords(), c.words);
        // The promise checked is word alignment, 4 bytes, and no more.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4, 0u);
        heap.release(p);
        EXPECT_EQ(usedWords(), 0u);
    }
}

TEST_F(ProcessBufferHeapTest, ReverseOrderReleasePopsTheTop)
{
    void* a = heap.allocate(10);
    const irr::u32 afterA = usedWords();
    void* b = heap.allocate(20);
    const irr::u32 afterB = usedWords();
    void* c = heap.allocate(30);
    // Blocks lie end to end, so the distance between two pointers equals the words used before the
    // second: 10 bytes take 3 + 2 words, which puts b 20 bytes after a.
    EXPECT_EQ(static_cast<char*>(b), static_cast<char*>(a) + (afterA * 4));
    EXPECT_EQ(static_cast<char*>(c), static_cast<char*>(a) + (afterB * 4));

    heap.release(c);
    EXPECT_EQ(usedWords(), afterB);
    heap.release(b);
    EXPECT_EQ(usedWords(), afterA);
    heap.release(a);
    EXPECT_EQ(usedWords(), 0u);
    // The arena is reused from its start.
    void* again = heap.allocate(4);
    EXPECT_EQ(again, a);
    heap.release(again);
}

TEST_F(ProcessBufferHeapTest, HoleIsPoppedTogetherWithTheBlockAboveIt)
{
    void* a = heap.allocate(8);
    const irr::u32 afterA = usedWords();
    void* b = heap.allocate(8);
    void* c = heap.allocate(8);
    const irr::u32 afterC = usedWords();

    heap.release(b);
    // Each block takes 4 words, so 12 stay in use: b is free, but c above it holds the top in
    // place.
    EXPECT_EQ(usedWords(), afterC);
    // A hole is not reused while blocks lie above it.
    void* d = heap.allocate(4);
    EXPECT_GT(d, c);
    // d is the top and goes alone, because the block below it, c, is still held.
    heap.release(d);
    EXPECT_EQ(usedWords(), afterC);

    // Now c is the top, and the hole left by b goes with it: from 12 words straight back to the 4
    // of a.
    heap.release(c);
    EXPECT_EQ(usedWords(), afterA);
    heap.release(a);
    EXPECT_EQ(usedWords(), 0u);
}

TEST_F(ProcessBufferHeapTest, ReleasingTheLowerBlockFirstEmptiesTheArenaWithTheUpper)
{
    void* a = heap.allocate(16);
    void* b = heap.allocate(16);
    heap.release(a);
    // a has become a hole at the very bottom, still counted while b lies above it.
    EXPECT_GT(usedWords(), 0u);
    heap.release(b);
    EXPECT_EQ(usedWords(), 0u);
}

TEST_F(ProcessBufferHeapTest, NeighbouringHolesMergeInEitherOrder)
{
    // Order 0: the lower hole first, so the upper one merges downward; order 1: the upper first, merged upward.
    for (int order = 0; order < 2; ++order)
    {
        SCOPED_TRACE(order);
        void* a = heap.allocate(12);
        const irr::u32 afterA = usedWords();
        void* b = heap.allocate(12);
        void* c = heap.allocate(12);
        void* d = heap.allocate(12);
        void* e = heap.allocate(12);
        // b or d goes first, then c beside that hole, then the remaining one, so both merge
        // directions are exercised.
        heap.release(order == 0 ? b : d);
        heap.release(c);
        heap.release(order == 0 ? d : b);
        // b, c and d are one free block now: releasing e pops all of it in one step.
        heap.release(e);
        // Had the holes stayed separate, releasing e would pop only part of them and leave more
        // than the 5 words of a in use.
        EXPECT_EQ(usedWords(), afterA);
        heap.release(a);
        EXPECT_EQ(usedWords(), 0u);
    }
}

TEST_F(ProcessBufferHeapTest, BlocksDoNotOverlap)
{
    const irr::s32 sizes[] = {1, 7, 64, 0, 33, 4};
    void* blocks[6];
    for (int i = 0; i < 6; ++i)
    {
        blocks[i] = heap.allocate(sizes[i]);
        // Each block gets its own fill byte, so a stray write can be traced to a block. The block
        // of size 0 is filled with nothing.
        std::memset(blocks[i], 0xA0 + i, static_cast<size_t>(sizes[i]));
    }
    // Releases out of order rewrite boundary words; the data of the blocks still held must survive them.
    heap.release(blocks[1]);
    heap.release(blocks[3]);
    // Block 2 now has a hole on either side and merges with both. Blocks 0 and 4 border the merged
    // hole, which makes their data the most exposed to a wrong boundary write.
    heap.release(blocks[2]);
    for (int i : {0, 4, 5})
    {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (irr::s32 k = 0; k < sizes[i]; ++k)
            ASSERT_EQ(bytes[k], 0xA0 + i) << "block " << i << " byte " << k;
    }
    heap.release(blocks[5]);
    heap.release(blocks[4]);
    heap.release(blocks[0]);
    EXPECT_EQ(usedWords(), 0u);
}

TEST_F(ProcessBufferHeapTest, RequestThatDoesNotFitGoesToTheGeneralHeap)
{
    // 960 bytes take 240 + 2 words, or 968 bytes, which leaves 56. The next request for 100 bytes
    // needs 108 and cannot fit.
    void* a = heap.allocate(ArenaBytes - 64);
    const irr::u32 used = heap.getUsedSize();
    void* big = heap.allocate(100);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(heap.isInArena(big));
    std::memset(big, 0x5A, 100);
    // Blocks from the general heap do not show in the used size, neither when allocated nor when
    // released.
    EXPECT_EQ(heap.getUsedSize(), used);
    heap.release(big);
    EXPECT_EQ(heap.getUsedSize(), used);

    // What still fits comes from the arena: exactly the remaining words.
    const irr::s32 rest = static_cast<irr::s32>(heap.getCapacity() - used) - 8;
    void* last = heap.allocate(rest);
    EXPECT_TRUE(heap.isInArena(last));
    EXPECT_EQ(heap.getUsedSize(), heap.getCapacity());
    // Even an empty block needs 2 words, and none are left, so it comes from the general heap too.
    void* none = heap.allocate(0);
    EXPECT_FALSE(heap.isInArena(none));
    heap.release(none);
    heap.release(last);
    heap.release(a);
    EXPECT_EQ(heap.getUsedSize(), 0u);
}

TEST(ProcessBufferHeap, WithoutArenaEveryRequestUsesTheGeneralHeap)
{
    CProcessBufferHeap heap;
    EXPECT_EQ(heap.getCapacity(), 0u);
    void* p = heap.allocate(16);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(heap.isInArena(p));
    heap.release(p);
    // Releasing null is allowed and does nothing.
    heap.release(nullptr);
    EXPECT_EQ(heap.dumpAllocations(nullptr, irr::ELL_ERROR), 0);
}

TEST_F(ProcessBufferHeapTest, NegativeRequestGetsNothing)
{
    // A negative size is refused outright instead of being passed on to the general heap.
    EXPECT_EQ(heap.allocate(-1), nullptr);
    EXPECT_EQ(usedWords(), 0u);
}

TEST_F(ProcessBufferHeapTest, ResizeKeepsTheArenaWhileBlocksAreAllocated)
{
    EXPECT_EQ(heap.getCapacity(), static_cast<irr::u32>(ArenaBytes));
    void* a = heap.allocate(8);
    EXPECT_EQ(heap.setSize(ArenaBytes), CProcessBufferHeap::ERR_OK);
    // Sizes are rounded up to whole words: 1021 bytes become 1024, so nothing changes and the call
    // succeeds despite the held block.
    EXPECT_EQ(heap.setSize(ArenaBytes - 3), CProcessBufferHeap::ERR_OK) << "the same number of words";
    EXPECT_TRUE(heap.isInArena(a));
    // A real change, larger or zero, is refused while a block is held, since the block's pointer
    // would not survive the loss of the arena.
    EXPECT_EQ(heap.setSize(2 * ArenaBytes), CProcessBufferHeap::ERR_BLOCKS_ALLOCATED);
    EXPECT_EQ(heap.setSize(0), CProcessBufferHeap::ERR_BLOCKS_ALLOCATED);
    EXPECT_EQ(heap.getCapacity(), static_cast<irr::u32>(ArenaBytes));
    EXPECT_TRUE(heap.isInArena(a));
    heap.release(a);

    // 2049 bytes round up to 2052, which is 2048 + 4.
    EXPECT_EQ(heap.setSize(2 * ArenaBytes + 1), CProcessBufferHeap::ERR_OK);
    EXPECT_EQ(heap.getCapacity(), static_cast<irr::u32>(2 * ArenaBytes + 4));
    EXPECT_EQ(heap.setSize(0), CProcessBufferHeap::ERR_OK);
    EXPECT_EQ(heap.getCapacity(), 0u);
    // With no arena no address lies inside it, not even one it once handed out.
    EXPECT_FALSE(heap.isInArena(a));
}

// Splits a dump line "0x<hex>: <8-wide decimal>" into its address, the number of hex digits and the size.
struct SDumpLine
{
    uintptr_t address = 0;
    size_t digits = 0;
    // Stays -1 when the line does not parse, which no dumped size can equal.
    long size = -1;
    std::string sizeField;
};

SDumpLine parseDumpLine(const std::string& line)
{
    // A line of another form is returned with these defaults, so the caller's comparisons fail
    // instead of the parser.
    SDumpLine parsed;
    if (line.compare(0, 2, "0x") != 0)
        return parsed;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos)
        return parsed;
    // For "0x1a2b:       12" the colon is at 6, so 4 digits from index 2 give "1a2b"; the size
    // field starts 2 after the colon and keeps its padding for the width check.
    const std::string hex = line.substr(2, colon - 2);
    parsed.digits = hex.size();
    parsed.address = static_cast<uintptr_t>(std::strtoull(hex.c_str(), nullptr, 16));
    parsed.sizeField = line.substr(colon + 2);
    parsed.size = std::strtol(parsed.sizeField.c_str(), nullptr, 10);
    return parsed;
}

TEST_F(ProcessBufferHeapTest, DumpListsAllocatedBlocksWithWholeAddresses)
{
    CScopedCaptureLogger capture;
    void* a = heap.allocate(8);
    void* b = heap.allocate(5);
    void* c = heap.allocate(0);
    void* d = heap.allocate(40);
    // Leaves a hole between a and c, which the dump has to step over without listing it.
    heap.release(b);

    EXPECT_EQ(heap.dumpAllocations(&capture.get(), irr::ELL_WARNING), 3);
    ASSERT_EQ(capture->entries.size(), 3u);
    const void* expected[] = {a, c, d};
    // The dump gives usable sizes, which are whole words; these requests are multiples of 4, so
    // both figures agree. The order is that of the addresses.
    const long usable[] = {8, 0, 40};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(capture->entries[i].text);
        const SDumpLine line = parseDumpLine(capture->entries[i].text);
        // Addresses are padded with zeros to full pointer width, 16 digits where pointers have 8
        // bytes.
        EXPECT_EQ(line.digits, 2 * sizeof(void*));
        EXPECT_EQ(line.address, reinterpret_cast<uintptr_t>(expected[i]));
        EXPECT_EQ(line.size, usable[i]);
        EXPECT_EQ(line.sizeField.size(), 8u);
        EXPECT_EQ(capture->entries[i].level, irr::ELL_WARNING);
    }
    heap.release(d);
    heap.release(c);
    heap.release(a);
    EXPECT_EQ(heap.dumpAllocations(&capture.get(), irr::ELL_WARNING), 0);
}

TEST(ProcessBufferHeap, DestroyingWithBlocksReportsThemAtErrorLevel)
{
    // Declared outside the inner scope so that it is still capturing when the heap's destructor
    // runs at the closing brace.
    CScopedCaptureLogger capture;
    void* kept;
    {
        CProcessBufferHeap heap(256);
        kept = heap.allocate(12);
        heap.allocate(4);
        // Released at once, so it must not appear: the report is one heading plus the two blocks
        // still held.
        heap.release(heap.allocate(4));
    }
    ASSERT_EQ(capture->entries.size(), 3u);
    EXPECT_EQ(capture->entries[0].text, "Destroying process buffer heap with allocated blocks:");
    EXPECT_EQ(capture->entries[0].level, irr::ELL_ERROR);
    // The pointer is used only as a number here; its memory went with the heap.
    EXPECT_EQ(parseDumpLine(capture->entries[1].text).address, reinterpret_cast<uintptr_t>(kept));
    EXPECT_EQ(parseDumpLine(capture->entries[1].text).size, 12);
    EXPECT_EQ(capture->entries[1].level, irr::ELL_ERROR);
    EXPECT_EQ(capture->entries[2].level, irr::ELL_ERROR);
}

TEST(ProcessBufferHeap, DestroyingAnEmptyHeapIsSilent)
{
    CScopedCaptureLogger capture;
    {
        CProcessBufferHeap heap(256);
        heap.release(heap.allocate(12));
    }
    EXPECT_TRUE(capture->entries.empty());
}

// The process-wide heap as the engine devices hold it.
class ProcessBufferHeapDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The heap outlives each test, so a user or arena left by an earlier one is caught here
        // and not in a confusing later check.
        ASSERT_EQ(irr::getProcessBufferHeapUsers(), 0u);
        ASSERT_EQ(irr::getProcessBufferHeap().getCapacity(), 0u);
    }
    void TearDown() override
    {
        // Gives back whatever a failed test still held, so the next one starts from zero users.
        while (irr::getProcessBufferHeapUsers() != 0)
            irr::releaseProcessBufferHeap();
        // Needed on top of the loop, because the arena can outlast its last user when blocks were
        // left in it. It succeeds only if those blocks have been released.
        irr::setProcessBufferHeapSize(0);
    }
};

TEST_F(ProcessBufferHeapDevicesTest, ArenaLivesFromTheFirstDeviceToTheLast)
{
    irr::CProcessBufferHeap& heap = irr::getProcessBufferHeap();
    irr::acquireProcessBufferHeap();
    EXPECT_EQ(heap.getCapacity(), 65536u);
    void* a = irr::allocProcessBuffer(32768);
    ASSERT_TRUE(heap.isInArena(a));

    // A second device shares the arena and its blocks.
    irr::acquireProcessBufferHeap();
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 2u);
    EXPECT_EQ(heap.getCapacity(), 65536u);
    void* b = irr::allocProcessBuffer(4096);
    // The 8 bytes between the two blocks are the trailer of a and the header of b.
    EXPECT_EQ(static_cast<char*>(b), static_cast<char*>(a) + 32768 + 8);
    irr::releaseProcessBuffer(b);
    irr::releaseProcessBuffer(a);

    irr::releaseProcessBufferHeap();
    // One user remains, so the arena has to stay; only the second release frees it.
    EXPECT_EQ(heap.getCapacity(), 65536u);
    irr::releaseProcessBufferHeap();
    EXPECT_EQ(heap.getCapacity(), 0u);
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 0u);
}

TEST_F(ProcessBufferHeapDevicesTest, LastDeviceReportsLeftoverBlocksAndKeepsTheArena)
{
    CScopedCaptureLogger capture;
    irr::acquireProcessBufferHeap();
    void* leftover = irr::allocProcessBuffer(100);
    irr::releaseProcessBufferHeap();

    // One heading plus one line for the single leftover block. The arena is kept because freeing
    // it would leave that block's pointer dangling.
    ASSERT_EQ(capture->entries.size(), 2u);
    EXPECT_EQ(capture->entries[0].text, "Failed to free process buffer heap due to the following allocated blocks:");
    EXPECT_EQ(capture->entries[0].level, irr::ELL_ERROR);
    EXPECT_EQ(parseDumpLine(capture->entries[1].text).address, reinterpret_cast<uintptr_t>(leftover));
    EXPECT_EQ(parseDumpLine(capture->entries[1].text).size, 100);
    EXPECT_EQ(capture->entries[1].level, irr::ELL_ERROR);
    EXPECT_TRUE(irr::getProcessBufferHeap().isInArena(leftover));

    // A later device finds the kept arena as it is.
    irr::acquireProcessBufferHeap();
    EXPECT_TRUE(irr::getProcessBufferHeap().isInArena(leftover));
    // With the leftover gone, the next release finds the arena empty, frees it and logs nothing,
    // so the capture still holds the two earlier entries.
    irr::releaseProcessBuffer(leftover);
    irr::releaseProcessBufferHeap();
    EXPECT_EQ(irr::getProcessBufferHeap().getCapacity(), 0u);
    EXPECT_EQ(capture->entries.size(), 2u);
}

TEST_F(ProcessBufferHeapDevicesTest, ReleaseWithoutDeviceIsIgnored)
{
    // The count is unsigned, so going below zero would wrap it to a huge number and keep TearDown
    // looping.
    irr::releaseProcessBufferHeap();
    EXPECT_EQ(irr::getProcessBufferHeapUsers(), 0u);
}

} // namespace
