// The dragon boss of the demo bundle: a skinned model of boxes and balls on a skeleton of its own (four legs, the
// front ones ending in the hands the hero punches, two wings, a long neck and a tail) with no animator, and one clip
// file a motion, each driving the skeleton's joints; the swipes and the landing lie on their time lines where the
// dragon's attack table reads its frames. Also the dragon's voice and wing sounds.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoRig.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoDragon
{
public:
    static constexpr const char* SKIN_FILE = "Actors/enemy_dargon_skin.bdae";
    static constexpr const char* TEXTURE_FILE = "Actors/enemy_dargon_skin.tga";
    //! The scales' colour; the texture's other bands are a darker green, the cream belly and dark horn.
    static constexpr std::array<uint8_t, 3> KEY = {{52, 148, 72}};

    //! A joint: its name (its id and scope id too), its parent's index (-1: none) and its place in the model's
    //! space. The model faces +z with its left side at -x (turned half a circle more than the facing, as the
    //! dragon's node is) and stands on y = 0.
    using SJoint = CDemoRig::SJoint;
    static const std::vector<SJoint>& joints();
    //! The node the carried hero hangs from when bound to the dragon: on its back, under the spine.
    static constexpr const char* BACK_NODE = "Dummy02";
    static constexpr std::array<float, 3> BACK_AT = {{0, 1250, 300}};

    //! The animation numbers the dragon plays, each in "Actors/Dragon/<n>.bdae".
    static const std::vector<int>& animations();
    //! The archive name of animation n's file.
    static std::string clipFile(int n);
    //! Where animation n's one clip lies on its time line: start and length in ms.
    static std::pair<int32_t, int32_t> clipOf(int n);
    //! Whether animation n plays over and over (its last pose is its first).
    static bool loops(int n);

    //! The skinned model without clips.
    static std::vector<uint8_t> buildSkin();
    //! Animation n's file: its clip keyed on every joint (and the root's place) every 50 ms.
    static std::vector<uint8_t> buildClip(int n);
    //! 32 x 32: four bands of 8 rows (scales, dark scales, belly, horn), the scales drawn as rows of arcs.
    static std::vector<uint8_t> buildTexture();
    //! The model, its texture and every clip file for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The wing beat (330) and the roar of pain (332).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
