#include "engine/collada/CAnimationTracks.h"

namespace irr
{
namespace collada
{

void CQuaternionAngle::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    CQuaternionEx::blendWeighted(static_cast<const f32*>(values), weights, count, static_cast<f32*>(out), weight);
}

void CQuaternionAngle::getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const
{
    const f32 a = m_view.keys<f32>()[key0];
    const f32 b = m_view.keys<f32>()[key1];
    CQuaternionAngleEx::blendAngle(a + t * (b - a), static_cast<f32*>(out), weight);
}

void CQuaternionAngle::getKeyBasedValue(s32 key, void* out, f32 weight) const
{
    CQuaternionAngleEx::blendAngle(m_view.keys<f32>()[key], static_cast<f32*>(out), weight);
}

} // namespace collada
} // namespace irr
