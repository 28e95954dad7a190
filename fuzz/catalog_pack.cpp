// Fuzzes the pack readers: the data as a game's own pack file and as "textures" with its index.
#include "catalog/ZOR.h"
#include "fuzz/CatalogFuzzFolder.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    catalogFuzzFolder();
    std::strcpy(ZOR::s_zorDataLang, "FR");
    std::strcpy(ZOR::s_zorDataLocale, "FR");
    catalogFuzzWrite("docs", "OWNP.ZOR", data, size);
    catalogFuzzWrite("bundle", "textures", data, size);
    ZORGame::ReadPackIndex();
    ZORGame own;
    std::strcpy(own.m_code, "OWNP");
    std::strcpy(own.m_fileName, "OWNP.ZOR");
    own.m_priority[1] = 1;
    own.CheckForStatus();
    own.LoadRes();
    own.LoadScreenshots();
    // Every pack the index names, as a game of that name.
    for (int i = 0; i < ZORGame::s_packCount && i < 64; ++i)
    {
        ZORGame game;
        std::memcpy(game.m_fileName, ZORGame::s_packs[static_cast<size_t>(i)].name, 14);
        game.m_priority[2] = 1;
        game.CheckForStatus();
        game.LoadRes();
        game.LoadScreenshots();
    }
    ZORGame::FreePackIndex();
    return 0;
}
