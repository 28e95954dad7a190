// A file that the engine writes.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{

class IWriteFile : public virtual IReferenceCounted
{
public:
    //! Writes size bytes from buffer; returns the number written.
    virtual s32 write(const void* buffer, u32 size) = 0;

    //! Moves to position (from the start, or from the current position when relative); false when that fails.
    virtual bool seek(s32 position, bool relative = false) = 0;

    virtual s32 getPos() const = 0;

    //! The name the file was opened with.
    virtual const c8* getFileName() const = 0;

    ~IWriteFile() override = default;
};

} // namespace io
} // namespace irr
