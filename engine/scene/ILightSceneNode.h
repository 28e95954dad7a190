// Interface of light nodes: a dynamic light that follows its node and is handed to the driver in the light pass.
#pragma once

#include "engine/scene/ISceneNode.h"
#include "engine/video/SLight.h"

namespace irr
{
namespace scene
{

class ILightSceneNode : public ISceneNode
{
public:
    //! A detached light node.
    ILightSceneNode(s32 id, const core::vector3df& position) : ISceneNode(id, position) {}

    ~ILightSceneNode() override = default;

    //! Replaces the whole record; the node's transformation is written into it again at the next registration.
    virtual void setLightData(const video::SLight& light) = 0;
    virtual const video::SLight& getLightData() const = 0;
    virtual video::SLight& getLightData() = 0;

    //! A copy under newParent (the source's parent when null) with newManager (the source's manager when null).
    //! A copy that has a parent is held by it and returned without a reference; a copy without one is returned
    //! with the caller's reference.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager) = 0;

    using ISceneNode::clone;
};

} // namespace scene
} // namespace irr
