// The bounce barrels' and the speed boost's models and sounds: the barrel, the arrow barrel, the balloon and the
// boost pad, each a small mesh of boxes in a key colour of its own with the clips the game plays, and the bounce and
// breaking sounds.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoPickups.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoBarrels
{
public:
    //! The models (CDemoPickups' model record); Clips says how many clips each carries.
    static const std::vector<CDemoPickups::SModel>& models();
    //! The model's scene: a node "pickup" over a node "body" drawing the boxes. Three clips (barrels): 0 rests,
    //! 1 squashes down and back over 300 ms, 2 bobs; two (the balloon): 0 sways, 1 rises far away; one (the
    //! boost): it turns.
    static std::vector<uint8_t> build(const CDemoPickups::SModel& model);
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The bounce (377), the bounce attack (276) and the breaking wood box (339).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
