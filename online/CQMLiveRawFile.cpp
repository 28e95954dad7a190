/*
 * Wraps one C library file handle for binary reading, writing or appending. Open puts the resource
 * folder before the name and passes the result to OpenPath, which closes an earlier file first, so
 * one object can serve several files in turn. The remaining methods share that handle and its
 * position, and without a handle they answer 0 or false.
 */
#include "online/CQMLiveRawFile.h"

#include "online/QMLPlatform.h"

#include <cstring>

namespace qmlive
{

bool CQMLiveRawFile::Open(const char* name, int mode)
{
    char path[512];
    QMLGetConfigFilePath(path, name);
    // Longer paths were cut by the client's buffers: such a name opens nothing rather than another file.
    if (std::strlen(path) > 255)
        return false;
    return OpenPath(path, mode);
}

bool CQMLiveRawFile::OpenPath(const char* path, int mode)
{
    Close();
    const char* how = "rb";
    // Opening with "wb" empties an existing file at once, and it is chosen even when kAppend is
    // set as well.
    if (mode & (kWrite | kWriteToo))
        how = "wb";
    else if (mode & kAppend)
        how = "ab";
    m_file = path ? std::fopen(path, how) : nullptr;
    return m_file != nullptr;
}

int CQMLiveRawFile::Read(void* buf, int n)
{
    if (!m_file || n <= 0)
        return 0;
    return static_cast<int>(std::fread(buf, 1, static_cast<size_t>(n), m_file));
}

int CQMLiveRawFile::Write(const void* buf, int n)
{
    if (!m_file || n <= 0)
        return 0;
    return static_cast<int>(std::fwrite(buf, 1, static_cast<size_t>(n), m_file));
}

long CQMLiveRawFile::GetLength()
{
    if (!m_file)
        return 0;
    // The position is saved and put back, so asking for the length between two reads does not move
    // the second.
    const long at = std::ftell(m_file);
    if (std::fseek(m_file, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(m_file);
    std::fseek(m_file, at, SEEK_SET);
    return length < 0 ? 0 : length;
}

bool CQMLiveRawFile::Seek(long offset, int whence)
{
    static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!m_file || whence < 0 || whence > 2)
        return false;
    return std::fseek(m_file, offset, kWhence[whence]) == 0;
}

long CQMLiveRawFile::Tell() const
{
    return m_file ? std::ftell(m_file) : 0;
}

void CQMLiveRawFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    // Clearing the handle lets the destructor run after an explicit Close without closing twice.
    m_file = nullptr;
}

} // namespace qmlive
