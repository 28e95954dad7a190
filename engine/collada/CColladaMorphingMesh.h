// A morph controller of a scene file: a base mesh blended with target meshes of the same layout by weights the
// animation changes, computed into process buffers behind a proxy per base buffer whenever a buffer is prepared.
#pragma once

#include "engine/core/irrString.h"
#include "engine/scene/IColladaMesh.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace collada
{

class CMeshBufferProxy;

class CColladaMorphingMesh : public scene::IColladaMesh
{
public:
    //! temporaryBuffers: scratch memory at each draw; otherwise kept process buffers allocated now from driver.
    CColladaMorphingMesh(const CColladaDatabase& database, SController& controller, bool temporaryBuffers,
                         video::IVideoDriver* driver);
    ~CColladaMorphingMesh() override;

    //! Whether a base exists and the record's weights and targets cover what they must (getFault says why not).
    bool isValid() const { return m_valid; }
    const core::stringc& getFault() const { return m_fault; }

    scene::E_COLLADA_MESH_TYPE getType() const override { return scene::ECMT_MORPHING; }
    u32 getMeshBufferCount() const override { return m_proxies.size(); }
    //! Null past the count.
    scene::IMeshBuffer* getMeshBuffer(u32 index) const override;
    scene::IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override;
    void setBoundingBox(const core::aabbox3df&) override {}
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

    s32 onPrepareBufferForRendering(scene::E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                    u32 buffer) override;
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;

    //! Blends buffer i into the proxy's current vertex memory.
    void morph(u32 buffer);

    //! Entry 0 is the base (weight recomputed by morph), entry k + 1 target k; the animation writes the weights.
    u32 getEntryCount() const { return m_entries.size(); }
    f32& getWeight(u32 entry) { return m_entries[entry].Weight; }

private:
    struct SEntry
    {
        scene::IColladaMesh* Mesh;
        f32 Weight;
    };

    void instanciateMesh();

    bool m_valid = false;
    core::stringc m_fault;
    core::array<CMeshBufferProxy*> m_proxies;
    core::array<SEntry> m_entries;
    SMorph* m_morph = nullptr;
};

} // namespace collada
} // namespace irr
