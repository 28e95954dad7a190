// Fuzzes the catalog's configuration: as a server reply through the save check, then as the cached configuration and
// its "_old" copy through reading, the price comparison and the five lists.
#include "catalog/ZOR.h"
#include "catalog/ZORUpdater.h"
#include "fuzz/CatalogFuzzFolder.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    catalogFuzzFolder();
    std::strcpy(ZOR::s_zorDataLang, "FR");
    std::strcpy(ZOR::s_zorDataLocale, "FR");
    const std::vector<unsigned char> reply(data, data + size);
    ZORUpdater::saveCfgFile("ZORCFG_FR_FR", reply);
    catalogFuzzWrite("docs", "ZORCFG_FR_FR", data, size);
    catalogFuzzWrite("docs", "ZORCFG_FR_FR_old", data, size / 2);
    ZOR zor(nullptr, nullptr, nullptr, 1);
    for (ZORGame*& game : zor.m_games)
        game = new ZORGame();
    zor.ReadConfig();
    zor.setPriceUpdatedValues();
    for (int i = 0; i < zor.m_gameCount; ++i)
        zor.m_games[i]->m_isAvailable = true;
    zor.buildLists();
    return 0;
}
