// A geometry of a scene file as a mesh: one buffer over the file data per buffer record.
#pragma once

#include "engine/core/irrString.h"
#include "engine/scene/IColladaMesh.h"

namespace irr
{
namespace scene
{
class CColladaMeshBuffer;
} // namespace scene

namespace collada
{

class CColladaMesh : public scene::IColladaMesh
{
public:
    //! geometry must have passed check.
    CColladaMesh(const CColladaDatabase& database, const SGeometry& geometry);
    ~CColladaMesh() override;

    //! The geometry's mesh record when every buffer of it can be drawn without reading outside the block; else
    //! null with the reason in why.
    static const SMesh* check(const res::File& block, const SGeometry& geometry, core::stringc& why);

    scene::E_COLLADA_MESH_TYPE getType() const override { return scene::ECMT_STATIC; }
    u32 getMeshBufferCount() const override { return m_buffers.size(); }
    //! Null past the count.
    scene::IMeshBuffer* getMeshBuffer(u32 index) const override;
    scene::IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

    const SGeometry& getGeometry() const { return m_geometry; }

private:
    const SGeometry& m_geometry;
    core::aabbox3df m_box{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    core::array<scene::CColladaMeshBuffer*> m_buffers;
};

} // namespace collada
} // namespace irr
