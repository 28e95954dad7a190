// Draws a modular skinned mesh like a skinned mesh, and saves and restores its module choice as one enumeration
// attribute per category.
#pragma once

#include "engine/collada/CSkinnedMeshSceneNode.h"

namespace irr
{
namespace collada
{

class CModularSkinnedMeshSceneNode : public CSkinnedMeshSceneNode
{
public:
    //! The literal that stands for an empty slot.
    static constexpr const c8* NotUsed = "not used (-1)";

    using CSkinnedMeshSceneNode::CSkinnedMeshSceneNode;

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_MODULAR_SKIN; }
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! A category whose literal names no module empties its slot; the materials follow the new groups.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
};

} // namespace collada
} // namespace irr
