// Shared parts of the decoders.
#include "sound/DecoderInterface.h"

#include "sound/VazAlloc.h"

namespace vaz
{

// Frees cursors through the engine's allocator and converts float samples to 16 bits for the
// decoders.
void DecoderInterface::DestroyCursor(DecoderCursorInterface* cursor)
{
    VazDelete(cursor);
}

short DecoderCursorInterface::FloatToSample(float value)
{
    const double scaled = static_cast<double>(value) * 32768.0;
    // Negated so that NaN lands here too; 0.5 gives 16384, 1.0 saturates to 32767.
    if (!(scaled < 32767.0))
        return scaled != scaled ? 0 : 32767;
    if (scaled < -32768.0)
        return -32768;
    return static_cast<short>(static_cast<int>(scaled));
}

} // namespace vaz
