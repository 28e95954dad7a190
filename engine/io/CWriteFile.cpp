// Disk write file over stdio.
#include "engine/io/CWriteFile.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/CFileSystem.h"

namespace irr
{
namespace io
{

IWriteFile* CWriteFile::create(const c8* fileName, bool append)
{
    if (!fileName || !fileName[0])
        return nullptr;
    FILE* file = CFileSystem::open(fileName, append ? "ab" : "wb");
    if (!file)
        return nullptr;
    CWriteFile* result = new (EMH_DEFAULT) CWriteFile(file, fileName);
    if (!result)
        std::fclose(file);
    return result;
}

CWriteFile::CWriteFile(FILE* file, const c8* fileName) : m_file(file), m_fileName(fileName)
{
    setDebugName("CWriteFile");
}

CWriteFile::~CWriteFile()
{
    std::fclose(m_file);
}

s32 CWriteFile::write(const void* buffer, u32 size)
{
    if (size == 0 || !buffer)
        return 0;
    return static_cast<s32>(std::fwrite(buffer, 1, size, m_file));
}

bool CWriteFile::seek(s32 position, bool relative)
{
    return std::fseek(m_file, position, relative ? SEEK_CUR : SEEK_SET) == 0;
}

s32 CWriteFile::getPos() const
{
    return static_cast<s32>(std::ftell(m_file));
}

} // namespace io
} // namespace irr
