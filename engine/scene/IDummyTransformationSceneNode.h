// A group node whose relative transformation is a matrix its owner writes directly, for transformations that
// position, rotation and scale cannot express (a shear, a projection of its children).
#pragma once

#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class IDummyTransformationSceneNode : public ISceneNode
{
public:
    using ISceneNode::ISceneNode;

    //! The matrix itself, to be written; the node's subtree follows it in the next animation pass.
    virtual core::CMatrix4& getRelativeTransformationMatrix() = 0;
};

} // namespace scene
} // namespace irr
