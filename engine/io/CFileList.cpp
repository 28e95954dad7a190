// Working-directory listing.
#include "engine/io/CFileList.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace irr
{
namespace io
{

CFileList::CFileList()
{
    setDebugName("CFileList");
    c8 cwd[4096];
    // When the directory cannot be named or opened, the list simply stays empty.
    if (!getcwd(cwd, sizeof(cwd)))
        return;
    core::stringc base(cwd);
    // FullName is base plus Name, so base must end in a slash: "/home/a" becomes "/home/a/", while
    // the root "/" stays as it is.
    if (base.empty() || base[base.size() - 1] != '/')
        base += '/';

    DIR* dir = opendir(".");
    if (!dir)
        return;
    while (dirent* found = readdir(dir))
    {
        SEntry entry;
        entry.Name = found->d_name;
        if (entry.Name == ".")
            continue;
        entry.FullName = base + entry.Name;
        struct stat info;
        // The bare name works because the listed directory is the working directory. stat follows
        // links, so a link to a directory counts as one; an entry that stat cannot reach, such as
        // a dangling link, stays listed as a non-directory of size 0.
        if (stat(found->d_name, &info) == 0)
        {
            entry.IsDirectory = S_ISDIR(info.st_mode);
            entry.Size = entry.IsDirectory ? 0 : static_cast<s64>(info.st_size);
        }
        m_files.push_back(entry);
    }
    closedir(dir);
    m_files.sort();
}

const c8* CFileList::getFileName(u32 index) const
{
    return index < m_files.size() ? m_files[index].Name.c_str() : nullptr;
}

const c8* CFileList::getFullFileName(u32 index) const
{
    return index < m_files.size() ? m_files[index].FullName.c_str() : nullptr;
}

bool CFileList::isDirectory(u32 index) const
{
    return index < m_files.size() && m_files[index].IsDirectory;
}

s64 CFileList::getFileSize(u32 index) const
{
    return index < m_files.size() ? m_files[index].Size : 0;
}

} // namespace io
} // namespace irr
