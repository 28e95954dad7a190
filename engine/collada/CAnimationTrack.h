// A track bound to one animation of a loaded scene file; the animator holds these and drives them each frame. The
// value arithmetic is the track kind's singleton's: a track passes its own animation to it.
#pragma once

#include "engine/collada/IAnimationTrackEx.h"
#include "engine/core/IReferenceCounted.h"

namespace irr
{
namespace collada
{

class CAnimationTrack : public virtual IReferenceCounted
{
public:
    //! Keeps view; ex computes the values (never null).
    CAnimationTrack(SAnimationView view, const IAnimationTrackEx* ex)
        : m_view(static_cast<SAnimationView&&>(view)), m_ex(ex)
    {
    }

    virtual s32 getValueSize() const { return m_ex->getValueSize(); }
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out) const
    {
        m_ex->getBlendedValue(values, weights, count, out);
    }
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target)
    {
        m_ex->applyBlendedValue(values, weights, count, target);
    }
    virtual void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out) const
    {
        m_ex->getKeyBasedValue(m_view, key0, key1, t, out);
    }
    virtual void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target) const
    {
        m_ex->applyKeyBasedValue(m_view, key0, key1, t, target);
    }
    virtual void getKeyBasedValue(s32 key, void* out) const { m_ex->getKeyBasedValue(m_view, key, out); }
    virtual void applyKeyBasedValue(s32 key, void* target) const { m_ex->applyKeyBasedValue(m_view, key, target); }
    virtual void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
    {
        m_ex->getBlendedValue(values, weights, count, out, weight);
    }
    virtual void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight)
    {
        getBlendedValue(values, weights, count, target, weight);
    }
    virtual void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const
    {
        m_ex->getKeyBasedValue(m_view, key0, key1, t, out, weight);
    }
    //! The weighted apply operations leave the target as it is.
    virtual void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target, f32 weight) const
    {
        (void)key0, (void)key1, (void)t, (void)target, (void)weight;
    }
    virtual void getKeyBasedValue(s32 key, void* out, f32 weight) const
    {
        m_ex->getKeyBasedValue(m_view, key, out, weight);
    }
    virtual void applyKeyBasedValue(s32 key, void* target, f32 weight) const { (void)key, (void)target, (void)weight; }
    //! The singleton of the track's kind (null for kinds without one).
    virtual const IAnimationTrackEx* getAnimationTrackEx() const { return m_ex; }
    virtual void getValue(s32 time, void* out, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, bool interpolate) const;
    virtual void getValue(s32 time, void* out, s32& keyOut, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, s32& keyOut, bool interpolate) const;
    virtual void getValue(s32 time, void* out, f32 weight, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, f32 weight, bool interpolate) const;
    virtual void getValue(s32 time, void* out, s32& keyOut, f32 weight, bool interpolate) const;
    virtual void applyValue(s32 time, void* target, s32& keyOut, f32 weight, bool interpolate) const;
    ~CAnimationTrack() override = default;

    const SAnimationView& getAnimation() const { return m_view; }
    //! Channel 0's record.
    const SChannel* getChannel() const { return m_view.main().Record; }
    //! Times of the first and last key of channel 0.
    s32 getFirstKeyTime() const { return m_view.time(0); }
    s32 getLastKeyTime() const { return m_view.time(m_view.main().KeyCount - 1); }

protected:
    SAnimationView m_view;
    const IAnimationTrackEx* m_ex;
};

} // namespace collada
} // namespace irr
