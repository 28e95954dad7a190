// Parsing the configuration's country lists.
#include "catalog/ZORCountryList.h"

#include <climits>
#include <cstring>

namespace
{
//! Calls visit(key, keyLength, value, valueLength) for each complete, well-formed pair among the first 200.
template <typename Visit> void forEachPair(const char* text, size_t length, Visit visit)
{
    size_t start = 0;
    int pairs = 0;
    // start is the first byte of the current pair and i finds its ';', so text after the last ';'
    // is never visited.
    for (size_t i = 0; i < length && pairs < ZORCountryList::kMaxPairs; ++i)
    {
        if (text[i] != ';')
            continue;
        // Counted before the checks below, so a malformed pair uses up one of the 200 too.
        ++pairs;
        const char* pair = text + start;
        const size_t size = i - start;
        start = i + 1;
        const void* colon = std::memchr(pair, ':', size);
        if (!colon || colon == pair)
            continue;
        // For "US:150;" size is 6 and the key 2 long, leaving 3 for the value; a further ':' stays
        // in the value.
        const size_t keyLength = static_cast<const char*>(colon) - pair;
        visit(pair, keyLength, pair + keyLength + 1, size - keyLength - 1);
    }
}
} // namespace

bool ZORCountryList::find(const char* text, size_t length, const std::string& country, std::string& value)
{
    bool found = false;
    forEachPair(text, length,
                [&](const char* key, size_t keyLength, const char* v, size_t valueLength)
                {
                    // Equal lengths first: "U" must not match "US", and memcmp must stay inside
                    // both.
                    if (keyLength == country.size() && std::memcmp(key, country.data(), keyLength) == 0)
                    {
                        // There is no early exit, so a later match overwrites an earlier one.
                        value.assign(v, valueLength);
                        found = true;
                    }
                });
    return found;
}

int ZORCountryList::findInt(const char* text, size_t length, const std::string& country)
{
    std::string value;
    if (!find(text, length, country, value) || value.empty())
        return 0;
    size_t i = 0;
    const bool negative = value[0] == '-';
    if (negative || value[0] == '+')
        i = 1;
    if (i == value.size())
        return 0;
    long long number = 0;
    for (; i < value.size(); ++i)
    {
        if (value[i] < '0' || value[i] > '9')
            return 0;
        number = number * 10 + (value[i] - '0');
        // Stops before number can overflow, yet lets 2147483648 through, as "-2147483648" is a
        // valid int; without the minus the range check below refuses it.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        number = -number;
    if (number < INT_MIN || number > INT_MAX)
        return 0;
    return static_cast<int>(number);
}

bool ZORCountryList::hasPair(const char* text, size_t length)
{
    bool any = false;
    forEachPair(text, length, [&](const char*, size_t, const char*, size_t) { any = true; });
    return any;
}
