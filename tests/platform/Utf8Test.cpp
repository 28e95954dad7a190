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
