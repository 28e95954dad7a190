// The pickups' models and sounds: the health heart, the extra life, the bread, the letters e, i and o and the key,
// each a small mesh of boxes in a key colour of its own with the clips the game plays, and the pickups' jingles.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoPickups
{
public:
    //! One box of a model, lo to hi in the model's space.
    struct SBox
    {
        std::array<float, 3> Lo, Hi;
    };
    //! A model: its archive name, its texture's name, its key colour, its boxes, and its clips: 0 turns it about
    //! the vertical axis once a second, 1 (when there are two) throws it in a hop with a quick turn over 600 ms.
    struct SModel
    {
        std::string File, Texture;
        std::array<uint8_t, 3> Key;
        std::vector<SBox> Boxes;
        int Clips;
    };

    static const std::vector<SModel>& models();
    //! The model's scene: a node "pickup" over a node "body" drawing the boxes, and its clips.
    static std::vector<uint8_t> build(const SModel& model);
    //! 16 x 16 in the key colour with a darker rim.
    static std::vector<uint8_t> buildTexture(const SModel& model);
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The key's jingle (340), the health heart's pick-up (441) and the mule's speed-up (329).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
