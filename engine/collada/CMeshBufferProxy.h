// A mesh buffer that shows another buffer's indices and material with vertex arrays of its own, so that a mesh can
// point positions and normals at vertices it computes.
#pragma once

#include "engine/scene/IMeshBuffer.h"
#include "engine/video/S3DVertexComponentArrays.h"

namespace irr
{
namespace collada
{

class CMeshBufferProxy : public scene::IMeshBuffer
{
public:
    //! Shows target (not grabbed: the owner keeps it alive) with a copy of its arrays; box is the owner's.
    CMeshBufferProxy(scene::IMeshBuffer* target, const core::aabbox3df* box);

    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return scene::EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Target->getMaterial(); }
    const video::SMaterial& getMaterial() const override { return Target->getMaterial(); }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &Vertices; }
    void* getVertices() override { return &Vertices; }
    u32 getVertexCount() const override { return Target->getVertexCount(); }
    u32 getVertexIndexStart() const override { return Target->getVertexIndexStart(); }
    u32 getVertexIndexEnd() const override { return Target->getVertexIndexEnd(); }
    video::E_INDEX_TYPE getIndexType() const override { return Target->getIndexType(); }
    const u16* getIndices() const override { return Target->getIndices(); }
    u16* getIndices() override { return Target->getIndices(); }
    u32 getIndexCount() const override { return Target->getIndexCount(); }
    const core::aabbox3df& getBoundingBox() const override { return *BoundingBox; }
    void setBoundingBox(const core::aabbox3df&) override {}
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32 index) const override;
    core::vector3df& getPosition(u32 index) override;
    const core::vector3df& getNormal(u32 index) const override;
    core::vector3df& getNormal(u32 index) override;
    const core::vector2df& getTCoords(u32 index, u32 layer) const override;
    core::vector2df& getTCoords(u32 index, u32 layer) override;
    void append(const void*, u32, const u16*, u32) override {}
    void append(const IMeshBuffer*) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override
    {
        return Target->getHardwareMappingHint_Vertex();
    }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override
    {
        return Target->getHardwareMappingHint_Index();
    }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING hint, scene::E_BUFFER_TYPE buffer) override
    {
        Target->setHardwareMappingHint(hint, buffer);
    }
    void setDirty(scene::E_BUFFER_TYPE buffer) override { Target->setDirty(buffer); }
    u32 getChangedID_Vertex() const override { return Target->getChangedID_Vertex(); }
    u32 getChangedID_Index() const override { return Target->getChangedID_Index(); }

    scene::IMeshBuffer* Target;
    video::S3DVertexComponentArrays Vertices;
    const core::aabbox3df* BoundingBox;
};

} // namespace collada
} // namespace irr
