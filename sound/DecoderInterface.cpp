// Shared parts of the decoders.
#include "sound/DecoderInterface.h"

#include "sound/VazAlloc.h"

namespace vaz
{

void DecoderInterface::DestroyCursor(DecoderCursorInterface* cursor)
{
    VazDelete(cursor);
}

} // namespace vaz
