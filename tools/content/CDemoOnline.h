// The online client's files in the demo bundle: the picture pack "qml_res.pak" (the "menu" bank on flat tiles, one
// colour per role so that a probe tells the background, dialogs, buttons and fields apart, and a small "flag"
// bank), the fonts "qml_font.pak", the texts "qml_str.pak", the advertisement "qml_ad.pak" and "oconf.bar".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CDemoOnline
{
public:
    //! Role colours of the menu sheet (0xAARRGGBB). The fonts are white: the dialogs (boxes, panels) are dark so
    //! that their texts read at better than 4.5 : 1.
    static constexpr uint32_t kBackground = 0xFF203040u;
    static constexpr uint32_t kDialog = 0xFF4A3E2Cu;
    static constexpr uint32_t kButton = 0xFF2080E0u;
    static constexpr uint32_t kField = 0xFFA8B4C0u;
    //! The number of frames of the menu bank (0 .. 296).
    static constexpr int kMenuFrames = 297;

    //! The whole stored pack.
    static std::vector<uint8_t> resPack();
    static std::vector<uint8_t> menuBank();
    static std::vector<uint8_t> menuSheet();
    //! The texts of every language, stored.
    static std::vector<uint8_t> strPack();
    //! The advertisement file: a 17-byte head, then a PNG of kAdWidth x kAdHeight in kAdvertisement.
    static std::vector<uint8_t> adPack();
    static constexpr uint32_t kAdvertisement = 0xFFE05020u;
    static constexpr int kAdWidth = 200;
    static constexpr int kAdHeight = 146;
    //! The online configuration for a web service on http://address/xplayer/index.php with its chat server there.
    static std::string config(const std::string& address);
    //! The game id the configuration names.
    static constexpr int kGameId = 1042;
    //! Writes the five files into outDir (the configuration for 127.0.0.1); false with a message in error.
    static bool writeTo(const std::string& outDir, std::string* error);
};

} // namespace content
