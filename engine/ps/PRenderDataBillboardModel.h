// The billboard render data model: turns the live particles into camera-facing quads, one interleaved vertex buffer
// (positions, normals, texture coordinates, colours; 36 bytes a vertex with the quad template) and a 16-bit triangle
// list, rebuilt at most once per update.
#pragma once

#include "engine/ps/IParticleContext.h"
#include "engine/video/S3DVertexComponentArrays.h"

namespace irr
{
namespace scene
{
class IMeshBuffer;
} // namespace scene

namespace ps
{

class PRenderDataBillboardModel : public virtual IParticleContext
{
public:
    //! Most particles one build writes: their vertices must be reachable with 16-bit indices.
    static constexpr u32 MaxDrawnParticles = 16384;

    PRenderDataBillboardModel();
    ~PRenderDataBillboardModel() override;

    //! The arrays of the last build, rebuilt when the particles changed since or frameId differs.
    void* getRenderData(s32 frameId) override;
    u32 getRenderBufferSizeNeeded() override { return RenderBufferSizeNeeded; }
    //! Hands the model a buffer it does not own (a null buffer changes nothing).
    void setRenderBuffer(void* buffer, u32 size) override;
    void initPRenderDataModel() override;
    void initPRenderData(u32, u32) override {}
    void applyPRenderData(u32, u32) override { BuiltFor = -1; }

    //! Particles of the last build: all live ones, but no more than the buffer holds or 16-bit indices reach.
    u32 getBuiltParticleCount() const { return m_builtParticles; }
    const core::array<u16>& getIndices() const { return Indices; }
    u32 getVerticesPerParticle() const { return VerticesPerParticle; }

    scene::IMeshBuffer* RenderMesh = nullptr;
    video::S3DVertexComponentArrays Arrays;
    core::array<u16> Indices;
    u32 Layout = 0;
    u32 VertexSize = 0;
    u32 VerticesPerParticle = 0;
    u32 BytesPerParticle = 0;
    bool Interleave = true;
    core::CMatrix4 ViewMatrix;
    bool AllocateBuffer = true;
    void* RenderBuffer = nullptr;
    u32 RenderBufferSize = 0;
    u32 RenderBufferSizeNeeded = 0;
    s32 BuiltFor = -1;

private:
    //! Points the streams of Arrays into the buffer (interleaved, or stream after stream for room particles).
    void layOut(u32 room);
    //! Replaces an owned buffer by one of bytes; false (and no buffer) when the allocation fails.
    bool allocate(u32 bytes);
    void rebuild();

    u32 m_builtParticles = 0;
};

} // namespace ps
} // namespace irr
