// The textures of the chains that actors draw themselves (tubes of three sides through a list of points): a chain
// link pattern, made in code.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoChains
{
public:
    static constexpr uint32_t WIDTH = 32;
    //! One repeat along the chain: a chain repeats its texture every 50 world units.
    static constexpr uint32_t HEIGHT = 64;
    //! The gaps between the links.
    static constexpr uint32_t GAP = 0xFF181412u;

    //! u runs across a side of the tube, v along the chain (rows from the top): a link seen face on (an oval ring
    //! with its hole) in rows 0 to 31, one seen edge on (a narrow bar reaching into the rings above and below) round
    //! row 48, each shaded as a round bar of metal in light from the front; rows wrap, so the pattern tiles along v.
    static SPixelImage links(uint32_t light, uint32_t shade);

    //! The files data2.bar gets: names inside the archive and their bytes ("Actors/chains_mine.tga").
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
