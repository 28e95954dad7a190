// The hinted allocation path: blocks from the engine's operator new are released with the ordinary delete. Under
// AddressSanitizer a mismatched pair (malloc against delete, new against delete[]) would fail these tests.
#include "engine/core/irrAllocator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

struct SPolymorphicBase
{
    virtual ~SPolymorphicBase() = default;
    int value = 7;
};

struct SPolymorphicDerived : SPolymorphicBase
{
    explicit SPolymorphicDerived(int* destroyed) : m_destroyed(destroyed) {}
    ~SPolymorphicDerived() override { ++*m_destroyed; }
    int* m_destroyed;
    char payload[40] = {};
};

TEST(CoreAllocator, HintedNewPairsWithOrdinaryDelete)
{
    int destroyed = 0;
    SPolymorphicBase* object = new (irr::EMH_DEFAULT) SPolymorphicDerived(&destroyed);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->value, 7);
    delete object;
    EXPECT_EQ(destroyed, 1);
}

TEST(CoreAllocator, HintedArrayNewPairsWithOrdinaryArrayDelete)
{
    constexpr int count = 100;
    int* numbers = new (irr::EMH_DEFAULT) int[count];
    ASSERT_NE(numbers, nullptr);
    for (int i = 0; i < count; ++i)
        numbers[i] = i * 3;
    EXPECT_EQ(numbers[count - 1], (count - 1) * 3);
    delete[] numbers;

    int destroyed = 0;
    struct SCounted
    {
        int* counter = nullptr;
        ~SCounted()
        {
            if (counter)
                ++*counter;
        }
    };
    SCounted* objects = new (irr::EMH_DEFAULT) SCounted[5];
    for (int i = 0; i < 5; ++i)
        objects[i].counter = &destroyed;
    delete[] objects;
    EXPECT_EQ(destroyed, 5);
}

TEST(CoreAllocator, IrrAllocGivesWritableBlocksForIrrFreeAndDelete)
{
    void* block = IrrAlloc(256, irr::EMH_DEFAULT);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 256);
    EXPECT_EQ(static_cast<unsigned char*>(block)[255], 0xAB);
    IrrFree(block);

    // The hint is ignored: any value gives a usable block, and the ordinary delete takes it back.
    void* other = IrrAlloc(16, static_cast<irr::MemHint>(5));
    ASSERT_NE(other, nullptr);
    ::operator delete(other);

    IrrFree(nullptr);
}

TEST(CoreAllocator, TypedAllocatorConstructsAndDestroysSeparately)
{
    using Alloc = irr::core::irrAllocator<int>;
    EXPECT_EQ(Alloc::allocate(0), nullptr);
    int* block = Alloc::allocate(4);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 4; ++i)
        Alloc::construct(&block[i], i + 10);
    EXPECT_EQ(block[3], 13);
    for (int i = 0; i < 4; ++i)
        Alloc::destruct(&block[i]);
    Alloc::deallocate(block);
    Alloc::deallocate(nullptr);
}

} // namespace
