// A listing of the files and folders of the working directory.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{

class IFileList : public virtual IReferenceCounted
{
public:
    virtual u32 getFileCount() const = 0;

    //! The bare name of the entry at index; null for an index out of range.
    virtual const c8* getFileName(u32 index) const = 0;

    //! The entry's absolute path; null for an index out of range.
    virtual const c8* getFullFileName(u32 index) const = 0;

    virtual bool isDirectory(u32 index) const = 0;

    //! Size in bytes of a file (0 for a folder or an index out of range).
    virtual s64 getFileSize(u32 index) const = 0;

    ~IFileList() override = default;
};

} // namespace io
} // namespace irr
