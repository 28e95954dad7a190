// What enemies throw or leave behind, and the burning lamps the fire-bottle emitter lobs: the villager's stone, the
// farmer's rake (a wobble while it falls, a bump as it lands), the pumpkin's burst of chips (drawn adding), the oil
// lamp with its flickering flame and the lamp breaking apart in a burst of flame, built of boxes over textures of
// their own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoThrownProjectiles
{
public:
    //! Clip lengths (ms): the rake's fall and landing, the chips' burst, the lamp's flicker, the breaking lamp.
    static constexpr int RAKE_CLIPS[2] = {1000, 400};
    static constexpr int CHIPS_CLIP_MS = 700;
    static constexpr int LAMP_CLIP_MS = 1200;
    static constexpr int SHATTER_CLIP_MS = 600;

    //! "Actors/Villager_2_stone.bdae": a lump of grey stone about 70 across, no clip.
    static std::vector<uint8_t> buildStone();
    //! "Actors/rake.bdae": a wooden rake with iron tines lying along +z, clips 0 (fall) and 1 (landing).
    static std::vector<uint8_t> buildRake();
    //! "Actors/pumpkin_chip_anim.bdae": ten chips of pumpkin and a flash flying apart over clip 0.
    static std::vector<uint8_t> buildChips();
    //! "Actors/oil_lamp.bdae": a brass lamp cage about 100 high with its flame, clip 0 flickering the flame.
    static std::vector<uint8_t> buildLamp();
    //! "Actors/oil_lamp_destroy.bdae": the lamp's pieces flung apart round a burst of flame over clip 0.
    static std::vector<uint8_t> buildShatter();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
