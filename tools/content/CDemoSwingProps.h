// The hanging props' and small hazards' content of the demo bundle: the second rope texture and the sounds of the
// hanging lamp, of the hero's grab, hang and swing, and of the fire vent.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoSwingProps
{
public:
    //! "Actors/rope2.tga": a twisted hemp rope in a key colour of its own, its strands slanting across the width so
    //! that the texture joins itself along the rope's length.
    static std::vector<uint8_t> buildRope2Texture();
    //! The files for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The lamp's three swing creaks (big, medium, small), the grab and release of a vine, the two hang and two swing
    //! breaths, and the vent's roar of fire.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
