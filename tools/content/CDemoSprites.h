// The demo's sprite banks and their textures for "sprite.bar": the splash logo, the title picture and the title's
// banner of every language.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <vector>

namespace content
{

class CDemoSprites
{
public:
    //! Bank files and textures, named as the game's sprite table asks for them.
    static std::vector<CDemoBundle::SEntry> getEntries();
};

} // namespace content
