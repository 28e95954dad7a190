// Draws a mesh of a scene file: one shared material per buffer from the scene's material list, each buffer
// registered on its own in the solid or transparent pass, each draw bracketed by the mesh's preparation and
// release of its vertex data.
#pragma once

#include "engine/collada/SCollada.h"
#include "engine/core/irrArray.h"
#include "engine/scene/IMeshSceneNode.h"

namespace irr
{
namespace collada
{
class CMaterial;
class IRootSceneNode;
} // namespace collada

namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{

class IColladaMesh;
class IMeshBuffer;

class CColladaMeshSceneNode : public IMeshSceneNode
{
public:
    //! A detached node; grabs mesh.
    CColladaMeshSceneNode(IColladaMesh* mesh, collada::IRootSceneNode* root, collada::SNode* node, s32 id,
                          const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale);
    ~CColladaMeshSceneNode() override;

    void OnRegisterSceneNode() override;
    void OnAnimate(u32 timeMs) override;
    void render(void* context) override;
    s32 getRenderVertexCount(void* context) const override;
    const core::aabbox3df& getBoundingBox() const override;
    void setVisible(bool isVisible) override;
    const c8* getUID() const override;
    //! Material i after its texture refresh; null past the count or for a buffer without a built material.
    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    void notifyMaterialChanged() override { m_materialsChanged = true; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_MESH; }
    void onMaterialChanged() override;
    void notifyVisibilityChanged(bool visible) override;

    void setMesh(IMesh*) override {}
    IMesh* getMesh() override;
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }

    //! The mesh's buffer i, or null.
    IMeshBuffer* getMeshBuffer(u32 index) const;

    //! Builds one material per buffer from the mesh's bindings, shared through the root's material list.
    void prepareMaterial();

    IColladaMesh* getColladaMesh() const { return m_mesh; }
    collada::SNode* getNodeRecord() const { return m_node; }
    s32 getTransparentCount() const { return m_transparentCount; }
    s32 getSolidCount() const { return m_solidCount; }

protected:
    //! The material buffer i draws with: its own when read-only or without a built one, else the shared one.
    video::SMaterial* drawingMaterial(u32 index);
    void clearInFrame();
    //! Draws buffer index with its material, prepared by the mesh first when prepare is set and released after.
    void drawBuffer(video::IVideoDriver* driver, u32 index, bool prepare);

    collada::SNode* m_node;
    IColladaMesh* m_mesh;
    collada::IRootSceneNode* m_root;
    bool m_readOnlyMaterials = false;
    bool m_materialsChanged = true;
    s32 m_transparentCount = 0;
    s32 m_solidCount = 0;
    core::array<collada::CMaterial*> m_materials;
    core::array<u8> m_transparent;
};

} // namespace scene
} // namespace irr
