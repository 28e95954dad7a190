// An open file that the engine reads: from disk, from an archive, or held whole in memory.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{

class IReadFile : public virtual IReferenceCounted
{
public:
    //! Copies up to size bytes into buffer; returns the number of bytes read (0 at the end).
    virtual s32 read(void* buffer, u32 size) = 0;

    //! Moves to position (from the start, or from the current position when relative); false when the target lies
    //! outside the file, and the position is then unchanged.
    virtual bool seek(s32 position, bool relative = false) = 0;

    //! Size in bytes.
    virtual s32 getSize() const = 0;

    //! Current position in bytes.
    virtual s32 getPos() const = 0;

    //! The name given when the file was made.
    virtual const c8* getFileName() const = 0;

    //! The whole contents when the file is held in memory, else null; position (when not null) receives the
    //! current position. The memory belongs to the file and lives as long as it.
    virtual const void* getBuffer(s32* position = nullptr) const
    {
        (void)position;
        return nullptr;
    }

    //! Memory that some other owner keeps for this file; no file class of the engine has any.
    virtual const void* getExternalBuffer(const c8* name, s32* size) const
    {
        (void)name;
        (void)size;
        return nullptr;
    }

    //! True when the whole contents are in memory (then getBuffer gives them).
    virtual bool isAllInMemory() const { return false; }

    ~IReadFile() override = default;
};

} // namespace io
} // namespace irr
