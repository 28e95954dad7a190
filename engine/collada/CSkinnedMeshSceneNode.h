// Draws a skinned mesh: its vertices are computed in world space, so it draws with the identity world transform
// (the bind pose, drawn from the source data while skinning is off, under its absolute transformation).
#pragma once

#include "engine/scene/CColladaMeshSceneNode.h"

namespace irr
{
namespace collada
{

class CSkinnedMeshSceneNode : public scene::CColladaMeshSceneNode
{
public:
    CSkinnedMeshSceneNode(scene::IColladaMesh* mesh, IRootSceneNode* root, SNode* node, s32 id,
                          const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale);

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_SKIN; }
    //! The mesh's box as it is: already in world space.
    const core::aabbox3df& getTransformedBoundingBox() const override;
    void render(void* context) override;
};

} // namespace collada
} // namespace irr
