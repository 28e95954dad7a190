// The bound tracks, one kind per channel type: each hands its animation to its kind's singleton, and the kinds
// that differ from their singleton say how.
#pragma once

#include "engine/collada/CAnimationTrack.h"
#include "engine/collada/CScalarTrackEx.h"
#include "engine/collada/CTextureTransformEx.h"
#include "engine/collada/CTransformTrackEx.h"

namespace irr
{
namespace collada
{

class CPosition : public CAnimationTrack
{
public:
    explicit CPosition(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CPositionEx::s_Instance)
    {
    }

protected:
    CPosition(SAnimationView view, const IAnimationTrackEx* ex)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), ex)
    {
    }
};

class CPositionX : public CPosition
{
public:
    explicit CPositionX(SAnimationView view) : CPosition(static_cast<SAnimationView&&>(view), &CPositionXEx::s_Instance)
    {
    }
};

class CPositionY : public CPosition
{
public:
    explicit CPositionY(SAnimationView view) : CPosition(static_cast<SAnimationView&&>(view), &CPositionYEx::s_Instance)
    {
    }
};

class CPositionZ : public CPosition
{
public:
    explicit CPositionZ(SAnimationView view) : CPosition(static_cast<SAnimationView&&>(view), &CPositionZEx::s_Instance)
    {
    }
};

class CVector3d : public CAnimationTrack
{
public:
    explicit CVector3d(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CVector3dEx::s_Instance)
    {
    }
};

class CQuaternion : public CAnimationTrack
{
public:
    explicit CQuaternion(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CQuaternionEx::s_Instance)
    {
    }
};

//! Unlike its singleton, the bound angle track blends weighted keys (as rotations about y) and weighted values.
class CQuaternionAngle : public CAnimationTrack
{
public:
    explicit CQuaternionAngle(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CQuaternionAngleEx::s_Instance)
    {
    }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void getKeyBasedValue(s32 key, void* out, f32 weight) const override;
};

class CWeight : public CAnimationTrack
{
public:
    explicit CWeight(SAnimationView view) : CAnimationTrack(static_cast<SAnimationView&&>(view), &CWeightEx::s_Instance)
    {
    }
};

class CFloat : public CAnimationTrack
{
public:
    explicit CFloat(SAnimationView view) : CAnimationTrack(static_cast<SAnimationView&&>(view), &CFloatEx::s_Instance)
    {
    }
};

class CVisibility : public CAnimationTrack
{
public:
    explicit CVisibility(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CVisibilityEx::s_Instance)
    {
    }
};

class CTransparency : public CAnimationTrack
{
public:
    explicit CTransparency(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CTransparencyEx::Instance)
    {
    }
};

class CLightColor : public CAnimationTrack
{
public:
    explicit CLightColor(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CLightColorEx::s_Instance)
    {
    }
};

//! Writes the texture matrix of a material's first layer: applyValue with a key slot is the one time-based
//! operation that acts; the get operations do nothing.
class CTextureTransform : public CAnimationTrack
{
public:
    explicit CTextureTransform(SAnimationView view)
        : CAnimationTrack(static_cast<SAnimationView&&>(view), &CTextureTransformEx::s_Instance)
    {
    }
    void applyValue(s32 time, void* target, s32& keyOut, bool interpolate) const override;
    void applyValue(s32 time, void* target, bool interpolate) const override;
    void getValue(s32 time, void* out, bool interpolate) const override;
    void getValue(s32 time, void* out, s32& keyOut, bool interpolate) const override;
    void getValue(s32 time, void* out, f32 weight, bool interpolate) const override;
    void getValue(s32 time, void* out, s32& keyOut, f32 weight, bool interpolate) const override;
    using CAnimationTrack::applyValue;
};

//! Switches an image's texture key by key. Keys are the file's side-table indices of the textures; the target is
//! the CImage. Its own getValue operations loop over the last key's time.
class CImageFileList : public CAnimationTrack
{
public:
    explicit CImageFileList(SAnimationView view);

    s32 getValueSize() const override { return 4; }
    //! Blends do nothing; nor do weighted forms.
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) override;
    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void getKeyBasedValue(s32 key, void* out, f32 weight) const override;
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(s32 key, void* out) const override;
    //! Sets the image's texture to that of the key.
    void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target) const override;
    void applyKeyBasedValue(s32 key, void* target) const override;
    const IAnimationTrackEx* getAnimationTrackEx() const override { return nullptr; }
    using CAnimationTrack::getValue;
    //! The key of time modulo the loop period (the time itself when the period is 0).
    void getValue(s32 time, void* out) const;
    void getValue(s32 time, void* out, s32& keyOut) const;

    s32 getLoopPeriod() const { return m_period; }

private:
    s32 m_period;
};

} // namespace collada
} // namespace irr
