/*
 * Evaluates an animated texture transform as five floats and turns them into the matrix of a
 * material's first texture layer. The getValue overload with a key output hands out the floats
 * that evaluate builds, while the apply operations pass such floats to writeMatrix.
 */
#include "engine/collada/CTextureTransformEx.h"

#include "engine/collada/CMaterial.h"
#include "engine/video/SMaterial.h"

#include <cstring>

namespace irr
{
namespace collada
{

const CTextureTransformEx CTextureTransformEx::s_Instance;

namespace
{

//! The change mark of a material's texture matrix.
constexpr u32 TextureMatrixMark = 16;

const f32 NoDefault[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};

} // namespace

void CTextureTransformEx::evaluate(const SAnimationView& anim, s32 time, bool interpolate, f32* value)
{
    // All five are filled first, so a component without a channel or without keys keeps its
    // default.
    std::memcpy(value, anim.DefaultValue ? anim.DefaultValue : NoDefault, 20);
    for (const SAnimationChannel& channel : anim.Channels)
    {
        if (channel.KeyCount <= 0)
            continue;
        const SKeyPick p = pickKeys(channel.Times, channel.KeyCount, channel.Interpolation, time, interpolate);
        const f32* keys = reinterpret_cast<const f32*>(channel.Keys);
        // A negative Key1 means that one key is used as it is. Otherwise keys 2.0 and 4.0 with T
        // 0.25 give 2.5.
        const f32 component = p.Key1 < 0 ? keys[p.Key0] : keys[p.Key0] + p.T * (keys[p.Key1] - keys[p.Key0]);
        // The low byte of the type selects the component: 3 writes value[2], the rotation. Values
        // outside 1 to 5 are ignored.
        const u32 slot = static_cast<u32>(channel.Type & 0xff);
        if (slot >= 1 && slot <= 5)
            value[slot - 1] = component;
    }
}

void CTextureTransformEx::writeMatrix(const f32* value, void* target)
{
    video::SMaterial& material = *static_cast<video::SMaterial*>(target);
    // Mark and matrix change together, so that code checking DirtyMask sees the new matrix.
    material.DirtyMask |= TextureMatrixMark;
    material.TextureLayer[0].setTextureMatrix(CMaterial::textureMatrix(value));
}

void CTextureTransformEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    const f32* v = static_cast<const f32*>(values);
    // Summed in a local array, so out may overlap values. The weights are not normalised, and a
    // count of 0 gives five zeros, scales included.
    f32 sum[5] = {};
    for (s32 i = 0; i < count; ++i)
        for (u32 c = 0; c < 5; ++c)
            sum[c] += weights[i] * v[5 * i + c];
    std::memcpy(out, sum, 20);
}

void CTextureTransformEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    f32 value[5];
    getBlendedValue(values, weights, count, value);
    writeMatrix(value, target);
}

void CTextureTransformEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    (void)anim, (void)key0, (void)key1, (void)t, (void)out;
}

void CTextureTransformEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    (void)anim, (void)key, (void)out;
}

void CTextureTransformEx::getValue(const SAnimationView& anim, s32 time, void* out, bool interpolate) const
{
    (void)anim, (void)time, (void)out, (void)interpolate;
}

void CTextureTransformEx::getValue(const SAnimationView& anim, s32 time, void* out, s32& keyOut, bool interpolate) const
{
    (void)keyOut;
    evaluate(anim, time, interpolate, static_cast<f32*>(out));
}

void CTextureTransformEx::applyValue(void* value, void* target) const
{
    writeMatrix(static_cast<const f32*>(value), target);
}

void CTextureTransformEx::retrieveValue(void* target, void* value) const
{
    (void)target, (void)value;
}

} // namespace collada
} // namespace irr
