// A mesh buffer that owns its vertex records (standard or with a second texture coordinate) and 16-bit indices: the
// buffer the mesh loaders, the geometry builders and the mesh nodes fill.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

//! Defined for video::S3DVertex and video::S3DVertex2TCoords only (instantiated in the source file).
template <class T> class CMeshBuffer : public IMeshBuffer
{
public:
    CMeshBuffer() = default;

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }

    video::E_VERTEX_TYPE getVertexType() const override;
    const void* getVertices() const override { return Vertices.const_pointer(); }
    void* getVertices() override { return Vertices.pointer(); }
    u32 getVertexCount() const override { return Vertices.size(); }

    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices.const_pointer(); }
    u16* getIndices() override { return Indices.pointer(); }
    u32 getIndexCount() const override { return Indices.size(); }

    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }
    //! The box of the vertices; an empty box at the origin without vertices.
    void recalculateBoundingBox() override;

    const core::vector3df& getPosition(u32 index) const override { return Vertices[index].Pos; }
    core::vector3df& getPosition(u32 index) override { return Vertices[index].Pos; }
    const core::vector3df& getNormal(u32 index) const override { return Vertices[index].Normal; }
    core::vector3df& getNormal(u32 index) override { return Vertices[index].Normal; }
    //! Layer 0 is the first texture coordinate; any other layer the second where the vertex has one.
    const core::vector2df& getTCoords(u32 index, u32 layer) const override;
    core::vector2df& getTCoords(u32 index, u32 layer) override;

    //! Appends records of type T; indices are taken relative to the appended vertices. Nothing is appended when
    //! the vertices would no longer be reachable through 16-bit indices.
    void append(const void* vertices, u32 vertexCount, const u16* indices, u32 indexCount) override;
    //! Appends another buffer of the same vertex type; other types are ignored.
    void append(const IMeshBuffer* other) override;

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return MappingHintVertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return MappingHintIndex; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer) override;
    void setDirty(E_BUFFER_TYPE buffer) override;
    u32 getChangedID_Vertex() const override { return ChangedIDVertex; }
    u32 getChangedID_Index() const override { return ChangedIDIndex; }

    video::SMaterial Material;
    core::array<T> Vertices;
    core::array<u16> Indices;
    core::aabbox3df BoundingBox = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);

private:
    E_HARDWARE_MAPPING MappingHintVertex = EHM_NEVER;
    E_HARDWARE_MAPPING MappingHintIndex = EHM_NEVER;
    u32 ChangedIDVertex = 1;
    u32 ChangedIDIndex = 1;
};

extern template class CMeshBuffer<video::S3DVertex>;
extern template class CMeshBuffer<video::S3DVertex2TCoords>;

//! Standard vertices.
using SMeshBuffer = CMeshBuffer<video::S3DVertex>;
//! Vertices with a second texture coordinate, for lightmapped meshes.
using SMeshBufferLightMap = CMeshBuffer<video::S3DVertex2TCoords>;

} // namespace scene
} // namespace irr
