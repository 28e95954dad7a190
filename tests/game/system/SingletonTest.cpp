// The singleton base: registration and clearing, and the two misuses that stop the program.
#include "game/system/Singleton.h"

#include <gtest/gtest.h>

namespace
{

class CSingle : public Singleton<CSingle>
{
public:
    int m_value = 7;
};

class COther : public Singleton<COther>
{
};

} // namespace

TEST(SingletonTest, TheObjectRegistersItselfAndItsDestructionClearsTheInstance)
{
    ASSERT_EQ(Singleton<CSingle>::s_instance, nullptr);
    auto* first = new CSingle();
    EXPECT_EQ(Singleton<CSingle>::s_instance, first);
    EXPECT_EQ(Singleton<CSingle>::s_instance->m_value, 7);
    EXPECT_EQ(Singleton<COther>::s_instance, nullptr) << "each class has its own instance";
    delete first;
    EXPECT_EQ(Singleton<CSingle>::s_instance, nullptr);
    // Once destroyed, a new object may take its place.
    CSingle second;
    EXPECT_EQ(Singleton<CSingle>::s_instance, &second);
}

TEST(SingletonDeathTest, ASecondConstructionStopsTheProgram)
{
    CSingle first;
    EXPECT_DEATH({ CSingle second; }, "the singleton object repeat construct");
    EXPECT_EQ(Singleton<CSingle>::s_instance, &first) << "the first object keeps its place";
}

TEST(SingletonDeathTest, ADestructionWithoutAnInstanceStopsTheProgram)
{
    EXPECT_DEATH(
        {
            auto* object = new CSingle();
            Singleton<CSingle>::s_instance = nullptr; // as after an earlier destruction
            delete object;
        },
        "the singleton object repeat destruct");
    EXPECT_EQ(Singleton<CSingle>::s_instance, nullptr);
}
