// The breakable props' models and sounds: the three carts, the wood pile, the statue, the two vases, the palace
// slab and the hanging-bridge plank, each a textured, lit mesh of parts in colours of its own with the clips the
// game plays on it, and the crashes they make when they break.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoBreakables
{
public:
    //! A box from Lo to Hi in its part's space, drawn with one cell of the model's palette.
    struct SBox
    {
        std::array<float, 3> Lo, Hi;
        int Cell;
    };
    //! An eight-sided log or wheel about one axis (0 x, 1 y, 2 z) of its part's space: sides in one cell, the two
    //! ends in another.
    struct SDrum
    {
        std::array<float, 3> Centre;
        int Axis;
        float Radius, HalfLength;
        int SideCell, EndCell;
    };
    //! A node of the model: its name, its parent part (-1: under the model's root node "prop"), its place in its
    //! parent's space (the point it turns about) and what it draws.
    struct SPart
    {
        std::string Name;
        int Parent;
        std::array<float, 3> Pivot;
        std::vector<SBox> Boxes;
        std::vector<SDrum> Drums;
    };
    //! A part's pose at one moment of a clip, relative to its rest: a move, a turn (quaternion x, y, z, w) and a
    //! uniform scale.
    struct SPose
    {
        std::array<float, 3> Move = {{0.0f, 0.0f, 0.0f}};
        std::array<float, 4> Turn = {{0.0f, 0.0f, 0.0f, 1.0f}};
        float Scale = 1.0f;
    };
    //! The pose of part at time t (0 to 1) of clip.
    using Motion = SPose (*)(int part, int clip, float t);
    struct SClip
    {
        const char* Name;
        int Length;
    };
    //! A model: its archive name, its texture's name, its palette (cell 0 is its key colour), its parts, its clips
    //! and how its parts move in them. Parts are laid out with their width along x and their front toward +z;
    //! FrameTurned sets them in a node "frame" turned a quarter about y, so that their width lies along z and
    //! their front toward -x, where the game's facing and the box it collides with put them.
    struct SModel
    {
        std::string File, Texture;
        std::array<std::array<uint8_t, 3>, 4> Palette;
        std::vector<SPart> Parts;
        std::vector<SClip> Clips;
        Motion Move;
        bool FrameTurned;
    };

    //! The keys sampled over each clip, both ends included.
    static constexpr int KEYS_PER_CLIP = 9;
    //! The unplayed time between two clips of a model's timeline (ms).
    static constexpr int CLIP_GAP_MS = 10;

    static const std::vector<SModel>& models();
    //! The model's scene: the node "prop" over its parts (through "frame" when turned), and its clips one after the
    //! other on one timeline.
    static std::vector<uint8_t> build(const SModel& model);
    //! 32 x 32: the palette's four cells of 16 x 16, each lightly grained.
    static std::vector<uint8_t> buildTexture(const SModel& model);
    //! The models and textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! Each model's scene and texture, under their archive names.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> filesOf(const std::vector<SModel>& models);
    //! The crashes of the statue (410), the vase (411) and the two bridge planks (360, 361); the wooden props'
    //! crash (339) comes with the barrels' sounds.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
