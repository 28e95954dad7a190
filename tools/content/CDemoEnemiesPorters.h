// The porter, the statue soldier, the rolling stone and the leaping fish of the demo bundle: their models (box-built
// meshes in key colours of their own, textured and lit, with the clips their kinds play), the statue's shock and the
// stone's burst, and the sounds their kinds play that the bundle lacked.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemiesPorters
{
public:
    //! Clip lengths (ms), in clip order: the porter's walk and jump; the statue's stance, swing, hold and recovery;
    //! the stone's rest, roll and fall; the fish's swim; the statue's shock and the stone's burst.
    static constexpr int PORTER_CLIPS[2] = {800, 600};
    static constexpr int STATUE_CLIPS[4] = {2000, 1200, 1000, 1000};
    static constexpr int STONE_CLIPS[3] = {2000, 1000, 1000};
    static constexpr int FISH_CLIPS[1] = {600};
    static constexpr int SHOCK_CLIPS[1] = {600};
    static constexpr int BURST_CLIPS[1] = {500};

    //! The statue's weapon arm (its right: +x, the model facing +z): its shoulder in the model, the grip ("attack1") and the blade's end ("attack2") along
    //! the arm, and its pitch (degrees, up from straight ahead) at rest, wound up and at the blow.
    static constexpr float STATUE_SHOULDER[3] = {220.0f, 780.0f, 0.0f};
    static constexpr float WEAPON_GRIP = 300.0f;
    static constexpr float WEAPON_TIP = 1000.0f;
    static constexpr float ARM_REST = 60.0f;
    static constexpr float ARM_WOUND = 110.0f;
    static constexpr float ARM_BLOW = -50.0f;
    //! The shock's corners ("Dummy01" to "Dummy03") about the point the blow lands on: a wedge opening forward.
    static constexpr float SHOCK_CORNERS[3][3] = {
        {0.0f, 20.0f, 0.0f}, {-250.0f, 20.0f, 450.0f}, {250.0f, 20.0f, 450.0f}};

    static std::vector<uint8_t> buildPorter();
    static std::vector<uint8_t> buildStatue();
    static std::vector<uint8_t> buildShock();
    static std::vector<uint8_t> buildStone();
    static std::vector<uint8_t> buildBurst();
    static std::vector<uint8_t> buildFish();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The statue's axe on stone (354), the stone against the hero (364) and the fish's splash (383).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
