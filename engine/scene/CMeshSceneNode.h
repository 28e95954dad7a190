// Draws a static mesh: each buffer queued for its own pass with the node's copy of the buffer's material, or with
// the buffer's material itself while the materials are read-only.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMeshSceneNode.h"

namespace irr
{
namespace scene
{

class CMeshSceneNode : public IMeshSceneNode
{
public:
    //! A detached node; grabs mesh (which may be null: the node then draws nothing).
    CMeshSceneNode(IMesh* mesh, s32 id, const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                   const core::quaternion& rotation = core::quaternion(),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CMeshSceneNode() override;

    void OnRegisterSceneNode() override;
    void render(void* context) override;
    s32 getRenderVertexCount(void* context) const override;
    //! The mesh's box; an empty box at the origin without a mesh.
    const core::aabbox3df& getBoundingBox() const override;

    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override;

    //! Takes a reference to the new mesh, drops the old one and copies the new mesh's materials.
    void setMesh(IMesh* mesh) override;
    IMesh* getMesh() override { return m_mesh; }
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }

    ESCENE_NODE_TYPE getType() const override { return ESNT_MESH; }

    //! Adds "Mesh" (the mesh cache's name of the mesh) and "ReadOnlyMaterials".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! A changed "Mesh" name loads that mesh through the scene manager (its first frame).
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ISceneNode* clone() override;

private:
    //! The node's material copies, or null while the buffers' own materials are drawn.
    core::array<video::SMaterial>* copies() { return m_readOnlyMaterials ? nullptr : &m_materials; }
    IMesh* m_mesh = nullptr;
    core::array<video::SMaterial> m_materials;
    bool m_readOnlyMaterials = false;
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
};

} // namespace scene
} // namespace irr
