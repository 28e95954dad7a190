/*
 * Pins down the helper functions under the online code: request encoding, field and number
 * parsing, file handles, time conversion, the millisecond clock, base64 and XML content. Most
 * tests feed a table of inputs to one function and compare exact results, including cut, missing
 * and malformed input. Several functions return buffers the caller must free with delete[], so the
 * tests hand them to a unique_ptr. The time zone and the system clock are process-wide, and the
 * tests that change them restore them.
 */
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/SSEncDec.h"
#include "online/XPAPI.h"
#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

using namespace qmlive;

namespace
{
std::string encode(const std::string& text)
{
    std::unique_ptr<char[]> out(SSEncDec_String2Blob(text.c_str()));
    return out.get();
}
} // namespace

TEST(RequestEncodingTest, SymbolCountFollowsTheBitLength)
{
    // The count is the bit length divided by six, rounded up, with no padding: 4 bytes are 32 bits
    // and need 6 symbols.
    const struct
    {
        const char* text;
        size_t symbols;
    } cases[] = {{"", 0}, {"a", 2}, {"ab", 3}, {"abc", 4}, {"abcd", 6}};
    for (const auto& c : cases)
        EXPECT_EQ(encode(c.text).size(), c.symbols) << c.text;
}

TEST(RequestEncodingTest, BitsGoLeastSignificantFirstIntoTheAlphabet)
{
    // 'f' = 0x66: low six bits 38 ('m'), top two bits 1 ('B').
    EXPECT_EQ(encode("f"), "mB");
    // 0x01 0x02 0x03: 1; 0 | 2<<2 = 8; 0 | 3<<4 = 48; 0.
    EXPECT_EQ(encode("\x01\x02\x03"), "BIwA");
    // All six-bit values: 0xFF bytes give 63 ('_') everywhere, 0x3E in the low bits gives 62 ('-').
    EXPECT_EQ(encode("\xff\xff\xff"), "____");
    // 0x3E is 62, so the low six bits give '-'; the top two bits are 0 and give 'A'.
    EXPECT_EQ(encode(">"), "-A");
    for (int v = 0; v < 64; ++v)
        EXPECT_EQ(QMLive_SSEncDec_GetIndexFromChar(QMLive_SSEncDec_GetCharFromKeyByIndex(v)), v);
}

TEST(RequestEncodingTest, HighBytesTouchOnlyTheirOwnBits)
{
    const std::string plain = encode("abc");
    // The literal is split because 'c' is a hex digit and would otherwise be read as part of the
    // \xc3 escape.
    const std::string accented = encode("a\xc3"
                                        "c");
    ASSERT_EQ(plain.size(), accented.size());
    // Symbol 0 holds only bits of byte 0 and symbol 3 only bits of byte 2.
    EXPECT_EQ(plain[0], accented[0]);
    EXPECT_EQ(plain[3], accented[3]);
    // Symbol 1 joins the top two bits of 'a' with the low four of byte 1: 1 | 2<<2 = 9 against 1 |
    // 3<<2 = 13. Where char is signed, 0xC3 is negative, and its sign bits must not spill into the
    // other symbols.
    EXPECT_NE(plain[1], accented[1]);
}

TEST(RequestEncodingTest, DecodingGivesTheTextBack)
{
    const std::string text = "f|15|i|1042|u|j\xc3\xb6rg|p|pw|";
    std::unique_ptr<char[]> blob(SSEncDec_String2Blob(text.c_str()));
    int length = 0;
    std::unique_ptr<char[]> back(SSEncDec_Blob2String(blob.get(), &length));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back.get(), static_cast<size_t>(length)), text);
    // '=' is not in the alphabet, so the whole blob is refused with null.
    EXPECT_EQ(SSEncDec_Blob2String("ab=c", &length), nullptr);
}

TEST(FieldReaderTest, FieldsPositionsAndEmptyFields)
{
    // The result is the offset where the field starts: "r" is at 6. An empty field, one past the
    // end and a negative number all give -1 and clear dst, so callers cannot tell them apart.
    const char* src = "f|15||r|s";
    const struct
    {
        int n;
        const char* field;
        int position;
    } cases[] = {{0, "f", 0}, {1, "15", 2}, {2, "", -1}, {3, "r", 6}, {4, "s", 8}, {5, "", -1}, {-1, "", -1}};
    for (const auto& c : cases)
    {
        char dst[16] = "junk";
        EXPECT_EQ(XP_API_PARSE_DATA(src, dst, sizeof dst, c.n, '|'), c.position) << c.n;
        EXPECT_STREQ(dst, c.field) << c.n;
    }
}

TEST(FieldReaderTest, DestinationSizeCutsTheField)
{
    char dst[4];
    // Cutting the text to three characters and a terminator does not change the returned position.
    EXPECT_EQ(XP_API_PARSE_DATA("x|abcdefgh|y", dst, sizeof dst, 1, '|'), 2);
    EXPECT_STREQ(dst, "abc");
    char one[1] = {'z'};
    getValue("abc", one, sizeof one, 0, '|');
    EXPECT_EQ(one[0], 0);
    char* last = nullptr;
    // The new buffer is sized to the field, and the last field ends at the end of the string. It
    // starts at 5, after "a^bb^".
    EXPECT_EQ(XP_API_PARSE_DATA_NEW("a^bb^a longer last field", &last, 2, '^'), 5);
    std::unique_ptr<char[]> owned(last);
    EXPECT_STREQ(last, "a longer last field");
}

TEST(PortingStringTest, TrimCompareSetAndNumbers)
{
    char text[] = "  two  ";
    // Only leading spaces go. The text is changed in place, so it must be an array and not a
    // literal.
    XP_API_STRTRIM(text);
    EXPECT_STREQ(text, "two  ");
    // The last argument limits the characters compared, and -1 compares whole strings. Two
    // characters of "ABC" and "abd" match; the third decides.
    EXPECT_EQ(XP_API_STRICMP("ABC", "abd", 2), 0);
    EXPECT_LT(XP_API_STRICMP("ABC", "abd", -1), 0);
    EXPECT_EQ(XP_API_STRICMP(nullptr, "a", -1), -1);
    char pw[] = "secret";
    XP_API_STRSET(pw, '*');
    EXPECT_STREQ(pw, "******");
    // 1 finds the first match and 0 the last.
    EXPECT_STREQ(XP_API_STRCHR("a@b@c", '@', 1), "@b@c");
    EXPECT_STREQ(XP_API_STRCHR("a@b@c", '@', 0), "@c");
    const struct
    {
        const char* text;
        int value;
    } numbers[] = {{"42", 42},        {" -7", -7},
                   {"12ab", 12},      {"", 0},
                   {"x1", 0},         {"2147483647", 2147483647},
                   {"2147483648", 0}, {"-99999999999999999999", 0}};
    // Parsing stops at the first character that is not a digit. A value outside the int range
    // gives 0, not the nearest limit.
    for (const auto& c : numbers)
        EXPECT_EQ(XP_API_ATOI(c.text), c.value) << c.text;
    EXPECT_EQ(XP_API_ATOI(nullptr), 0);
}

TEST(PortingStringTest, LanguageCodes)
{
    // The numbers match those StringManager takes for FR and SP. Unknown and lower-case codes fall
    // back to 0, English.
    EXPECT_EQ(getLangIndexFromServer("FR"), 3);
    EXPECT_EQ(getLangIndexFromServer("ES"), 5);
    EXPECT_EQ(getLangIndexFromServer("EN"), 0);
    EXPECT_EQ(getLangIndexFromServer("JA"), 0);
    EXPECT_EQ(getLangIndexFromServer("fr"), 0);
}

TEST(PortingFileTest, EightFilesAtOnceAndTheNinthRefused)
{
    // Handle 0 means failure. The test needs all eight slots free, so a file left open by an
    // earlier test would break it.
    int handles[8];
    for (int& h : handles)
    {
        h = XP_API_FILE_OPEN("/dev/null", "rb");
        EXPECT_GT(h, 0);
    }
    EXPECT_EQ(XP_API_FILE_OPEN("/dev/null", "rb"), 0);
    XP_API_FILE_CLOSE(handles[3]);
    const int again = XP_API_FILE_OPEN("/dev/null", "rb");
    // The freed slot is handed out again under the same number, so the loop below closes this file
    // too.
    EXPECT_EQ(again, handles[3]);
    for (int h : handles)
        XP_API_FILE_CLOSE(h);
    EXPECT_EQ(XP_API_FILE_OPEN("/nonexistent/folder/file", "rb"), 0);
    EXPECT_EQ(XP_API_FILE_GET_LENGTH(3), -1);
}

TEST(ConvertTimeTest, UtcStampInLocalTime)
{
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    const struct
    {
        const char* zone;
        const char* utc;
        // POSIX zone signs run backwards: UTC-8 is eight hours ahead, so 23:30 becomes 07:30 the
        // next day. UTC+5 is behind and takes New Year back to 2009.
        const char* local;
    } cases[] = {{"UTC-8", "2010-6-21 23:30:0", "2010-06-22 07:30:00"},
                 {"UTC+5", "2010-01-01 02:00:00", "2009-12-31 21:00:00"},
                 {"UTC", "2011-2-3 4:5:6", "2011-02-03 04:05:06"}};
    for (const auto& c : cases)
    {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_STREQ(convertTime(c.utc), c.local) << c.zone;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(OnlineClockTest, MillisecondsWrapEvery65536Seconds)
{
    platform::CVirtualClock clock;
    platform::setSystemClock(&clock);
    clock.advance(1234);
    EXPECT_EQ(QMLGetMSTime(), 1234u);
    // The total is 65536005 ms, and 65536005 - 65536000 = 5.
    clock.advance(65536u * 1000u - 1234u + 5u);
    EXPECT_EQ(QMLGetMSTime(), 5u);
    // The clock is a local object, so it must be unhooked before it goes out of scope.
    platform::setSystemClock(nullptr);

    // Differences stay right across the wrap.
    const unsigned wrap = 65536u * 1000u;
    // The arguments are now, then start: 17995 ms up to the wrap and 5 after it make 18000. Spans
    // of a full wrap or more cannot be told from shorter ones.
    EXPECT_EQ(QMLElapsedMs(5, wrap - 17995), 18000u);
    EXPECT_EQ(QMLElapsedMs(wrap - 1, 0), wrap - 1);
    EXPECT_EQ(QMLElapsedMs(100, 100), 0u);
}

TEST(Base64AndXmlTest, DecodingStaysInItsInput)
{
    const struct
    {
        std::string text;
        std::string bytes;
    } cases[] = {{"", ""}, {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TQ==", "M"}, {"TW!u", "M`."}};
    for (const auto& c : cases)
    {
        char* out = nullptr;
        int length = -5;
        qmlive::base64_decode(c.text.c_str(), static_cast<int>(c.text.size()), out, length);
        std::unique_ptr<char[]> owned(out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(length)), c.bytes) << c.text;
        EXPECT_EQ(qmlive::base64_encode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.text == "TW!u" ? "TWAu" : c.text);
    }
    char* out = nullptr;
    int length = 0;
    qmlive::base64_decode(nullptr, 4, out, length);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, -1);
    // A group cut short reads only what is there.
    qmlive::base64_decode("TWFuTW", 6, out, length);
    std::unique_ptr<char[]> owned(out);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::string(out, 4), "ManM");
}

TEST(Base64AndXmlTest, ElementContentIsCutToItsBuffer)
{
    const char* rss = "<rss><item id=\"1\"><title>A title</title><link>http://x/y</link><times>7</times></item></rss>";
    char item[1024];
    qmlive::getXMLContent(item, sizeof item, rss, "item");
    EXPECT_STREQ(item, "<title>A title</title><link>http://x/y</link><times>7</times>");
    char small[4];
    // Reads from the previous result, as nested elements are taken out one level at a time.
    qmlive::getXMLContent(small, sizeof small, item, "title");
    EXPECT_STREQ(small, "A t");
    char none[8] = "junk";
    qmlive::getXMLContent(none, sizeof none, item, "description");
    EXPECT_STREQ(none, "");
    // Without a closing tag the content runs to the end of the text, here cut to the seven
    // characters that fit.
    qmlive::getXMLContent(none, sizeof none, "<title>unclosed", "title");
    EXPECT_STREQ(none, "unclose");
}
