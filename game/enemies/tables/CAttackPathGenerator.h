// Attack-box tables generated from a keyframed weapon path: each key gives the weapon box's centre, scale and turn
// at a frame; every frame of the listed spans gets an entry interpolated between its neighbouring keys. The same
// keys move the weapon node in the content builder, so the boxes follow what the player sees.
#pragma once

#include "game/actors/CAttackBoxHelper.h"

#include <vector>

//! One key of a weapon path.
struct SAttackPathKey
{
    int nFrame = 0;
    float aPosition[3] = {};
    float aScale[3] = {1.0f, 1.0f, 1.0f};
    //! The turn about the vertical axis in degrees, and the axis's sign as exported (the box ignores the sign).
    float fAngle = 0.0f;
    float fAxisY = -1.0f;
    //! How the stretch from the previous key to this one is blended.
    int nEase = EASE_LINEAR;

    static constexpr int EASE_LINEAR = 0;
    //! A quarter sine: fast away from the previous key, slowing into this one (a swing reaching out).
    static constexpr int EASE_OUT = 1;
    //! One minus a quarter cosine: slow away from the previous key, fast into this one (a swing drawn back).
    static constexpr int EASE_IN = 2;
};

//! A run of striking frames, first to last inclusive.
struct SAttackPathSpan
{
    int nFirst = 0;
    int nLast = 0;
};

class CAttackPathGenerator
{
public:
    //! keys in rising frame order; bounding: the box's corners (minimum x, y, z, maximum x, y, z) before the scale.
    CAttackPathGenerator(const SAttackPathKey* keys, int keyCount, const SAttackPathSpan* spans, int spanCount,
                         const float bounding[6]);
    //! The same with the box's shape taken from shape: its corners (pBounding, copied) or half size fK, and its
    //! turning flags. One span from frame 0 makes an entry for every frame 0 to its last, without a time table.
    CAttackPathGenerator(const SAttackPathKey* keys, int keyCount, const SAttackPathSpan* spans, int spanCount,
                         const SAttackBoxTable& shape);
    // The table points into the generator: it is neither copied nor moved.
    CAttackPathGenerator(const CAttackPathGenerator&) = delete;
    CAttackPathGenerator& operator=(const CAttackPathGenerator&) = delete;

    //! The path at frame: blended (by the later key's ease) between the keys around it, the first or last key
    //! outside them; false without keys.
    static bool Sample(const SAttackPathKey* keys, int keyCount, float frame, SAttackPathKey& out);

    //! The table over the generated entries (one entry per span frame in order).
    const SAttackBoxTable& GetTable() const { return m_Table; }
    int GetCount() const { return m_Table.nCount; }

private:
    std::vector<float> m_Time;
    std::vector<float> m_Position;
    std::vector<float> m_Scale;
    std::vector<float> m_Rotate;
    float m_aBounding[6] = {};
    SAttackBoxTable m_Table;
};
