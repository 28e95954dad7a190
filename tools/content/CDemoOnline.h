// The online client's picture pack "qml_res.pak": the "menu" bank on flat tiles, one colour per role so that a
// probe tells the background, dialogs and buttons apart, and a small "flag" bank.
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

class CDemoOnline
{
public:
    //! Role colours of the menu sheet (0xAARRGGBB).
    static constexpr uint32_t kBackground = 0xFF203040u;
    static constexpr uint32_t kDialog = 0xFFD0C8B0u;
    static constexpr uint32_t kButton = 0xFF2080E0u;
    static constexpr uint32_t kField = 0xFFF0F0F0u;
    //! The number of frames of the menu bank (0 .. 296).
    static constexpr int kMenuFrames = 297;

    //! The whole stored pack.
    static std::vector<uint8_t> resPack();
    static std::vector<uint8_t> menuBank();
    static std::vector<uint8_t> menuSheet();
};

} // namespace content
