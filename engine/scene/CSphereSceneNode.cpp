#include "engine/scene/CSphereSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CGeometryCreator.h"

namespace irr
{
namespace scene
{

CSphereSceneNode::CSphereSceneNode(f32 radius, u32 polyCountX, u32 polyCountY, ISceneNode* parent,
                                   ISceneManager* mgr, s32 id, const core::vector3df& position,
                                   const core::quaternion& rotation, const core::vector3df& scale)
    : CGeometrySceneNode(parent, mgr, id, position, rotation, scale), m_radius(radius), m_polyCountX(polyCountX),
      m_polyCountY(polyCountY)
{
    build();
}

void CSphereSceneNode::build()
{
    replaceMesh(CGeometryCreator().createSphereMesh(m_radius, m_polyCountX, m_polyCountY));
}

void CSphereSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Radius", m_radius);
    out->addInt("PolyCountX", static_cast<s32>(m_polyCountX));
    out->addInt("PolyCountY", static_cast<s32>(m_polyCountY));
}

void CSphereSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    const f32 radius = in->getAttributeAsFloat("Radius");
    // Negative counts from a file would wrap to huge ones; the creator clamps what is left.
    const s32 countX = in->getAttributeAsInt("PolyCountX");
    const s32 countY = in->getAttributeAsInt("PolyCountY");
    const u32 polyCountX = countX > 0 ? static_cast<u32>(countX) : 0u;
    const u32 polyCountY = countY > 0 ? static_cast<u32>(countY) : 0u;
    if (radius != m_radius || polyCountX != m_polyCountX || polyCountY != m_polyCountY)
    {
        m_radius = radius;
        m_polyCountX = polyCountX;
        m_polyCountY = polyCountY;
        build();
    }
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CSphereSceneNode::clone()
{
    CSphereSceneNode* copy = new (EMH_DEFAULT)
        CSphereSceneNode(m_radius, m_polyCountX, m_polyCountY, nullptr, nullptr, ID, Position, Rotation, Scale);
    copy->cloneMembers(this);
    copyMaterialTo(copy);
    return copy;
}

} // namespace scene
} // namespace irr
