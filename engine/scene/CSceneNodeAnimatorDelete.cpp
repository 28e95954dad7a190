#include "engine/scene/CSceneNodeAnimatorDelete.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

CSceneNodeAnimatorDelete::CSceneNodeAnimatorDelete(ISceneManager* manager, u32 finishTime)
    : SceneManager(manager), FinishTime(finishTime)
{
}

void CSceneNodeAnimatorDelete::animateNode(ISceneNode* node, u32 timeMs)
{
    if (timeMs <= FinishTime)
        return;
    // Queued once: the node leaves at the next flush of the queue and needs no second request.
    if (node && SceneManager && !HasFinished)
        SceneManager->addToDeletionQueue(node);
    HasFinished = true;
}

ISceneNodeAnimator* CSceneNodeAnimatorDelete::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorDelete(SceneManager, FinishTime);
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorDelete::getType() const
{
    return ESNAT_DELETION;
}

} // namespace scene
} // namespace irr
