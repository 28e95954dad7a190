// The texture transform: up to five channels (offset u, offset v, rotation, scale u, scale v) evaluated on their
// own keys from the animation's default value, written as the texture matrix of a material's first layer.
#pragma once

#include "engine/collada/CAnimationTrackEx.h"

namespace irr
{
namespace collada
{

class CTextureTransformEx : public CAnimationTrackEx
{
public:
    static const CTextureTransformEx s_Instance;

    //! The five floats.
    s32 getValueSize() const override { return 20; }
    //! Weighted sums of every component from 0; the inputs are left as they are.
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    //! Key operations do nothing: a transform is evaluated channel by channel.
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
    //! The one time-based operation that evaluates: the five components into out; keyOut is not written.
    void getValue(const SAnimationView& anim, s32 time, void* out, bool interpolate) const override;
    void getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, bool interpolate) const override;
    //! Writes the matrix of a 20-byte value into a material.
    void applyValue(void* value, void* target) const override;
    void retrieveValue(void* target, void* value) const override;
    using CAnimationTrackEx::applyValue;
    using CAnimationTrackEx::getValue;

    //! The five components at time (a missing default value reads 0, 0, 0, 1, 1).
    static void evaluate(const SAnimationView& anim, s32 time, bool interpolate, f32* value);
    //! Sets the texture-matrix mark of material and writes the matrix of value into its layer 0.
    static void writeMatrix(const f32* value, void* material);
};

} // namespace collada
} // namespace irr
