// What the dragon's fire and its arena's pillars need for data2.bar and sound.bar: the pillar of stone courses with
// its three clips (whole, cracked, breaking), the laser beam's texture and the laser's and the fire breath's sounds.
// The fireball flies the lava ball's model ("Actors/laveball.bdae") and the fire spots use the fire tail's texture,
// both in the bundle already.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoDragonFire
{
public:
    static constexpr const char* PILLAR_FILE = "Actors/pilars2_anim.bdae";
    static constexpr const char* PILLAR_TEXTURE = "Actors/pilars2_anim.tga";
    static constexpr const char* LASER_TEXTURE = "Actors/mirror_fire_alpharef.tga";
    //! The pillar's key colour, its half width and its height.
    static constexpr std::array<uint8_t, 3> PILLAR_KEY = {{150, 130, 110}};
    static constexpr float PILLAR_HALF = 170.0f;
    static constexpr float PILLAR_HEIGHT = 1500.0f;
    //! The clips on the pillar's time line (ms): cracked, breaking, whole.
    static constexpr int CRACK_START = 0;
    static constexpr int CRACK_END = 600;
    static constexpr int BREAK_START = 800;
    static constexpr int BREAK_END = 1800;
    static constexpr int WHOLE_START = 2000;
    static constexpr int WHOLE_END = 2400;
    //! The beam's texture: its side, and the two halves along it (the first half, nearer the head, hot yellow; the
    //! second deep red), so the repeat shows along the beam.
    static constexpr uint32_t LASER_SIDE = 32;
    static constexpr std::array<uint8_t, 3> LASER_HOT = {{255, 220, 80}};
    static constexpr std::array<uint8_t, 3> LASER_DEEP = {{220, 40, 10}};

    //! The pillar: a plinth, a shaft and a capital; the shaft's upper half ("top") shakes when cracked and topples
    //! and drops when breaking.
    static std::vector<uint8_t> buildPillar();
    //! The beam's texture: bright across its middle, dark at both side edges, hot then deep along its length.
    static std::vector<uint8_t> buildLaserTexture();
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! Sounds 333 (the laser's hum, looped while the beam is on) and 335 (the fire breath).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
