// Fuzzes the demo manifest's check: the data as the manifest, against language codes and sums taken from it.
#include "catalog/ZORUpdater.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string manifest(reinterpret_cast<const char*>(data), size);
    const char* const langs[] = {"EN", "FR", "JP", ""};
    for (const char* lang : langs)
        for (long long sum : {0LL, 7LL, 153LL, static_cast<long long>(size), 9223372036854775807LL})
            if (ZORUpdater::manifestConfirms(manifest, lang, sum) && manifest.find(lang) == std::string::npos)
                __builtin_trap();
    return 0;
}
