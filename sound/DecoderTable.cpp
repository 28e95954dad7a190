// The decoders of the engine, in the order of their type numbers.
#include "sound/DecoderTable.h"

#include "sound/DecoderMPC8.h"
#include "sound/DecoderMSWav.h"
#include "sound/DecoderRaw.h"
#include "sound/DecoderStbVorbis.h"

#include <strings.h>
#include <cstring>

namespace vaz
{
namespace
{

// Picks a decoder by file extension or hands out the rows for registration; both lookups return
// pointers into this constant array, so a caller frees nothing.
const DecoderRow kDecoders[] = {
    {0, "raw", DecoderRawFactory},
    {1, "wav", DecoderMSWavFactory},
    {2, "ogg", DecoderStbVorbisFactory},
    {3, "mpc", DecoderMPC8Factory},
};

} // namespace

const DecoderRow* GetDecoderTable(int& count)
{
    count = static_cast<int>(sizeof kDecoders / sizeof kDecoders[0]);
    return kDecoders;
}

const DecoderRow* FindDecoderForName(const char* name)
{
    // The last dot decides: "a.b.ogg" gives "ogg". A null name or one without a dot finds no row.
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot)
        return nullptr;
    for (const DecoderRow& row : kDecoders)
        if (strcasecmp(dot + 1, row.extension) == 0)
            return &row;
    return nullptr;
}

} // namespace vaz
