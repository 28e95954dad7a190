// The stock emitter that starts particles on the vertices of a mesh, optionally moving along the vertex normals.
#pragma once

#include "engine/scene/CParticleEmitter.h"

namespace irr
{
namespace scene
{

class IMesh;

class CParticleMeshEmitter : public CParticleEmitter
{
public:
    //! Keeps a reference to the mesh (null emits nothing). mbNumber -1 uses every mesh buffer, otherwise only that
    //! one. everyMeshVertex gives each birth one particle on every vertex, in vertex order; otherwise a birth is one
    //! particle on a random vertex. With useNormalDirection a particle moves along its vertex normal divided by
    //! normalDirectionModifier instead of along direction.
    CParticleMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                         f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond,
                         u32 maxParticlesPerSecond, video::SColor minStartColor, video::SColor maxStartColor,
                         u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);
    ~CParticleMeshEmitter() override;

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_MESH; }

    IMesh* getMesh() const { return m_mesh; }
    void setMesh(IMesh* mesh);
    bool isUsingNormalDirection() const { return m_useNormalDirection; }
    void setUseNormalDirection(bool use) { m_useNormalDirection = use; }
    f32 getNormalDirectionModifier() const { return m_normalDirectionModifier; }
    void setNormalDirectionModifier(f32 modifier) { m_normalDirectionModifier = modifier; }
    s32 getMeshBufferNumber() const { return m_mbNumber; }
    void setMeshBufferNumber(s32 mbNumber) { m_mbNumber = mbNumber; }
    bool getEveryMeshVertex() const { return m_everyMeshVertex; }
    void setEveryMeshVertex(bool every) { m_everyMeshVertex = every; }

protected:
    //! The mesh whose vertices this call uses.
    virtual IMesh* sourceMesh() { return m_mesh; }

    void placeParticle(SParticle& particle, u32 index) override;
    u32 birthsPerEmission() override;
    //! "UseNormalDirection", "NormalDirectionModifier", "MeshBufferNumber", "EveryMeshVertex".
    void serializeShape(io::IAttributes* out) const override;
    void deserializeShape(io::IAttributes* in) override;

private:
    //! Vertices of the buffers in use in the current mesh; 0 without a mesh or with a buffer number out of range.
    u32 countVertices();

    IMesh* m_mesh;
    bool m_useNormalDirection;
    f32 m_normalDirectionModifier;
    s32 m_mbNumber;
    bool m_everyMeshVertex;
    //! The mesh and vertex count of the current call, taken once a call.
    IMesh* m_current = nullptr;
    u32 m_vertexCount = 0;
};

} // namespace scene
} // namespace irr
