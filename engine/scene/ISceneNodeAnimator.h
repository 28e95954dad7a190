// Base of everything that changes scene nodes over time: the per-frame hook, bind and unbind notifications from
// the nodes, the clip timeline, and the split of a frame's work into computing and applying values.
#pragma once

#include "engine/IEventReceiver.h"
#include "engine/core/irrTypes.h"
#include "engine/io/IAttributeExchangingObject.h"
#include "engine/scene/ESceneNodeAnimatorTypes.h"

namespace irr
{
namespace scene
{

class ISceneNode;
class ITimelineController;

class ISceneNodeAnimator : public io::IAttributeExchangingObject, public IEventReceiver
{
public:
    ISceneNodeAnimator() = default;

    //! Drops the timeline controller.
    ~ISceneNodeAnimator() override;

    //! Advances to timeMs and writes the animated values into node.
    virtual void animateNode(ISceneNode* node, u32 timeMs) = 0;

    //! Advances the animator's clock without writing values; nothing here.
    virtual void updateTime(u32 timeMs);

    //! A new animator of the same kind and settings, of which the caller holds one reference, or null.
    virtual ISceneNodeAnimator* createClone() = 0;

    //! Whether a camera should pass its input events on; false here.
    virtual bool isEventReceiverEnabled() const;

    //! Events are not taken here.
    bool OnEvent(const SEvent& event) override;

    virtual ESCENE_NODE_ANIMATOR_TYPE getType() const;

    //! Told by ISceneNode::addAnimator after the node took its reference; nothing here.
    virtual void onBind(ISceneNode* node);
    //! Told by every removal from either animator list of node, before the node drops its reference; nothing here.
    virtual void onUnbind(ISceneNode* node);

    //! Clip choice through the timeline controller. Without a controller nothing happens and the lookups give -1.
    virtual void setAnimationClip(s32 index);
    virtual s32 setAnimationClip(const c8* name);
    virtual s32 getAnimationClipIndex(const c8* name);

    //! Keeps a reference to controller (null allowed) and gives back the old one's.
    virtual void setTimelineCtrl(ITimelineController* controller);
    virtual const ITimelineController* getTimelineCtrl() const;
    virtual ITimelineController* getTimelineCtrl();

    //! Length of the animation in milliseconds; 0 here.
    virtual s32 getLength() const;

    //! Computes the values for timeMs without writing them; nothing here.
    virtual void computeAnimationValues(u32 timeMs);
    //! Writes the computed values into their targets; nothing here.
    virtual void applyAnimationValues(u32 timeMs);

protected:
    ITimelineController* TimelineCtrl = nullptr;
};

} // namespace scene
} // namespace irr
