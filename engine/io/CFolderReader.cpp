// Folder archive.
#include "engine/io/CFolderReader.h"

#include "engine/io/CReadFile.h"

#include <dirent.h>
#include <sys/stat.h>

namespace irr
{
namespace io
{

namespace
{

bool isRegularFile(const core::stringc& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Directories count as well, which the walk in resolve needs for the leading parts of a name.
bool exists(const core::stringc& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool equalsIgnoreCase(const c8* a, const c8* b)
{
    return core::stringc(a).equals_ignore_case(core::stringc(b));
}

// The entry of folder whose name equals part ignoring case, or empty.
core::stringc findIgnoringCase(const core::stringc& folder, const core::stringc& part)
{
    core::stringc found;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return found;
    while (dirent* entry = readdir(dir))
    {
        // readdir has no fixed order, so when two entries differ only in case, either may be the
        // one found.
        if (equalsIgnoreCase(entry->d_name, part.c_str()))
        {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

CFolderReader::CFolderReader(const c8* folder, bool ignoreCase, bool ignorePaths)
    : m_folder(folder), m_ignoreCase(ignoreCase), m_ignorePaths(ignorePaths)
{
    setDebugName("CFolderReader");
    // A trailing slash would double up when names are appended.
    while (m_folder.size() > 1 && (m_folder[m_folder.size() - 1] == '/' || m_folder[m_folder.size() - 1] == '\\'))
        m_folder = m_folder.subString(0, static_cast<s32>(m_folder.size()) - 1);
    // An empty folder means the working directory. The loop above stops at one character, so the
    // root "/" survives.
    if (m_folder.empty())
        m_folder = ".";
}

// Builds the path on disk one part at a time, starting from the folder. With ignore case on and
// ignore paths off, "Maps\Town.xml" in folder "data" first becomes "Maps/Town.xml", then
// "data/maps" if that is how the directory is spelled, then "data/maps/town.xml".
core::stringc CFolderReader::resolve(const c8* name) const
{
    if (!name || !name[0])
        return core::stringc();
    core::stringc relative(name);
    relative.replace('\\', '/');
    // Without a slash findLast gives -1, so the substring starts at 0 and keeps the whole name;
    // "gfx/ui/a.png" shrinks to "a.png".
    if (m_ignorePaths)
        relative = relative.subString(static_cast<u32>(relative.findLast('/') + 1), static_cast<s32>(relative.size()));
    if (relative.empty() || relative[0] == '/')
        return core::stringc();

    // Walk the name part by part so that ignore case can match each one, and ".." can be refused.
    core::stringc path = m_folder;
    u32 start = 0;
    while (start <= relative.size())
    {
        s32 slash = relative.findNext('/', start);
        const u32 end = slash < 0 ? relative.size() : static_cast<u32>(slash);
        const core::stringc part = relative.subString(start, static_cast<s32>(end - start));
        // Advanced before the skips below, so that an empty or "." part cannot stall the loop.
        // After a trailing slash, start passes the size and the loop ends.
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return core::stringc();
        core::stringc next = path;
        next += '/';
        next += part;
        // An exact match wins, and the directory is scanned only when there is none. With ignore
        // case off, a missing part is appended as it is and the final check rejects the path.
        if (!exists(next) && m_ignoreCase)
        {
            const core::stringc match = findIgnoringCase(path, part);
            if (match.empty())
                return core::stringc();
            next = path;
            next += '/';
            next += match;
        }
        path = next;
        if (slash < 0)
            break;
    }
    // The path still equals the folder when the name held nothing but "." parts. Directories are
    // rejected here too.
    return path != m_folder && isRegularFile(path) ? path : core::stringc();
}

IReadFile* CFolderReader::openFile(const c8* name)
{
    // openFile and existFile share resolve, so they agree on which names can be found.
    const core::stringc path = resolve(name);
    return path.empty() ? nullptr : CReadFile::create(path.c_str());
}

bool CFolderReader::existFile(const c8* name) const
{
    return !resolve(name).empty();
}

} // namespace io
} // namespace irr
