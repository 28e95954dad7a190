// What the hero carries in the boss fights: the club, the stone, the broom and the shackle, each built of boxes in a
// key colour of its own with its body on "Dummy01" and a short settling clip (clip 0: a weapon laid down or sliding
// plays it), and the sound of a stone breaking.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoDoors.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoHeroWeapons
{
public:
    //! The clip's length in ms.
    static constexpr int SETTLE_MS = 400;

    static const std::vector<CDemoDoors::SModel>& models();
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The stone's break (409).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
