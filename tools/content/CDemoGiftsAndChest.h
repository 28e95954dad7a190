// The gifts' and the treasure chest's models and sounds: the gift box with the point its sparkle rises from, the
// hero's gift ring, the chest with a lid on a hinge and the hint that floats over it, each of boxes in a key colour
// of its own, with the clips the game plays; the chest's rattle when it is shaken up and its thud when it lands.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoGiftsAndChest
{
public:
    //! The chest's clips as the chest plays them: idle, lift, held (looped), shake, opening, open; the opening
    //! lasts as long as the chest waits before its burst, so the lid is wide open when the awards fly.
    static constexpr int CHEST_CLIP_MS[6] = {1000, 400, 1000, 620, 666, 500};
    //! The lid's turn about the hinge (x) once open, in degrees: the lid's front rises up and back.
    static constexpr float CHEST_LID_OPEN_DEGREES = 105.0f;
    //! The lid's hinge along the chest's top back edge and its depth, in the model's space (drawn at a fifth).
    static constexpr float CHEST_TOP = 550.0f;
    static constexpr float CHEST_HALF_DEPTH = 400.0f;
    //! The ring's one clip: it opens out from a third of its size and turns a full circle.
    static constexpr int RING_CLIP_MS = 800;
    //! The gift's clips: resting (it turns once a second) and thrown (a hop over 600 ms).
    static constexpr int GIFT_CLIP_MS[2] = {1000, 600};

    //! One model: its archive name, its texture's, and its key colour.
    struct SModel
    {
        std::string File, Texture;
        std::array<uint8_t, 3> Key;
        //! The number of clips it carries.
        int Clips;
    };
    static const std::vector<SModel>& models();

    static std::vector<uint8_t> buildGift();
    static std::vector<uint8_t> buildRing();
    static std::vector<uint8_t> buildChest();
    static std::vector<uint8_t> buildHint();
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The chest's lift rattle (438) and landing thud (439).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
