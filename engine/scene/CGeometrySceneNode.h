// Base of the nodes that draw one mesh of their own built from a few numbers (cube, sphere): the mesh's one buffer
// is drawn with its own material, which the node hands out as its material and keeps when the mesh is rebuilt.
#pragma once

#include "engine/scene/IMeshSceneNode.h"

namespace irr
{
namespace scene
{

class CGeometrySceneNode : public IMeshSceneNode
{
public:
    using IMeshSceneNode::IMeshSceneNode;
    ~CGeometrySceneNode() override;

    void OnRegisterSceneNode() override;
    void render(void* context) override;
    const core::aabbox3df& getBoundingBox() const override;
    //! The mesh's own material: changing it changes the drawn shape.
    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return 1; }

    IMesh* getMesh() override { return m_mesh; }
    //! The shape builds its own mesh: another one is ignored.
    void setMesh(IMesh* mesh) override { (void)mesh; }
    //! The shape always draws its buffer's own material.
    void setReadOnlyMaterials(bool readonly) override { (void)readonly; }
    bool isReadOnlyMaterials() const override { return false; }

protected:
    //! Takes over built (with its reference), giving it the material of the mesh it replaces.
    void replaceMesh(IMesh* built);
    //! Gives copy this node's material.
    void copyMaterialTo(CGeometrySceneNode* copy) const;

private:
    IMesh* m_mesh = nullptr;
};

} // namespace scene
} // namespace irr
