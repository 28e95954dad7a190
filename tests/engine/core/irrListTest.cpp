// Engine lists: append, insert and erase at every position, with both link directions checked.
#include "engine/core/irrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using irr::core::list;

template <class T>
std::vector<T> forwards(const list<T>& l)
{
    std::vector<T> out;
    for (typename list<T>::ConstIterator it = l.begin(); it != l.end(); ++it)
        out.push_back(*it);
    return out;
}

template <class T>
std::vector<T> backwards(const list<T>& l)
{
    std::vector<T> out;
    for (typename list<T>::ConstIterator it = l.getLast(); it != l.end(); --it)
        out.push_back(*it);
    return out;
}

// The list as seen from both ends must agree, and its size must match.
void expectContents(const list<int>& l, const std::vector<int>& expected)
{
    EXPECT_EQ(forwards(l), expected);
    EXPECT_EQ(backwards(l), std::vector<int>(expected.rbegin(), expected.rend()));
    EXPECT_EQ(l.size(), expected.size());
    EXPECT_EQ(l.empty(), expected.empty());
}

list<int> makeList(std::initializer_list<int> values)
{
    list<int> l;
    for (int v : values)
        l.push_back(v);
    return l;
}

TEST(CoreList, AppendKeepsOrder)
{
    list<int> l;
    expectContents(l, {});
    l.push_back(1);
    expectContents(l, {1});
    l.push_back(2);
    l.push_back(3);
    expectContents(l, {1, 2, 3});
    l.push_front(0);
    expectContents(l, {0, 1, 2, 3});
}

struct SEraseCase
{
    int position;
    std::vector<int> expected;
};

TEST(CoreList, EraseAtEveryPosition)
{
    const SEraseCase cases[] = {{0, {2, 3, 4}}, {1, {1, 3, 4}}, {3, {1, 2, 3}}};
    for (const SEraseCase& c : cases)
    {
        SCOPED_TRACE(c.position);
        list<int> l = makeList({1, 2, 3, 4});
        list<int>::Iterator it = l.begin();
        for (int i = 0; i < c.position; ++i)
            ++it;
        list<int>::Iterator next = l.erase(it);
        expectContents(l, c.expected);
        if (c.position == 3)
            EXPECT_TRUE(next == l.end());
        else
            EXPECT_EQ(*next, c.position + 2);
    }

    list<int> single = makeList({7});
    single.erase(single.begin());
    expectContents(single, {});
    single.push_back(8); // the emptied list is usable again
    expectContents(single, {8});
}

TEST(CoreList, EraseWhileIterating)
{
    list<int> l = makeList({1, 2, 3, 4, 5, 6});
    for (list<int>::Iterator it = l.begin(); it != l.end();)
    {
        if (*it % 2 == 0)
            it = l.erase(it);
        else
            ++it;
    }
    expectContents(l, {1, 3, 5});
}

TEST(CoreList, InsertBeforeAndAfter)
{
    list<int> l = makeList({2, 4});
    l.insert_before(l.begin(), 1);
    l.insert_after(l.getLast(), 5);
    list<int>::Iterator it = l.begin();
    ++it; // at 2
    l.insert_after(it, 3);
    expectContents(l, {1, 2, 3, 4, 5});
}

TEST(CoreList, CopyAndClear)
{
    list<int> a = makeList({1, 2, 3});
    list<int> b(a);
    *b.begin() = 10;
    expectContents(a, {1, 2, 3});
    expectContents(b, {10, 2, 3});
    a = b;
    expectContents(a, {10, 2, 3});
    a.clear();
    expectContents(a, {});
    expectContents(b, {10, 2, 3});
}

struct SLive
{
    static int count;
    explicit SLive(int v) : value(v) { ++count; }
    SLive(const SLive& o) : value(o.value) { ++count; }
    ~SLive() { --count; }
    int value;
};
int SLive::count = 0;

TEST(CoreList, NodesReleaseTheirElements)
{
    SLive::count = 0;
    {
        list<SLive> l;
        l.push_back(SLive(1));
        l.push_back(SLive(2));
        l.push_back(SLive(3));
        EXPECT_EQ(SLive::count, 3);
        l.erase(l.begin());
        EXPECT_EQ(SLive::count, 2);
        EXPECT_EQ(l.begin()->value, 2);
    }
    EXPECT_EQ(SLive::count, 0);
}

} // namespace
