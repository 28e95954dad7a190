#include "engine/scene/CCubeSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CGeometryCreator.h"

namespace irr
{
namespace scene
{

CCubeSceneNode::CCubeSceneNode(f32 size, s32 id, const core::vector3df& position, const core::quaternion& rotation,
                               const core::vector3df& scale)
    : CGeometrySceneNode(id, position, rotation, scale), m_size(size)
{
    build();
}

void CCubeSceneNode::build()
{
    replaceMesh(CGeometryCreator().createCubeMesh(core::vector3df(m_size, m_size, m_size)));
}

void CCubeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Size", m_size);
}

void CCubeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    const f32 size = in->getAttributeAsFloat("Size");
    if (size != m_size)
    {
        m_size = size;
        build();
    }
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CCubeSceneNode::clone()
{
    CCubeSceneNode* copy = new (EMH_DEFAULT) CCubeSceneNode(m_size, ID, Position, Rotation, Scale);
    copy->cloneMembers(this);
    copyMaterialTo(copy);
    return copy;
}

} // namespace scene
} // namespace irr
