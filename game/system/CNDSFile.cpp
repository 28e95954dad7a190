/*
 * Reads and writes binary files through one engine file system pointer shared by all objects; it
 * is borrowed, and opening fails until it is set. An object holds a read handle, a write handle or
 * both, and Close, which the destructor also calls, drops them. Save files are reached by changing
 * the working directory to Documents around the engine call and then to the bundle folder. That
 * directory belongs to the whole process, so relative paths used on another thread meanwhile would
 * resolve there too.
 */
#include "game/system/CNDSFile.h"

#include "game/system/AppPaths.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IWriteFile.h"

#include <unistd.h>

namespace
{
irr::io::IFileSystem* g_pFileSystem = nullptr;

// Save files live in the Documents folder; everything else is found relative to the bundle.
void enterDocuments()
{
    // With an empty path the working directory stays as it is, and save names resolve against
    // that.
    if (g_AppDocumentPath[0])
        (void)chdir(g_AppDocumentPath);
}

void leaveDocuments()
{
    if (g_AppPath[0])
        (void)chdir(g_AppPath);
}
} // namespace

void CNDSFile::SetFileSystem(irr::io::IFileSystem* fileSystem)
{
    g_pFileSystem = fileSystem;
}

irr::io::IFileSystem* CNDSFile::GetFileSystem()
{
    return g_pFileSystem;
}

CNDSFile::~CNDSFile()
{
    Close();
}

bool CNDSFile::Open(const char* name)
{
    if (!g_pFileSystem || !name)
        return false;
    m_pReadFile = g_pFileSystem->createAndOpenFile(name);
    return m_pReadFile != nullptr;
}

bool CNDSFile::OpenSaveFile(const char* name, bool forWriting)
{
    if (!g_pFileSystem || !name)
        return false;
    enterDocuments();
    if (forWriting)
        m_pWriteFile = g_pFileSystem->createAndWriteFile(name, false);
    else
        m_pReadFile = g_pFileSystem->createAndOpenFile(name);
    leaveDocuments();
    return forWriting ? m_pWriteFile != nullptr : m_pReadFile != nullptr;
}

long CNDSFile::Read(void* buffer, long length)
{
    if (!m_pReadFile || length <= 0)
        return 0;
    return m_pReadFile->read(buffer, static_cast<irr::u32>(length));
}

int CNDSFile::ReadShort()
{
    unsigned char bytes[2] = {};
    if (Read(bytes, 2) != 2)
        return 0;
    // The cast restores the sign: bytes FE FF give 0xFFFE, returned as -2, where ReadUnsignedShort
    // returns 65534. A short read gives 0, which looks the same as a stored 0.
    return static_cast<short>(bytes[0] | (bytes[1] << 8));
}

int CNDSFile::ReadUnsignedByte()
{
    unsigned char byte = 0;
    return Read(&byte, 1) == 1 ? byte : 0;
}

int CNDSFile::ReadUnsignedShort()
{
    unsigned char bytes[2] = {};
    if (Read(bytes, 2) != 2)
        return 0;
    return bytes[0] | (bytes[1] << 8);
}

void CNDSFile::Seek(int origin, int offset)
{
    if (!m_pReadFile)
        return;
    if (origin == 0)
        m_pReadFile->seek(offset, false);
    else if (origin == 2)
        m_pReadFile->seek(m_pReadFile->getSize() - offset, false);
    else
        m_pReadFile->seek(offset, true);
}

long CNDSFile::GetFileSize() const
{
    return m_pReadFile ? m_pReadFile->getSize() : 0;
}

long CNDSFile::Write(const void* data, long length)
{
    if (!m_pWriteFile || length <= 0)
        return 0;
    enterDocuments();
    long written = m_pWriteFile->write(data, static_cast<irr::u32>(length));
    leaveDocuments();
    return written;
}

void CNDSFile::Close()
{
    if (m_pReadFile)
        m_pReadFile->drop();
    if (m_pWriteFile)
        m_pWriteFile->drop();
    m_pReadFile = nullptr;
    m_pWriteFile = nullptr;
}

bool CNDSFile::ReadAll(const char* name, std::vector<unsigned char>& out)
{
    out.clear();
    CNDSFile file;
    if (!name || !file.Open(name))
        return false;
    const bool whole = file.ReadWhole(out);
    if (!whole)
        out.clear();
    return whole;
}

bool CNDSFile::ReadAllSaveFile(const char* name, std::vector<unsigned char>& out)
{
    out.clear();
    CNDSFile file;
    if (!name || !file.OpenSaveFile(name, false))
        return false;
    file.ReadWhole(out);
    return true;
}

bool CNDSFile::ReadWhole(std::vector<unsigned char>& out)
{
    // The buffer is sized for the whole file and then cut to what arrived: 6 bytes read of 10
    // leave 6 in out and return false. An empty file skips the read and counts as whole, since 0
    // equals 0.
    const long size = GetFileSize();
    out.resize(size > 0 ? static_cast<size_t>(size) : 0);
    const long got = size > 0 ? Read(out.data(), size) : 0;
    Close();
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return got == size;
}
