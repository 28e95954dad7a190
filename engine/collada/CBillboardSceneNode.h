// A scene-file node that turns to face the active camera, freely or about one axis, each time its absolute
// transformation is renewed.
#pragma once

#include "engine/collada/CSceneNode.h"

namespace irr
{
namespace collada
{

class CBillboardSceneNode : public CSceneNode
{
public:
    CBillboardSceneNode(const CColladaDatabase& database, SNode* node);
    ~CBillboardSceneNode() override = default;

    //! The parent's absolute transformation turned about the parent's position so that the record's Front points
    //! at the viewer, times the node's own relative transformation. In a scene without an active camera, or
    //! without a parent or billboard record, the node is placed like any node; outside a scene (no scene
    //! manager) it keeps its absolute transformation. The children are renewed in every case when recursive.
    void updateAbsolutePosition(bool recursive) override;

private:
    //! The turn that brings Front towards the viewer (the record's rule), from the parent's rotation P.
    core::CMatrix4 computeTurn(const SBillboard& billboard, const core::CMatrix4& parentRotation,
                               const core::vector3df& parentPosition, const core::vector3df& cameraPosition,
                               const core::CMatrix4& view) const;
};

} // namespace collada
} // namespace irr
