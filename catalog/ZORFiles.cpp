// File lookup and bounded reads for the catalog.
#include "catalog/ZORFiles.h"

#include "catalog/ZORLog.h"
#include "platform/CMd5.h"
#include "platform/CPaths.h"
#include "platform/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace
{
// Resolves catalog names to paths and reads, maps, checks or writes the files there. Lookups that
// open or read go through findFile(), which tries the resources before Documents, so a resource
// hides a document of the same name. Writing, removing and documentExists() look at Documents
// alone. readWholeFile() copies a file into memory up to a limit, while ZORMappedFile maps it and
// holds the mapping until it is closed or destroyed.
std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isRegularFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readFromPath(const std::string& path, std::vector<unsigned char>& out, size_t limit)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    out.clear();
    unsigned char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0)
    {
        // Tested before the chunk is added, so out never grows past limit; a file of exactly limit
        // bytes passes.
        if (out.size() + n > limit)
        {
            trace(32, "%s: file over %zu bytes, not read\n", path.c_str(), limit);
            out.clear();
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    return true;
}
} // namespace

std::string GetFileName(const std::string& name, bool documents)
{
    if (documents)
        return joinPath(platform::CPaths::process().documentsDir(), name);
    if (!name.empty() && name[0] == '/')
        return name;
    const std::string resource = joinPath(platform::CPaths::process().bundleDir(), name);
    return isRegularFile(resource) ? resource : name;
}

std::string findFile(const std::string& name)
{
    const std::string resource = GetFileName(name, false);
    // GetFileName() gives back the plain name when no resource exists; without this test a file in
    // the working directory could be taken for a resource.
    if ((resource != name || (!name.empty() && name[0] == '/')) && isRegularFile(resource))
        return resource;
    const std::string document = GetFileName(name, true);
    return isRegularFile(document) ? document : std::string();
}

FILE* openFile(const std::string& name)
{
    const std::string path = findFile(name);
    return path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
}

bool ZORMappedFile::open(const std::string& name)
{
    close();
    const std::string path = findFile(name);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    // An empty file cannot be mapped, so open() returns false for it. A mapping outlives its
    // descriptor, which is why fd is closed either way.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
    {
        void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED)
        {
            m_data = static_cast<unsigned char*>(map);
            m_size = static_cast<size_t>(st.st_size);
        }
    }
    ::close(fd);
    return m_data != nullptr;
}

void ZORMappedFile::close()
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

bool fileExists(const std::string& name)
{
    // Opens the file, so one that exists but cannot be read counts as missing.
    FILE* file = openFile(name);
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool documentExists(const std::string& name)
{
    return isRegularFile(GetFileName(name, true));
}

bool readWholeFile(const std::string& name, std::vector<unsigned char>& out, size_t limit)
{
    const std::string path = findFile(name);
    return !path.empty() && readFromPath(path, out, limit);
}

bool MD5Matches(const std::string& name, const char* md5)
{
    std::vector<unsigned char> bytes;
    // The default limit applies, so a file over 524288 bytes never matches.
    if (!md5 || !readWholeFile(name, bytes))
        return false;
    const std::string sum = platform::CMd5::hexUpper(bytes.data(), bytes.size());
    return std::strlen(md5) == 32 && sum == md5;
}

bool writeDocument(const std::string& name, const void* data, size_t size)
{
    const std::string path = GetFileName(name, true);
    // Cleared so that the log cannot show an error left by an earlier call.
    errno = 0;
    if (WriteFileReplacing(path, data, size))
        return true;
    trace(1, "%s: not written (%s)\n", path.c_str(), std::strerror(errno));
    return false;
}

bool removeDocument(const std::string& name)
{
    return std::remove(GetFileName(name, true).c_str()) == 0;
}

bool isSafeFileName(const char* name, size_t length)
{
    // Also rules out "." and ".."; "a..b" passes, since without a '/' it cannot climb to another
    // folder.
    if (length == 0 || name[0] == '.')
        return false;
    for (size_t i = 0; i < length; ++i)
        if (name[i] == '/' || name[i] == '\0')
            return false;
    return true;
}
