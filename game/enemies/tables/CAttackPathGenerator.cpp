// Attack-box tables from keyframed weapon paths.
#include "game/enemies/tables/CAttackPathGenerator.h"

namespace
{
// Turns weapon keys into attack-box rows, one per frame. The constructor taking raw corners wraps
// them in a shape and delegates to the other, which samples the path at the whole frames of each
// span, both ends included, and appends to parallel vectors. The finished table points into those
// vectors and the copied corners, so it is valid only as long as its generator.
SAttackBoxTable AttackPathShape(const float bounding[6])
{
    SAttackBoxTable shape;
    shape.pBounding = bounding;
    return shape;
}
} // namespace

CAttackPathGenerator::CAttackPathGenerator(const SAttackPathKey* keys, int keyCount, const SAttackPathSpan* spans,
                                           int spanCount, const float bounding[6])
    : CAttackPathGenerator(keys, keyCount, spans, spanCount, AttackPathShape(bounding))
{
}

CAttackPathGenerator::CAttackPathGenerator(const SAttackPathKey* keys, int keyCount, const SAttackPathSpan* spans,
                                           int spanCount, const SAttackBoxTable& shape)
{
    if (shape.pBounding)
        for (int i = 0; i < 6; ++i)
            m_aBounding[i] = shape.pBounding[i];
    for (int s = 0; s < spanCount; ++s)
    {
        for (int f = spans[s].nFirst; f <= spans[s].nLast; ++f)
        {
            SAttackPathKey k;
            // A frame without a sample adds to none of the vectors, so one row index still means
            // the same frame in all of them.
            if (!Sample(keys, keyCount, static_cast<float>(f), k))
                continue;
            m_Time.push_back(static_cast<float>(f));
            m_Position.insert(m_Position.end(), k.aPosition, k.aPosition + 3);
            m_Scale.insert(m_Scale.end(), k.aScale, k.aScale + 3);
            m_Rotate.insert(m_Rotate.end(), {0.0f, k.fAxisY, 0.0f, k.fAngle});
        }
    }
    // One run from frame 0 needs no time table: the entry of a frame is the frame itself.
    const bool fromZero = spanCount == 1 && spans[0].nFirst == 0;
    // Pointers are taken after the last insert, because a growing vector moves its storage. Spans
    // 90 to 106 and 400 to 515 give 17 + 116 rows, so row 17 is frame 400 and the times are
    // needed.
    m_Table.pTime = fromZero ? nullptr : m_Time.data();
    m_Table.nCount = static_cast<int>(m_Time.size());
    m_Table.pPosition = m_Position.data();
    m_Table.pScale = m_Scale.data();
    m_Table.pRotate = m_Rotate.data();
    m_Table.pBounding = shape.pBounding ? m_aBounding : nullptr;
    m_Table.fK = shape.fK;
    m_Table.bTurnWithFacing = shape.bTurnWithFacing;
}
