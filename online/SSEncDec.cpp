// The request encoding.
#include "online/SSEncDec.h"

#include <cstring>

namespace qmlive
{

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

char QMLive_SSEncDec_GetCharFromKeyByIndex(int index)
{
    // The mask keeps only the low six bits, so no index can leave the table: 64 gives 'A' again.
    return kAlphabet[index & 63];
}

int QMLive_SSEncDec_GetIndexFromChar(char symbol)
{
    // strchr also finds the terminating zero, so a zero symbol is turned away first; otherwise it
    // would count as value 64.
    const char* hit = symbol ? std::strchr(kAlphabet, symbol) : nullptr;
    return hit ? static_cast<int>(hit - kAlphabet) : -1;
}

char* SSEncDec_String2Blob(const char* text)
{
    const size_t n = text ? std::strlen(text) : 0;
    // Rounded up: one byte takes (8 + 5) / 6 = 2 symbols, three bytes take 4.
    const size_t symbols = (8 * n + 5) / 6;
    char* out = new char[symbols + 2]();
    unsigned bits = 0;
    int bitCount = 0;
    size_t o = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // Without the unsigned char step a negative char would set all the higher bits and spoil
        // the symbols after it.
        bits |= static_cast<unsigned>(static_cast<unsigned char>(text[i])) << bitCount;
        bitCount += 8;
        while (bitCount >= 6)
        {
            out[o++] = QMLive_SSEncDec_GetCharFromKeyByIndex(static_cast<int>(bits & 63));
            bits >>= 6;
            bitCount -= 6;
        }
    }
    // The last 2 or 4 bits become a symbol filled up with zero bits: "A" (65) gives the values 1
    // and 1, so "BB".
    if (bitCount > 0)
        out[o++] = QMLive_SSEncDec_GetCharFromKeyByIndex(static_cast<int>(bits & 63));
    return out;
}

char* SSEncDec_Blob2String(const char* blob, int* length)
{
    const size_t n = blob ? std::strlen(blob) : 0;
    char* out = new char[n * 6 / 8 + 1]();
    unsigned bits = 0;
    int bitCount = 0;
    size_t o = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const int v = QMLive_SSEncDec_GetIndexFromChar(blob[i]);
        if (v < 0)
        {
            delete[] out;
            return nullptr;
        }
        bits |= static_cast<unsigned>(v) << bitCount;
        bitCount += 6;
        // At most 6 bits wait here before a symbol adds 6, so one byte per symbol is enough. "BB"
        // gives 65 and leaves 4 bits, which are dropped.
        if (bitCount >= 8)
        {
            out[o++] = static_cast<char>(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    }
    if (length)
        *length = static_cast<int>(o);
    return out;
}

} // namespace qmlive
