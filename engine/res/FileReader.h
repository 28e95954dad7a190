// The source of a streamed scene-file load.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace res
{

class FileReader
{
public:
    virtual ~FileReader() = default;

    //! Copies up to size bytes into buffer; the number of bytes read.
    virtual u32 read(void* buffer, u32 size) = 0;

    //! Moves to position, from the start or (relative) from the current position.
    virtual void seek(long position, bool relative) = 0;

    //! Size of the whole file in bytes.
    virtual u32 getSize() = 0;
};

} // namespace res
} // namespace irr
