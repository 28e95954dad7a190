// Attack-box tables from keyframed weapon paths.
#include "game/enemies/tables/CAttackPathGenerator.h"

#include <cmath>

namespace
{
float AttackPathEase(int ease, float t)
{
    const float quarter = 1.57079633f;
    switch (ease)
    {
    case SAttackPathKey::EASE_OUT:
        return std::sin(t * quarter);
    case SAttackPathKey::EASE_IN:
        return 1.0f - std::cos(t * quarter);
    default:
        return t;
    }
}
} // namespace

bool CAttackPathGenerator::Sample(const SAttackPathKey* keys, int keyCount, float frame, SAttackPathKey& out)
{
    if (!keys || keyCount <= 0)
        return false;
    int next = 0;
    while (next < keyCount && static_cast<float>(keys[next].nFrame) < frame)
        ++next;
    // On a key (or outside the keys) the key itself, without interpolation's rounding.
    if (next == 0 || next == keyCount || static_cast<float>(keys[next].nFrame) == frame)
    {
        out = keys[next == keyCount ? keyCount - 1 : next];
        out.nFrame = static_cast<int>(frame);
        return true;
    }
    const SAttackPathKey& a = keys[next - 1];
    const SAttackPathKey& b = keys[next];
    const float along = (frame - static_cast<float>(a.nFrame)) / static_cast<float>(b.nFrame - a.nFrame);
    const float t = AttackPathEase(b.nEase, along);
    out.nFrame = static_cast<int>(frame);
    for (int i = 0; i < 3; ++i)
    {
        out.aPosition[i] = a.aPosition[i] + (b.aPosition[i] - a.aPosition[i]) * t;
        out.aScale[i] = a.aScale[i] + (b.aScale[i] - a.aScale[i]) * t;
    }
    out.fAngle = a.fAngle + (b.fAngle - a.fAngle) * t;
    // The exported axis sign switches at a key, it is not blended.
    out.fAxisY = along < 1.0f ? a.fAxisY : b.fAxisY;
    return true;
}

namespace
{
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
    m_Table.pTime = fromZero ? nullptr : m_Time.data();
    m_Table.nCount = static_cast<int>(m_Time.size());
    m_Table.pPosition = m_Position.data();
    m_Table.pScale = m_Scale.data();
    m_Table.pRotate = m_Rotate.data();
    m_Table.pBounding = shape.pBounding ? m_aBounding : nullptr;
    m_Table.fK = shape.fK;
    m_Table.bTurnWithFacing = shape.bTurnWithFacing;
    m_Table.bRotateAlongFacing = shape.bRotateAlongFacing;
}
