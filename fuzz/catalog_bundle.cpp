// Fuzzes the catalog's bundle files: the data as "strings.bar" (every language), as "demodata" (first-run
// unpacking) and as "zordata".
#include "catalog/ZOR.h"
#include "catalog/ZORData.h"
#include "catalog/ZORcStr.h"
#include "fuzz/CatalogFuzzFolder.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    catalogFuzzFolder();
    const std::vector<unsigned char> bytes(data, data + size);
    catalogFuzzWrite("bundle", "strings.bar", data, size);
    for (int language = 0; language < 6; ++language)
    {
        ZORcStr::LoadTexts(language);
        for (int id = -1; id < 56; ++id)
            ZORcStr::GetString(id);
    }
    ZORcStr::Free();

    ZORData identity;
    if (identity.parse(bytes))
        for (int i = -1; i < 130; ++i)
        {
            identity.langCode(i, true);
            identity.langCode(i, false);
        }

    // Unpacking writes into the fuzz folder's Documents; it is emptied each run.
    std::error_code ec;
    std::filesystem::remove_all(catalogFuzzFolder() / "docs", ec);
    std::filesystem::create_directories(catalogFuzzFolder() / "docs", ec);
    catalogFuzzWrite("bundle", "demodata", data, size);
    ZOR zor(nullptr, nullptr, nullptr, 0);
    ZOR::s_zorDataLangs = size ? data[0] % 8 : 0;
    zor.UnpackDemoFiles();
    return 0;
}
