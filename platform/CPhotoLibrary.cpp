#include "platform/CPhotoLibrary.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace platform
{

namespace
{
std::string& sourcePath()
{
    static std::string path;
    return path;
}
} // namespace

void CPhotoLibrary::setSource(const std::string& path)
{
    sourcePath() = path;
}

const std::string& CPhotoLibrary::source()
{
    return sourcePath();
}

bool CPhotoLibrary::read(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!available())
        return false;
    std::ifstream in(source(), std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || static_cast<uint64_t>(size) > kMaxFileBytes)
    {
        std::fprintf(stderr, "photo library: cannot read %s\n", source().c_str());
        return false;
    }
    in.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
    {
        std::fprintf(stderr, "photo library: cannot read %s\n", source().c_str());
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace platform
