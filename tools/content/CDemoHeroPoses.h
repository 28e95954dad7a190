// The hero's motions: each clip a pose of the whole skeleton (body, head, arms, legs) as a function of time, keyed
// on every joint of "Actors/garvo_skin.bdae" so that no joint keeps the T-shaped bind pose or a previous clip's turn.
#pragma once

#include "tools/content/CBdaeAnimationWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CDemoHeroPoses
{
public:
    //! Joint angles in radians, index 0 the left side and 1 the right; positive values are the natural way of
    //! each joint (limbs forward, arms down from the T, knees and elbows bent).
    struct SPose
    {
        //! The body's offset from its rest place (model units; y up, z forward).
        float Lift = 0.0f, Ahead = 0.0f;
        //! The whole body tipped backwards (about x), turned (about y) and rolled (about z).
        float Tip = 0.0f, Turn = 0.0f, Roll = 0.0f;
        //! The chest bent forward and twisted (about y).
        float Bend = 0.0f, Twist = 0.0f;
        float Nod = 0.0f, Look = 0.0f, Tilt = 0.0f;
        std::array<float, 2> Drop{{1.25f, 1.25f}}, Swing{{0.0f, 0.0f}}, Elbow{{0.3f, 0.3f}}, Wrist{{0.0f, 0.0f}};
        std::array<float, 2> Thigh{{0.0f, 0.0f}}, Splay{{0.0f, 0.0f}}, Knee{{0.0f, 0.0f}}, Ankle{{0.0f, 0.0f}};
    };

    //! A turn by angle (radians) about the unit axis (x, y, z) as the engine's quaternion x, y, z, w.
    static std::array<float, 4> turn(float x, float y, float z, float angle);
    //! The turn that makes first, then second (both in the parent's space).
    static std::array<float, 4> then(const std::array<float, 4>& first, const std::array<float, 4>& second);
    //! The local turn of every joint of CDemoActors::heroJoints() in pose.
    static std::vector<std::array<float, 4>> jointTurns(const SPose& pose);

    //! The pose of the clip of slot at t ms into it (t from 0 to length, the clip's length).
    static SPose poseOf(int slot, float t, float length);
    //! Whether slot's clip plays over and over (its last pose equals its first).
    static bool loops(int slot);
    //! Appends to animation a rotation channel for every joint and the position of "Bip01", keyed every 50 ms from
    //! start (on the common time line) over length, with a clip named name; the skeleton drawn at scale (a
    //! skeleton of the same shape scaled per axis) moves "Bip01" by that much.
    static void addClip(CBdaeAnimationWriter& animation, int slot, int32_t start, int32_t length,
                        const std::string& name, const std::array<float, 3>& scale = {{1.0f, 1.0f, 1.0f}});
    //! A clip of a pose slot on the common time line.
    struct STimedClip
    {
        int Slot;
        int32_t Start, Length;
        std::string Name;
    };
    //! Clips one after another on one time line (in rising order), each joint keyed through all of them in one
    //! channel.
    static void addClips(CBdaeAnimationWriter& animation, const std::vector<STimedClip>& clips,
                         const std::array<float, 3>& scale = {{1.0f, 1.0f, 1.0f}});
    //! A pose of a slot at t ms of a clip of length ms, for skeletons posed by a repertoire of their own.
    using PoseFunction = SPose (*)(int slot, float t, float length);
    //! addClips with the poses taken from pose instead of poseOf.
    static void addPoseClips(CBdaeAnimationWriter& animation, const std::vector<STimedClip>& clips,
                              PoseFunction pose, const std::array<float, 3>& scale = {{1.0f, 1.0f, 1.0f}});
};

} // namespace content
