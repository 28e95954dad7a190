#include "engine/scene/ISceneNodeAnimator.h"

#include "engine/scene/ITimelineController.h"

namespace irr
{
namespace scene
{

const c8* const SceneNodeAnimatorTypeNames[] = {"flyCircle", "flyStraight", "followSpline",
                                                 "rotation",  "texture",     "deletion",
                                                 "collisionResponse", "cameraFPS", "cameraMaya",
                                                 nullptr};

ISceneNodeAnimator::~ISceneNodeAnimator()
{
    if (TimelineCtrl)
        TimelineCtrl->drop();
}

void ISceneNodeAnimator::updateTime(u32 timeMs)
{
    (void)timeMs;
}

bool ISceneNodeAnimator::isEventReceiverEnabled() const
{
    return false;
}

bool ISceneNodeAnimator::OnEvent(const SEvent& event)
{
    (void)event;
    return false;
}

ESCENE_NODE_ANIMATOR_TYPE ISceneNodeAnimator::getType() const
{
    return ESNAT_UNKNOWN;
}

void ISceneNodeAnimator::onBind(ISceneNode* node)
{
    (void)node;
}

void ISceneNodeAnimator::onUnbind(ISceneNode* node)
{
    (void)node;
}

void ISceneNodeAnimator::setAnimationClip(s32 index)
{
    if (TimelineCtrl)
        TimelineCtrl->setClip(index);
}

s32 ISceneNodeAnimator::setAnimationClip(const c8* name)
{
    return TimelineCtrl ? TimelineCtrl->setClip(name) : -1;
}

s32 ISceneNodeAnimator::getAnimationClipIndex(const c8* name)
{
    return TimelineCtrl ? TimelineCtrl->getClipIndex(name) : -1;
}

void ISceneNodeAnimator::setTimelineCtrl(ITimelineController* controller)
{
    // Grab before drop: setting the controller already held must not release it.
    if (controller)
        controller->grab();
    if (TimelineCtrl)
        TimelineCtrl->drop();
    TimelineCtrl = controller;
}

const ITimelineController* ISceneNodeAnimator::getTimelineCtrl() const
{
    return TimelineCtrl;
}

ITimelineController* ISceneNodeAnimator::getTimelineCtrl()
{
    return TimelineCtrl;
}

s32 ISceneNodeAnimator::getLength() const
{
    return 0;
}

void ISceneNodeAnimator::computeAnimationValues(u32 timeMs)
{
    (void)timeMs;
}

void ISceneNodeAnimator::applyAnimationValues(u32 timeMs)
{
    (void)timeMs;
}

} // namespace scene
} // namespace irr
