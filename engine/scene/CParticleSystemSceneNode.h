// The engine's particle node: one emitter, a list of affectors, and every particle drawn as a camera-facing quad
// from one growing vertex and index buffer in a single draw call.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/irrList.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/S3DVertex.h"

namespace irr
{
namespace scene
{

class CParticleSystemSceneNode : public IParticleSystemSceneNode
{
public:
    //! Most particles that live at once; new particles beyond it are dropped.
    static constexpr u32 MaxLiveParticles = 16250;

    //! A detached node; rotation holds Euler angles in radians. With createDefaultEmitter it gets the default box
    //! emitter.
    CParticleSystemSceneNode(bool createDefaultEmitter, s32 id, const core::vector3df& position,
                             const core::vector3df& rotation, const core::vector3df& scale);
    ~CParticleSystemSceneNode() override;

    void setParticleSize(const core::dimension2d<f32>& size) override { m_particleSize = size; }
    void setParticlesAreGlobal(bool global) override { m_particlesAreGlobal = global; }
    IParticleEmitter* getEmitter() override { return m_emitter; }
    void setEmitter(IParticleEmitter* emitter) override;
    void addAffector(IParticleAffector* affector) override;
    void removeAllAffectors() override;

    IParticleEmitter* createAnimatedMeshSceneNodeEmitter(ISceneNode* node, bool useNormalDirection,
                                                         const core::vector3df& direction, f32 normalDirectionModifier,
                                                         s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond,
                                                         u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                         video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                         s32 maxAngleDegrees) override;
    IParticleEmitter* createBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
                                       u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                       video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                       u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleEmitter* createCylinderEmitter(const core::vector3df& center, f32 radius, const core::vector3df& normal,
                                            f32 length, bool outlineOnly, const core::vector3df& direction,
                                            u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                            video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                            u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleEmitter* createMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                        f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
                                        u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                        video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                        u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleEmitter* createPointEmitter(const core::vector3df& direction, u32 minParticlesPerSecond,
                                         u32 maxParticlesPerSecond, video::SColor minStartColor,
                                         video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                         s32 maxAngleDegrees) override;
    IParticleEmitter* createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                                        const core::vector3df& direction, u32 minParticlesPerSecond,
                                        u32 maxParticlesPerSecond, video::SColor minStartColor,
                                        video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                        s32 maxAngleDegrees) override;
    IParticleEmitter* createSphereEmitter(const core::vector3df& center, f32 radius, const core::vector3df& direction,
                                          u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                          video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                          u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleAffector* createAttractionAffector(const core::vector3df& point, f32 speed, bool attract, bool affectX,
                                                bool affectY, bool affectZ) override;
    IParticleAffector* createFadeOutParticleAffector(video::SColor targetColor, u32 timeNeededToFadeOut) override;
    IParticleAffector* createGravityAffector(const core::vector3df& gravity, u32 timeForceLost) override;
    IParticleAffector* createRotationAffector(const core::vector3df& speed, const core::vector3df& pivotPoint) override;
    IParticleAffector* createSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime) override;
    IParticleAffector* createSpinAffector(u32 spinTime, f32 variation) override;

    u32 getNumberOfParticles() const override { return m_particles.size(); }
    void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) override { m_billboardType = type; }
    void setTransparency(f32 transparency) override { m_transparency = transparency; }

    //! Queues the node for the automatic pass while it is visible and holds particles; children only then.
    void OnRegisterSceneNode() override;
    //! The scene node's step, then the particle step on the engine's virtual time unless the clock is stopped.
    void OnAnimate(u32 timeMs) override;
    //! Builds the quads; draws them only with a non-null context.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_PARTICLE_SYSTEM; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNode* clone() override;

    //! One particle step at the time now (OnAnimate calls it with the engine time).
    void doParticleSystem(u32 now);

    // Read access for drawing checks.
    const SParticle* getParticles() const { return m_particles.const_pointer(); }
    const core::array<video::S3DVertex>& getVertices() const { return m_vertices; }
    const core::array<u16>& getIndices() const { return m_indices; }
    const core::list<IParticleAffector*>& getAffectors() const { return m_affectors; }
    bool getParticlesAreGlobal() const { return m_particlesAreGlobal; }
    const core::dimension2d<f32>& getParticleSize() const { return m_particleSize; }

private:
    //! Grows the vertex and index arrays to hold count quads, writing corners and indices of new quads only.
    void reserveQuads(u32 count);

    core::list<IParticleAffector*> m_affectors;
    IParticleEmitter* m_emitter = nullptr;
    core::array<SParticle> m_particles;
    core::dimension2d<f32> m_particleSize;
    u32 m_lastEmitTime = 0;
    s32 m_maxParticles = 65535;
    core::array<video::S3DVertex> m_vertices;
    core::array<u16> m_indices;
    video::SMaterial m_material;
    core::aabbox3df m_box;
    E_PARTICLE_BILLBOARD_TYPE m_billboardType = EPBT_VIEW_PLANE;
    bool m_particlesAreGlobal = true;
    f32 m_transparency = 1.0f;
};

} // namespace scene
} // namespace irr
