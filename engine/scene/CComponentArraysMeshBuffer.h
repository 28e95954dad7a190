// Base of the mesh buffers whose vertices are separate component streams (vertex type 3) that point into memory
// the buffer does not own: element access through the streams' pointers and strides.
#pragma once

#include "engine/scene/IMeshBuffer.h"
#include "engine/video/S3DVertexComponentArrays.h"

namespace irr
{
namespace scene
{

class CComponentArraysMeshBuffer : public IMeshBuffer
{
public:
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &Vertices; }
    void* getVertices() override { return &Vertices; }

    void setBoundingBox(const core::aabbox3df&) override {}
    void recalculateBoundingBox() override {}

    //! Element index of a stream (a zero element when the stream has no data).
    const core::vector3df& getPosition(u32 index) const override;
    core::vector3df& getPosition(u32 index) override;
    const core::vector3df& getNormal(u32 index) const override;
    core::vector3df& getNormal(u32 index) override;
    const core::vector2df& getTCoords(u32 index, u32 layer) const override;
    core::vector2df& getTCoords(u32 index, u32 layer) override;

    //! The data is not the buffer's to grow.
    void append(const void*, u32, const u16*, u32) override {}
    void append(const IMeshBuffer*) override {}

    video::S3DVertexComponentArrays Vertices;
};

} // namespace scene
} // namespace irr
