// Engine strings: the inline buffer up to 15 elements, exact heap blocks, conversions and text operations.
#include "engine/core/irrString.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/irrArray.h"

namespace
{

using irr::u32;
using irr::core::stringc;
using irr::core::stringw;

template <class S>
bool usesInlineBuffer(const S& s)
{
    const char* begin = reinterpret_cast<const char*>(&s);
    const char* text = reinterpret_cast<const char*>(s.c_str());
    return text >= begin && text < begin + sizeof(S);
}

// Checks the invariants every string keeps: a terminator at size(), used within the capacity, and the buffer
// choice that the capacity rule makes.
template <class S>
void expectConsistent(const S& s)
{
    EXPECT_EQ(s.c_str()[s.size()], 0);
    EXPECT_LE(s.size() + 1, s.allocated_size());
    EXPECT_EQ(usesInlineBuffer(s), s.allocated_size() <= S::INLINE_CAPACITY);
}

TEST(CoreString, DefaultIsEmptyInline)
{
    stringc s;
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.allocated_size(), 1u);
    EXPECT_TRUE(usesInlineBuffer(s));
    EXPECT_EQ(s.c_str()[0], '\0');
}

TEST(CoreString, InlineUpToFourteenCharactersExactHeapBlockFromFifteen)
{
    for (u32 length = 0; length <= 40; ++length)
    {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        const stringc s(text.c_str());
        EXPECT_EQ(s.size(), length);
        EXPECT_EQ(s.allocated_size(), length + 1);
        EXPECT_EQ(usesInlineBuffer(s), length <= 14);
        EXPECT_STREQ(s.c_str(), text.c_str());
    }
}

TEST(CoreString, WideStringFollowsTheSameCapacityRule)
{
    const stringw fourteen(L"abcdefghijklmn");
    const stringw fifteen(L"abcdefghijklmno");
    EXPECT_TRUE(usesInlineBuffer(fourteen));
    EXPECT_FALSE(usesInlineBuffer(fifteen));
    EXPECT_EQ(fifteen.allocated_size(), 16u);
    EXPECT_TRUE(fifteen == L"abcdefghijklmno");
}

TEST(CoreString, AppendGrowsToExactSize)
{
    stringc s("0123456789");
    s.append(stringc("abcdefghij"));
    EXPECT_EQ(s.allocated_size(), 21u);
    EXPECT_STREQ(s.c_str(), "0123456789abcdefghij");
    expectConsistent(s);

    s += "!";
    EXPECT_EQ(s.allocated_size(), 22u);
    s += 'x';
    EXPECT_STREQ(s.c_str(), "0123456789abcdefghij!x");
    expectConsistent(s);
}

TEST(CoreString, AppendCrossesFromInlineToHeap)
{
    stringc s("abcdefgh");
    s.append(stringc("ijklmn")); // 14 characters: still inline
    EXPECT_TRUE(usesInlineBuffer(s));
    s.append(stringc("o")); // 15: heap
    EXPECT_FALSE(usesInlineBuffer(s));
    EXPECT_EQ(s.allocated_size(), 16u);
    EXPECT_STREQ(s.c_str(), "abcdefghijklmno");
}

TEST(CoreString, AppendToItselfAndFromItsOwnText)
{
    stringc inlineText("abc");
    inlineText.append(inlineText);
    EXPECT_STREQ(inlineText.c_str(), "abcabc");

    stringc heapText("0123456789abcdef");
    heapText.append(heapText); // the reallocation must not free what is being read
    EXPECT_STREQ(heapText.c_str(), "0123456789abcdef0123456789abcdef");
    expectConsistent(heapText);

    stringc tail("0123456789abcdefghij");
    tail.append(tail.c_str() + 10);
    EXPECT_STREQ(tail.c_str(), "0123456789abcdefghijabcdefghij");
    expectConsistent(tail);
}

TEST(CoreString, AssignTailOfOwnText)
{
    stringc shortText("abcdefgh");
    shortText = shortText.c_str() + 4;
    EXPECT_STREQ(shortText.c_str(), "efgh");
    expectConsistent(shortText);

    stringc longText("abcdefghijklmnopqrstuvwxyz");
    longText = longText.c_str() + 4;
    EXPECT_STREQ(longText.c_str(), "efghijklmnopqrstuvwxyz");
    expectConsistent(longText);

    stringc toInline("abcdefghijklmnopqrstuvwxyz");
    toInline = toInline.c_str() + 20;
    EXPECT_STREQ(toInline.c_str(), "uvwxyz");
    EXPECT_TRUE(usesInlineBuffer(toInline));

    stringc same("unchanged");
    same = same.c_str();
    EXPECT_STREQ(same.c_str(), "unchanged");
}

TEST(CoreString, AssignNullGivesEmptyText)
{
    stringc s("something long enough for the heap");
    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_STREQ(s.c_str(), "");

    const stringc fromNull(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(fromNull.size(), 0u);
}

TEST(CoreString, AssignStringCopiesUsedElements)
{
    stringc a("a text longer than fifteen");
    stringc b("short");
    b = a;
    EXPECT_TRUE(b == a);
    EXPECT_EQ(b.allocated_size(), a.size() + 1);
    a = b = stringc("tiny");
    EXPECT_STREQ(a.c_str(), "tiny");
    EXPECT_TRUE(usesInlineBuffer(a));
    const stringc& alias = b;
    b = alias;
    EXPECT_STREQ(b.c_str(), "tiny");
}

TEST(CoreString, MoveTakesHeapBlockAndEmptiesSource)
{
    stringc a("a text longer than fifteen");
    const char* block = a.c_str();
    stringc b(std::move(a));
    EXPECT_EQ(b.c_str(), block);
    EXPECT_EQ(a.size(), 0u);
    expectConsistent(a);

    stringc c("inline");
    c = std::move(b);
    EXPECT_STREQ(c.c_str(), "a text longer than fifteen");
    EXPECT_EQ(b.size(), 0u);
}

struct SSubStringCase
{
    const char* text;
    u32 begin;
    irr::s32 length;
    const char* expected;
};

TEST(CoreString, SubString)
{
    const SSubStringCase cases[] = {
        {"abcdef", 0, 3, "abc"},       {"abcdef", 2, 2, "cd"},    {"abcdef", 4, 100, "ef"}, // clamped
        {"abcdef", 6, 1, ""},          {"abcdef", 9, 1, ""},      {"abcdef", 1, 0, ""},
        {"abcdef", 1, -5, ""},         {"", 0, 3, ""},
        {"0123456789abcdefghijklmnop", 3, 20, "3456789abcdefghijklm"},
    };
    for (const SSubStringCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.begin) + " " + std::to_string(c.length));
        const stringc result = stringc(c.text).subString(c.begin, c.length);
        EXPECT_STREQ(result.c_str(), c.expected);
        EXPECT_EQ(result.allocated_size(), result.size() + 1);
        expectConsistent(result);
    }
}

TEST(CoreString, ShrinkingReallocationKeepsTerminator)
{
    stringc inlineText("abcdefghij");
    inlineText.reallocate(5);
    EXPECT_EQ(inlineText.size(), 4u);
    EXPECT_STREQ(inlineText.c_str(), "abcd");
    expectConsistent(inlineText);

    stringc heapToHeap("abcdefghijklmnopqrstuvwxyz0123");
    heapToHeap.reallocate(20);
    EXPECT_EQ(heapToHeap.size(), 19u);
    EXPECT_STREQ(heapToHeap.c_str(), "abcdefghijklmnopqrs");
    expectConsistent(heapToHeap);

    stringc heapToInline("abcdefghijklmnopqrstuvwxyz0123");
    heapToInline.reallocate(3);
    EXPECT_STREQ(heapToInline.c_str(), "ab");
    expectConsistent(heapToInline);

    stringw wide(L"abcdefghijklmnopqrstuvwxyz");
    wide.reallocate(17);
    EXPECT_TRUE(wide == L"abcdefghijklmnop");
    expectConsistent(wide);

    stringc toNothing("abc");
    toNothing.reallocate(0); // a string is never without its terminator
    EXPECT_EQ(toNothing.size(), 0u);
    expectConsistent(toNothing);
}

TEST(CoreString, GrowingReallocationKeepsText)
{
    stringc s("abc");
    s.reallocate(40);
    EXPECT_EQ(s.allocated_size(), 40u);
    EXPECT_FALSE(usesInlineBuffer(s));
    EXPECT_STREQ(s.c_str(), "abc");
    s.reserve(10); // never shrinks
    EXPECT_EQ(s.allocated_size(), 40u);
}

TEST(CoreString, WideningAndNarrowingConversions)
{
    const char bytes[] = {'A', static_cast<char>(0x80), static_cast<char>(0xFF), 0};
    const stringw wide(bytes);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0], L'A');
    EXPECT_EQ(wide[1], static_cast<wchar_t>(-128));
    EXPECT_EQ(wide[2], static_cast<wchar_t>(-1));

    const wchar_t wideText[] = {0x41, 0x1234, 0x263A, 0x7F, 0};
    const stringc narrow(wideText);
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(narrow[0]), 0x41);
    EXPECT_EQ(static_cast<unsigned char>(narrow[1]), 0x34);
    EXPECT_EQ(static_cast<unsigned char>(narrow[2]), 0x3A);
    EXPECT_EQ(static_cast<unsigned char>(narrow[3]), 0x7F);

    stringc fromWideString;
    fromWideString = stringw(L"wide text that is longer than fifteen");
    EXPECT_STREQ(fromWideString.c_str(), "wide text that is longer than fifteen");
}

TEST(CoreString, NumbersAsDecimalDigits)
{
    EXPECT_TRUE(stringw(0u) == L"0");
    EXPECT_TRUE(stringw(4294967295u) == L"4294967295");
    EXPECT_STREQ(stringc(1234u).c_str(), "1234");
    EXPECT_STREQ(stringc(-56).c_str(), "-56");
    EXPECT_STREQ(stringc(static_cast<irr::s32>(-2147483647 - 1)).c_str(), "-2147483648");

    stringw label(L"Level ");
    label += 12u;
    EXPECT_TRUE(label == L"Level 12");
    stringc zero("n=");
    zero += 0u;
    EXPECT_STREQ(zero.c_str(), "n=0");
}

TEST(CoreString, Equality)
{
    const stringc s("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_FALSE(s == "abcd");
    EXPECT_FALSE(s == "ab");
    EXPECT_FALSE(s == static_cast<const char*>(nullptr));
    EXPECT_TRUE(stringc() == "");
    EXPECT_TRUE(s != "abd");
    EXPECT_TRUE(s == stringc("abc"));
    EXPECT_FALSE(s == stringc("abC"));
}

TEST(CoreString, LowerCasingTouchesOnlyAToZ)
{
    stringc s("AbZ@[az09_\xC0");
    s.make_lower();
    EXPECT_STREQ(s.c_str(), "abz@[az09_\xC0");

    stringw w(L"MIXED Case \x00C4");
    w.make_lower();
    EXPECT_TRUE(w == L"mixed case \x00C4");

    EXPECT_TRUE(stringc("Texture.PNG").equals_ignore_case(stringc("texture.png")));
    EXPECT_FALSE(stringc("Texture.PNG").equals_ignore_case(stringc("texture.pn")));
}

TEST(CoreString, ConcatenationLeavesOperandsAlone)
{
    const stringc left("left-");
    const stringc right("right side of the text");
    const stringc joined = left + right;
    EXPECT_STREQ(joined.c_str(), "left-right side of the text");
    EXPECT_STREQ(left.c_str(), "left-");
    EXPECT_STREQ((left + "x").c_str(), "left-x");
}

TEST(CoreString, OrderingIsByElementWithPrefixFirst)
{
    EXPECT_TRUE(stringc("abc") < stringc("abd"));
    EXPECT_TRUE(stringc("ab") < stringc("abc"));
    EXPECT_FALSE(stringc("abc") < stringc("ab"));
    EXPECT_FALSE(stringc("abc") < stringc("abc"));
    EXPECT_TRUE(stringc("B") < stringc("a"));
    EXPECT_TRUE(stringc("ab") < stringc("ab\xF0")); // bytes above 127 order after the end of a prefix

    EXPECT_TRUE(stringc("apple").lower_ignore_case(stringc("Banana")));
    EXPECT_FALSE(stringc("Banana").lower_ignore_case(stringc("apple")));
}

TEST(CoreString, SortedArrayOfNamesSearchesByName)
{
    irr::core::array<stringc> names;
    const char* texts[] = {"water.tga", "a_really_long_texture_name.png", "grass.png", "sky.btex", "b.tga"};
    for (const char* t : texts)
        names.push_back(stringc(t));
    EXPECT_GE(names.binary_search(stringc("sky.btex")), 0);
    EXPECT_STREQ(names[static_cast<u32>(names.binary_search(stringc("grass.png")))].c_str(), "grass.png");
    EXPECT_EQ(names.binary_search(stringc("missing.png")), -1);
    for (u32 i = 1; i < names.size(); ++i)
        EXPECT_TRUE(names[i - 1] < names[i]);
}

TEST(CoreString, Searching)
{
    const stringc path("data/stage/scene.bdae");
    EXPECT_EQ(path.findFirst('/'), 4);
    EXPECT_EQ(path.findLast('/'), 10);
    EXPECT_EQ(path.findNext('/', 5), 10);
    EXPECT_EQ(path.findFirst('#'), -1);
    EXPECT_EQ(path.findLast('#'), -1);
    EXPECT_EQ(path.find("scene"), 11);
    EXPECT_EQ(path.find("a", 2), 3);
    EXPECT_EQ(path.find("a", 4), 7);
    EXPECT_EQ(path.find("bdaex"), -1);
    EXPECT_EQ(path.find(""), -1);
    EXPECT_TRUE(path.equalsn("data/x", 5));
    EXPECT_FALSE(path.equalsn("data/x", 6));
    EXPECT_FALSE(stringc("ab").equalsn("abc", 3));
}

TEST(CoreString, EditingInPlace)
{
    stringc s("a\\b\\c");
    s.replace('\\', '/');
    EXPECT_STREQ(s.c_str(), "a/b/c");
    s.erase(1);
    EXPECT_STREQ(s.c_str(), "ab/c");
    s.erase(10);
    EXPECT_STREQ(s.c_str(), "ab/c");
    expectConsistent(s);
}

TEST(CoreString, ConstructFromCountedText)
{
    const char data[] = {'h', 'e', 'l', 'l', 'o', 'X'};
    const stringc s(data, 5);
    EXPECT_STREQ(s.c_str(), "hello");
    EXPECT_EQ(s.size(), 5u);
    const stringc longer("0123456789abcdefghijXYZ", 20);
    EXPECT_STREQ(longer.c_str(), "0123456789abcdefghij");
    expectConsistent(longer);
}

} // namespace
