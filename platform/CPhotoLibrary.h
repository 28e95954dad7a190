// The device's photo library as this system offers it: one picture file chosen on the command line (--photo FILE),
// or none (the library is unavailable).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

class CPhotoLibrary
{
public:
    //! Pictures larger than this are not read.
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

    //! The file the library offers; empty makes it unavailable.
    static void setSource(const std::string& path);
    static const std::string& source();
    static bool available() { return !source().empty(); }
    //! The bytes of the offered file; false (logged) when there is none or it cannot be read whole.
    static bool read(std::vector<uint8_t>& bytes);
};

} // namespace platform
