// The fairground basketball stand of the demo bundle: the sliding basket (a rim with a hanging net and three clips),
// the stand with its backboard and the sloped board that rolls the ball back, the ball, the two hit flashes of the
// carnival games and the basketball tune.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoBasketball
{
public:
    static constexpr const char* BASKET_FILE = "Actors/basket.bdae";
    static constexpr const char* STAND_FILE = "Actors/basketball.bdae";
    static constexpr const char* BALL_FILE = "Actors/ball.bdae";
    static constexpr const char* FLASH1_FILE = "Actors/ball_flash1.bdae";
    static constexpr const char* FLASH3_FILE = "Actors/ball_flash3.bdae";

    //! The rim's radius and the net's depth in the basket's own units (the game scales the basket by 3.5, which
    //! makes the rim 110 across its radius).
    static constexpr float RIM_RADIUS = 110.0f / 3.5f;
    static constexpr float NET_DEPTH = 26.0f;
    //! The basket's clips: 0 the net swaying at rest (looping), 1 the rim shaken by the ball, 2 the net pulled down
    //! by a basket; their lengths in ms.
    static constexpr int BASKET_CLIPS = 3;
    static const int CLIP_MS[BASKET_CLIPS];

    //! The stand in its own units (the game scales it by 3 and turns it a quarter turn, so its -z runs away from
    //! the player): the sloped board's surface rises at 45 degrees from the foot node "Dummy01" to 60 / 3 under the
    //! top node "Dummy02"; the backboard's front face stands at z = BOARD_Z.
    static const std::array<float, 3> FOOT;
    static const std::array<float, 3> TOP;
    static constexpr float BOARD_Z = -164.0f / 3.0f;
    //! Half the width of the stand across the throw (its x), covering the basket's whole sideways run.
    static constexpr float HALF_WIDTH = 112.0f;

    //! The ball's radius in its own units (the game scales it by 5).
    static constexpr float BALL_RADIUS = 12.0f;

    //! Colours: the ball's leather, the rim, the backboard's target square, the flashes' cores.
    static constexpr std::array<uint8_t, 3> BALL_RGB = {{232, 110, 30}};
    static constexpr std::array<uint8_t, 3> RIM_RGB = {{230, 60, 30}};
    static constexpr std::array<uint8_t, 3> FLASH1_RGB = {{255, 236, 140}};
    static constexpr std::array<uint8_t, 3> FLASH3_RGB = {{255, 150, 60}};

    static std::vector<uint8_t> buildBasket();
    static std::vector<uint8_t> buildStand();
    static std::vector<uint8_t> buildBall();
    //! The textures: the basket's and the stand's in bands, the ball's leather with its seams, a flash's burst.
    static std::vector<uint8_t> buildBasketTexture();
    static std::vector<uint8_t> buildStandTexture();
    static std::vector<uint8_t> buildBallTexture();
    static std::vector<uint8_t> buildFlashTexture(const std::array<uint8_t, 3>& core);

    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The basketball tune (sound 299) at rate.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
