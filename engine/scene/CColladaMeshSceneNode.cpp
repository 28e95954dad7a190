#include "engine/scene/CColladaMeshSceneNode.h"

#include "engine/collada/CMaterial.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/os/Printer.h"
#include "engine/scene/IColladaMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/IVideoDriver.h"

#include <cstdint>
#include <cstring>

namespace irr
{
namespace scene
{

CColladaMeshSceneNode::CColladaMeshSceneNode(IColladaMesh* mesh, collada::IRootSceneNode* root, collada::SNode* node,
                                             s32 id, const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : IMeshSceneNode(id, position, rotation, scale), m_node(node), m_mesh(mesh), m_root(root)
{
    if (m_mesh)
        m_mesh->grab();
}

CColladaMeshSceneNode::~CColladaMeshSceneNode()
{
    for (u32 i = 0; i < m_materials.size(); ++i)
        if (m_materials[i])
            m_materials[i]->drop();
    if (m_mesh)
        m_mesh->drop();
}

IMesh* CColladaMeshSceneNode::getMesh()
{
    return m_mesh;
}

IMeshBuffer* CColladaMeshSceneNode::getMeshBuffer(u32 index) const
{
    return m_mesh ? m_mesh->getMeshBuffer(index) : nullptr;
}

void CColladaMeshSceneNode::prepareMaterial()
{
    for (u32 i = 0; i < m_materials.size(); ++i)
        if (m_materials[i])
            m_materials[i]->drop();
    m_materials.clear();
    notifyMaterialChanged();
    if (!m_mesh)
        return;
    const u32 count = m_mesh->getMeshBufferCount();
    for (u32 j = 0; j < count; ++j)
    {
        collada::SMaterial* record = j < m_mesh->MaterialBindings.size() ? m_mesh->MaterialBindings[j] : nullptr;
        const c8* id = record ? m_mesh->getDatabase().getText(record->Id) : nullptr;
        // One reference, kept in the node's list.
        collada::CMaterial* material = m_mesh->getDatabase().getSceneMaterial(id, m_root);
        if (!material)
            // Drawn with the buffer's own default material rather than not at all.
            os::Printer::log("Mesh buffer has no material it can build; drawn with its default material",
                             m_mesh->getId(), ELL_WARNING);
        m_materials.push_back(material);
    }
}

video::SMaterial* CColladaMeshSceneNode::drawingMaterial(u32 index)
{
    collada::CMaterial* material = index < m_materials.size() ? m_materials[index] : nullptr;
    if (!m_readOnlyMaterials && material)
    {
        material->refreshTexture();
        return &material->getMaterial();
    }
    IMeshBuffer* buffer = getMeshBuffer(index);
    return buffer ? &buffer->getMaterial() : nullptr;
}

video::SMaterial* CColladaMeshSceneNode::getMaterial(u32 index)
{
    collada::CMaterial* material = index < m_materials.size() ? m_materials[index] : nullptr;
    if (!material)
        return nullptr;
    material->refreshTexture();
    return &material->getMaterial();
}

void CColladaMeshSceneNode::onMaterialChanged()
{
    m_transparentCount = 0;
    m_solidCount = 0;
    const u32 count = m_mesh ? m_mesh->getMeshBufferCount() : 0;
    m_transparent.set_used(count);
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    for (u32 i = 0; i < count; ++i)
    {
        bool transparent = false;
        const video::SMaterial* material =
            m_readOnlyMaterials ? (getMeshBuffer(i) ? &getMeshBuffer(i)->getMaterial() : nullptr) : drawingMaterial(i);
        if (material && driver)
        {
            video::IMaterialRenderer* renderer = driver->getMaterialRenderer(material->MaterialType);
            transparent = renderer && renderer->isTransparent();
        }
        m_transparent[i] = transparent ? 1 : 0;
        if (transparent)
            ++m_transparentCount;
        else
            ++m_solidCount;
    }
}

void CColladaMeshSceneNode::clearInFrame()
{
    const u32 count = m_mesh ? m_mesh->getMeshBufferCount() : 0;
    for (u32 i = 0; i < count; ++i)
        if (IMeshBuffer* buffer = m_mesh->getMeshBuffer(i))
            buffer->setInFrame(false);
}

void CColladaMeshSceneNode::OnRegisterSceneNode()
{
    if (!IsVisible || !m_mesh)
        return;
    if (m_materialsChanged)
    {
        onMaterialChanged();
        m_materialsChanged = false;
    }
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    if (SceneManager->isCulled(this))
    {
        clearInFrame();
        ISceneNode::OnRegisterSceneNode();
        return;
    }
    // Each buffer is registered on its own; the node was tested as a whole already.
    const E_CULLING_TYPE culling = getAutomaticCulling();
    setAutomaticCulling(EAC_OFF);
    const u32 count = m_mesh->getMeshBufferCount();
    for (u32 i = 0; i < count; ++i)
    {
        IMeshBuffer* buffer = m_mesh->getMeshBuffer(i);
        if (!buffer)
            continue;
        buffer->setInFrame(true);
        const video::SMaterial* material = drawingMaterial(i);
        const s32 answer = m_mesh->onPrepareBufferForRendering(EPBS_REGISTER, driver, i);
        if (answer == video::EPBR_NOT_NEEDED || answer == video::EPBR_READY)
        {
            const bool transparent = i < m_transparent.size() && m_transparent[i];
            SceneManager->registerNodeForRendering(this, material,
                                                   reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)),
                                                   transparent ? ESNRP_TRANSPARENT : ESNRP_SOLID);
        }
        else if (answer == video::EPBR_MAPPED)
            m_mesh->getBoundingBox();
    }
    setAutomaticCulling(culling);
    ISceneNode::OnRegisterSceneNode();
}

void CColladaMeshSceneNode::render(void* context)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_mesh)
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    drawBuffer(driver, static_cast<u32>(reinterpret_cast<uintptr_t>(context)) - 1, !m_mesh->BuffersPrepared);
}

void CColladaMeshSceneNode::drawBuffer(video::IVideoDriver* driver, u32 index, bool prepare)
{
    IMeshBuffer* buffer = m_mesh->getMeshBuffer(index);
    if (!buffer)
        return;
    bool release = false;
    if (prepare)
        release = (m_mesh->onPrepareBufferForRendering(EPBS_RENDER, driver, index) & video::EPBR_READY) != 0;
    if (const video::SMaterial* material = drawingMaterial(index))
        driver->setMaterial(*material);
    driver->drawMeshBuffer(buffer);
    if (release)
        m_mesh->releaseProcessBuffer(driver, index);
}

s32 CColladaMeshSceneNode::getRenderVertexCount(void* context) const
{
    const IMeshBuffer* buffer = getMeshBuffer(static_cast<u32>(reinterpret_cast<uintptr_t>(context)) - 1);
    return buffer ? static_cast<s32>(buffer->getVertexCount()) : 0;
}

const core::aabbox3df& CColladaMeshSceneNode::getBoundingBox() const
{
    static const core::aabbox3df empty;
    return m_mesh ? m_mesh->getBoundingBox() : empty;
}

void CColladaMeshSceneNode::setVisible(bool isVisible)
{
    ISceneNode::setVisible(isVisible);
    if (!isVisible)
        clearInFrame();
}

void CColladaMeshSceneNode::notifyVisibilityChanged(bool visible)
{
    ISceneNode::notifyVisibilityChanged(visible);
    if (!visible)
        clearInFrame();
}

const c8* CColladaMeshSceneNode::getUID() const
{
    if (m_node && m_mesh)
    {
        const c8* id = m_mesh->getDatabase().getText(m_node->Id);
        if (id)
            return id;
    }
    return m_mesh ? m_mesh->getId() : "";
}

void CColladaMeshSceneNode::OnAnimate(u32 timeMs)
{
    if (!IsVisible)
        return;
    ISceneNode::OnAnimate(timeMs);
    if (m_mesh)
        m_mesh->onAnimate(timeMs);
}

} // namespace scene
} // namespace irr
