// A scene node that draws nothing: a group that gives its children a common transformation.
#pragma once

#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class CEmptySceneNode : public ISceneNode
{
public:
    //! A detached node at the origin with identity rotation and unit scale.
    explicit CEmptySceneNode(s32 id);

    ~CEmptySceneNode() override = default;

    //! Nothing to draw; the node never queues itself, its children register through the base.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override;

    ESCENE_NODE_TYPE getType() const override;

    //! A detached copy of the node and its subtree, of which the caller holds one reference.
    ISceneNode* clone() override;

    //! A copy under newParent (the source's parent when null) that keeps newManager (the source's manager when
    //! null). A copy that has a parent is held by it and returned without a reference; a copy without one is
    //! returned with the caller's reference.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

private:
    CEmptySceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id);

    CEmptySceneNode* makeCopy(ISceneNode* parent, ISceneManager* mgr);

    core::aabbox3df Box;
};

} // namespace scene
} // namespace irr
