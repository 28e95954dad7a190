#include "engine/collada/CAnimationTrackEx.h"

#include <cstring>

namespace irr
{
namespace collada
{

s32 CAnimationTrackEx::findKey(const s32* times, s32 count, s32 time)
{
    s32 low = 1;
    s32 high = count - 1;
    while (low <= high)
    {
        const s32 middle = (low + high) / 2;
        if (time < times[middle])
            high = middle - 1;
        else
            low = middle + 1;
    }
    return high;
}

SKeyPick CAnimationTrackEx::pickKeys(const s32* times, s32 count, s32 interpolation, s32 time, bool interpolate)
{
    const s32 k = findKey(times, count, time);
    if (time == times[k] || k == count - 1 || !interpolate || interpolation == 0)
        return {k, -1, 0.0f};
    // Differences in 64 bits: times of a file may lie far apart.
    const f32 span = static_cast<f32>(static_cast<s64>(times[k + 1]) - times[k]);
    f32 t = static_cast<f32>(static_cast<s64>(time) - times[k]) / span;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {k, k + 1, t};
}

void CAnimationTrackEx::getValue(const SAnimationView& anim, s32 time, void* out, bool interpolate) const
{
    s32 key = 0;
    getValue(anim, time, out, key, interpolate);
}

void CAnimationTrackEx::applyValue(const SAnimationView& anim, s32 time, void* target, bool interpolate) const
{
    s32 key = 0;
    applyValue(anim, time, target, key, interpolate);
}

void CAnimationTrackEx::getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, bool interpolate) const
{
    keyOut = evaluate(
        anim, time, interpolate, [&](s32 k) { getKeyBasedValue(anim, k, out); },
        [&](s32 k0, s32 k1, f32 t) { getKeyBasedValue(anim, k0, k1, t, out); });
}

void CAnimationTrackEx::applyValue(const SAnimationView& anim, s32 time, void* target, s32& keyOut,
                                   bool interpolate) const
{
    keyOut = evaluate(
        anim, time, interpolate, [&](s32 k) { applyKeyBasedValue(anim, k, target); },
        [&](s32 k0, s32 k1, f32 t) { applyKeyBasedValue(anim, k0, k1, t, target); });
}

void CAnimationTrackEx::applyValue(void* value, void* target) const
{
    std::memcpy(target, value, static_cast<size_t>(getValueSize()));
}

void CAnimationTrackEx::getValue(const SAnimationView& anim, s32 time, void* out, f32 weight, bool interpolate) const
{
    s32 key = 0;
    getValue(anim, time, out, key, weight, interpolate);
}

void CAnimationTrackEx::getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, f32 weight,
                                 bool interpolate) const
{
    keyOut = evaluate(
        anim, time, interpolate, [&](s32 k) { getKeyBasedValue(anim, k, out, weight); },
        [&](s32 k0, s32 k1, f32 t) { getKeyBasedValue(anim, k0, k1, t, out, weight); });
}

void CAnimationTrackEx::applyValue(const SAnimationView& anim, s32 time, void* target, f32 weight,
                                   bool interpolate) const
{
    s32 key = 0;
    applyValue(anim, time, target, key, weight, interpolate);
}

void CAnimationTrackEx::applyValue(const SAnimationView& anim, s32 time, void* target, s32& keyOut, f32 weight,
                                   bool interpolate) const
{
    keyOut = evaluate(
        anim, time, interpolate, [&](s32 k) { applyKeyBasedValue(anim, k, target, weight); },
        [&](s32 k0, s32 k1, f32 t) { applyKeyBasedValue(anim, k0, k1, t, target, weight); });
}

void CAnimationTrackEx::retrieveValue(void* target, void* value) const
{
    std::memcpy(value, target, static_cast<size_t>(getValueSize()));
}

} // namespace collada
} // namespace irr
