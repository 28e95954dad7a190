// The cart hero's models: the cart scene (the companion in the shafts, the cart, the three seats and its clips) and
// the three riders, each with its clips.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoCart
{
public:
    //! Clip count and lengths (ms) of the cart scene, clip i at CART_CLIP_MS[i].
    static constexpr int CART_CLIPS = 16;
    static const int CART_CLIP_MS[CART_CLIPS];
    //! Clip count and length of every rider clip.
    static constexpr int RIDER_CLIPS = 10;
    static constexpr int RIDER_CLIP_MS = 600;
    //! The seats' places in the cart scene (its units), hero, heroine, cat.
    static const float SEAT[3][3];
    //! Key colours: the cart's wood, the hero's green, the heroine's rose, the cat's orange.
    static const uint8_t CART_RGB[3];
    static const uint8_t RIDER_RGB[3][3];

    //! The cart's texture "Actors/mule_cart.tga": its boards, dark wood, iron, the companion's coat, mane, pale
    //! muzzle, hooves and harness in bands.
    static SPixelImage cartTexture();
    //! Rider i's texture: shirt and cap in its key colour, face, trousers, shoes, skin and pale fur in bands.
    static SPixelImage riderTexture(int i);
    //! The cart scene "Actors/mule_cart_anim.bdae".
    static std::vector<uint8_t> buildCart();
    //! Rider i (0 hero, 1 heroine, 2 cat).
    static std::vector<uint8_t> buildRider(int i);
    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
