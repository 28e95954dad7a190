// The selector of selectors: counts add up, answers follow each other in the order the members were added and share
// the caller's room, and members are held by reference.
#include "engine/scene/CMetaTriangleSelector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/CTriangleBBSelector.h"
#include "engine/scene/CTriangleSelector.h"
#include "tests/engine/scene/OctTreeTestMeshes.h"
#include "tests/engine/scene/SceneTestDoubles.h"

namespace meta_triangle_selector_test
{

using namespace irr;
using core::triangle3df;

class MetaTriangleSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mesh = octtest::makeScatter(40, 9);
        node = new (EMH_DEFAULT) test::CTestNode("box");
        node->box = core::aabbox3df(-1, -1, -1, 1, 1, 1);
        first = new (EMH_DEFAULT) scene::CTriangleSelector(mesh, nullptr);
        second = new (EMH_DEFAULT) scene::CTriangleBBSelector(node);
        meta = new (EMH_DEFAULT) scene::CMetaTriangleSelector();
    }

    void TearDown() override
    {
        meta->drop();
        second->drop();
        first->drop();
        node->drop();
        mesh->drop();
    }

    static std::vector<triangle3df> all(const scene::ITriangleSelector& s, s32 room)
    {
        std::vector<triangle3df> out(static_cast<size_t>(room) + 1);
        s32 count = -1;
        s.getTriangles(out.data(), room, count);
        out.resize(static_cast<size_t>(count));
        return out;
    }

    scene::SMesh* mesh = nullptr;
    test::CTestNode* node = nullptr;
    scene::CTriangleSelector* first = nullptr;
    scene::CTriangleBBSelector* second = nullptr;
    scene::CMetaTriangleSelector* meta = nullptr;
};

TEST_F(MetaTriangleSelectorTest, AnswersAreTheMembersAnswersOneAfterTheOther)
{
    EXPECT_EQ(meta->getTriangleCount(), 0);
    EXPECT_TRUE(all(*meta, 10).empty());
    meta->addTriangleSelector(first);
    meta->addTriangleSelector(second);
    meta->addTriangleSelector(nullptr);
    EXPECT_EQ(meta->getSelectorCount(), 2u);
    ASSERT_EQ(meta->getTriangleCount(), 52);

    const std::vector<triangle3df> a = all(*first, 40), b = all(*second, 12), both = all(*meta, 52);
    ASSERT_EQ(both.size(), 52u);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(both[i], a[i]);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(both[40 + i], b[i]);

    // The room is shared: the second member gets what the first left, and nothing is written beyond it.
    const struct
    {
        s32 room;
        s32 expected;
    } rooms[] = {{0, 0}, {30, 30}, {45, 45}, {100, 52}};
    for (const auto& r : rooms)
    {
        std::vector<triangle3df> out(101, triangle3df(core::vector3df(7, 7, 7), core::vector3df(7, 7, 7),
                                                      core::vector3df(7, 7, 7)));
        s32 count = -1;
        meta->getTriangles(out.data(), r.room, count, core::aabbox3df(-100, -100, -100, 100, 100, 100));
        EXPECT_EQ(count, r.expected) << "room " << r.room;
        EXPECT_EQ(out[static_cast<size_t>(r.expected)].pointA, core::vector3df(7, 7, 7));
        count = -1;
        meta->getTriangles(out.data(), r.room, count, core::line3df(-100, -100, -100, 100, 100, 100));
        EXPECT_EQ(count, r.expected) << "room " << r.room;
    }
}

TEST_F(MetaTriangleSelectorTest, MembersAreHeldUntilRemoved)
{
    meta->addTriangleSelector(first);
    meta->addTriangleSelector(second);
    EXPECT_EQ(first->getReferenceCount(), 2);
    EXPECT_TRUE(meta->removeTriangleSelector(first));
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_FALSE(meta->removeTriangleSelector(first));
    EXPECT_EQ(meta->getTriangleCount(), 12);
    meta->removeAllTriangleSelectors();
    EXPECT_EQ(second->getReferenceCount(), 1);
    EXPECT_EQ(meta->getTriangleCount(), 0);

    // Dropping the meta selector drops what it still holds.
    meta->addTriangleSelector(second);
    EXPECT_EQ(second->getReferenceCount(), 2);
    meta->drop();
    meta = new (EMH_DEFAULT) scene::CMetaTriangleSelector();
    EXPECT_EQ(second->getReferenceCount(), 1);
}

} // namespace meta_triangle_selector_test
