#include "engine/scene/CGeometrySceneNode.h"

#include "engine/scene/CMeshNodeDrawing.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"

namespace irr
{
namespace scene
{

CGeometrySceneNode::~CGeometrySceneNode()
{
    if (m_mesh)
        m_mesh->drop();
}

void CGeometrySceneNode::replaceMesh(IMesh* built)
{
    if (m_mesh)
    {
        built->getMeshBuffer(0)->getMaterial() = m_mesh->getMeshBuffer(0)->getMaterial();
        m_mesh->drop();
    }
    m_mesh = built;
    Flags |= ESNS_BOX_STALE;
}

void CGeometrySceneNode::copyMaterialTo(CGeometrySceneNode* copy) const
{
    copy->m_mesh->getMeshBuffer(0)->getMaterial() = m_mesh->getMeshBuffer(0)->getMaterial();
}

void CGeometrySceneNode::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    CMeshNodeDrawing::registerBuffers(this, SceneManager, m_mesh, nullptr);
    ISceneNode::OnRegisterSceneNode();
}

void CGeometrySceneNode::render(void* context)
{
    CMeshNodeDrawing::drawBuffer(this, SceneManager, m_mesh, nullptr, context);
}

const core::aabbox3df& CGeometrySceneNode::getBoundingBox() const
{
    return m_mesh->getBoundingBox();
}

video::SMaterial* CGeometrySceneNode::getMaterial(u32 index)
{
    return index == 0 ? &m_mesh->getMeshBuffer(0)->getMaterial() : nullptr;
}

} // namespace scene
} // namespace irr
