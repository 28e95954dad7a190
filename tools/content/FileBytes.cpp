/*
 * Writes a byte vector to a file in one go and reports failure as a readable reason; a failed
 * write can leave a partial file behind.
 */
#include "tools/content/FileBytes.h"

#include <cstdio>

namespace content
{

bool writeBytesToFile(const std::vector<uint8_t>& bytes, const std::string& path, std::string* error)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        if (error)
            *error = "cannot create " + path;
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only here, so a full disk can first show on closing.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed)
    {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace content
