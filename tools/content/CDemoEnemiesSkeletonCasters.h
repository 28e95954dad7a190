// The skeleton casters' models and sounds: the defender with its shield (the fire point "Dummy02" on the shield's
// face and the shield itself, "dunpai"), the mage and the larger mage in hood and robe with a staff, each bare bones
// drawn additive in a key colour of its own on the enemies' skeleton and poses, and the sounds of their fire, block
// and breath. The mage's fireball and the shield's flash are made with the projectiles and the effects, the bones'
// collapse with the other skeletons.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoEnemyModels.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesSkeletonCasters
{
public:
    //! The defender (9 clips), the mage and the larger mage (8 clips each).
    static const std::vector<CDemoEnemyModels::SKind>& kinds();
    //! Archive names and bytes for data2.bar: the models and their textures.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The sound files for "sound.bar".
    static std::vector<CDemoBundle::SEntry> getSounds(int sampleRate);
};

} // namespace content
