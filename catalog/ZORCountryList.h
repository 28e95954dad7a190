// Country lists of the configuration: UTF-8 pairs "KEY:VALUE;" one after the other. A pair counts only with its ';';
// pairs without ':' or without a key are skipped, pairs past the 200th ignored; the last pair whose key equals the
// country byte for byte gives the value.
#pragma once

#include <cstddef>
#include <string>

class ZORCountryList
{
public:
    static constexpr int kMaxPairs = 200;

    //! The value of the last matching pair; false when none matches.
    static bool find(const char* text, size_t length, const std::string& country, std::string& value);
    //! The matching value as a decimal int; 0 when none matches or the value is not a decimal in int range.
    static int findInt(const char* text, size_t length, const std::string& country);
    //! True when the list holds at least one complete pair.
    static bool hasPair(const char* text, size_t length);
};
