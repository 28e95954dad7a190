// The enemies' models: one maker over a small description per kind (key colour, body plan and proportions, clips),
// each a skinned, textured mesh on the hero's skeleton with the hero's poses, all clips on one timeline.
#pragma once

#include "game/enemies/tables/AttackPaths.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEnemyModels
{
public:
    //! The shapes a kind's body is made of.
    enum EPlan
    {
        EP_VILLAGER, // a stout peasant: cap, tunic, trousers
        EP_BRUTE,    // a big villager with a club in the right hand
        EP_FARMER,   // a villager with a straw hat and a rake
        EP_WITCH,    // pointed hat, long skirt
        EP_BROOM,    // a witch on a broom
        EP_BEAST,    // a four-legged animal with ears and a tail
        EP_PLANT,    // a stalk with a biting bulb and leaves
        EP_SKULL,    // a skull on a chain of links
        EP_WHEEL,    // a spiked wheel that rolls
        EP_PUMPKIN,  // a pumpkin head on little legs
        EP_OWN       // the kind's own Body parts
    };

    //! The texture's bands a part is coloured from.
    enum EBand
    {
        BAND_KEY,   // the key colour
        BAND_DARK,  // the key colour darkened
        BAND_SKIN,  // skin
        BAND_DETAIL // dark details
    };

    //! A piece of a body: a ball (ellipsoid) or a box about centre C with half sizes R, in the hero's space (before
    //! the kind's scale), moved by joint (an index of CDemoActors::heroJoints()).
    struct SPart
    {
        int Joint;
        bool Ball;
        std::array<float, 3> C, R;
        int Band;
        //! A turn about the x axis through C, in degrees (positive lifts +z toward -y).
        float Pitch = 0.0f;
    };

    //! A named node the game looks up, on a joint at a point of the hero's space.
    struct SPoint
    {
        const char* Name;
        int Joint;
        std::array<float, 3> At;
    };

    //! The pose slots the clips play (CDemoHeroPoses).
    enum EPose
    {
        P_IDLE = 0,
        P_RUN = 1,
        P_DASH = 2,
        P_SKID = 3,
        P_JAB = 4,
        P_HOOK = 5,
        P_SLAM = 6,
        P_DIE = 8,
        P_HURT = 10,
        P_STRETCH = 11,
        P_JUMP = 12,
        P_FLAIL = 13,
        P_LAND = 14,
        P_ROLL = 16,
        P_SPIN = 18,
        P_CROUCH = 19,
        P_LOOK = 23,
        P_STAGGER = 24,
        P_SLIP = 32,
        P_RECOIL = 33,
        P_KNOCKED = 37,
        P_WALK = 46,
        P_CHEER = 99,
        P_DIZZY = 141,
        P_HOP = 200
    };

    //! A clip: the hero pose it plays (CDemoHeroPoses slot), its length in ms, and the first and last frame (30 a
    //! second on the timeline) of an attack table it must hold, or -1.
    struct SClip
    {
        int Pose;
        int32_t Length;
        int StrikeFirst = -1, StrikeLast = -1;
    };

    struct SKind
    {
        //! Archive names of the scene with its clips, of a scene without clips (or empty) and of the texture.
        std::string File, PlainFile, Texture;
        //! The kind's own colour: the clothes, or the whole body of a creature.
        std::array<uint8_t, 3> Key;
        EPlan Plan;
        //! The skeleton's scale along x, y and z: the hero's model is about 2000 tall and drawn at 0.2, enemies at 1.
        std::array<float, 3> Scale;
        std::vector<SClip> Clips;
        //! The node the kind's attack boxes follow and their keyframed path (frames 30 a second on the timeline), or
        //! null: the node then stands at the top of the model, moved along the path on every frame (under a node
        //! that turns it about the model's axis as the boxes turn, when the path turns, and scaled as they are).
        const char* WeaponNode = nullptr;
        const SAttackPathKey* WeaponPath = nullptr;
        int WeaponPathKeys = 0;
        //! The weapon drawn on the node filling the attack box: the box's corners before the path's scale; null
        //! for a weapon of the kind's own shape (the farmer's rake about its head) or none. Over the clips that
        //! hold a striking frame it is drawn there, over the others in the hand.
        const float* WeaponCorners = nullptr;
        //! The path's striking frames.
        const SAttackPathSpan* WeaponSpans = nullptr;
        int WeaponSpanCount = 0;
        //! A kind of another content file: its body (plan EP_OWN), what its right hand holds (in the hero's space,
        //! on the hand's joint) and the shape of the weapon drawn in its attack box (in the box's own units, as
        //! WeaponCorners gives them), each in place of the plan's.
        std::vector<SPart> Body{}, Held{}, Drawn{};
        //! Further named nodes its game class looks up.
        std::vector<SPoint> Points{};
    };

    //! The thirteen kinds of this bundle.
    static const std::vector<SKind>& kinds();
    //! The kind whose scene file is file, or null.
    static const SKind* findKind(const std::string& file);
    //! Start and end (ms) of each clip on the kind's timeline: in order, each attack's frames inside its clip.
    static std::vector<std::pair<int32_t, int32_t>> layout(const SKind& kind);
    //! The timeline time (ms) whose nearest frame at 30 a second is frame.
    static int32_t frameTime(int frame);
    //! The scene file: skeleton, the nodes the game looks up ("Effect", "trace", "beattack", "Dummy_hand",
    //! "Dummy01"), the skinned mesh, what the right hand holds (node HELD_NODE below it), the weapon drawn on the
    //! weapon node (node WEAPON_MESH_NODE) and, when withClips, the clips and the weapon's motion.
    static std::vector<uint8_t> build(const SKind& kind, bool withClips = true);
    //! The nodes of the held and the drawn weapon, and the node that turns the weapon node ("_turn" after its name).
    static constexpr const char* HELD_NODE = "held";
    static constexpr const char* WEAPON_MESH_NODE = "weapon";
    static constexpr const char* TURN_SUFFIX = "_turn";
    //! Whether clip i of the kind holds a striking frame of its weapon path (false without one).
    static bool strikeClip(const SKind& kind, size_t i);
    //! The villagers' plain body of a belly's and a head's width (head with its face, tunic, belt, arms, legs; no
    //! hat), for kinds of their own plan (EP_OWN) that dress it.
    static std::vector<SPart> villagerBody(float belly, float head);
    //! 32 x 32: four bands of 8 rows (key colour, dark key colour, skin, dark details).
    static std::vector<uint8_t> buildTexture(const SKind& kind);
    //! Archive names and bytes for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
