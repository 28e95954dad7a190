// A static mesh: a list of mesh buffers with one box around them.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMesh.h"

namespace irr
{
namespace scene
{

class SMesh : public IMesh
{
public:
    SMesh() = default;
    //! Drops every buffer.
    ~SMesh() override;

    //! Appends a buffer (taking a reference); null is ignored.
    void addMeshBuffer(IMeshBuffer* buffer);

    //! The union of the buffers' boxes; an empty box at the origin without buffers.
    void recalculateBoundingBox();

    u32 getMeshBufferCount() const override { return MeshBuffers.size(); }
    IMeshBuffer* getMeshBuffer(u32 index) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value) override;

    core::array<IMeshBuffer*> MeshBuffers;
    core::aabbox3df BoundingBox = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
};

} // namespace scene
} // namespace irr
