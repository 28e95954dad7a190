// A camera whose look-at target follows another scene node.
#pragma once

#include "engine/scene/CCameraSceneNode.h"

namespace irr
{
namespace scene
{

//! The target is copied from the tracked node while the camera pass draws, so the view built at the next
//! registration looks where the node was at the end of this frame. The tracker keeps its tracked node alive.
//!
//! The node's own rotation is left alone: the view comes from the target, and turning the node every frame would
//! only drag its children around.
class CCameraTargetTrackerSceneNode : public CCameraSceneNode
{
public:
    //! A camera at position looking at (0, 0, 100) until it first draws; holds a reference to target (may be
    //! null).
    CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position, const ISceneNode* target);

    //! Gives back the reference to the tracked node.
    ~CCameraTargetTrackerSceneNode() override;

    //! Copies the tracked node's world position into the target, renews the camera's own absolute transformation,
    //! then hands the matrices to the driver.
    void render(void* context) override;

    ESCENE_NODE_TYPE getType() const override;

    //! The tracked node. The non-constant form gives the same node: the tracker never changes it, but callers
    //! that own the node may.
    const ISceneNode* getTargetNode() const override;
    ISceneNode* getTargetNode() override;

private:
    const ISceneNode* TargetNode;
};

} // namespace scene
} // namespace irr
