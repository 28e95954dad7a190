// The animal enemies' and the whack-a-mole game's models: the porcupine, the fire pig and the wolf, the hole and its
// four heads, each a lit, textured mesh of parts in colours of its own with the clips the game plays on it, made by
// the parts-and-motion writer of CDemoBreakables. None of them plays a sound of its own.
#pragma once

#include "tools/content/CDemoBreakables.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesAnimals
{
public:
    //! The porcupine's clips: 0 walk, 1 flung, 2 landed on its back, 3 dying on its side, 4 stand, 5 alert, 6 roll,
    //! 7 stand up, 8 scared, 9 dizzy, 10 recover.
    static constexpr int PORCUPINE_CLIPS = 11;
    //! The pig's: 0 idle, 1 trot, 2 squeal, 3 alarm; the wolf's: 0 idle, 1 run, 2 howl, 3 dying.
    static constexpr int PIG_CLIPS = 4;
    static constexpr int WOLF_CLIPS = 4;
    //! A head's: 0 up, 1 moving (rising or sinking), 2 waving while it moves (the friend's).
    static constexpr int HEAD_CLIPS = 3;

    //! The models in the order of getFiles: porcupine, pig, wolf, hole, then the heads of kinds 0 to 3.
    static const std::vector<CDemoBreakables::SModel>& models();
    //! The model whose scene file is file, or null.
    static const CDemoBreakables::SModel* findModel(const std::string& file);
    //! Scenes and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
