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

void CTextureTransform::applyValue(s32 time, void* target, s32& keyOut, bool interpolate) const
{
    (void)keyOut;
    f32 value[5];
    CTextureTransformEx::evaluate(m_view, time, interpolate, value);
    CTextureTransformEx::writeMatrix(value, target);
}

void CTextureTransform::applyValue(s32 time, void* target, bool interpolate) const
{
    (void)time, (void)target, (void)interpolate;
}

void CTextureTransform::getValue(s32 time, void* out, bool interpolate) const
{
    (void)time, (void)out, (void)interpolate;
}

void CTextureTransform::getValue(s32 time, void* out, s32& keyOut, bool interpolate) const
{
    (void)time, (void)out, (void)keyOut, (void)interpolate;
}

void CTextureTransform::getValue(s32 time, void* out, f32 weight, bool interpolate) const
{
    (void)time, (void)out, (void)weight, (void)interpolate;
}

void CTextureTransform::getValue(s32 time, void* out, s32& keyOut, f32 weight, bool interpolate) const
{
    (void)time, (void)out, (void)keyOut, (void)weight, (void)interpolate;
}

} // namespace collada
} // namespace irr
