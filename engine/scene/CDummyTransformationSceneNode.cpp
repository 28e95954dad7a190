#include "engine/scene/CDummyTransformationSceneNode.h"

#include "engine/core/irrAllocator.h"

namespace irr
{
namespace scene
{

CDummyTransformationSceneNode::CDummyTransformationSceneNode(s32 id)
    : IDummyTransformationSceneNode(id)
{
    // Culling an extent-less group would hide its children with it.
    setAutomaticCulling(EAC_OFF);
}

core::CMatrix4& CDummyTransformationSceneNode::getRelativeTransformationMatrix()
{
    // The caller may write the matrix: the absolute transformation is renewed at the next update.
    Flags |= ESNS_RELATIVE_REPLACED;
    return m_matrix;
}

ISceneNode* CDummyTransformationSceneNode::clone()
{
    CDummyTransformationSceneNode* copy = new (EMH_DEFAULT) CDummyTransformationSceneNode(ID);
    copy->cloneMembers(this);
    copy->m_matrix = m_matrix;
    return copy;
}

} // namespace scene
} // namespace irr
