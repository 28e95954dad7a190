// The stateless track interface: one shared object per track kind, handed the checked animation with every call.
// Get operations write a value of getValueSize() bytes into a buffer; apply operations write into a bound target.
// Weighted forms blend into what the destination holds; their defaults do nothing.
#pragma once

#include "engine/collada/SAnimationView.h"

namespace irr
{
namespace collada
{

class IAnimationTrackEx
{
public:
    virtual s32 getValueSize() const = 0;
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out) const = 0;
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
    {
        getBlendedValue(values, weights, count, target);
    }
    virtual void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const = 0;
    virtual void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const = 0;
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
    {
        (void)values, (void)weights, (void)count, (void)out, (void)weight;
    }
    virtual void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out, f32 weight) const
    {
        (void)anim, (void)key0, (void)key1, (void)t, (void)out, (void)weight;
    }
    virtual void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const
    {
        (void)anim, (void)key, (void)out, (void)weight;
    }
    virtual void applyKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* target) const
    {
        getKeyBasedValue(anim, key0, key1, t, target);
    }
    virtual void applyKeyBasedValue(const SAnimationView& anim, s32 key, void* target) const
    {
        getKeyBasedValue(anim, key, target);
    }
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const
    {
        (void)values, (void)weights, (void)count, (void)target, (void)weight;
    }
    virtual void applyKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* target,
                                    f32 weight) const
    {
        (void)anim, (void)key0, (void)key1, (void)t, (void)target, (void)weight;
    }
    virtual void applyKeyBasedValue(const SAnimationView& anim, s32 key, void* target, f32 weight) const
    {
        (void)anim, (void)key, (void)target, (void)weight;
    }
    virtual void getValue(const SAnimationView& anim, s32 time, void* out, bool interpolate) const = 0;
    virtual void applyValue(const SAnimationView& anim, s32 time, void* target, bool interpolate) const = 0;
    virtual void getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, bool interpolate) const = 0;
    virtual void applyValue(const SAnimationView& anim, s32 time, void* target, s32& keyOut,
                            bool interpolate) const = 0;
    //! Writes a value from the get operations into a target.
    virtual void applyValue(void* value, void* target) const = 0;
    virtual void getValue(const SAnimationView& anim, s32 time, void* out, f32 weight, bool interpolate) const = 0;
    virtual void getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, f32 weight,
                          bool interpolate) const = 0;
    virtual void applyValue(const SAnimationView& anim, s32 time, void* target, f32 weight, bool interpolate) const = 0;
    virtual void applyValue(const SAnimationView& anim, s32 time, void* target, s32& keyOut, f32 weight,
                            bool interpolate) const = 0;
    //! Reads a target's current value into a value buffer.
    virtual void retrieveValue(void* target, void* value) const = 0;

protected:
    ~IAnimationTrackEx() = default;
};

} // namespace collada
} // namespace irr
