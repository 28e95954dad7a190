/*
 * Points each animated channel at the object it names under one bound node, and moves the clip
 * timeline forward, handing the events manager the time before and after each step. Binding runs
 * from onBind through forceBind, where findTarget looks a target up and setTarget stores it;
 * unbinding stores null the same way.
 */
#include "engine/collada/ISceneNodeAnimator.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <strings.h>

namespace irr
{
namespace collada
{

ISceneNodeAnimator::~ISceneNodeAnimator()
{
    if (EventsManager)
        EventsManager->drop();
}

void ISceneNodeAnimator::updateTime(u32 timeMs)
{
    scene::ITimelineController* ctrl = getTimelineCtrl();
    if (!ctrl)
        return;
    // Read before update() moves the time on, as fire() needs both ends of the step.
    const s32 previous = ctrl->CurrentTime;
    ctrl->update(static_cast<s32>(timeMs));
    const s32 current = ctrl->CurrentTime;
    if (!EventsManager)
        return;
    EventsManager->fire(previous, current, ctrl->getCurrentClipStart(), ctrl->getCurrentClipEnd());
}

void ISceneNodeAnimator::onBind(scene::ISceneNode* node)
{
    if (node == BoundNode)
        return;
    // Set first, since forceBind() returns at once while BoundNode is null.
    BoundNode = node;
    if (getTargetCount() > 0)
        forceBind();
}

void ISceneNodeAnimator::onUnbind(scene::ISceneNode* node)
{
    if (!node)
        return;
    // The bound root going away takes every target with it; other nodes clear the channels naming them, their
    // ids compared as binding compares them.
    if (node == BoundNode)
    {
        forceUnbindAll();
        return;
    }
    const c8* uid = node->getUID();
    for (s32 i = 0; i < getTargetCount(); ++i)
        if (uid && strcasecmp(getBindURI(i), uid) == 0)
            setTarget(i, nullptr);
}

void ISceneNodeAnimator::forceBind()
{
    if (!BoundNode)
        return;
    for (s32 i = 0; i < getTargetCount(); ++i)
    {
        setTarget(i, findTarget(i));
    }
}

void ISceneNodeAnimator::forceUnbindAll()
{
    if (!BoundNode)
        return;
    for (s32 i = 0; i < getTargetCount(); ++i)
    {
        if (scene::ISceneNode* node = BoundNode->getSceneNodeFromUID(getBindURI(i)))
            node->removeBindedAnimator(this);
        setTarget(i, nullptr);
    }
    // Cleared last, because the loop looks the nodes up through it.
    BoundNode = nullptr;
}

} // namespace collada
} // namespace irr
