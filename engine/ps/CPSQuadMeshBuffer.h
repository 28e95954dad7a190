// The quad template of scene-file particles: which vertex streams a particle's vertices carry, its four texture
// corners, its two triangles and the material it is drawn with.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "engine/video/SColor.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace ps
{

class CPSQuadMeshBuffer : public scene::IMeshBuffer
{
public:
    CPSQuadMeshBuffer();

    //! Null until the scene node's materials are resolved; a default material answers until then.
    void setMaterial(video::SMaterial* material) { m_material = material; }

    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return scene::EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return m_material ? *m_material : m_defaultMaterial; }
    const video::SMaterial& getMaterial() const override { return m_material ? *m_material : m_defaultMaterial; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &m_vertices; }
    void* getVertices() override { return &m_vertices; }
    u32 getVertexCount() const override { return 4; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indices.const_pointer(); }
    u16* getIndices() override { return m_indices.pointer(); }
    u32 getIndexCount() const override { return m_indices.size(); }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df&) override {}
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32) const override { return m_point; }
    core::vector3df& getPosition(u32) override { return m_point; }
    const core::vector3df& getNormal(u32) const override { return m_point; }
    core::vector3df& getNormal(u32) override { return m_point; }
    const core::vector2df& getTCoords(u32, u32) const override { return m_texCoords[0]; }
    core::vector2df& getTCoords(u32, u32) override { return m_texCoords[0]; }
    void append(const void*, u32, const u16*, u32) override {}
    void append(const scene::IMeshBuffer*) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return scene::EHM_STREAM; }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return scene::EHM_STREAM; }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING, scene::E_BUFFER_TYPE) override {}
    void setDirty(scene::E_BUFFER_TYPE) override {}
    u32 getChangedID_Vertex() const override { return 0; }
    u32 getChangedID_Index() const override { return 0; }

private:
    video::SMaterial* m_material = nullptr;
    video::SMaterial m_defaultMaterial;
    video::S3DVertexComponentArrays m_vertices;
    core::array<u16> m_indices;
    core::aabbox3df m_box;
    core::vector3df m_point;
    video::SColor m_colour;
    core::vector2df m_texCoords[4];
};

} // namespace ps
} // namespace irr
