// The animator built from a scene file: its tracks, what each is bound to, and the per-frame evaluation at the
// timeline's time.
#pragma once

#include "engine/collada/CAnimationTrack.h"
#include "engine/collada/IObject.h"
#include "engine/collada/ISceneNodeAnimator.h"
#include "engine/core/irrArray.h"

namespace irr
{
namespace collada
{

class CTimelineController;

//! A track and what it writes.
struct STrackTarget
{
    CAnimationTrack* Track;
    void* Target;
    s32 KeyIndex;
};

class CSceneNodeAnimator : public ISceneNodeAnimator, public IObject
{
public:
    //! Unbound, without tracks, its timeline at the start of the first clip of clips (or of the tracks' range).
    CSceneNodeAnimator(const CColladaDatabase& database, SLibraryAnimationClips& clips);
    //! Drops every track, the events manager and the timeline.
    ~CSceneNodeAnimator() override;

    //! Runs applyAnimationValues; node is not used.
    void animateNode(scene::ISceneNode* node, u32 timeMs) override;
    void updateTime(u32 timeMs) override;
    //! Evaluates every bound track into its target as into a value buffer (objects get a scratch buffer).
    void computeAnimationValues(u32 timeMs) override;
    //! Applies every bound track to its target.
    void applyAnimationValues(u32 timeMs) override;

    const SChannel* getAnimationTrack(s32 i) const override;
    const IAnimationTrackEx* getAnimationTrackEx(s32 i) const override;
    bool hasCompatibleTarget(const SChannel& channel) const override;
    bool setCompatibleTarget(const SChannel& channel, void* target) override;
    void setTarget(const c8* targetId, void* target) override;
    void setTarget(s32 i, void* target) override;
    const c8* getBindURI(s32 i) const override;
    s32 getTargetCount() const override { return static_cast<s32>(Tracks.size()); }
    s32 getTargetSize(s32 i) const override;
    s32 getTargetsSize() const override;

    //! Takes a reference on track and widens the played range and the length by its keys.
    void addAnimationTrack(CAnimationTrack* track);
    //! Drops every track and frees the list.
    void removeAnimationTracks();
    //! Where the events go; the events manager too.
    void setEventsCallback(EventsCallbackFunction callback, void* userData);

    //! The target and key index of entry i (tests and tools).
    const STrackTarget& getEntry(s32 i) const { return Tracks[static_cast<u32>(i)]; }

    f32 Weight = 1.0f;
    bool SharedKeyIndex = false;
    s32 TrackRangeStart = 0;
    s32 TrackRangeEnd = 0;
    SLibraryAnimationClips* ClipLibrary;
    core::array<STrackTarget> Tracks;

protected:
    void* findTarget(s32 i) override;

private:
    //! The first entry whose channel matches channel's target, type and (for morph weights) sub-index, or -1.
    s32 findCompatible(const SChannel& channel) const;
    //! Updates the time and runs every bound track, applying or computing.
    void evaluate(u32 timeMs, bool apply);
};

} // namespace collada
} // namespace irr
