// Shared parts of streams and their cursors.
#include "sound/StreamInterface.h"

#include "sound/VazAlloc.h"

namespace vaz
{

// Frees cursors through the engine's hooks and turns seek requests into absolute positions,
// refusing those outside 0..size.
void StreamInterface::DestroyCursor(StreamCursorInterface* cursor)
{
    VazDelete(cursor);
}

bool StreamCursorInterface::seekTarget(int offset, int origin, int position, int size, int& target) const
{
    long long t;
    switch (origin)
    {
    case STREAM_SEEK_SET:
        t = offset;
        break;
    case STREAM_SEEK_CUR:
        t = static_cast<long long>(position) + offset;
        break;
    case STREAM_SEEK_END:
        // Counts back from the last byte: with size 100, offset 0 gives 99, offset 99 gives 0 and
        // offset -1 gives 100.
        t = static_cast<long long>(size) - offset - 1;
        break;
    default:
        t = position;
        break;
    }
    if (t < 0 || t > size)
        return false;
    target = static_cast<int>(t);
    return true;
}

} // namespace vaz
