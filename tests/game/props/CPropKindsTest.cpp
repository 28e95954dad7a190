// The prop kinds table the props' fuzz target and benchmark place: every prop class the level factory makes has a
// row there (a new class without one would be left out of the benchmark and fuzzed without its layout), and
// a row names a type of its own.
#include "tests/game/props/PropKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{

TEST(CPropKindsTest, EveryPropClassTheFactoryMakesHasARow)
{
    std::set<int> rowTypes;
    for (const prop_kinds::SPropKind& row : prop_kinds::Rows())
        EXPECT_TRUE(rowTypes.insert(row.Type).second) << "type " << row.Type << " has two rows";
    std::map<std::string, int> classes; // class -> its first level type
    std::set<std::string> withRow;
    for (int type = 1; type <= 266; ++type)
    {
        const std::string cls = prop_kinds::FactoryPropClass(type);
        if (cls.empty())
            continue;
        classes.emplace(cls, type);
        if (rowTypes.count(type))
            withRow.insert(cls);
    }
    EXPECT_FALSE(classes.empty());
    for (const auto& c : classes)
        EXPECT_TRUE(withRow.count(c.first)) << c.first << " (level type " << c.second << ") has no row";
}

} // namespace
