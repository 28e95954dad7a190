// The views' UTF-8 decoding: well-formed characters of every length, and each byte that starts no well-formed
// character (cut short, a stray continuation, overlong, a surrogate, past U+10FFFF) as one U+FFFD.
#include "platform/views/CFontRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FontDecodeTest, WellFormedCharactersDecodeAndEveryOtherStartingByteIsOneReplacement)
{
    const uint32_t R = 0xFFFD;
    const struct
    {
        const char* bytes;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"Sky", {'S', 'k', 'y'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE6\xBC\xA2\xED\x95\x9C", {0x6F22, 0xD55C}},
        {"\xF0\x9F\x8E\xB5", {0x1F3B5}},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"\xEF\xBF\xBD", {0xFFFD}},
        {"a\x80"
         "b",
         {'a', R, 'b'}},      // a stray continuation byte
        {"\xE6\xBC", {R, R}}, // cut short
        {"\xE6\xBC"
         "a",
         {R, R, 'a'}},                             // cut short before an ASCII byte
        {"\xC0\x80", {R, R}},                      // an overlong NUL
        {"\xE0\x80\xAF", {R, R, R}},               // an overlong slash
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},        // an overlong U+FFFF
        {"\xED\xA0\x80", {R, R, R}},               // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},        // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}}, // five-byte forms are no UTF-8
        {"\xFF"
         "A",
         {R, 'A'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::CFontRenderer::decode(c.bytes), c.codes) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(platform::CFontRenderer::decode(std::string("a\0b", 3)), (std::vector<uint32_t>{'a', 0, 'b'}));
}
