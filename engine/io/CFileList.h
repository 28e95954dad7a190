// The working directory's entries, read once when the list is made, sorted by name.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/io/IFileList.h"

namespace irr
{
namespace io
{

class CFileList : public IFileList
{
public:
    //! Lists the process's working directory; ".." is listed, "." is not.
    CFileList();

    u32 getFileCount() const override { return m_files.size(); }
    const c8* getFileName(u32 index) const override;
    const c8* getFullFileName(u32 index) const override;
    bool isDirectory(u32 index) const override;
    s64 getFileSize(u32 index) const override;

private:
    struct SEntry
    {
        core::stringc Name;
        core::stringc FullName;
        s64 Size = 0;
        bool IsDirectory = false;

        bool operator<(const SEntry& other) const { return Name < other.Name; }
    };

    core::array<SEntry> m_files;
};

} // namespace io
} // namespace irr
