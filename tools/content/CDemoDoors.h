// The doors' and switches' models and sounds: the portcullis, the prison gate, the two stone doors, the sliding door,
// the wall lever and the floor plate with its frame, each built of boxes in a key colour of its own, the moving leaf
// under a node "Dummy01" (and "Dummy02" for the second stone leaf) that the clips move, so that the collision boxes
// follow the drawn leaves; the gates', rolling stone's and lever's sounds; and a stage where a lever and a plate open
// doors through their scripts.
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CStageGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoDoors
{
public:
    //! A box of a model part, lo to hi in the part's space.
    struct SBox
    {
        std::array<float, 3> Lo, Hi;
    };
    //! A part: a node of that name drawing its boxes, at Rest (a turning part: turned Rest[0] degrees about x).
    struct SPart
    {
        std::string Node;
        std::vector<SBox> Boxes;
        std::array<float, 3> Rest;
    };
    //! One clip: its name and length, and for each moving part where it starts and ends (its place, or for a
    //! turning part its turn about x in degrees in the first value).
    struct SClip
    {
        std::string Name;
        int Length;
        std::vector<std::array<float, 3>> From, To;
    };
    struct SModel
    {
        std::string File, Texture;
        std::array<uint8_t, 3> Key;
        std::vector<SPart> Fixed;
        std::vector<SPart> Moving;
        //! The moving parts turn about x (the lever's handle) instead of sliding; From and To then hold the angle in
        //! their first value.
        bool Turns;
        std::vector<SClip> Clips;
    };

    //! The stage (of no level), on level ground at GROUND_Y over x -2000 to 2000 and z -3200 to 3200.
    static constexpr int STAGE = 32;
    static constexpr int GROUND_Y = 0;
    //! Actor ids and places (x, y, z). The doors look along x, so their boxes lie across the passages along x: the
    //! stone door's at z -1800, the prison gate's at z 1700.
    static constexpr int STONE_DOOR_ID = 1;
    static constexpr int STONE_DOOR_AT[3] = {0, GROUND_Y, -1800};
    static constexpr int LEVER_ID = 2;
    static constexpr int LEVER_AT[3] = {-800, GROUND_Y + 200, -900};
    static constexpr int PRISON_DOOR_ID = 3;
    static constexpr int PRISON_DOOR_AT[3] = {0, GROUND_Y, 1700};
    static constexpr int PLATE_ID = 4;
    static constexpr int PLATE_AT[3] = {-1000, GROUND_Y, 1700};
    static constexpr int STATUE_ID = 5;
    static constexpr int STATUE_AT[3] = {-1000, GROUND_Y, 2700};
    static constexpr int CASTLE_DOOR_ID = 6;
    static constexpr int CASTLE_DOOR_AT[3] = {1500, GROUND_Y, 0};
    //! The castle door's waits in updates (raised, closed).
    static constexpr int CASTLE_OPEN_WAIT = 20;
    static constexpr int CASTLE_CLOSED_WAIT = 20;
    //! The set pieces' properties: the stone door's clip set 2 (it rises), the prison gate starting closed (its
    //! property 2 not 101), the plate, the portcullis cycling by itself (mode 0) with its waits.
    static constexpr int STONE_DOOR[2] = {0, 2};
    static constexpr int PRISON_DOOR[3] = {0, 0, 0};
    static constexpr int PLATE[5] = {1, -1, 0, -1, 0};
    static constexpr int CASTLE_DOOR[4] = {0, 0, CASTLE_OPEN_WAIT, CASTLE_CLOSED_WAIT};
    //! The switches' events (the lever pulled, the plate pressed and let go) and the values their scripts send the
    //! doors (method 0): 1 opens the stone door; the prison gate closes on 2 and opens on anything else.
    static constexpr int LEVER_PULLED = 4;
    static constexpr int PLATE_PRESSED = 4;
    static constexpr int PLATE_LET_GO = 5;
    static constexpr int STONE_OPEN = 1;
    static constexpr int PRISON_OPEN = 0;
    static constexpr int PRISON_CLOSE = 2;
    //! Clip lengths in ms: the prison gate's slide, the stone door's rise, the plate's press.
    static constexpr int PRISON_SLIDE_MS = 800;
    static constexpr int STONE_MOVE_MS = 1000;
    static constexpr int PLATE_PRESS_MS = 300;

    static const std::vector<SModel>& models();
    //! The model's scene: a root node over its fixed parts and its moving parts, with the clips one after another
    //! on the timeline.
    static std::vector<uint8_t> build(const SModel& model);
    //! Each model's scene and its texture in its key colour (the other props' models are built the same way).
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> filesOf(const std::vector<SModel>& models);
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The heavy gate's fall (350) and opening (351), the light gate's slide (356), the rolling stone (236) and the
    //! lever (355).
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);

    static SStageOptions getOptions();
    //! The hero at the south, the stone door with its lever, the prison gate with its plate and the statue beside it,
    //! the portcullis cycling by itself; the lever's script opens the stone door, the plate's open and close the
    //! prison gate.
    static std::vector<uint8_t> buildDesign();
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
