// The light puzzle's models, textures and sounds: the lamp on its post, the standing mirror on its foot and the
// hourglass in its frame, each with the node "Dummy01" 250 above its foot where the beam enters and leaves (the
// hourglass's sand runs down in its second clip); the beam's and the glow's textures; the beam's hum and its
// reflection's ping; and a stage where a lamp switched on at the start sends its beam to two mirrors that the hero
// must turn before it reaches the hourglass.
#pragma once

#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoDoors.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoLight
{
public:
    static constexpr int STAGE = 28;
    static constexpr int GROUND_Y = 0;
    //! The beam's height above an aid's foot ("Dummy01").
    static constexpr int BEAM_HEIGHT = 250;
    //! Actor ids and places (x, z). The lamp shines along +x to mirror A, which sends the beam along +z to mirror B
    //! once turned, which sends it along -x to the hourglass once turned.
    static constexpr int LAMP_ID = 1;
    static constexpr int LAMP_AT[2] = {-1200, -800};
    static constexpr int MIRROR_A_ID = 2;
    static constexpr int MIRROR_A_AT[2] = {1000, -800};
    static constexpr int MIRROR_B_ID = 3;
    static constexpr int MIRROR_B_AT[2] = {1000, 1200};
    static constexpr int HOURGLASS_ID = 4;
    static constexpr int HOURGLASS_AT[2] = {-1200, 1200};
    //! The coin the solved puzzle brings to the middle of the stage.
    static constexpr int REWARD_ID = 5;
    static constexpr int REWARD_AT[2] = {1800, 1800};
    static constexpr int REWARD_TO[2] = {0, 0};
    //! How far (degrees) each mirror stands turned back from where it would pass the beam on: the hero turns A
    //! forwards and B forwards to solve the puzzle.
    static constexpr float MIRROR_A_OFFSET = 6.0f;
    static constexpr float MIRROR_B_OFFSET = 4.0f;
    //! The hourglass's sand run (ms).
    static constexpr int SAND_RUN_MS = 1500;

    static const std::vector<CDemoDoors::SModel>& models();
    //! The models, their key-colour textures, the beam's and the glow's textures.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The beam's hum (357) and its reflection's ping (358).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
    //! The beam: bright warm yellow down the middle of the ribbon (u), dark at its edges; the glow: pale blue-white
    //! at its centre fading to black at its rim. Additive: black adds nothing.
    static constexpr std::array<uint8_t, 3> BEAM_COLOUR = {{255, 224, 96}};
    static constexpr std::array<uint8_t, 3> SPOT_COLOUR = {{160, 224, 255}};
    static std::vector<uint8_t> beamTexture();
    static std::vector<uint8_t> spotTexture();

    //! The look-at point of an aid standing at a place with its normal turned by degrees about the vertical axis
    //! from the direction (dx, dz), as the record gives it (the look-at 1000 away, rounded).
    static std::array<int, 2> lookAt(const int (&at)[2], float dx, float dz, float degrees);

    //! Level 11's last walking stage: its course (CDemoPropStage's) runs from the hero's start west of the show past
    //! the puzzle to the end band, which leads to the flying witch's fight; the key lies before it. The end band's
    //! script follows the puzzle's.
    static constexpr int NEXT_STAGE = 22;
    //! The script the solved hourglass runs; the end band's follows it.
    static constexpr int SOLVED_SCRIPT = 2;
    static CDemoLevelCourse::SCourse course();
    static SStageOptions getOptions();
    static std::vector<uint8_t> buildDesign();
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
