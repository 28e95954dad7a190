// A mesh buffer that shows another buffer's indices and material with vertex arrays of its own, so that a mesh can
// point positions and normals at vertices it computes.
#pragma once

#include "engine/scene/CComponentArraysMeshBuffer.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace collada
{

class CMeshBufferProxy : public scene::CComponentArraysMeshBuffer
{
public:
    //! Shows target (not grabbed: the owner keeps it alive) with a copy of its arrays; box is the owner's.
    CMeshBufferProxy(scene::IMeshBuffer* target, const core::aabbox3df* box);

    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return scene::EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Target->getMaterial(); }
    const video::SMaterial& getMaterial() const override { return Target->getMaterial(); }
    u32 getVertexCount() const override { return Target->getVertexCount(); }
    u32 getVertexIndexStart() const override { return Target->getVertexIndexStart(); }
    u32 getVertexIndexEnd() const override { return Target->getVertexIndexEnd(); }
    video::E_INDEX_TYPE getIndexType() const override { return Target->getIndexType(); }
    const u16* getIndices() const override { return Target->getIndices(); }
    u16* getIndices() override { return Target->getIndices(); }
    u32 getIndexCount() const override { return Target->getIndexCount(); }
    const core::aabbox3df& getBoundingBox() const override { return *BoundingBox; }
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

    //! Where the computed vertices go: nowhere until a draw asks for scratch memory (temporaryBuffers, or without
    //! driver), else a kept buffer allocated now. True when the kept buffer was asked for.
    bool prepareVertexMemory(bool temporaryBuffers, video::IVideoDriver* driver);

    //! Positions and normals while the material is lit, else positions: what a mesh computes into the proxy.
    u32 getComputedAttributes() const;
    //! Asks driver for memory over the proxy's vertex range for the computed attributes: kept in the proxy's
    //! binding (allocated now when allocate is set) or temporary. The driver's answer.
    s32 requestProcessBuffer(video::IVideoDriver* driver, video::E_PROCESS_BUFFER_TYPE type, bool allocate);
    //! Gives temporary memory back to driver; positions and normals point nowhere afterwards.
    void releaseProcessBuffer(video::IVideoDriver* driver);

    scene::IMeshBuffer* Target;
    const core::aabbox3df* BoundingBox;
};

} // namespace collada
} // namespace irr
