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

    //! The path at frame: linear between the keys around it, the first or last key outside them; false without keys.
    static bool Sample(const SAttackPathKey* keys, int keyCount, float frame, SAttackPathKey& out);

    //! The table over the generated entries (a time table, one entry per span frame in order).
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
