// The decorations' models: every model the decoration table names, made by one generator from a table of shapes
// (tree, flower, sign, stone, fence, figure, beast, ...), each in a key colour of its own with a small texture, clip
// 0 (a sway for what grows or lives, still for what is built) and the numbered clips the game plays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoDecorations
{
public:
    enum EShape
    {
        TREE,
        FLOWER,
        GRASS,
        SIGN,
        STONE,
        FENCE,
        FIGURE,
        BEAST,
        BUTTERFLY,
        BEAM,
        DOOR,
        BOAT,
        CRYSTAL,
        FIRE,
        WALL,
        ROPE,
        MILL,
        TROLLS,
        LOG,
    };

    //! A model: its archive name, shape, key colour, size (height, and width for what is not slender), and its clip
    //! count (clip 0 and the numbered ones the game plays).
    struct SModel
    {
        std::string File;
        EShape Shape;
        std::array<uint8_t, 3> Key;
        float Height;
        float Width;
        int Clips;
    };

    //! One model for each file the decoration table names.
    static const std::vector<SModel>& models();
    //! The texture beside a model: its file with ".tga" for ".bdae".
    static std::string textureOf(const SModel& model);
    //! The boxes (lo, hi) of a shape at a size.
    static std::vector<std::array<std::array<float, 3>, 2>> boxesOf(const SModel& model);
    //! The model's scene: a node "decor" over a node "body" drawing the boxes (the butterfly's "Dummy01" under it),
    //! clip 0 over 2000 ms and clip k over 1000 ms turning the body k quarter turns and back.
    static std::vector<uint8_t> build(const SModel& model);
    //! 8 x 8 in the key colour, darker in a cross of its shape's grain.
    static std::vector<uint8_t> buildTexture(const SModel& model);
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();

    //! The decorations' stage (of no level), made as stage 0 is: the hero and one of each kind that does more than
    //! stand there, with a script that wakes the trunk.
    static constexpr int STAGE = 33;
    //! Its actors' ids (the hero is 0).
    enum EStageActor
    {
        TRUNK_ID = 1,
        STONE_BLOCK_ID,
        BARRIER_ID,
        RETURNING_ID,
        CLIMB_WALL_ID,
        TROLLS_ID,
        BUTTERFLY_ID,
        DOOR_ID,
        FARMER_ID,
        DANGER_SIGN_ID,
        PASSERBY_ID,
        SUN_BEAM_ID,
        TREE_ID,
        FENCE_ID,
        MULE_ID,
        SHADOWED_FARMER_ID,
        STAGE_ACTOR_COUNT
    };
    //! The clips the stage's records ask: the door's (within its clips), the farmer's (beyond them), the shadowed
    //! farmer's, and the danger sign's property 1.
    static constexpr int DOOR_CLIP = 2;
    static constexpr int FARMER_CLIP = 7;
    static constexpr int SHADOWED_FARMER_CLIP = 1;
    static constexpr int DANGER_SIGN_CLIP = 2;
    //! The barrier's box (properties 1 to 3) and the passer-by's scale in percent (property 1).
    static constexpr int BARRIER_SIZE[3] = {400, 600, 200};
    static constexpr int PASSERBY_PERCENT = 150;
    static std::vector<uint8_t> buildStageDesign();
    //! Adds the stage's files under "Stage/Stage33/"; false with a reason in error.
    static bool addStageTo(CZipWriter& zip, std::string* error = nullptr);

    static constexpr int CLIP0_MS = 2000;
    static constexpr int TURN_CLIP_MS = 1000;
};

} // namespace content
