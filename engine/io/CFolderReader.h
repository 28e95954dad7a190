// An archive made of a folder on disk: names are opened below the folder.
#pragma once

#include "engine/core/irrString.h"
#include "engine/io/IFileArchive.h"

namespace irr
{
namespace io
{

class CFolderReader : public IFileArchive
{
public:
    //! With ignore case, a name whose letters differ in case from the files on disk is still found; with ignore
    //! paths only the part of a name after its last '/' or '\\' is looked for, directly in the folder.
    CFolderReader(const c8* folder, bool ignoreCase, bool ignorePaths);

    IReadFile* openFile(const c8* name) override;
    bool existFile(const c8* name) const override;
    u32 getFileCount() const override { return 0; }
    const c8* getFullFileName(u32 index) const override
    {
        (void)index;
        return nullptr;
    }

    const c8* getFolder() const { return m_folder.c_str(); }

private:
    //! The path of an existing regular file below the folder for the name, or empty. Names that would leave the
    //! folder (absolute, or with a ".." part) are refused.
    core::stringc resolve(const c8* name) const;

    core::stringc m_folder;
    bool m_ignoreCase;
    bool m_ignorePaths;
};

} // namespace io
} // namespace irr
