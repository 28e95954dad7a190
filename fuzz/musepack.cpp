// Fuzzes the Musepack decoder glue: decode whole, looped, sought.
#include "fuzz/FuzzDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsound::decodeWith(3, data, size);
    return 0;
}
