// The cart's and its riders' models carry pictures: each names its own texture, and each texture is painted (boards,
// coat, faces) in many colours around the model's key colour, not one flat colour.
#include "tools/content/CDemoCart.h"
#include "tools/content/CDemoMule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace
{

//! The share of the picture's pixels within tolerance of rgb in every channel.
float CartShareNear(const content::SPixelImage& image, const uint8_t rgb[3], int tolerance)
{
    size_t near = 0;
    for (uint32_t c : image.Pixels)
    {
        const int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        near +=
            std::abs(r - rgb[0]) <= tolerance && std::abs(g - rgb[1]) <= tolerance && std::abs(b - rgb[2]) <= tolerance;
    }
    return static_cast<float>(near) / static_cast<float>(image.Pixels.size());
}

size_t CartColours(const content::SPixelImage& image)
{
    return std::set<uint32_t>(image.Pixels.begin(), image.Pixels.end()).size();
}

} // namespace

TEST(CDemoCart, EachModelNamesItsOwnPaintedTexture)
{
    const auto files = content::CDemoCart::getFiles();
    auto bytesOf = [&](const std::string& name)
    {
        const auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
        return it == files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
    };
    const char* const models[4][2] = {{"Actors/mule_cart_anim.bdae", "mule_cart.tga"},
                                      {"Actors/mule_cart_anim_garvo.bdae", "mule_cart_anim_garvo.tga"},
                                      {"Actors/mule_cart_anim_corla.bdae", "mule_cart_anim_corla.tga"},
                                      {"Actors/mule_cart_anim_mao.bdae", "mule_cart_anim_mao.tga"}};
    for (const auto& model : models)
    {
        SCOPED_TRACE(model[0]);
        EXPECT_NE(bytesOf(model[0]).find(model[1]), std::string::npos) << "the model does not name its texture";
        EXPECT_GT(bytesOf(std::string("Actors/") + model[1]).size(), 18u) << "no texture file";
    }

    // The cart: its boards in the wood's colour and the companion in the mule's coat, among many more.
    const content::SPixelImage cart = content::CDemoCart::cartTexture();
    EXPECT_GE(CartColours(cart), 40u);
    EXPECT_GT(CartShareNear(cart, content::CDemoCart::CART_RGB, 30), 0.05f);
    EXPECT_GT(CartShareNear(cart, content::CDemoMule::KEY.data(), 12), 0.05f);
    // Each rider in its own colour (its shirt and cap), with a face and clothes besides.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const content::SPixelImage rider = content::CDemoCart::riderTexture(i);
        EXPECT_GE(CartColours(rider), 16u);
        EXPECT_GT(CartShareNear(rider, content::CDemoCart::RIDER_RGB[i], 20), 0.1f);
        EXPECT_LT(CartShareNear(rider, content::CDemoCart::RIDER_RGB[i], 20), 0.9f);
    }
}
