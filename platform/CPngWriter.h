// Writes RGBA pictures as PNG files (screenshots, test output).
#pragma once

#include <string>

namespace platform
{

struct SPicture;

class CPngWriter
{
public:
    //! Writes the picture to path; false with a message on failure (a partial file is removed).
    static bool write(const SPicture& picture, const std::string& path, std::string& error);
};

} // namespace platform
