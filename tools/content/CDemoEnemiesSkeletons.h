// The sword and rogue skeletons of the demo bundle: glowing bones (the game draws them additive) on the enemies'
// skeleton with their poses, the sword skeleton in two colours with a sword, the rogue with a dagger, each blade
// swung along its attack path; the blue streak behind the sword skeleton's rush; the skeletons' sounds.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoEnemyModels.h"
#include "tools/content/SPixelImage.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesSkeletons
{
public:
    //! The sword skeleton (pale blue bones), its brother (pale red, a horned helm) and the rogue (pale green,
    //! hooded): 11, 11 and 9 clips.
    static const std::vector<CDemoEnemyModels::SKind>& kinds();
    //! The bare skeleton in the hero's space that every skeleton kind's body starts from: skull with glowing eyes
    //! and a jaw, collar bones, spine, ribs and breastbone, pelvis, thin limb bones with knobbed joints, bony hands
    //! and feet.
    static std::vector<CDemoEnemyModels::SPart> bareBones();
    //! The streak's picture: x runs along it (0 at its head, by the blade), y across it; its colour falls with its
    //! alpha, as it is added to the scene: a white-blue edge fading to deep blue and to nothing at the tail.
    static constexpr uint32_t STREAK_LENGTH = 64;
    static constexpr uint32_t STREAK_WIDTH = 32;
    static SPixelImage buildStreak();

    //! The models and their textures for "data2.bar".
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! "sfx/blue_trace.tga" for "sfx.bar".
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getEffects();
    //! The bones falling apart (sound 400) and the rush's swish (402), mono 16-bit waves for "sound.bar".
    static std::vector<CDemoBundle::SEntry> getSounds(int sampleRate);
};

} // namespace content
