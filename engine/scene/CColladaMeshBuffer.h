// One mesh buffer of a scene-file geometry: its vertex arrays and indices point into the file's block, nothing is
// copied. The records are checked once (check) before a buffer is made over them.
#pragma once

#include "engine/collada/SCollada.h"
#include "engine/core/irrString.h"
#include "engine/res/File.h"
#include "engine/scene/CComponentArraysMeshBuffer.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

class CColladaMeshBuffer : public CComponentArraysMeshBuffer
{
public:
    //! The buffer over record of mesh; both lie in block, which must outlive the buffer and passed check.
    CColladaMeshBuffer(const res::File& block, const collada::SMeshBuffer& record, const collada::SMesh& mesh);

    //! Whether record can be drawn without reading outside block; else false with the reason in why.
    static bool check(const res::File& block, const collada::SMeshBuffer& record, const collada::SMesh& mesh,
                      core::stringc& why);

    //! The vertex count of a mesh's sources: the stream's count, or the position values / 3 (0 without positions).
    static u32 getSourceVertexCount(const res::File& block, const collada::SMeshBuffer& record,
                                    const collada::SMesh& mesh);

    E_PRIMITIVE_TYPE getPrimitiveType() const override;
    video::SMaterial& getMaterial() override { return m_material; }
    const video::SMaterial& getMaterial() const override { return m_material; }
    u32 getVertexCount() const override { return m_vertexCount; }
    u32 getVertexIndexStart() const override { return static_cast<u32>(m_record.MinVertex); }
    u32 getVertexIndexEnd() const override { return static_cast<u32>(m_record.MaxVertex) + 1; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indices; }
    u16* getIndices() override { return m_indices; }
    u32 getIndexCount() const override { return m_indices ? m_record.IndexCount : 0; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    //! The const form gives a zero vector when the positions are absent or not floats.
    const core::vector3df& getPosition(u32 index) const override;
    using CComponentArraysMeshBuffer::getPosition;
    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_mappingHintVertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return m_mappingHintIndex; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer) override;
    void setDirty(E_BUFFER_TYPE buffer) override;
    u32 getChangedID_Vertex() const override { return m_changedVertex; }
    u32 getChangedID_Index() const override { return m_changedIndex; }

    const collada::SMeshBuffer& getRecord() const { return m_record; }

private:
    video::SMaterial m_material;
    const collada::SMeshBuffer& m_record;
    u16* m_indices = nullptr;
    u32 m_vertexCount = 0;
    core::aabbox3df m_box;
    u32 m_changedVertex = 1;
    u32 m_changedIndex = 1;
    E_HARDWARE_MAPPING m_mappingHintVertex = EHM_NEVER;
    E_HARDWARE_MAPPING m_mappingHintIndex = EHM_NEVER;
};

} // namespace scene
} // namespace irr
