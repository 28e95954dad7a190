// The final boss's thrown and conjured things: the goose egg (new, landing, warning and burst clips), the shackle
// chain's cuff, the big feather on its node "Dummy01" (flight and wind-up clips) with its glow, the dark ball, the
// black hole and the hole's burst. Each is a few textured parts under moving nodes whose clips key their place, turn
// and size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoFinalBossProps
{
public:
    using V3 = std::array<float, 3>;
    using Turn = std::array<float, 4>;

    //! A ball (ellipsoid) or a box about C with half sizes R, coloured by one of the texture's four bands.
    struct SPiece
    {
        bool Ball;
        V3 C, R;
        int Band;
    };
    //! A node under the model's root, at Rest, drawing its pieces in its own space.
    struct SNode
    {
        std::string Name;
        V3 Rest;
        std::vector<SPiece> Pieces;
    };
    //! A node's pose at a point of a clip (0 to 1): its place, turn and size.
    struct SKey
    {
        float At;
        V3 Place;
        Turn Rotation;
        V3 Scale;
    };
    //! A clip: its length in ms and each node's keys (in the order of the nodes).
    struct SClip
    {
        int Length;
        std::vector<std::vector<SKey>> Keys;
    };
    struct SModel
    {
        std::string File, Texture;
        //! The four bands' colours, top to bottom (8 rows each, shaded lighter at the top of each band).
        std::array<std::array<uint8_t, 3>, 4> Bands;
        std::vector<SNode> Nodes;
        std::vector<SClip> Clips;
    };

    static constexpr const char* EGG_FILE = "Actors/egg_anim.bdae";
    static constexpr const char* SHACKLES_FILE = "Actors/shackles_Garvo.bdae";
    static constexpr const char* FEATHER_FILE = "Actors/featherbig_anim.bdae";
    static constexpr const char* FEATHER_EFFECT_FILE = "Actors/feather_effect.bdae";
    static constexpr const char* BALL_FILE = "Actors/black_ball_effect.bdae";
    static constexpr const char* HOLE_FILE = "Actors/black_hole_effect.bdae";
    static constexpr const char* HOLE_BURST_FILE = "Actors/black_hole_bomb.bdae";
    //! The feather's node that the trail and the throw start from.
    static constexpr const char* FEATHER_NODE = "Dummy01";

    static const std::vector<SModel>& models();
    static const SModel* find(const std::string& file);
    //! Start and end (ms) of each clip on the model's timeline: one after another, 10 ms apart.
    static std::vector<std::pair<int32_t, int32_t>> layout(const SModel& model);
    //! A node's pose in a clip at a fraction (0 to 1) of it.
    static SKey poseAt(const SClip& clip, size_t node, float at);
    static std::vector<uint8_t> build(const SModel& model);
    static std::vector<uint8_t> buildTexture(const SModel& model);
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
