// Fuzzes the Ogg Vorbis decoder glue: decode whole, looped, sought.
#include "fuzz/FuzzDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsound::decodeWith(2, data, size);
    return 0;
}
