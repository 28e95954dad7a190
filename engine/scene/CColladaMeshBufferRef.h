// A triangle-list mesh buffer over vertex arrays and 16-bit indices that someone else owns: a modular skin points
// one at each material group it assembles.
#pragma once

#include "engine/scene/CComponentArraysMeshBuffer.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

class CColladaMeshBufferRef : public CComponentArraysMeshBuffer
{
public:
    CColladaMeshBufferRef(const video::SMaterial& material, const video::S3DVertexComponentArrays& arrays,
                          u32 vertexStart, u32 vertexEnd, u16* indices, u32 indexCount, const core::aabbox3df* box);

    //! Points the buffer at new data; the vertices change. box is the owner's and must outlive the buffer.
    void setReferences(const video::SMaterial& material, const video::S3DVertexComponentArrays& arrays, u32 vertexStart,
                       u32 vertexEnd, u16* indices, u32 indexCount, const core::aabbox3df* box);

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return m_material; }
    const video::SMaterial& getMaterial() const override { return m_material; }
    u32 getVertexCount() const override { return m_vertexEnd - m_vertexStart; }
    u32 getVertexIndexStart() const override { return m_vertexStart; }
    u32 getVertexIndexEnd() const override { return m_vertexEnd; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indices; }
    u16* getIndices() override { return m_indices; }
    u32 getIndexCount() const override { return m_indexCount; }
    const core::aabbox3df& getBoundingBox() const override { return *m_box; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return EHM_NEVER; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return EHM_NEVER; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING, E_BUFFER_TYPE) override {}
    void setDirty(E_BUFFER_TYPE) override { ++m_changed; }
    u32 getChangedID_Vertex() const override { return m_changed; }
    u32 getChangedID_Index() const override { return m_changed; }

private:
    video::SMaterial m_material;
    u16* m_indices = nullptr;
    u32 m_indexCount = 0;
    u32 m_vertexStart = 0;
    u32 m_vertexEnd = 0;
    const core::aabbox3df* m_box = nullptr;
    u32 m_changed = 1;
};

} // namespace scene
} // namespace irr
