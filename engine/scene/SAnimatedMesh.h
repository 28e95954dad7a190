// The simple animated mesh of the scene manager: a list of frame meshes and one box for all of them.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IAnimatedMesh.h"

namespace irr
{
namespace scene
{

class SAnimatedMesh : public IAnimatedMesh
{
public:
    SAnimatedMesh() = default;
    //! Drops every frame.
    ~SAnimatedMesh() override;

    //! Appends a frame (taking a reference); null is ignored.
    void addMesh(IMesh* mesh);

    //! The box of frame 0 extended by the boxes of the other frames.
    void recalculateBoundingBox();

    u32 getFrameCount() const override { return m_meshes.size(); }
    //! The mesh of a frame; null without frames, the last frame for a frame beyond it.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;

    u32 getMeshBufferCount() const override;
    IMeshBuffer* getMeshBuffer(u32 index) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value) override;
    u32 getMeshType() const override { return m_type; }
    void setMeshType(u32 type) { m_type = type; }

private:
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    core::array<IMesh*> m_meshes;
    u32 m_type = 0;
};

} // namespace scene
} // namespace irr
