// Stdio file system and file.
#include "sound/FileSystemStdio.h"

#include "sound/VazAlloc.h"

namespace vaz
{

// Serves the engine's file interface from C stdio. Opening joins the top directory prefix to the
// name, and the returned file owns its FILE until CloseFile destroys it. Changes to the prefix
// stack affect only later opens, and failures come back as null, 0 or -1.
FileStdio::~FileStdio()
{
    if (m_file)
        std::fclose(m_file);
}

int FileStdio::Read(void* dst, int size, int count)
{
    if (!m_file || !dst || size <= 0 || count <= 0)
        return 0;
    // Counts whole elements, not bytes: with 10 bytes left and size 4, the result is 2.
    return static_cast<int>(std::fread(dst, static_cast<size_t>(size), static_cast<size_t>(count), m_file));
}

int FileStdio::Seek(int offset, VazFileSeekOrigin origin)
{
    if (!m_file)
        return -1;
    const int whence = origin == VAZ_SEEK_CUR ? SEEK_CUR : origin == VAZ_SEEK_END ? SEEK_END : SEEK_SET;
    return std::fseek(m_file, offset, whence);
}

int FileStdio::Tell()
{
    return m_file ? static_cast<int>(std::ftell(m_file)) : -1;
}

FileInterface* FileSystemStdio::OpenFile(char* name)
{
    if (!name)
        return nullptr;
    // Prefixes do not add up: after pushing "a/" and then "b/", "x.wav" opens "b/x.wav".
    const std::string path = (m_directories.empty() ? std::string() : m_directories.back()) + name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    FileStdio* result = VazNew<FileStdio>(file);
    // No object took over the FILE, so it would leak if not closed here.
    if (!result)
        std::fclose(file);
    return result;
}

int FileSystemStdio::CloseFile(FileInterface* file)
{
    if (!file)
        return -1;
    VazDelete(file);
    return 0;
}

int FileSystemStdio::PushDirectory(char* directory)
{
    if (!directory)
        return -1;
    m_directories.emplace_back(directory);
    return 0;
}

int FileSystemStdio::PopDirectory()
{
    if (m_directories.empty())
        return -1;
    m_directories.pop_back();
    return 0;
}

FileSystemInterface* VazNewFileSystem()
{
    return VazNew<FileSystemStdio>();
}

} // namespace vaz
