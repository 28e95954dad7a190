#include "engine/scene/CXMeshFileLoader.h"

#include "engine/io/IReadFile.h"

#include <vector>

namespace irr
{
namespace scene
{

bool CXMeshFileLoader::refuses(io::IReadFile* file) const
{
    std::vector<u8> bytes;
    if (!readWhole(file, bytes))
        return true;
    file->seek(0);
    // The header: "xof ", the version, then the format.
    if (bytes.size() < 16 || bytes[8] != 't' || bytes[9] != 'x' || bytes[10] != 't')
        return false;
    for (u8 byte : bytes)
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return true;
    return false;
}

} // namespace scene
} // namespace irr
