// The GL driver's one dynamic mesh buffer: small draws are appended to it, their vertices already in world space and
// their indices turned into one triangle list, and it is drawn as one mesh buffer with its material on a flush. It
// also holds the driver's current material, and its attribute mask says which vertex components reach GL.
#pragma once

#include "engine/scene/IMeshBuffer.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

class CBatchBuffer : public IMeshBuffer
{
public:
    //! The driver answers the current transformations and the material renderers; it is not grabbed.
    explicit CBatchBuffer(video::IVideoDriver* driver);
    //! A standalone copy of other's used vertices and indices with storage of its own.
    explicit CBatchBuffer(const CBatchBuffer* other);
    ~CBatchBuffer() override;

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return m_material; }
    const video::SMaterial& getMaterial() const override { return m_material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &m_arrays; }
    void* getVertices() override { return &m_arrays; }
    u32 getVertexCount() const override;
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indexStart; }
    u16* getIndices() override { return m_indexStart; }
    u32 getIndexCount() const override { return static_cast<u32>(m_indexWrite - m_indexStart); }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void recalculateBoundingBox() override;
    //! Positions, normals and coordinates of streams that are not float answer a shared zero value.
    const core::vector3df& getPosition(u32 index) const override;
    core::vector3df& getPosition(u32 index) override;
    const core::vector3df& getNormal(u32 index) const override;
    core::vector3df& getNormal(u32 index) override;
    const core::vector2df& getTCoords(u32 index, u32 layer) const override;
    core::vector2df& getTCoords(u32 index, u32 layer) override;
    //! vertices is an S3DVertexComponentArrays; the indices are a triangle list over them.
    void append(const void* vertices, u32 vertexCount, const u16* indices, u32 indexCount) override;
    void append(const IMeshBuffer* other) override;
    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_hint; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return EHM_NEVER; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer) override;
    void setDirty(E_BUFFER_TYPE buffer) override;
    u32 getChangedID_Vertex() const override { return m_changedId; }
    u32 getChangedID_Index() const override { return 0; }

    //! Lays the streams out for mask over the vertex storage and keeps the mask.
    void commitMaterialChanges(u32 mask);
    u32 getVertexAttributeMask() const { return m_mask; }
    //! Bytes of one vertex record.
    u32 getStride() const { return m_arrays.Position.Stride; }
    u32 getVertexCapacityBytes() const { return static_cast<u32>(m_vertexEnd - m_vertexStart); }
    u32 getFreeVertexBytes() const { return static_cast<u32>(m_vertexEnd - m_vertexWrite); }
    u32 getFreeIndexCount() const { return static_cast<u32>(m_indexEnd - m_indexWrite); }

    //! Lends (own false) or hands over (own true) vertex storage; data null with own makes a block of its own.
    void setVertexBuffer(void* data, u32 bytes, bool own, bool keepContents);
    void setIndexBuffer(void* data, u32 bytes, bool own, bool keepContents);
    //! Empties the batch; the storage stays.
    void clear();

    //! Copies vertices first to end - 1, transformed by the driver's world and texture matrices; answers the batch
    //! index of the first copied vertex.
    u32 append(const video::S3DVertexComponentArrays& source, u16 first, u16 end);
    //! Copies primitiveCount primitives of a triangle list, fan or strip as a triangle list rebased onto the batch;
    //! answers the index position of the first index written. Other primitive types write nothing.
    u32 append(const u16* indices, u16 firstVertex, u32 primitiveCount, E_PRIMITIVE_TYPE type);
    //! Box of vertices first to end - 1.
    void getBoundingBox(u32 first, u32 end, core::aabbox3df& box) const;

    //! The mask the driver's current-material rule gives for material: the renderer's mask, normals with lighting,
    //! no colours with lighting but without colour material, no coordinates of units above 3 or without texture.
    static u32 computeAttributeMask(video::IVideoDriver* driver, const video::SMaterial& material);

private:
    void layoutStreams();
    u8* vertexAt(u32 index) const { return m_vertexStart + static_cast<size_t>(index) * getStride(); }

    video::IVideoDriver* m_driver;
    video::SMaterial m_material;
    video::S3DVertexComponentArrays m_arrays;
    u32 m_mask = video::EVA_POSITION;
    //! Byte offsets in a record of the normal, colour, unit 0 and unit 1 (valid for the components in the mask).
    u32 m_offsets[4] = {12, 12, 12, 12};
    core::aabbox3df m_box;
    u8* m_vertexStart = nullptr;
    u8* m_vertexWrite = nullptr;
    u8* m_vertexEnd = nullptr;
    u16* m_indexStart = nullptr;
    u16* m_indexWrite = nullptr;
    u16* m_indexEnd = nullptr;
    bool m_ownsVertices = false;
    bool m_ownsIndices = false;
    u32 m_changedId = 0;
    E_HARDWARE_MAPPING m_hint = EHM_NEVER;
};

} // namespace scene
} // namespace irr
