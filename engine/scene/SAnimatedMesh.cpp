#include "engine/scene/SAnimatedMesh.h"

namespace irr
{
namespace scene
{

SAnimatedMesh::~SAnimatedMesh()
{
    for (u32 i = 0; i < m_meshes.size(); ++i)
        m_meshes[i]->drop();
}

void SAnimatedMesh::addMesh(IMesh* mesh)
{
    if (!mesh)
        return;
    mesh->grab();
    m_meshes.push_back(mesh);
}

void SAnimatedMesh::recalculateBoundingBox()
{
    if (m_meshes.size() == 0)
        return;
    m_box = m_meshes[0]->getBoundingBox();
    for (u32 i = 1; i < m_meshes.size(); ++i)
        m_box.addInternalBox(m_meshes[i]->getBoundingBox());
}

IMesh* SAnimatedMesh::getMesh(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop)
{
    (void)detailLevel;
    (void)startFrameLoop;
    (void)endFrameLoop;
    if (m_meshes.size() == 0)
        return nullptr;
    if (frame < 0)
        frame = 0;
    const u32 index = static_cast<u32>(frame) < m_meshes.size() ? static_cast<u32>(frame) : m_meshes.size() - 1;
    return m_meshes[index];
}

u32 SAnimatedMesh::getMeshBufferCount() const
{
    return m_meshes.size() ? m_meshes[0]->getMeshBufferCount() : 0;
}

IMeshBuffer* SAnimatedMesh::getMeshBuffer(u32 index) const
{
    return m_meshes.size() ? m_meshes[0]->getMeshBuffer(index) : nullptr;
}

IMeshBuffer* SAnimatedMesh::getMeshBuffer(const video::SMaterial& material) const
{
    return m_meshes.size() ? m_meshes[0]->getMeshBuffer(material) : nullptr;
}

void SAnimatedMesh::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value)
{
    for (u32 i = 0; i < m_meshes.size(); ++i)
        m_meshes[i]->setMaterialFlag(flag, value);
}

} // namespace scene
} // namespace irr
