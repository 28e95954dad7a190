// The animator of a scene file over the engine's animator: binds each animated channel to the object it names in a
// constructed scene, advances the clip timeline and fires the clip events it passes.
#pragma once

#include "engine/collada/CEventsManager.h"
#include "engine/collada/SCollada.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace collada
{

class IAnimationTrackEx;

class ISceneNodeAnimator : public scene::ISceneNodeAnimator
{
public:
    ISceneNodeAnimator() = default;
    //! Drops the events manager.
    ~ISceneNodeAnimator() override;

    //! Advances the timeline to the clock timeMs and fires the events passed on the way.
    void updateTime(u32 timeMs) override;
    scene::ISceneNodeAnimator* createClone() override { return nullptr; }

    //! Binds every track under node (a root built from a scene file); nothing when node is already bound.
    void onBind(scene::ISceneNode* node) override;
    //! Clears the targets of the channels that name node; the bound node itself unbinds everything.
    void onUnbind(scene::ISceneNode* node) override;

    s32 getLength() const override { return Length; }

    //! The channel record of entry i's track.
    virtual const SChannel* getAnimationTrack(s32 i) const = 0;
    //! The singleton of entry i's track.
    virtual const IAnimationTrackEx* getAnimationTrackEx(s32 i) const = 0;
    virtual bool hasCompatibleTarget(const SChannel& channel) const = 0;
    virtual bool setCompatibleTarget(const SChannel& channel, void* target) = 0;
    virtual void setTarget(const c8* targetId, void* target) = 0;
    virtual void setTarget(s32 i, void* target) = 0;
    //! The target id of entry i's channel.
    virtual const c8* getBindURI(s32 i) const = 0;
    virtual s32 getTargetCount() const = 0;
    virtual s32 getTargetSize(s32 i) const = 0;
    virtual s32 getTargetsSize() const = 0;
    virtual void onUnbindAll() { forceUnbindAll(); }

    //! Binds every entry under BoundNode (nothing while unbound).
    void forceBind();
    //! Unbinds every entry and forgets BoundNode (nothing while unbound).
    void forceUnbindAll();

    //! 1: no interpolation between keys.
    s32 InterpolationMode = 0;
    scene::ISceneNode* BoundNode = nullptr;
    s32 Length = 0;
    CEventsManager* EventsManager = nullptr;
    EventsCallbackFunction EventsCallback = FxEchoNotHandledEvents;
    void* EventsCallbackData = nullptr;

protected:
    //! What entry i binds to under BoundNode (noting the binding on the node it finds), or null.
    virtual void* findTarget(s32 i) = 0;
};

} // namespace collada
} // namespace irr
