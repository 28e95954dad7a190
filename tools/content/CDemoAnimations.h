// The demo's animation files: the hero's idle and run clips (on the joints of "Actors/garvo_skin.bdae") and a
// spinning coin.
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
    //! A textured coin standing on its edge, turning once a second about its vertical axis ("coin").
    static std::vector<uint8_t> buildCoin();
    static std::vector<uint8_t> buildCoinTexture();

    //! The files data2.bar gets: names inside the archive and their bytes.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
