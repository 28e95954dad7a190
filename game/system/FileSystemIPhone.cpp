/*
 * Opens files through POSIX descriptors in the program's folder, the bundle's resource folder and
 * the Documents folder. The constructor stores the first two with a trailing slash, while
 * openSavefile asks for the third on each call. The open calls meet in open, which returns a
 * _FileHandle only if its descriptor was opened; the caller then owns the stream and ends it with
 * closeFile. Typed reads go through readLittle to read, and both read and write use transfer to
 * finish partial system calls. Reading and writing share the descriptor's single position.
 */
#include "game/system/FileSystemIPhone.h"

#include "engine/os/Printer.h"

#include "platform/CPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

//! Copies folder + "/" into a path buffer; a folder that is not ASCII or does not fit leaves the buffer empty.
void setFolder(char (&buffer)[FileSystemIPhone::PATH_SIZE], const std::string& folder)
{
    buffer[0] = '\0';
    // The bytes are taken as unsigned because a signed char above 0x7F would be negative and pass
    // the test.
    for (unsigned char c : folder)
        if (c > 0x7F)
        {
            irr::os::Printer::log("folder path is not ASCII", folder.c_str(), irr::ELL_ERROR);
            return;
        }
    // The 2 covers the added slash and the terminating zero: a folder of 10 characters needs 12
    // bytes.
    if (folder.size() + 2 > sizeof buffer)
    {
        irr::os::Printer::log("folder path is too long", folder.c_str(), irr::ELL_ERROR);
        return;
    }
    std::snprintf(buffer, sizeof buffer, "%s/", folder.c_str());
}

//! Repeats a partial read or write until length bytes are moved, the file ends or an error stops it; the count
//! moved.
template <class F> unsigned long long transfer(unsigned long long length, F step)
{
    unsigned long long done = 0;
    while (done < length)
    {
        // One call moves at most 1 GiB: larger counts are not portable.
        const ssize_t moved = step(done, static_cast<size_t>(std::min(length - done, 1ull << 30)));
        // A signal interrupted the call before it moved anything, so the same step is tried again.
        if (moved < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file and a negative value an error. Both stop the loop, and
        // the caller sees only a count below length.
        if (moved <= 0)
            break;
        done += static_cast<unsigned long long>(moved);
    }
    return done;
}

} // namespace

FileSystemIPhone::FileSystemIPhone()
{
    const platform::CPaths& paths = platform::CPaths::process();
    setFolder(m_rootPath, platform::CPaths::programDir());
    setFolder(m_resourcesPath, paths.bundleDir());
    std::memcpy(m_thirdPath, m_rootPath, sizeof m_thirdPath);
}

void FileSystemIPhone::closeFile(IFileStream*& stream)
{
    delete stream;
    stream = nullptr;
}

IFileStream* FileSystemIPhone::open(const char* folder, const char* name, bool forUpdate)
{
    // Checked before the handle is built, since its constructor appends name to a std::string,
    // which must not be given null.
    if (!name)
        return nullptr;
    _FileHandle* handle = new _FileHandle(folder, name, forUpdate);
    // The constructor cannot return a failure, so the handle is asked whether it holds a
    // descriptor and is deleted if not.
    if (handle->isOpen())
        return handle;
    std::printf("error opening %s\n  at %s\n", name, folder);
    delete handle;
    return nullptr;
}

IFileStream* FileSystemIPhone::openFile(const char* name)
{
    return open(m_rootPath, name, false);
}

IFileStream* FileSystemIPhone::openResource(const char* name)
{
    // Tested here as well as in open, because the std::string below is built from name first.
    if (!name)
        return nullptr;
    // Names may come with either slash; the buffer grows with the name.
    std::string path(name);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return open(m_resourcesPath, path.c_str(), false);
}

IFileStream* FileSystemIPhone::openSavefile(const char* name, bool forUpdate)
{
    // The string must outlive the call below, which gets a pointer into it; the handle copies the
    // path and keeps no pointer.
    const std::string documents = platform::CPaths::process().documentsDir() + "/";
    return open(documents.c_str(), name, forUpdate);
}

// --- streams -----------------------------------------------------------------------------------------------------

FileSystemIPhone::_FileHandle::_FileHandle(const char* folder, const char* name, bool forUpdate)
{
    const std::string path = std::string(folder) + name;
    if (forUpdate)
    {
        // Opened without truncation and positioned at 0: writing 4 bytes to an existing file of 10
        // replaces the first 4 and leaves the size at 10.
        m_fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0)
        {
            std::printf("File \"%s\" might not exists... trying to create it.\n  (%s)\n", name, folder);
            // Created for reading as well: the stream says it can read.
            m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            irr::os::Printer::log("Path is", path.c_str(), irr::ELL_INFORMATION);
        }
        // Both flags follow the final descriptor, so a failed open leaves a stream that refuses to
        // read or write.
        m_canRead = m_canWrite = m_fd >= 0;
        return;
    }
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    m_canRead = m_fd >= 0;
}

FileSystemIPhone::_FileHandle::~_FileHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

unsigned long long FileSystemIPhone::_FileHandle::size()
{
    if (m_fd < 0)
        return 0;
    // The size is found by moving to the end, so the old position is noted first and restored
    // afterwards. The stream must not be read or written from another thread in between.
    const off_t here = ::lseek(m_fd, 0, SEEK_CUR);
    const off_t end = ::lseek(m_fd, 0, SEEK_END);
    ::lseek(m_fd, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<unsigned long long>(end);
}

unsigned long long FileSystemIPhone::_FileHandle::read(unsigned char* buffer, unsigned long long length)
{
    if (!m_canRead || !buffer)
        return 0;
    // The offset done moves the target forward, so each further call continues behind the bytes
    // already read.
    return transfer(length, [&](unsigned long long done, size_t count) { return ::read(m_fd, buffer + done, count); });
}

// The count may be at most 4, the size of the local buffer. Byte i is shifted by 8 * i bits, so 34
// 12 gives 0x1234 on any host. On a short read value stays 0, but the bytes that were read are
// consumed.
bool FileSystemIPhone::_FileHandle::readLittle(unsigned count, unsigned int& value)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    value = 0;
    if (read(bytes, count) != count)
        return false;
    for (unsigned i = 0; i < count; ++i)
        value |= static_cast<unsigned int>(bytes[i]) << (8 * i);
    return true;
}

unsigned char FileSystemIPhone::_FileHandle::readByte()
{
    unsigned int value = 0;
    return readLittle(1, value) ? static_cast<unsigned char>(value) : 0;
}

short FileSystemIPhone::_FileHandle::readShort()
{
    unsigned int value = 0;
    // Going through short restores the sign: FF FF is 65535 and comes back as -1. As in the other
    // typed reads, 0 stands for a failed read as well as a stored 0.
    return readLittle(2, value) ? static_cast<short>(value) : 0;
}

int FileSystemIPhone::_FileHandle::readInt()
{
    unsigned int value = 0;
    return readLittle(4, value) ? static_cast<int>(value) : 0;
}

float FileSystemIPhone::_FileHandle::readFloat()
{
    unsigned int value = 0;
    if (!readLittle(4, value))
        return 0.0f;
    float result;
    // The bits are copied, not converted: 00 00 80 3F becomes 0x3F800000, which is 1.0f.
    std::memcpy(&result, &value, sizeof result);
    return result;
}

unsigned long long FileSystemIPhone::_FileHandle::write(const unsigned char* data, unsigned long long length)
{
    if (!m_canWrite || !data)
        return 0;
    // A result below length tells the caller that the write stopped early, for instance on a full
    // disk.
    return transfer(length, [&](unsigned long long done, size_t count) { return ::write(m_fd, data + done, count); });
}

void FileSystemIPhone::_FileHandle::seek(unsigned long long offset)
{
    // A position beyond the end is accepted and does not lengthen the file; reads from there
    // return 0 bytes.
    if (m_fd >= 0)
        ::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET);
}

unsigned long long FileSystemIPhone::_FileHandle::tell()
{
    const off_t here = m_fd >= 0 ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
    return here < 0 ? 0 : static_cast<unsigned long long>(here);
}

int FileSystemIPhone::_FileHandle::skip(unsigned long long count)
{
    // Moves forward from the current position, so 20 skipped at 100 leads to 120. The return value
    // is 0 whether or not the seek worked.
    seek(tell() + count);
    return 0;
}
