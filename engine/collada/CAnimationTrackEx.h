// Base of the track singletons: the evaluation by time (key search, one key or two keys and a factor) and the
// copying of values, on which each kind adds its key operations and blend.
#pragma once

#include "engine/collada/IAnimationTrackEx.h"

namespace irr
{
namespace collada
{

//! Which keys a time falls on: Key0, and Key1 with factor T when the value lies between two keys (Key1 < 0: one
//! key).
struct SKeyPick
{
    s32 Key0;
    s32 Key1;
    f32 T;
};

class CAnimationTrackEx : public IAnimationTrackEx
{
public:
    //! The largest key whose time is at or before time (0 before the first), searched over keys 1 to n - 1.
    static s32 findKey(const s32* times, s32 count, s32 time);
    //! The keys and factor for time on a channel of count keys.
    static SKeyPick pickKeys(const s32* times, s32 count, s32 interpolation, s32 time, bool interpolate);
    //! Picks the keys of anim's channel 0 for time and runs one(key) or two(key0, key1, t); returns the key.
    template <typename One, typename Two>
    static s32 evaluate(const SAnimationView& anim, s32 time, bool interpolate, One one, Two two)
    {
        const SAnimationChannel& c = anim.main();
        const SKeyPick p = pickKeys(c.Times, c.KeyCount, c.Interpolation, time, interpolate);
        if (p.Key1 < 0)
            one(p.Key0);
        else
            two(p.Key0, p.Key1, p.T);
        return p.Key0;
    }

    static f32 lerp(f32 a, f32 b, f32 t) { return a + t * (b - a); }

    void getValue(const SAnimationView& anim, s32 time, void* out, bool interpolate) const override;
    void applyValue(const SAnimationView& anim, s32 time, void* target, bool interpolate) const override;
    void getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, bool interpolate) const override;
    void applyValue(const SAnimationView& anim, s32 time, void* target, s32& keyOut, bool interpolate) const override;
    void applyValue(void* value, void* target) const override;
    void getValue(const SAnimationView& anim, s32 time, void* out, f32 weight, bool interpolate) const override;
    void getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, f32 weight,
                  bool interpolate) const override;
    void applyValue(const SAnimationView& anim, s32 time, void* target, f32 weight, bool interpolate) const override;
    void applyValue(const SAnimationView& anim, s32 time, void* target, s32& keyOut, f32 weight,
                    bool interpolate) const override;
    void retrieveValue(void* target, void* value) const override;

protected:
    ~CAnimationTrackEx() = default;
};

} // namespace collada
} // namespace irr
