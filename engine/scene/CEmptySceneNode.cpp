#include "engine/scene/CEmptySceneNode.h"

#include "engine/core/irrAllocator.h"

namespace irr
{
namespace scene
{

CEmptySceneNode::CEmptySceneNode(s32 id) : ISceneNode(id) {}

CEmptySceneNode::CEmptySceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id) : ISceneNode(parent, mgr, id) {}

void CEmptySceneNode::render(void* context)
{
    (void)context;
}

const core::aabbox3df& CEmptySceneNode::getBoundingBox() const
{
    return Box;
}

ESCENE_NODE_TYPE CEmptySceneNode::getType() const
{
    return ESNT_EMPTY;
}

CEmptySceneNode* CEmptySceneNode::makeCopy(ISceneNode* parent, ISceneManager* mgr)
{
    CEmptySceneNode* copy = new (EMH_DEFAULT) CEmptySceneNode(parent, mgr, ID);
    if (!copy)
        return nullptr;
    copy->setAutomaticCulling(EAC_OFF);
    // Overwrites the culling mode above with the source's.
    copy->cloneMembers(this);
    copy->Box = Box;
    return copy;
}

ISceneNode* CEmptySceneNode::clone()
{
    // The copy goes wherever the caller puts it and takes the scene manager of its future parent.
    return makeCopy(nullptr, nullptr);
}

ISceneNode* CEmptySceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;

    CEmptySceneNode* copy = makeCopy(newParent, newManager);
    if (!copy)
        return nullptr;
    // The copy and its subtree belong to the scene they were made for.
    copy->adoptSceneManager(newManager);
    if (copy->getParent())
        copy->drop();
    return copy;
}

} // namespace scene
} // namespace irr
