// Attack-box tables generated from a keyframed weapon path: each key gives the weapon box's centre, scale and turn
// at a frame; every frame of the listed spans gets an entry interpolated between its neighbouring keys. The same
// keys move the weapon node in the content builder, so the boxes follow what the player sees.
#pragma once

#include "game/actors/CAttackBoxHelper.h"
#include "game/enemies/tables/AttackPaths.h"

#include <vector>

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

    //! The path at frame (SampleAttackPath).
    static bool Sample(const SAttackPathKey* keys, int keyCount, float frame, SAttackPathKey& out)
    {
        return SampleAttackPath(keys, keyCount, frame, out);
    }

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
