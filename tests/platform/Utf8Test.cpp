// The one UTF-8 encoder: every length of sequence, its boundaries, and what cannot be encoded.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8Test, EncodesEachLengthAndReplacesWhatIsNoCharacter)
{
    struct SCase
    {
        uint32_t codePoint;
        const char* bytes;
    };
    const SCase cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x30B5, "\xE3\x82\xB5"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // Surrogates and values past the last plane: the replacement character, never invalid bytes.
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.codePoint);
        std::string out = "x";
        platform::AppendUtf8(out, c.codePoint);
        EXPECT_EQ(out, std::string("x") + c.bytes);
    }
}

TEST(Utf8Test, NulIsOneZeroByte)
{
    std::string out;
    platform::AppendUtf8(out, 0);
    EXPECT_EQ(out, std::string(1, '\0'));
}

TEST(Utf8Test, SanitizeKeepsGoodTextAndReplacesEachBadPartOnce)
{
    struct SCase
    {
        std::string in;
        std::string out;
        bool replaced;
    };
    const std::string r = "\xEF\xBF\xBD";
    const SCase cases[] = {
        {"", "", false},
        {"plain", "plain", false},
        {"caf\xC3\xA9 \xE5\xA4\x9C \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE5\xA4\x9C \xF0\x9F\x98\x80", false},
        {"caf\xE9", "caf" + r, true},                              // Latin-1
        {"a\xE9\xE9z", "a" + r + "z", true},                        // a run of bad bytes: one replacement
        {"\xC0\x80", r, true},                                      // overlong NUL
        {"\xE0\x80\xAF", r, true},                                  // overlong slash
        {"\xED\xA0\x80", r, true},                                  // surrogate
        {"\xF4\x90\x80\x80", r, true},                              // past U+10FFFF
        {"ab\xE5\xA4", "ab" + r, true},                             // cut short at the end
        {"\x80x", r + "x", true},                                   // lone continuation byte
        {std::string("a\0b", 3), std::string("a\0b", 3), false},   // NUL is a character
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.in);
        bool replaced = !c.replaced;
        EXPECT_EQ(platform::SanitizeUtf8(c.in, &replaced), c.out);
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST(Utf8Test, TruncateNeverSplitsACharacter)
{
    const std::string han = "\xE5\xA4\x9C\xE5\xA4\x9C"; // two three-byte characters
    EXPECT_EQ(platform::TruncateUtf8(han, 6), han);
    EXPECT_EQ(platform::TruncateUtf8(han, 5), "\xE5\xA4\x9C");
    EXPECT_EQ(platform::TruncateUtf8(han, 3), "\xE5\xA4\x9C");
    EXPECT_EQ(platform::TruncateUtf8(han, 2), "");
    EXPECT_EQ(platform::TruncateUtf8("abc", 2), "ab");
}
