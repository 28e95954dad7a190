// A mesh of a scene file whose vertices a skeleton moves: skinning can be switched off to draw the bind pose.
#pragma once

#include "engine/scene/IColladaMesh.h"

namespace irr
{
namespace scene
{

class IColladaSkinnedMesh : public IColladaMesh
{
public:
    using IColladaMesh::IColladaMesh;

    //! Computes buffer i's skinned vertices into the buffer's current vertex memory.
    virtual void skin(u32 buffer) = 0;
    virtual void setIsSkinningEnabled(bool enable) { IsSkinningEnabled = enable; }
    bool isSkinningEnabled() const { return IsSkinningEnabled; }

    IMeshBuffer* getMeshBuffer(u32 index) const override = 0;
    IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    void setBoundingBox(const core::aabbox3df&) override {}
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

protected:
    bool IsSkinningEnabled = true;
};

} // namespace scene
} // namespace irr
