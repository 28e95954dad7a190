// The material colour tracks: one family of small policy templates for the twenty colour channel types (ambient,
// diffuse, specular and emissive, each whole or one of red, green, blue, alpha). A member is its apply policy
// (which colour of the material) and its key reader (4-byte keys, or 1-byte keys for one component). Included by
// the one file that instantiates the members.
#pragma once

#include "engine/collada/CAnimationTrack.h"
#include "engine/collada/CAnimationTrackEx.h"
#include "engine/video/SColor.h"
#include "engine/video/SMaterial.h"

#include <cstring>

namespace irr
{
namespace collada
{
namespace animation_track
{

//! Component policies: which bytes of the colour a member drives (red 0, green 1, blue 2, alpha 3).
struct CColorSetComponent
{
};
template <u32 Byte> struct CColorByteSetComponent
{
    static constexpr u32 Index = Byte;
};
using CColorRedSetComponent = CColorByteSetComponent<0>;
using CColorGreenSetComponent = CColorByteSetComponent<1>;
using CColorBlueSetComponent = CColorByteSetComponent<2>;
using CColorAlphaSetComponent = CColorByteSetComponent<3>;

//! Reads whole-colour keys of 4 bytes, interpolated with SColor::getInterpolated.
template <typename Component> struct CColorGetKeyBaseValueEx
{
    static void get(const SAnimationView& anim, s32 key, video::SColor& out)
    {
        std::memcpy(&out.color, anim.keys<u8>() + 4 * key, 4);
    }
    static void get(const SAnimationView& anim, s32 key0, s32 key1, f32 t, video::SColor& out)
    {
        video::SColor first;
        video::SColor second;
        get(anim, key0, first);
        get(anim, key1, second);
        out = first.getInterpolated(second, 1.0f - t);
    }
};

//! Reads 1-byte keys of one component, interpolated linearly and truncated; the other bytes stay.
template <typename Component> struct CColorComponentGetKeyBaseValueEx
{
    static void get(const SAnimationView& anim, s32 key, video::SColor& out) { setByte(out, anim.keys<u8>()[key]); }
    static void get(const SAnimationView& anim, s32 key0, s32 key1, f32 t, video::SColor& out)
    {
        const s32 first = anim.keys<u8>()[key0];
        const s32 second = anim.keys<u8>()[key1];
        setByte(out, static_cast<u32>(static_cast<f32>(first) + t * static_cast<f32>(second - first)));
    }
    static void setByte(video::SColor& colour, u32 value)
    {
        const u32 shift = Component::Index * 8;
        colour.color = (colour.color & ~(0xFFu << shift)) | ((value & 0xFFu) << shift);
    }
};

//! Apply policies: which colour of the material a value becomes. Nothing is written (and no mark set) when the
//! colour is already the value.
struct CColorMaterialAmbientApplyValueEx
{
    static video::SColor current(const video::SMaterial& m) { return m.AmbientColor; }
    static void apply(video::SColor v, video::SMaterial& m)
    {
        if (v != m.AmbientColor)
            m.setAmbientColor(v);
    }
};
struct CColorMaterialDiffuseApplyValueEx
{
    static video::SColor current(const video::SMaterial& m) { return m.DiffuseColor; }
    static void apply(video::SColor v, video::SMaterial& m)
    {
        if (v != m.DiffuseColor)
            m.setDiffuseColor(v);
    }
};
struct CColorMaterialSpecularApplyValueEx
{
    static video::SColor current(const video::SMaterial& m) { return m.SpecularColor; }
    static void apply(video::SColor v, video::SMaterial& m)
    {
        if (v != m.SpecularColor)
            m.setSpecularColor(v);
    }
};
struct CColorMaterialEmissiveApplyValueEx
{
    static video::SColor current(const video::SMaterial& m) { return m.EmissiveColor; }
    static void apply(video::SColor v, video::SMaterial& m)
    {
        if (v != m.EmissiveColor)
            m.setEmissiveColor(v);
    }
};

//! The key-based value: the default colour first (where the animation has one), then the member's bytes. An apply
//! without default colour starts from the material's current colour of that kind.
template <typename Apply, typename Reader> struct CColorKeyBasedValueEx
{
    using ApplyPolicy = Apply;

    static void start(const SAnimationView& anim, video::SColor& out)
    {
        if (anim.DefaultValue)
            std::memcpy(&out.color, anim.DefaultValue, 4);
    }
    static void get(const SAnimationView& anim, s32 key, void* out)
    {
        video::SColor colour;
        std::memcpy(&colour.color, out, 4);
        start(anim, colour);
        Reader::get(anim, key, colour);
        std::memcpy(out, &colour.color, 4);
    }
    static void get(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out)
    {
        video::SColor colour;
        std::memcpy(&colour.color, out, 4);
        start(anim, colour);
        Reader::get(anim, key0, key1, t, colour);
        std::memcpy(out, &colour.color, 4);
    }
    static void apply(const SAnimationView& anim, s32 key, void* target)
    {
        video::SMaterial& material = *static_cast<video::SMaterial*>(target);
        video::SColor colour = Apply::current(material);
        start(anim, colour);
        Reader::get(anim, key, colour);
        Apply::apply(colour, material);
    }
    static void apply(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* target)
    {
        video::SMaterial& material = *static_cast<video::SMaterial*>(target);
        video::SColor colour = Apply::current(material);
        start(anim, colour);
        Reader::get(anim, key0, key1, t, colour);
        Apply::apply(colour, material);
    }
};

//! The blend of weighted colour values (the same for every apply policy): a running interpolation truncated at
//! every step; a step whose running weight sum is 0 keeps the running value.
template <typename Apply> struct CColorGetBlendingValueEx
{
    static void getBlendedValueEx(const void* values, const f32* weights, s32 count, void* out)
    {
        if (count < 1)
            return;
        const u8* v = static_cast<const u8*>(values);
        video::SColor c;
        std::memcpy(&c.color, v, 4);
        if (count == 2 && weights[0] == 0.0f)
            std::memcpy(&c.color, v + 4, 4);
        else
        {
            f32 sum = weights[0];
            for (s32 i = 1; i < count; ++i)
            {
                if (weights[i] == 0.0f)
                    continue;
                sum += weights[i];
                if (sum == 0.0f)
                    continue;
                video::SColor value;
                std::memcpy(&value.color, v + 4 * i, 4);
                c = value.getInterpolated(c, weights[i] / sum);
            }
        }
        std::memcpy(out, &c.color, 4);
    }
};

//! Joins the key-based value, the blend and the apply policy into the operations both track classes expose.
template <typename KeyBased, typename Apply>
struct CColorCommonAnimationTrackExMixin : KeyBased, CColorGetBlendingValueEx<Apply>
{
    static void applyValue(const void* value, void* target)
    {
        video::SColor colour;
        std::memcpy(&colour.color, value, 4);
        Apply::apply(colour, *static_cast<video::SMaterial*>(target));
    }
    static void applyBlended(const void* values, const f32* weights, s32 count, void* target)
    {
        // A blend without values has nothing to apply.
        if (count < 1)
            return;
        u32 colour = 0;
        CColorGetBlendingValueEx<Apply>::getBlendedValueEx(values, weights, count, &colour);
        applyValue(&colour, target);
    }
};

//! The stateless track of a member; its one instance comes from getInstance().
template <typename Mixin> class CColorCommonVirtualEx : public CAnimationTrackEx
{
public:
    using Policies = Mixin;

    static const CColorCommonVirtualEx& getInstance()
    {
        static const CColorCommonVirtualEx s_Instance;
        return s_Instance;
    }

    s32 getValueSize() const override { return 4; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override
    {
        Mixin::getBlendedValueEx(values, weights, count, out);
    }
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override
    {
        Mixin::applyBlended(values, weights, count, target);
    }
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override
    {
        Mixin::get(anim, key0, key1, t, out);
    }
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override { Mixin::get(anim, key, out); }
    void applyKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* target) const override
    {
        Mixin::apply(anim, key0, key1, t, target);
    }
    void applyKeyBasedValue(const SAnimationView& anim, s32 key, void* target) const override
    {
        Mixin::apply(anim, key, target);
    }
    void applyValue(void* value, void* target) const override { Mixin::applyValue(value, target); }
    using CAnimationTrackEx::applyValue;
};

//! The bound track of a member: its policies and singleton come from TrackEx, which is not a base.
template <typename TrackEx> class CColorCommonVirtual : public CAnimationTrack
{
public:
    explicit CColorCommonVirtual(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &TrackEx::getInstance())
    {
    }
    //! Weighted forms change nothing: under an animator weight other than 1 colours stay as they are.
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override
    {
        (void)values, (void)weights, (void)count, (void)out, (void)weight;
    }
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const override
    {
        (void)key0, (void)key1, (void)t, (void)out, (void)weight;
    }
    void getKeyBasedValue(s32 key, void* out, f32 weight) const override { (void)key, (void)out, (void)weight; }
    void applyValue(void* value, void* target) const { TrackEx::Policies::applyValue(value, target); }
    using CAnimationTrack::applyValue;
};

//! A member of the family by its apply policy and key reader.
template <typename Apply, typename Reader>
using CColorTrackEx =
    CColorCommonVirtualEx<CColorCommonAnimationTrackExMixin<CColorKeyBasedValueEx<Apply, Reader>, Apply>>;

} // namespace animation_track
} // namespace collada
} // namespace irr
