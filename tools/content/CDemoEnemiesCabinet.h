// The house enemies' models and sounds: the cook with his cleaver and chef's hat, the cleaner with her mop, the walking
// cabinet on its four carved legs with two doors and a pair of eyes, and the scissors it throws; the cabinet's
// footsteps and its collapse.
#pragma once

#include "tools/content/CDemoBreakables.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoEnemyModels.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesCabinet
{
public:
    //! The cook (clips: wait, walk, lunge, after the lunge, flung) and the cleaner (stand, flung) on the villagers'
    //! skeleton and poses.
    static const CDemoEnemyModels::SKind& cook();
    static const CDemoEnemyModels::SKind& cleaner();
    //! The cabinet: "body" (carcass, drawer and eyes) over "doorL" and "doorR" (hinged at the front edges) and the
    //! four legs; clips 0 stand, 1 walk, 2 snap (its doors wide open over the attack frames 102 to 112), 3 hurt,
    //! 4 shake, 5 collapse, 6 spin while running. Its front is +z; the game draws it at 1.5.
    static const CDemoBreakables::SModel& cabinet();
    //! The scissors, their blades along +y (the way they fly), drawn at 0.05: clip 0 spins and snips.
    static const CDemoBreakables::SModel& scissors();
    //! The four models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The cabinet's walk (395) and collapse (388); its spin (444) comes with the enemies' sounds.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
