// Engine arrays: growth by used * 2 + 1 rounded to the granularity, the sorted flag, heap sort and binary search,
// and element lifetimes.
#include "engine/core/irrArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

using irr::s32;
using irr::u32;
using irr::core::array;

// Counts live objects so that leaks, double destruction and missed construction show up.
struct SCounted
{
    // Shared by all instances. Constructors add one and the destructor takes one away, so a
    // negative value would mean that something was destroyed twice.
    static int live;
    SCounted() : value(0) { ++live; }
    explicit SCounted(int v) : value(v) { ++live; }
    SCounted(const SCounted& o) : value(o.value) { ++live; }
    // Assignment overwrites an object that is already counted, so it must leave the counter alone.
    SCounted& operator=(const SCounted& o) = default;
    ~SCounted() { --live; }
    bool operator<(const SCounted& o) const { return value < o.value; }
    bool operator==(const SCounted& o) const { return value == o.value; }
    int value;
};
int SCounted::live = 0;

// Tests that use SCounted run on this fixture, so each starts from zero whatever an earlier one
// left behind.
class CoreArrayLifetime : public ::testing::Test
{
protected:
    void SetUp() override { SCounted::live = 0; }
    // Runs after the test body has returned and its local arrays are gone, so a nonzero count is a
    // leak or a double destruction. Elements that no array owns must be destroyed by the test
    // itself.
    void TearDown() override { EXPECT_EQ(SCounted::live, 0); }
};

// The capacities an array passes through, with the element count at which each is reached.
std::vector<std::pair<u32, u32>> growthSteps(u32 granularity, u32 pushes)
{
    array<int> a;
    a.setAllocGranularity(granularity);
    std::vector<std::pair<u32, u32>> steps;
    for (u32 i = 1; i <= pushes; ++i)
    {
        // Comparing the capacity around each push records only the pushes that changed it.
        const u32 before = a.allocated_size();
        a.push_back(static_cast<int>(i));
        if (a.allocated_size() != before)
            steps.emplace_back(i, a.allocated_size());
    }
    return steps;
}

TEST(CoreArray, NewArrayIsEmptyAndSorted)
{
    array<int> a;
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.allocated_size(), 0u);
    EXPECT_EQ(a.const_pointer(), nullptr);
    EXPECT_TRUE(a.is_sorted());
    EXPECT_TRUE(a.get_free_when_destroyed());
    EXPECT_EQ(a.getAllocGranularity(), 1u);
}

TEST(CoreArray, GrowthWithoutGranularity)
{
    // Growth happens when a push finds the block full: with 1 used the new capacity is 1 * 2 + 1 =
    // 3, then 3 gives 7, 7 gives 15 and 15 gives 31.
    const std::vector<std::pair<u32, u32>> expected = {{1, 1}, {2, 3}, {4, 7}, {8, 15}, {16, 31}};
    EXPECT_EQ(growthSteps(1, 20), expected);
    // A granularity of 0 has to act like 1, that is, without rounding.
    EXPECT_EQ(growthSteps(0, 20), expected);
}

TEST(CoreArray, GrowthRoundedUpToGranularity)
{
    // 0 * 2 + 1 = 1 rounds up to 4, 4 * 2 + 1 = 9 to 12, and 12 * 2 + 1 = 25 to 28. The 28 pushes
    // fill the last block exactly.
    const std::vector<std::pair<u32, u32>> four = {{1, 4}, {5, 12}, {13, 28}};
    EXPECT_EQ(growthSteps(4, 28), four);
    // 1 -> 64, 65 -> 192 (129 rounded up), 193 -> 448 (385 rounded up)
    const std::vector<std::pair<u32, u32>> sixtyFour = {{1, 64}, {65, 192}, {193, 448}};
    EXPECT_EQ(growthSteps(64, 200), sixtyFour);
}

TEST(CoreArray, ReallocateRoundsAndSkipsUnchangedCapacity)
{
    array<int> a;
    a.setAllocGranularity(8);
    a.reallocate(3);
    EXPECT_EQ(a.allocated_size(), 8u);
    a.push_back(1);
    // Kept to show that the block itself stays in place; an equal capacity alone would not rule
    // out a move.
    const int* block = a.const_pointer();
    a.reallocate(5); // rounds to 8 again: nothing happens
    EXPECT_EQ(a.const_pointer(), block);
    a.reallocate(9);
    EXPECT_EQ(a.allocated_size(), 16u);
    EXPECT_EQ(a[0], 1);
}

TEST_F(CoreArrayLifetime, PushBackOfOwnElementWhileGrowing)
{
    array<SCounted> a;
    a.push_back(SCounted(41));
    // Precondition of the case: only a full block makes the next push replace the memory its
    // argument refers to.
    ASSERT_EQ(a.allocated_size(), 1u);
    a.push_back(a[0]); // the block holding a[0] is replaced during this call
    // Now 2 of 3 slots are used, so this push takes an element of its own array without growing.
    a.push_back(a[1]);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].value, 41);
    EXPECT_EQ(a[2].value, 41);

    array<SCounted> b;
    // Reserves room up front so that the insert below shifts elements within the block instead of
    // moving to a new one.
    b.reallocate(4);
    b.push_back(SCounted(1));
    b.push_back(SCounted(2));
    // Starting from {1, 2}, the shift leaves 1 in slot 1. Reading the argument only afterwards
    // would insert 1 instead of 2.
    b.insert(b[1], 0); // insertion in place: the source moves during the shift
    EXPECT_EQ(b[0].value, 2);
    EXPECT_EQ(b[1].value, 1);
    EXPECT_EQ(b[2].value, 2);
}

TEST(CoreArray, SortedFlagFollowsInsertionAndSort)
{
    array<int> a;
    a.push_back(3);
    // A push clears the flag without looking at the values, even for a single element that is
    // trivially in order.
    EXPECT_FALSE(a.is_sorted());
    a.push_back(1);
    a.push_back(2);
    a.sort();
    EXPECT_TRUE(a.is_sorted());
    EXPECT_EQ(a[0], 1);
    // Here too the values stay in order, 0 before 1, 2, 3, yet the flag drops: it follows the
    // operation, not the contents.
    a.insert(0, 0);
    EXPECT_FALSE(a.is_sorted());
    a.sort();
    a.erase(1); // removal keeps the order
    EXPECT_TRUE(a.is_sorted());
    a.push_front(9);
    EXPECT_FALSE(a.is_sorted());
}

TEST(CoreArray, BinarySearchSortsFirstAndFindsEqualElements)
{
    array<int> a;
    const int values[] = {50, 10, 40, 20, 30};
    for (int v : values)
        a.push_back(v);
    // The array is still in push order here, so the search sorts it in place. Indices obtained
    // earlier become stale, and the results below refer to 10, 20, 30, 40, 50.
    const s32 index = a.binary_search(20);
    EXPECT_TRUE(a.is_sorted());
    ASSERT_GE(index, 0);
    EXPECT_EQ(a[static_cast<u32>(index)], 20);
    // Misses in a gap, below the smallest and above the largest value end the search in different
    // places.
    EXPECT_EQ(a.binary_search(35), -1);
    EXPECT_EQ(a.binary_search(5), -1);
    EXPECT_EQ(a.binary_search(55), -1);
    EXPECT_EQ(a.binary_search(10), 0);
    EXPECT_EQ(a.binary_search(50), 4);
    // 40 is at index 3, while the range covers indices 0 to 2.
    EXPECT_EQ(a.binary_search(40, 0, 2), -1); // outside the given range

    array<int> empty;
    EXPECT_EQ(empty.binary_search(1), -1);
}

TEST(CoreArray, HeapSortMatchesReferenceOrder)
{
    // A fixed seed and wrapping unsigned arithmetic give the same values on each run, so a failure
    // can be repeated.
    u32 seed = 12345;
    // Counts from 0 to 69 include the empty and single-element arrays as well as odd and even
    // sizes, where heap code tends to differ.
    for (u32 count = 0; count < 70; ++count)
    {
        array<int> a;
        std::vector<int> expected;
        for (u32 i = 0; i < count; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // Takes the upper bits because the low bits of such a generator repeat after short
            // periods.
            const int v = static_cast<int>((seed >> 16) % 23); // duplicates included
            a.push_back(v);
            expected.push_back(v);
        }
        a.sort();
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(a.size(), expected.size());
        for (u32 i = 0; i < count; ++i)
            ASSERT_EQ(a[i], expected[i]) << "count " << count << " index " << i;
    }
}

TEST(CoreArray, LinearSearches)
{
    array<int> a;
    const int values[] = {4, 7, 4, 9};
    for (int v : values)
        a.push_back(v);
    // The value 4 occurs at 0 and 2: the forward search returns the first match, the reverse
    // search the last.
    EXPECT_EQ(a.linear_search(4), 0);
    EXPECT_EQ(a.linear_reverse_search(4), 2);
    EXPECT_EQ(a.linear_search(5), -1);
    EXPECT_EQ(a.linear_reverse_search(5), -1);
    EXPECT_FALSE(a.is_sorted()); // searching does not sort
}

TEST_F(CoreArrayLifetime, InsertAndEraseKeepOrder)
{
    array<SCounted> a;
    for (int i = 0; i < 5; ++i)
        a.push_back(SCounted(i));
    // {0, 1, 2, 3, 4} becomes {0, 1, 10, 2, 3, 4}; then 11 goes to the front. An index equal to
    // size() is allowed and appends.
    a.insert(SCounted(10), 2);
    a.insert(SCounted(11), 0);
    a.insert(SCounted(12), a.size());
    const int afterInsert[] = {11, 0, 1, 10, 2, 3, 4, 12};
    ASSERT_EQ(a.size(), 8u);
    for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(a[i].value, afterInsert[i]);

    a.erase(0);
    // After the first erase the array is {0, 1, 10, 2, 3, 4, 12}. This removes 10 and 2, which
    // leaves 12 at index 4 for the next call.
    a.erase(2, 2);
    a.erase(4, 10); // clamped to the end
    a.erase(40);    // outside: nothing
    const int afterErase[] = {0, 1, 3, 4};
    ASSERT_EQ(a.size(), 4u);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(a[i].value, afterErase[i]);
    // Matches size(), so the removed elements were destroyed and not merely shifted out of range.
    EXPECT_EQ(SCounted::live, 4);
}

TEST_F(CoreArrayLifetime, ShrinkingReallocationDestroysCutElements)
{
    array<SCounted> a;
    for (int i = 0; i < 6; ++i)
        a.push_back(SCounted(i));
    // Reducing the capacity below the size also cuts the size: elements 2 to 5 are destroyed and
    // the first two survive.
    a.reallocate(2);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a.allocated_size(), 2u);
    EXPECT_EQ(SCounted::live, 2);
    EXPECT_EQ(a[1].value, 1);
}

TEST_F(CoreArrayLifetime, SetUsedConstructsAndDestroys)
{
    array<SCounted> a;
    a.set_used(5);
    EXPECT_EQ(SCounted::live, 5);
    EXPECT_EQ(a[4].value, 0);
    // Shrinking the used count must destroy the three surplus elements at once, not when the array
    // goes away.
    a.set_used(2);
    EXPECT_EQ(SCounted::live, 2);
    a.clear();
    EXPECT_EQ(SCounted::live, 0);
    EXPECT_EQ(a.allocated_size(), 0u);
}

TEST_F(CoreArrayLifetime, CopyIsIndependent)
{
    array<SCounted> a;
    a.setAllocGranularity(4);
    a.push_back(SCounted(1));
    a.push_back(SCounted(2));
    array<SCounted> b(a);
    // Writing through the copy shows whether the two arrays share a block.
    b[0].value = 99;
    EXPECT_EQ(a[0].value, 1);
    EXPECT_TRUE(b.size() == 2 && b[1].value == 2);
    EXPECT_EQ(b.getAllocGranularity(), 4u);
    // The target already holds two elements; if they were dropped without destruction or destroyed
    // twice, TearDown() would see it.
    a = b;
    EXPECT_TRUE(a == b);
    b.push_back(SCounted(3));
    EXPECT_TRUE(a != b);
}

TEST_F(CoreArrayLifetime, ArrayThatDoesNotOwnItsBlockLeavesItAlone)
{
    // Raw bytes aligned for SCounted. The compiler runs no element destructors here, so the
    // elements built by placement new stay alive until they are destroyed by hand.
    alignas(SCounted) unsigned char storage[sizeof(SCounted) * 3];
    SCounted* external = reinterpret_cast<SCounted*>(storage);
    for (int i = 0; i < 3; ++i)
        new (&external[i]) SCounted(i + 1);
    {
        array<SCounted> a;
        a.set_pointer(external, 3, false, false);
        EXPECT_FALSE(a.get_free_when_destroyed());
        EXPECT_EQ(a[2].value, 3);
    } // neither destroys the elements nor releases the stack block
    EXPECT_EQ(SCounted::live, 3);
    {
        array<SCounted> a;
        a.set_pointer(external, 3, false, false);
        a.push_back(SCounted(4)); // grows into a block of its own; the external one stays the caller's
        EXPECT_TRUE(a.get_free_when_destroyed());
        EXPECT_EQ(a[0].value, 1);
        EXPECT_EQ(a[3].value, 4);
    }
    // The four elements in the array's own block died with it; the three originals were neither
    // moved away nor destroyed.
    EXPECT_EQ(SCounted::live, 3);
    EXPECT_EQ(external[0].value, 1);
    // Must come before the next part, which expects exactly one live object.
    for (int i = 0; i < 3; ++i)
        external[i].~SCounted();

    // Created on the heap so that the array can be deleted while its block lives on.
    array<SCounted>* owner = new array<SCounted>;
    owner->push_back(SCounted(5));
    SCounted* kept = owner->pointer();
    // Has to precede the delete; otherwise the destructor would release the block and leave kept
    // dangling.
    owner->set_free_when_destroyed(false);
    delete owner;
    EXPECT_EQ(SCounted::live, 1);
    EXPECT_EQ(kept[0].value, 5);
    // The element is destroyed first, since deallocate() releases only the memory and runs no
    // destructor.
    kept[0].~SCounted();
    irr::core::irrAllocator<SCounted>::deallocate(kept);
}

} // namespace
