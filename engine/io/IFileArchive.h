// What the file system asks of a mounted archive (zip, pak or folder): look a name up and open it.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{

class IReadFile;

class IFileArchive : public virtual IReferenceCounted
{
public:
    //! Opens the named file; one reference for the caller, or null when the archive has no such file or cannot
    //! produce it.
    virtual IReadFile* openFile(const c8* name) = 0;

    //! Whether the archive knows the name (opening may still fail, for instance on an unsupported method).
    virtual bool existFile(const c8* name) const = 0;

    //! Number of entries the archive lists (a folder lists none).
    virtual u32 getFileCount() const = 0;

    //! The entry's name as the archive stores it; null for an index out of range.
    virtual const c8* getFullFileName(u32 index) const = 0;

    ~IFileArchive() override = default;
};

} // namespace io
} // namespace irr
