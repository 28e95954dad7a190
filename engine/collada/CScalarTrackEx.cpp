/*
 * Turns animation keys into values, blends several values by weight and moves values to and from
 * their targets. The caller works through untyped pointers, so each class fixes what they must
 * point to: floats, scene nodes, materials or colours. Key-based methods read one key or mix two,
 * and a blend takes arrays with one weight per value. Floats and colours mix smoothly, visibility
 * switches at its keys, and transparency changes just the alpha of a material.
 */
#include "engine/collada/CScalarTrackEx.h"

#include "engine/scene/ISceneNode.h"
#include "engine/video/SColor.h"
#include "engine/video/SMaterial.h"

#include <cstring>

namespace irr
{
namespace collada
{

const CFloatEx CFloatEx::s_Instance;
const CWeightEx CWeightEx::s_Instance;
const CVisibilityEx CVisibilityEx::s_Instance;
const CTransparencyEx CTransparencyEx::Instance;
const CLightColorEx CLightColorEx::s_Instance;

namespace
{

inline f32 floatKey(const SAnimationView& anim, s32 key)
{
    return anim.keys<f32>()[key];
}

// NaN reads as 0.
inline f32 clamp01(f32 v)
{
    return v > 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f;
}

} // namespace

// The weights are used as they come, without dividing by their sum: values 2 and 4 with weights
// 0.5 and 0.25 give 2. A count of 0 gives 0.
void CFloatEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    const f32* v = static_cast<const f32*>(values);
    f32 sum = 0.0f;
    for (s32 i = 0; i < count; ++i)
        sum += v[i] * weights[i];
    *static_cast<f32*>(out) = sum;
}

void CFloatEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    *static_cast<f32*>(out) = lerp(floatKey(anim, key0), floatKey(anim, key1), t);
}

void CFloatEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    *static_cast<f32*>(out) = floatKey(anim, key);
}

void CVisibilityEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    const s32* v = static_cast<const s32*>(values);
    s32 visible = 1;
    // One hidden value with a weight other than 0 hides the result, however small its share. With
    // no values the result is visible.
    for (s32 i = 0; i < count; ++i)
        if (v[i] == 0 && weights[i] != 0.0f)
        {
            visible = 0;
            break;
        }
    *static_cast<s32*>(out) = visible;
}

void CVisibilityEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    s32 visible = 1;
    getBlendedValue(values, weights, count, &visible);
    scene::ISceneNode* node = static_cast<scene::ISceneNode*>(target);
    node->setVisible(true);
    if (!visible)
        node->setVisible(false);
}

// Visibility has no halfway state, so key0 holds until the next key is reached: between 1 and 0 at
// t = 0.9 the result is still 1.
void CVisibilityEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    (void)key1, (void)t;
    getKeyBasedValue(anim, key0, out);
}

void CVisibilityEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    *static_cast<s32*>(out) = floatKey(anim, key) >= 1.0f ? 1 : 0;
}

void CVisibilityEx::applyKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* target) const
{
    (void)key1, (void)t;
    applyKeyBasedValue(anim, key0, target);
}

// Only keys of 1 or more show the node; 0.99 hides it.
void CVisibilityEx::applyKeyBasedValue(const SAnimationView& anim, s32 key, void* target) const
{
    static_cast<scene::ISceneNode*>(target)->setVisible(floatKey(anim, key) >= 1.0f);
}

// Reads a single byte, the form that retrieveValue writes.
void CVisibilityEx::applyValue(void* value, void* target) const
{
    static_cast<scene::ISceneNode*>(target)->setVisible(*static_cast<const u8*>(value) != 0);
}

void CVisibilityEx::retrieveValue(void* target, void* value) const
{
    *static_cast<u8*>(value) = static_cast<scene::ISceneNode*>(target)->getVisibility() != 0 ? 1 : 0;
}

// The value is a whole material although the keys drive only its alpha, because applyValue and
// retrieveValue copy complete materials.
s32 CTransparencyEx::getValueSize() const
{
    return static_cast<s32>(sizeof(video::SMaterial));
}

void CTransparencyEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    (void)values, (void)weights, (void)count, (void)out;
}

// The fraction is cut off, so a key of 0.5 gives 127. An alpha that already matches returns early,
// and the other colour channels keep their values.
void CTransparencyEx::setAlpha(void* target, f32 key)
{
    // Keys outside 0..1 would turn negative or wrap once made a byte.
    const u32 alpha = static_cast<u32>(clamp01(key) * 255.0f);
    video::SMaterial& material = *static_cast<video::SMaterial*>(target);
    if (alpha == material.DiffuseColor.getAlpha())
        return;
    video::SColor colour = material.DiffuseColor;
    colour.setAlpha(alpha);
    material.setDiffuseColor(colour);
}

void CTransparencyEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    // out must already be a constructed material, since only its alpha is written. Clamping comes
    // after the mix: keys 0 and 2 at t = 0.5 give 1 and so alpha 255.
    setAlpha(out, lerp(floatKey(anim, key0), floatKey(anim, key1), t));
}

void CTransparencyEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    setAlpha(out, floatKey(anim, key));
}

void CTransparencyEx::applyValue(void* value, void* target) const
{
    *static_cast<video::SMaterial*>(target) = *static_cast<const video::SMaterial*>(value);
}

void CTransparencyEx::retrieveValue(void* target, void* value) const
{
    *static_cast<video::SMaterial*>(value) = *static_cast<const video::SMaterial*>(target);
}

// Each value is four floats. A count of 0 or less leaves out untouched, and a single value is
// copied whatever its weight.
void CLightColorEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    const f32* v = static_cast<const f32*>(values);
    f32* o = static_cast<f32*>(out);
    if (count <= 0)
        return;
    f32 acc[4] = {v[0], v[1], v[2], v[3]};
    if (count == 2)
    {
        // The weights are made relative to their sum: 1 and 3 give s = 0.75. A first weight of 0
        // selects the second colour without dividing.
        const f32 sum = weights[0] + weights[1];
        f32 s = 0.0f;
        if (weights[0] == 0.0f)
            s = 1.0f;
        else if (weights[1] != 0.0f && sum != 0.0f)
            s = clamp01(weights[1] / sum);
        for (u32 c = 0; c < 4; ++c)
            acc[c] = (1.0f - s) * v[c] + s * v[4 + c];
    }
    else if (count > 2)
    {
        // Folds in one colour at a time by its share of the running total. Weights 1, 1, 2 give s
        // = 1/2 and then 2/4, so the final shares are 0.25, 0.25 and 0.5.
        f32 total = weights[0];
        for (s32 i = 1; i < count; ++i)
        {
            // A running sum of 0 would divide by zero: the step is skipped.
            if (weights[i] == 0.0f || total + weights[i] == 0.0f)
                continue;
            total += weights[i];
            const f32 s = clamp01(weights[i] / total);
            for (u32 c = 0; c < 4; ++c)
                acc[c] = (1.0f - s) * acc[c] + s * v[4 * i + c];
        }
    }
    // out is written only now, so it may be the same memory as values.
    std::memcpy(o, acc, 16);
}

void CLightColorEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    // A key is three bytes, so key 2 starts at byte 6. Bytes are scaled to 0..1 (51 gives 0.2),
    // and only three floats of out are written.
    const u8* a = anim.keys<u8>() + 3 * key0;
    const u8* b = anim.keys<u8>() + 3 * key1;
    f32* o = static_cast<f32*>(out);
    for (u32 c = 0; c < 3; ++c)
        o[c] = lerp(a[c] / 255.0f, b[c] / 255.0f, t);
}

void CLightColorEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    const u8* k = anim.keys<u8>() + 3 * key;
    f32* o = static_cast<f32*>(out);
    for (u32 c = 0; c < 3; ++c)
        o[c] = k[c] / 255.0f;
}

} // namespace collada
} // namespace irr
