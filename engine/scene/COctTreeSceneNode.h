// Draws a large static mesh through an octree of its triangles: each mesh buffer (one material) gets a tree of its
// own, and at every frame only the triangles of the tree nodes inside the camera's view are drawn (of a leaf only
// partly inside, those not wholly outside); a buffer with none in view is not drawn at all.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMeshSceneNode.h"

namespace irr
{
namespace scene
{

class IMesh;
class IMeshBuffer;

class COctTreeSceneNode : public IMeshSceneNode
{
public:
    //! The default split threshold of the scene manager's addOctTreeSceneNode.
    static constexpr s32 DEFAULT_MINIMAL_POLYS_PER_NODE = 512;

    //! A detached node without a mesh; a tree node with more than minimalPolysPerNode triangles is split.
    explicit COctTreeSceneNode(s32 id = -1, s32 minimalPolysPerNode = DEFAULT_MINIMAL_POLYS_PER_NODE);
    ~COctTreeSceneNode() override;

    //! Builds the trees over mesh's triangles (holding a reference to the mesh) and copies its materials. Null
    //! leaves the node empty. Buffers that are not 16-bit triangle lists are drawn whole.
    bool createTree(IMesh* mesh);

    //! Registers each buffer that has triangles in view, with its material, in the automatic pass.
    void OnRegisterSceneNode() override;
    void render(void* context) override;
    s32 getRenderVertexCount(void* context) const override;
    const core::aabbox3df& getBoundingBox() const override;

    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_OCT_TREE; }

    //! Base attributes and "Mesh", the mesh cache's name of the mesh (empty when it is not in the cache).
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Base attributes; a "Mesh" that names another mesh than the node's is loaded through the scene manager.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A detached copy sharing the mesh, with its own trees and materials.
    ISceneNode* clone() override;

    void setMesh(IMesh* mesh) override { createTree(mesh); }
    IMesh* getMesh() override { return m_mesh; }
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }

    s32 getMinimalPolysPerNode() const { return m_minimalPolysPerNode; }
    //! Tree nodes of all buffers together (a buffer drawn whole counts one).
    u32 getOctTreeNodeCount() const;
    //! Triangles chosen for drawing by the last registration.
    u32 getVisibleTriangleCount() const;

private:
    struct SChunk;
    class CFrustumClassifier;

    void clearTree();
    //! Chooses what each chunk draws this frame: everything, or the tree nodes the camera sees.
    void selectVisible();
    //! Gathers the chunk's selected runs into one index list, leaving out what lies wholly outside the view.
    static void gatherVisible(SChunk& chunk, const CFrustumClassifier& classifier);
    //! The chunk draws all its triangles this frame.
    static void drawAll(SChunk& chunk);

    IMesh* m_mesh = nullptr;
    s32 m_minimalPolysPerNode;
    bool m_readOnlyMaterials = false;
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    core::array<SChunk*> m_chunks;
};

} // namespace scene
} // namespace irr
