// What the projectiles share in the demo bundle: the glowing ribbon behind flying stones and lamps, and the sounds of
// a lava stone leaving its vent and of a lightning strike.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoProjectileEffects
{
public:
    //! The ribbon's picture: x runs along the ribbon (0 at its head, by the projectile), y across it. Its colour is
    //! added to the scene, so each texel's colour falls with its alpha: a hot orange core fading through red to
    //! nothing at both edges and towards the tail.
    static constexpr uint32_t RIBBON_LENGTH = 64;
    static constexpr uint32_t RIBBON_WIDTH = 32;
    static SPixelImage buildRibbon();

    //! The sound files' names in "sound.bar" (the sound table's paths without "./").
    static constexpr const char* LAVA_STONE_SOUND = "Sound/sfx/ambiances/sfx_amb_lava_fireball.wav";
    static constexpr const char* LIGHTNING_SOUND = "Sound/sfx/enemies/sfx_boss_lightning_appear.wav";
    //! The lava stone: a soft rising whoosh over a low bubbling swell, about 0.9 s.
    static std::vector<int16_t> lavaStone(int sampleRate);
    //! The lightning: a bright crackle falling into a rolling rumble, about 1.3 s.
    static std::vector<int16_t> lightning(int sampleRate);

    //! The textures for "sfx.bar".
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The sounds for "sound.bar", mono 16-bit waves.
    static std::vector<CDemoBundle::SEntry> getSounds(int sampleRate);
};

} // namespace content
