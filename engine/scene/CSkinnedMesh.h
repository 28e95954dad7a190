// A mesh moved by its joints: the rest pose of each buffer, each vertex bound to joints with weights, and the
// joints' keyed motion. getMesh(frame) poses the joint tree at that frame (one frame a key tick) and skins the
// vertices into the one mesh it returns, so the pointer shows the latest frame asked for.
#pragma once

#include "engine/scene/IAnimatedMesh.h"

struct aiScene;

namespace irr
{
namespace scene
{

class SMesh;

class CSkinnedMesh : public IAnimatedMesh
{
public:
    //! The type code getMeshType gives for meshes animated by joints.
    static constexpr u32 SKINNED_MESH_TYPE = 11;

    //! How a position in the file's space becomes one in ours: each row picks an axis of the file's and its sign.
    struct SAxes
    {
        s32 Axis[3];
        f32 Sign[3];
    };

    //! From Assimp's scene as imported without baking the node tree: mesh buffers holds one buffer for each of
    //! sourceMeshes (their indices in the scene), built from those meshes' vertices in the same order, and is taken
    //! over with its reference. The first animation drives the joints; without one there is a single frame.
    CSkinnedMesh(const aiScene* scene, SMesh* buffers, const u32* sourceMeshes, const SAxes& axes);
    ~CSkinnedMesh() override;

    u32 getFrameCount() const override { return m_frameCount; }
    //! The mesh posed at frame (clamped to the frames there are).
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    u32 getMeshType() const override { return SKINNED_MESH_TYPE; }

    //! The joints: every node of the file's tree, parents before their children.
    u32 getJointCount() const;
    //! A joint's name; empty beyond the count.
    core::stringc getJointName(u32 index) const;
    //! The index of the joint of that name, or -1.
    s32 getJointNumber(const c8* name) const;

    u32 getMeshBufferCount() const override;
    IMeshBuffer* getMeshBuffer(u32 index) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    //! The box of every frame's pose (taken from the key ticks when the mesh is built).
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value) override;

private:
    struct SSkeleton;

    //! Poses the joints at frame and skins every buffer.
    void pose(u32 frame);

    SMesh* m_mesh;
    SSkeleton* m_skeleton;
    u32 m_frameCount = 1;
    s32 m_posedFrame = -1;
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
};

} // namespace scene
} // namespace irr
