// File system: archive mounting, lookup order, disk fallback and path helpers.
#include "engine/io/CFileSystem.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/CAttributes.h"
#include "engine/io/CXMLReader.h"
#include "engine/io/CXMLWriter.h"
#include "engine/io/CFileList.h"
#include "engine/io/CFolderReader.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/io/CPakReader.h"
#include "engine/io/CReadFile.h"
#include "engine/io/CWriteFile.h"
#include "engine/io/CZipReader.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace irr
{
namespace io
{

namespace
{
// Shared by every file system, as getWorkingDirectory promises.
c8 g_workingDirectory[1024];

// Index of the last '/' or '\\', or -1.
s32 lastSlash(const core::stringc& name)
{
    // findLast gives -1 for a missing character, so the larger result is the right one even when
    // only one kind of slash occurs: "a/b\c" gives 1 and 3, hence 3.
    const s32 slash = name.findLast('/');
    const s32 backslash = name.findLast('\\');
    return slash > backslash ? slash : backslash;
}
} // namespace

CFileSystem::CFileSystem()
{
    setDebugName("CFileSystem");
}

CFileSystem::~CFileSystem()
{
    // Each reader came from new when it was mounted, and this list holds that reference. A reader
    // someone else has grabbed outlives the file system.
    for (u32 i = 0; i < m_zipArchives.size(); ++i)
        m_zipArchives[i]->drop();
    for (u32 i = 0; i < m_pakArchives.size(); ++i)
        m_pakArchives[i]->drop();
    for (u32 i = 0; i < m_folderArchives.size(); ++i)
        m_folderArchives[i]->drop();
    m_zipArchives.clear();
    m_pakArchives.clear();
    m_folderArchives.clear();
}

FILE* CFileSystem::open(const c8* fileName, const c8* mode)
{
    return std::fopen(fileName, mode);
}

// The kind of archive decides first: zips, then paks, then folders, and within a kind the one
// mounted earlier. The first archive that opens the name wins and hides the same name in later
// ones and on disk. The caller gets a reference to drop.
IReadFile* CFileSystem::createAndOpenFile(const c8* fileName)
{
    if (!fileName)
        return nullptr;
    core::stringc name(fileName);
    // The prefix is cut so that "./data/a.xml" is looked up in the archives as "data/a.xml".
    if (name.equalsn("./", 2))
        name = name.subString(2, static_cast<s32>(name.size()) - 2);

    for (u32 i = 0; i < m_zipArchives.size(); ++i)
        if (IReadFile* file = m_zipArchives[i]->openFile(name.c_str()))
            return file;
    for (u32 i = 0; i < m_pakArchives.size(); ++i)
        if (IReadFile* file = m_pakArchives[i]->openFile(name.c_str()))
            return file;
    for (u32 i = 0; i < m_folderArchives.size(); ++i)
        if (IReadFile* file = m_folderArchives[i]->openFile(name.c_str()))
            return file;
    return CReadFile::create(name.c_str());
}

IReadFile* CFileSystem::createMemoryReadFile(const void* memory, s32 size, const c8* fileName,
                                             bool deleteMemoryWhenDropped)
{
    if (!memory)
        return nullptr;
    // The io:: qualifier picks the free function; the bare name would find this method again and
    // recurse without end.
    return io::createMemoryReadFile(memory, size, fileName, deleteMemoryWhenDropped);
}

IWriteFile* CFileSystem::createAndWriteFile(const c8* fileName, bool append)
{
    return CWriteFile::create(fileName, append);
}

bool CFileSystem::addZipFileArchive(const c8* fileName, bool ignoreCase, bool ignorePaths)
{
    // The archive's own name goes through the normal lookup, so an archive lying inside one
    // already mounted can be mounted too.
    IReadFile* file = createAndOpenFile(fileName);
    if (!file)
        return false;
    const bool added = addZipFileArchive(file, ignoreCase, ignorePaths);
    // Gives up the reference from createAndOpenFile whether or not the mounting succeeded.
    file->drop();
    return added;
}

bool CFileSystem::addZipFileArchive(IReadFile* file, bool ignoreCase, bool ignorePaths)
{
    if (!file)
        return false;
    // Offsets the reader keeps are positions in this file, so a prefix only moves where the scan starts.
    c8 prefix[4];
    // With the four-byte mark "BZIP" in front, the position is left at 4 and the reader starts
    // behind it. Any other start, including a file shorter than four bytes, is rewound to 0.
    if (!file->seek(0) || file->read(prefix, 4) != 4 || std::memcmp(prefix, "BZIP", 4) != 0)
        file->seek(0);
    CZipReader* reader = new (EMH_DEFAULT) CZipReader(file, ignoreCase, ignorePaths);
    if (!reader)
        return false;
    m_zipArchives.push_back(reader);
    m_zipArchives.set_sorted(false);
    return true;
}

bool CFileSystem::addFolderFileArchive(const c8* folder, bool ignoreCase, bool ignorePaths)
{
    if (!folder)
        return false;
    // The folder is not checked here: a missing one still mounts and returns true, and lookups in
    // it just find nothing.
    CFolderReader* reader = new (EMH_DEFAULT) CFolderReader(folder, ignoreCase, ignorePaths);
    if (!reader)
        return false;
    m_folderArchives.push_back(reader);
    return true;
}

bool CFileSystem::addPakFileArchive(const c8* fileName, bool ignoreCase, bool ignorePaths)
{
    IReadFile* file = createAndOpenFile(fileName);
    if (!file)
        return false;
    CPakReader* reader = new (EMH_DEFAULT) CPakReader(file, ignoreCase, ignorePaths);
    // Dropped before the null check so that the file is released on both paths.
    file->drop();
    if (!reader)
        return false;
    m_pakArchives.push_back(reader);
    return true;
}

const c8* CFileSystem::getWorkingDirectory()
{
    // The returned pointer refers to the shared buffer, so the next call on any file system
    // overwrites it; copy the text to keep it. A failure, such as a path that does not fit in 1024
    // bytes, gives an empty string.
    if (!getcwd(g_workingDirectory, sizeof(g_workingDirectory)))
        g_workingDirectory[0] = 0;
    return g_workingDirectory;
}

bool CFileSystem::changeWorkingDirectoryTo(const c8* newDirectory)
{
    // This changes the whole process, not just this object. Archives mounted from a relative
    // folder name are affected as well, because that name is resolved anew at each lookup.
    return newDirectory && chdir(newDirectory) == 0;
}

core::stringc CFileSystem::getAbsolutePath(const core::stringc& fileName) const
{
    c8 resolved[4096];
    // realpath needs the path to exist, so the name of a file yet to be written comes back
    // unchanged, possibly still relative.
    if (!realpath(fileName.c_str(), resolved))
        return fileName;
    return core::stringc(resolved);
}

core::stringc CFileSystem::getFileDir(const core::stringc& fileName) const
{
    const s32 slash = lastSlash(fileName);
    // A name without a slash lies in the current directory, hence "."; otherwise the slash itself
    // is left off, so "a/b.txt" gives "a".
    if (slash < 0)
        return core::stringc(".");
    return fileName.subString(0, slash);
}

core::stringc CFileSystem::getFileBasename(const core::stringc& fileName, bool keepExtension) const
{
    const s32 slash = lastSlash(fileName);
    // Without a slash, lastSlash gives -1 and the name begins at 0.
    const u32 begin = static_cast<u32>(slash + 1);
    s32 end = static_cast<s32>(fileName.size());
    if (!keepExtension)
    {
        const s32 dot = fileName.findLast('.');
        // A dot before the last slash belongs to a directory: in "maps.v1/readme" the dot is at 4
        // and the slash at 7, so nothing is cut. Only the last extension goes: "level.tar.gz"
        // becomes "level.tar".
        if (dot > slash)
            end = dot;
    }
    return fileName.subString(begin, end - static_cast<s32>(begin));
}

IFileList* CFileSystem::createFileList() const
{
    // Lists the disk's working directory only; mounted archives do not show up in it.
    return new (EMH_DEFAULT) CFileList();
}

bool CFileSystem::existFile(const c8* fileName) const
{
    if (!fileName)
        return false;
    // Unlike createAndOpenFile, a "./" prefix stays: callers rely on it finding only files on disk.
    for (u32 i = 0; i < m_zipArchives.size(); ++i)
        if (m_zipArchives[i]->existFile(fileName))
            return true;
    for (u32 i = 0; i < m_pakArchives.size(); ++i)
        if (m_pakArchives[i]->existFile(fileName))
            return true;
    for (u32 i = 0; i < m_folderArchives.size(); ++i)
        if (m_folderArchives[i]->existFile(fileName))
            return true;
    // The disk is probed by opening, so a file that is there but may not be read counts as
    // missing.
    FILE* file = open(fileName, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool CFileSystem::existFile(const core::stringc& fileName) const
{
    return existFile(fileName.c_str());
}

namespace
{

// Opens the named file, hands it to make and drops it again: the object made keeps its own reference.
template <class T, class F, class Make>
T* overOpenedFile(F* file, Make make)
{
    if (!file)
        return nullptr;
    T* made = make(file);
    // Dropped even when make returned null, so a failed creation does not leave the file open.
    file->drop();
    return made;
}

} // namespace

IXMLReader* CFileSystem::createXMLReader(const c8* fileName)
{
    // io:: is needed inside the lambda too, since the bare name would find the member functions
    // instead of the free one.
    return overOpenedFile<IXMLReader>(createAndOpenFile(fileName), [](IReadFile* f) { return io::createXMLReader(f); });
}

IXMLReader* CFileSystem::createXMLReader(IReadFile* file)
{
    return io::createXMLReader(file);
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(const c8* fileName)
{
    return overOpenedFile<IXMLReaderUTF8>(createAndOpenFile(fileName),
                                          [](IReadFile* f) { return io::createXMLReaderUTF8(f); });
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(IReadFile* file)
{
    return io::createXMLReaderUTF8(file);
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(IReadFile* file, bool reportFaults)
{
    return io::createXMLReaderUTF8(file, reportFaults);
}

IXMLWriter* CFileSystem::createXMLWriter(const c8* fileName)
{
    return overOpenedFile<IXMLWriter>(createAndWriteFile(fileName), [](IWriteFile* f) { return io::createXMLWriter(f); });
}

IXMLWriter* CFileSystem::createXMLWriter(IWriteFile* file)
{
    return io::createXMLWriter(file);
}

IAttributes* CFileSystem::createEmptyAttributes(video::IVideoDriver* driver)
{
    return new (EMH_DEFAULT) CAttributes(driver);
}

CZipReader* CFileSystem::getZipArchive(u32 index) const
{
    // The pointer is handed out without an extra reference: it is the file system's own, so a
    // caller who wants to keep it longer must grab it.
    return index < m_zipArchives.size() ? m_zipArchives[index] : nullptr;
}

IFileSystem* createFileSystem()
{
    return new (EMH_DEFAULT) CFileSystem();
}

} // namespace io
} // namespace irr
