// The track singletons of transforms: positions and their single axes, free vectors (particle directions, the
// database's scale), rotations as quaternions and as angles. Values are 3-float vectors or quaternions x, y, z, w.
#pragma once

#include "engine/collada/CAnimationTrackEx.h"

namespace irr
{
namespace collada
{

//! Vector tracks: keys of 3 floats; blends skip zero weights.
class CPositionEx : public CAnimationTrackEx
{
public:
    static const CPositionEx s_Instance;

    s32 getValueSize() const override { return 12; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const override;

    //! The blend of position values (weights of 0 skipped; a running sum of 0 skips its step).
    static void blend(const f32* values, const f32* weights, s32 count, f32* out, bool skipZeroWeights);
};

//! One component of the vector (0 x, 1 y, 2 z) from 1-float keys; the others are left alone.
class CPositionComponentEx : public CPositionEx
{
public:
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const override;

protected:
    constexpr explicit CPositionComponentEx(u32 component) : m_component(component) {}

private:
    u32 m_component;
};

class CPositionXEx : public CPositionComponentEx
{
public:
    constexpr CPositionXEx() : CPositionComponentEx(0) {}
    static const CPositionXEx s_Instance;
};

class CPositionYEx : public CPositionComponentEx
{
public:
    constexpr CPositionYEx() : CPositionComponentEx(1) {}
    static const CPositionYEx s_Instance;
};

class CPositionZEx : public CPositionComponentEx
{
public:
    constexpr CPositionZEx() : CPositionComponentEx(2) {}
    static const CPositionZEx s_Instance;
};

//! Vector tracks whose blend tests no weight for zero.
class CVector3dEx : public CPositionEx
{
public:
    static const CVector3dEx s_Instance;

    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
};

//! Rotation tracks: keys of 4 floats x, y, z, w, interpolated along the shorter arc.
class CQuaternionEx : public CAnimationTrackEx
{
public:
    static const CQuaternionEx s_Instance;

    s32 getValueSize() const override { return 16; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const override;

    //! The blend of quaternion values.
    static void blend(const f32* values, const f32* weights, s32 count, f32* out);
    //! out = slerp(out, blend, weight), the blend starting from the identity.
    static void blendWeighted(const f32* values, const f32* weights, s32 count, f32* out, f32 weight);
};

//! Rotation tracks from 1-float keys (radians) about the axis the destination holds (or y). The singleton ignores
//! weighted calls.
class CQuaternionAngleEx : public CAnimationTrackEx
{
public:
    static const CQuaternionAngleEx s_Instance;

    s32 getValueSize() const override { return 16; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const override;

    //! out = the rotation by angle about out's own axis ((0, 1, 0) when it has none).
    static void setAngle(f32 angle, f32* out);
    //! out = slerp(out, rotation by angle about y, weight).
    static void blendAngle(f32 angle, f32* out, f32 weight);
};

} // namespace collada
} // namespace irr
