#include "engine/collada/CAnimationTrack.h"

#include "engine/collada/CAnimationTrackEx.h"

namespace irr
{
namespace collada
{

void CAnimationTrack::getValue(s32 time, void* out, bool interpolate) const
{
    s32 key = 0;
    getValue(time, out, key, interpolate);
}

void CAnimationTrack::applyValue(s32 time, void* target, bool interpolate) const
{
    s32 key = 0;
    applyValue(time, target, key, interpolate);
}

void CAnimationTrack::getValue(s32 time, void* out, s32& keyOut, bool interpolate) const
{
    keyOut = CAnimationTrackEx::evaluate(
        m_view, time, interpolate, [&](s32 k) { getKeyBasedValue(k, out); },
        [&](s32 k0, s32 k1, f32 t) { getKeyBasedValue(k0, k1, t, out); });
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& keyOut, bool interpolate) const
{
    keyOut = CAnimationTrackEx::evaluate(
        m_view, time, interpolate, [&](s32 k) { applyKeyBasedValue(k, target); },
        [&](s32 k0, s32 k1, f32 t) { applyKeyBasedValue(k0, k1, t, target); });
}

void CAnimationTrack::getValue(s32 time, void* out, f32 weight, bool interpolate) const
{
    s32 key = 0;
    getValue(time, out, key, weight, interpolate);
}

void CAnimationTrack::applyValue(s32 time, void* target, f32 weight, bool interpolate) const
{
    s32 key = 0;
    applyValue(time, target, key, weight, interpolate);
}

void CAnimationTrack::getValue(s32 time, void* out, s32& keyOut, f32 weight, bool interpolate) const
{
    keyOut = CAnimationTrackEx::evaluate(
        m_view, time, interpolate, [&](s32 k) { getKeyBasedValue(k, out, weight); },
        [&](s32 k0, s32 k1, f32 t) { getKeyBasedValue(k0, k1, t, out, weight); });
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& keyOut, f32 weight, bool interpolate) const
{
    keyOut = CAnimationTrackEx::evaluate(
        m_view, time, interpolate, [&](s32 k) { applyKeyBasedValue(k, target, weight); },
        [&](s32 k0, s32 k1, f32 t) { applyKeyBasedValue(k0, k1, t, target, weight); });
}

} // namespace collada
} // namespace irr
