// A cube of a given edge length around the node's origin, drawn with the material of its own mesh.
#pragma once

#include "engine/scene/CGeometrySceneNode.h"

namespace irr
{
namespace scene
{

class CCubeSceneNode : public CGeometrySceneNode
{
public:
    //! A detached node.
    CCubeSceneNode(f32 size, s32 id, const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                   const core::quaternion& rotation = core::quaternion(),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    ESCENE_NODE_TYPE getType() const override { return ESNT_CUBE; }

    f32 getSize() const { return m_size; }

    //! Adds "Size".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! A changed "Size" rebuilds the cube, keeping its material.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ISceneNode* clone() override;

private:
    void build();

    f32 m_size;
};

} // namespace scene
} // namespace irr
