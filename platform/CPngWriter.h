// Writes RGBA pictures as PNG files (screenshots, test output).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

struct SPicture;

class CPngWriter
{
public:
    //! Writes the picture to path; false with a message on failure (a partial file is removed).
    static bool write(const SPicture& picture, const std::string& path, std::string& error);
    //! The picture as PNG bytes in out; false when it holds no picture or libpng fails.
    static bool encode(const SPicture& picture, std::vector<uint8_t>& out);
};

} // namespace platform
