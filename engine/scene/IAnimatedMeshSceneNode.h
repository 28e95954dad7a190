// Interface of the node that draws an animated mesh frame by frame: what the particle node's animated-mesh emitter
// reads of it (the mesh and the frame now shown).
#pragma once

#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class IAnimatedMesh;

class IAnimatedMeshSceneNode : public ISceneNode
{
public:
    using ISceneNode::ISceneNode;

    //! The frame now shown (fractional between frames).
    virtual f32 getFrameNr() const = 0;
    //! The animated mesh drawn, without a reference; may be null.
    virtual IAnimatedMesh* getMesh() = 0;

    ESCENE_NODE_TYPE getType() const override { return ESNT_ANIMATED_MESH; }
};

} // namespace scene
} // namespace irr
