// The catalog's identity file "zordata": the host game's code and version and the catalog's language codes; and the
// country code the catalog puts into file names and links.
#pragma once

#include <string>
#include <vector>

struct ZORData
{
    std::string game;    //!< game code (5 bytes, zero-padded)
    std::string version; //!< version text (6 bytes, zero-terminated)
    int langCount = 0;   //!< N, a signed byte
    std::vector<unsigned char> bytes;

    //! Parses the file's bytes; false (fields empty) when it is shorter than its 12-byte head.
    bool parse(const std::vector<unsigned char>& data);
    //! Reads "zordata" from the resources, else Documents; false when it is missing or short.
    bool load();

    //! The two-letter code at position index; "" when the file ends before it, or, with boundByCount, when index is
    //! outside 0..N-1.
    std::string langCode(int index, bool boundByCount) const;
};

//! Two ASCII letters as given, anything else "XX".
std::string SanitizeCountryCode(const std::string& code);
//! The device's country code, sanitized.
std::string DeviceCountryCode();
