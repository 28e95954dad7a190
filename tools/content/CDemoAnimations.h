// The demo's animation files: the hero's idle and run clips (on the joints of "Actors/garvo_skin.bdae") and a
// coin that spins and is thrown.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoAnimations
{
public:
    //! Clip 0 idle (breathing, shifting the weight, looking about), clip 1 run (legs striding, arms swinging
    //! against them, the body bobbing); each one seamless looping clip on every joint of the hero.
    static std::vector<uint8_t> buildHeroClip(int index);
    //! The length in milliseconds of hero clip index.
    static int32_t heroClipLength(int index);
    //! The coin's height in scene units (its disc's diameter is 0.8 of it).
    static constexpr float COIN_SIZE = 120.0f;
    //! A textured coin standing on its edge ("coin"): clip 0 turns it once a second about its vertical axis, clips 1
    //! and 2 (600 ms each) throw it, in a hop turning twice as fast and tumbling end over end.
    static std::vector<uint8_t> buildCoin();
    static std::vector<uint8_t> buildCoinTexture();

    //! The files data2.bar gets: names inside the archive and their bytes.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
