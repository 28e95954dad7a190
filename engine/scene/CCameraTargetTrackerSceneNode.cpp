#include "engine/scene/CCameraTargetTrackerSceneNode.h"

namespace irr
{
namespace scene
{

CCameraTargetTrackerSceneNode::CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position,
                                                             const ISceneNode* target)
    : CCameraSceneNode(id, position, core::vector3df(0.0f, 0.0f, 100.0f)), TargetNode(target)
{
    if (TargetNode)
        TargetNode->grab();
}

CCameraTargetTrackerSceneNode::~CCameraTargetTrackerSceneNode()
{
    if (TargetNode)
        TargetNode->drop();
}

void CCameraTargetTrackerSceneNode::render(void* context)
{
    (void)context;
    if (TargetNode)
    {
        Target = TargetNode->getAbsolutePosition();
        updateAbsolutePosition(false);
    }
    CCameraSceneNode::render(nullptr);
}

ESCENE_NODE_TYPE CCameraTargetTrackerSceneNode::getType() const
{
    return ESNT_CAMERA_TARGET_TRACKER;
}

const ISceneNode* CCameraTargetTrackerSceneNode::getTargetNode() const
{
    return TargetNode;
}

ISceneNode* CCameraTargetTrackerSceneNode::getTargetNode()
{
    return const_cast<ISceneNode*>(TargetNode);
}

} // namespace scene
} // namespace irr
