// A sphere around the node's origin, drawn with the material of its own mesh. Unlike most nodes it is built under
// its parent and manager.
#pragma once

#include "engine/scene/CGeometrySceneNode.h"

namespace irr
{
namespace scene
{

class CSphereSceneNode : public CGeometrySceneNode
{
public:
    //! A node under parent (which takes a reference of its own when given); polyCountX segments around, polyCountY
    //! from pole to pole.
    CSphereSceneNode(f32 radius, u32 polyCountX, u32 polyCountY, ISceneNode* parent, ISceneManager* mgr, s32 id,
                     const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                     const core::quaternion& rotation = core::quaternion(),
                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    ESCENE_NODE_TYPE getType() const override { return ESNT_SPHERE; }

    f32 getRadius() const { return m_radius; }
    u32 getPolyCountX() const { return m_polyCountX; }
    u32 getPolyCountY() const { return m_polyCountY; }

    //! Adds "Radius", "PolyCountX" and "PolyCountY".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Changed values rebuild the sphere, keeping its material.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ISceneNode* clone() override;

private:
    void build();

    f32 m_radius;
    u32 m_polyCountX;
    u32 m_polyCountY;
};

} // namespace scene
} // namespace irr
