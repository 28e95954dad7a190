// Disk read file over stdio.
#include "engine/io/CReadFile.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/CFileSystem.h"

#include <sys/stat.h>

#include <limits>

namespace irr
{
namespace io
{

IReadFile* CReadFile::create(const c8* fileName)
{
    if (!fileName || !fileName[0])
        return nullptr;
    FILE* file = CFileSystem::open(fileName, "rb");
    if (!file)
        return nullptr;
    // Folders open with fopen on Linux but cannot be read; sizes beyond 31 bits do not fit the interface.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > static_cast<off_t>(std::numeric_limits<s32>::max()))
    {
        std::fclose(file);
        return nullptr;
    }
    CReadFile* result = new (EMH_DEFAULT) CReadFile(file, static_cast<s32>(info.st_size), fileName);
    if (!result)
        std::fclose(file);
    return result;
}

CReadFile::CReadFile(FILE* file, s32 size, const c8* fileName) : m_file(file), m_size(size), m_fileName(fileName)
{
    setDebugName("CReadFile");
}

CReadFile::~CReadFile()
{
    std::fclose(m_file);
}

s32 CReadFile::read(void* buffer, u32 size)
{
    if (size == 0)
        return 0;
    return static_cast<s32>(std::fread(buffer, 1, size, m_file));
}

bool CReadFile::seek(s32 position, bool relative)
{
    const s64 target = relative ? static_cast<s64>(getPos()) + position : static_cast<s64>(position);
    if (target < 0 || target > m_size)
        return false;
    return std::fseek(m_file, static_cast<long>(target), SEEK_SET) == 0;
}

s32 CReadFile::getPos() const
{
    return static_cast<s32>(std::ftell(m_file));
}

} // namespace io
} // namespace irr
