#include "engine/scene/CMeshSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CMeshNodeDrawing.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/ISceneManager.h"

namespace irr
{
namespace scene
{

CMeshSceneNode::CMeshSceneNode(IMesh* mesh, s32 id, const core::vector3df& position,
                               const core::quaternion& rotation, const core::vector3df& scale)
    : IMeshSceneNode(id, position, rotation, scale)
{
    setMesh(mesh);
}

CMeshSceneNode::~CMeshSceneNode()
{
    if (m_mesh)
        m_mesh->drop();
}

void CMeshSceneNode::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    CMeshNodeDrawing::registerBuffers(this, SceneManager, m_mesh, copies());
    ISceneNode::OnRegisterSceneNode();
}

void CMeshSceneNode::render(void* context)
{
    CMeshNodeDrawing::drawBuffer(this, SceneManager, m_mesh, copies(), context);
}

s32 CMeshSceneNode::getRenderVertexCount(void* context) const
{
    return CMeshNodeDrawing::vertexCount(m_mesh, context);
}

const core::aabbox3df& CMeshSceneNode::getBoundingBox() const
{
    return m_mesh ? m_mesh->getBoundingBox() : m_box;
}

video::SMaterial* CMeshSceneNode::getMaterial(u32 index)
{
    if (index >= getMaterialCount())
        return nullptr;
    return CMeshNodeDrawing::material(m_mesh, copies(), index);
}

u32 CMeshSceneNode::getMaterialCount() const
{
    if (m_readOnlyMaterials)
        return m_mesh ? m_mesh->getMeshBufferCount() : 0;
    return m_materials.size();
}

void CMeshSceneNode::setMesh(IMesh* mesh)
{
    if (mesh)
        mesh->grab();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = mesh;
    CMeshNodeDrawing::copyMaterials(m_mesh, m_materials);
    if (!m_mesh)
        m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // The world box follows the new mesh's box.
    Flags |= ESNS_BOX_STALE;
}

void CMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addString("Mesh", CMeshNodeDrawing::cachedName(SceneManager, m_mesh).c_str());
    out->addBool("ReadOnlyMaterials", m_readOnlyMaterials);
}

void CMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    const core::stringc oldName = CMeshNodeDrawing::cachedName(SceneManager, m_mesh);
    const core::stringc newName = in->getAttributeAsString("Mesh");
    m_readOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");
    if (SceneManager && newName.size() != 0 && newName != oldName)
    {
        IAnimatedMesh* loaded = SceneManager->getMesh(newName.c_str());
        if (IMesh* frame = loaded ? loaded->getMesh(0) : nullptr)
            setMesh(frame);
    }
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CMeshSceneNode::clone()
{
    CMeshSceneNode* copy = new (EMH_DEFAULT) CMeshSceneNode(m_mesh, ID, Position, Rotation, Scale);
    copy->cloneMembers(this);
    copy->m_readOnlyMaterials = m_readOnlyMaterials;
    copy->m_materials = m_materials;
    return copy;
}

} // namespace scene
} // namespace irr
