// Attack boxes from a fighter kind's tables: the frame key of the timeline's time, the entry of that frame, the box
// around its centre, turned with the facing, moved to the actor and ordered.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

//! One kind's tables. Exactly one way of finding the entry is used: a time table (frame numbers in rising order),
//! a list of attacking frames (entry j for the j-th listed frame), or one entry for every frame.
struct SAttackBoxTable
{
    //! _ATTACK_TIME: count floats, or null.
    const float* pTime = nullptr;
    //! The listed attacking frames (count ints), or null.
    const int* pFrames = nullptr;
    //! Entries for frames 0 to count - 1 when neither list is given.
    int nCount = 0;
    //! _ATTACK_POSITION: count × 3 floats, the centre in the actor's own space.
    const float* pPosition = nullptr;
    //! _ATTACK_SCALE: count × 3 floats of half size in units of k, or null (with a fixed box: per-axis factors).
    const float* pScale = nullptr;
    //! _ATTACK_ROTATE: count × 4 floats, an axis (0, ±1, 0) and degrees, or null. Only the degrees are read: the
    //! box turns by them in the facing's sense, whatever the axis's sign.
    const float* pRotate = nullptr;
    //! _ATTACK_BOUNDING: six floats (minimum, maximum) used in place of k × scale, or null.
    const float* pBounding = nullptr;
    float fK = 0.0f;
    //! False for kinds whose box keeps the world axes whatever the facing.
    bool bTurnWithFacing = true;
};

class CAttackBoxHelper
{
public:
    //! The nearest frame at 30 frames per second of a timeline time in ms: (t × 30 + 500) / 1000.
    static int FrameKey(int timeMs);
    //! The entry index of the frame, or -1 when the kind has no box in it.
    static int FindEntry(const SAttackBoxTable& table, int frame);
    //! The world box of the frame at timeMs for an actor at pos facing angleY (16-bit); false, out untouched, when
    //! there is none. The box bounds all four turned corners, so a diagonal facing keeps the box's width.
    static bool GetAttackBox(const SAttackBoxTable& table, int timeMs, int angleY, const irr::core::vector3df& pos,
                             irr::core::aabbox3df& out);
};
