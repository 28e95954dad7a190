// The track singletons of single values and states: morph weights, particle floats, node visibility, material
// transparency and light colours.
#pragma once

#include "engine/collada/CAnimationTrackEx.h"

namespace irr
{
namespace collada
{

//! Float tracks (particle values): lerped keys, a plain weighted sum as blend.
class CFloatEx : public CAnimationTrackEx
{
public:
    static const CFloatEx s_Instance;

    s32 getValueSize() const override { return 4; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
};

//! Morph weights: as the floats, the blended apply writing the sum too.
class CWeightEx : public CFloatEx
{
public:
    static const CWeightEx s_Instance;
};

//! Visibility: a key of 1.0 or more shows the node; apply operations call the node's setVisible. Values are ints.
class CVisibilityEx : public CAnimationTrackEx
{
public:
    static const CVisibilityEx s_Instance;

    s32 getValueSize() const override { return 4; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
    void applyKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* target) const override;
    void applyKeyBasedValue(const SAnimationView& anim, s32 key, void* target) const override;
    void applyValue(void* value, void* target) const override;
    void retrieveValue(void* target, void* value) const override;
    using CAnimationTrackEx::applyValue;
};

//! Transparency: the key (0 to 1) times 255 becomes the alpha of the material's diffuse colour. Get and apply both
//! take the material.
class CTransparencyEx : public CAnimationTrackEx
{
public:
    static const CTransparencyEx Instance;

    s32 getValueSize() const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
    void applyValue(void* value, void* target) const override;
    void retrieveValue(void* target, void* value) const override;
    using CAnimationTrackEx::applyValue;

    //! Sets the alpha of material's diffuse colour from a key value (clamped to 0..1); nothing when it is the same.
    static void setAlpha(void* material, f32 key);
};

//! Light colours: keys of 3 bytes onto the red, green and blue floats of an SColorf; alpha is kept.
class CLightColorEx : public CAnimationTrackEx
{
public:
    static const CLightColorEx s_Instance;

    s32 getValueSize() const override { return 16; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
};

} // namespace collada
} // namespace irr
