#include "engine/collada/CAnimationTrack.h"

#include "engine/collada/CAnimationTrackEx.h"

namespace irr
{
namespace collada
{

namespace
{

SKeyPick pick(const SAnimationView& anim, s32 time, bool interpolate)
{
    const SAnimationChannel& c = anim.main();
    return CAnimationTrackEx::pickKeys(c.Times, c.KeyCount, c.Interpolation, time, interpolate);
}

} // namespace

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
    const SKeyPick p = pick(m_view, time, interpolate);
    if (p.Key1 < 0)
        getKeyBasedValue(p.Key0, out);
    else
        getKeyBasedValue(p.Key0, p.Key1, p.T, out);
    keyOut = p.Key0;
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& keyOut, bool interpolate) const
{
    const SKeyPick p = pick(m_view, time, interpolate);
    if (p.Key1 < 0)
        applyKeyBasedValue(p.Key0, target);
    else
        applyKeyBasedValue(p.Key0, p.Key1, p.T, target);
    keyOut = p.Key0;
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
    const SKeyPick p = pick(m_view, time, interpolate);
    if (p.Key1 < 0)
        getKeyBasedValue(p.Key0, out, weight);
    else
        getKeyBasedValue(p.Key0, p.Key1, p.T, out, weight);
    keyOut = p.Key0;
}

void CAnimationTrack::applyValue(s32 time, void* target, s32& keyOut, f32 weight, bool interpolate) const
{
    const SKeyPick p = pick(m_view, time, interpolate);
    if (p.Key1 < 0)
        applyKeyBasedValue(p.Key0, target, weight);
    else
        applyKeyBasedValue(p.Key0, p.Key1, p.T, target, weight);
    keyOut = p.Key0;
}

} // namespace collada
} // namespace irr
