// A scene node that draws a mesh.
#pragma once

#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class IMesh;

class IMeshSceneNode : public ISceneNode
{
public:
    using ISceneNode::ISceneNode;

    virtual void setMesh(IMesh* mesh) = 0;
    virtual IMesh* getMesh() = 0;
    //! Read-only: the node draws each buffer with the buffer's own material instead of its copies.
    virtual void setReadOnlyMaterials(bool readonly) = 0;
    virtual bool isReadOnlyMaterials() const = 0;
};

} // namespace scene
} // namespace irr
