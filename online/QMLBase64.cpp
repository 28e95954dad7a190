// Base64 and the small XML reader of the online client.
#include "online/QMLBase64.h"

#include <cstring>

namespace qmlive
{

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// strchr also finds the terminating zero of the alphabet, which would give 64, so a zero character
// is ruled out first. The '=' sign is not in the alphabet and counts as 0.
int valueOf(char c)
{
    const char* hit = c ? std::strchr(kAlphabet, c) : nullptr;
    return hit ? static_cast<int>(hit - kAlphabet) : 0;
}
} // namespace

// Packs three bytes into 24 bits and writes them as four 6-bit letters, with '=' for letters that
// have no byte behind them. The single byte 0x4D splits into 19 and 16 and gives "TQ==". No input
// gives an empty string.
std::string base64_encode(const unsigned char* data, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; i += 3)
    {
        const unsigned v = static_cast<unsigned>(data[i]) << 16 | (i + 1 < length ? data[i + 1] << 8 : 0) |
                           (i + 2 < length ? data[i + 2] : 0);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += i + 1 < length ? kAlphabet[v >> 6 & 63] : '=';
        out += i + 2 < length ? kAlphabet[v & 63] : '=';
    }
    return out;
}

void base64_decode(const char* text, int length, char*& out, int& outLength)
{
    if (!text)
    {
        out = nullptr;
        outLength = -1;
        return;
    }
    // The old array is freed here, so out must be null or come from new[] on entry, never
    // uninitialised.
    delete[] out;
    if (length <= 0)
    {
        // Empty input still gives a valid array holding one zero, so callers can treat the result
        // as a string.
        out = new char[1]();
        outLength = 0;
        return;
    }
    int padding = 0;
    if (text[length - 1] == '=')
        padding = (length > 1 && text[length - 2] == '=') ? 2 : 1;
    // "TQ==" gives 4 * 3 / 4 - 2 = 1 byte. Text without padding works too: "TQ" gives 2 * 3 / 4 =
    // 1.
    outLength = length * 3 / 4 - padding;
    if (outLength < 0)
        outLength = 0;
    // The extra byte is a terminating zero and is not counted in outLength.
    out = new char[static_cast<size_t>(outLength) + 1]();
    int o = 0;
    for (int i = 0; i < length && o < outLength; i += 4)
    {
        unsigned v = 0;
        // A last group with fewer than four characters is filled up with zero bits, and outLength
        // keeps those from being written out.
        for (int k = 0; k < 4; ++k)
            v = v << 6 | static_cast<unsigned>(i + k < length ? valueOf(text[i + k]) : 0);
        for (int k = 0; k < 3 && o < outLength; ++k)
            out[o++] = static_cast<char>(v >> (16 - 8 * k) & 0xFF);
    }
}

void getXMLContent(char* dst, int dstSize, const char* text, const char* tag)
{
    if (!dst || dstSize <= 0)
        return;
    dst[0] = 0;
    if (!text || !tag)
        return;
    // Left without the closing bracket so that an opening tag with attributes is found too; the
    // content then starts after the next '>'.
    const std::string open = std::string("<") + tag;
    const std::string close = std::string("</") + tag + ">";
    const char* start = std::strstr(text, open.c_str());
    if (!start)
        return;
    const char* content = std::strchr(start, '>');
    if (!content)
        return;
    ++content;
    const char* end = std::strstr(content, close.c_str());
    // Without a closing tag, everything to the end of the text is the content.
    const size_t length = end ? static_cast<size_t>(end - content) : std::strlen(content);
    // One byte is kept for the terminator: "hello" into a dst of 4 bytes becomes "hel".
    const size_t n = length < static_cast<size_t>(dstSize - 1) ? length : static_cast<size_t>(dstSize - 1);
    std::memcpy(dst, content, n);
    dst[n] = 0;
}

} // namespace qmlive
