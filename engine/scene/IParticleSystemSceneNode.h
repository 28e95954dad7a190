// Interface of the engine's particle node: an emitter, a list of affectors and camera-facing quads.
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/scene/IParticleAffector.h"
#include "engine/scene/IParticleEmitter.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class IMesh;

//! EPBT_VIEW_PLANE: quads in the camera's view plane; EPBT_UP_AXIS: quads turned about the camera's up vector.
enum E_PARTICLE_BILLBOARD_TYPE : s32
{
    EPBT_VIEW_PLANE = 0,
    EPBT_UP_AXIS = 1
};

class IParticleSystemSceneNode : public ISceneNode
{
public:
    using ISceneNode::ISceneNode;

    virtual void setParticleSize(const core::dimension2d<f32>& size) = 0;
    virtual void setParticlesAreGlobal(bool global) = 0;
    virtual IParticleEmitter* getEmitter() = 0;
    //! Keeps a reference to the new emitter (null removes it).
    virtual void setEmitter(IParticleEmitter* emitter) = 0;
    //! Keeps a reference; affectors run in the order added.
    virtual void addAffector(IParticleAffector* affector) = 0;
    virtual void removeAllAffectors() = 0;

    // Each create operation answers a new object with one reference for the caller; nothing is attached.
    virtual IParticleEmitter* createAnimatedMeshSceneNodeEmitter(ISceneNode* node, bool useNormalDirection,
                                                                 const core::vector3df& direction,
                                                                 f32 normalDirectionModifier, s32 mbNumber,
                                                                 bool everyMeshVertex, u32 minParticlesPerSecond,
                                                                 u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                                 video::SColor maxStartColor, u32 lifeTimeMin,
                                                                 u32 lifeTimeMax, s32 maxAngleDegrees) = 0;
    virtual IParticleEmitter* createBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
                                               u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                               video::SColor minStartColor, video::SColor maxStartColor,
                                               u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) = 0;
    virtual IParticleEmitter* createCylinderEmitter(const core::vector3df& center, f32 radius,
                                                    const core::vector3df& normal, f32 length, bool outlineOnly,
                                                    const core::vector3df& direction, u32 minParticlesPerSecond,
                                                    u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                    video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                    s32 maxAngleDegrees) = 0;
    virtual IParticleEmitter* createMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                                f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
                                                u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                video::SColor minStartColor, video::SColor maxStartColor,
                                                u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) = 0;
    virtual IParticleEmitter* createPointEmitter(const core::vector3df& direction, u32 minParticlesPerSecond,
                                                 u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                 video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                 s32 maxAngleDegrees) = 0;
    virtual IParticleEmitter* createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                                                const core::vector3df& direction, u32 minParticlesPerSecond,
                                                u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                s32 maxAngleDegrees) = 0;
    virtual IParticleEmitter* createSphereEmitter(const core::vector3df& center, f32 radius,
                                                  const core::vector3df& direction, u32 minParticlesPerSecond,
                                                  u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                  video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                  s32 maxAngleDegrees) = 0;
    virtual IParticleAffector* createAttractionAffector(const core::vector3df& point, f32 speed, bool attract,
                                                        bool affectX, bool affectY, bool affectZ) = 0;
    virtual IParticleAffector* createFadeOutParticleAffector(video::SColor targetColor, u32 timeNeededToFadeOut) = 0;
    virtual IParticleAffector* createGravityAffector(const core::vector3df& gravity, u32 timeForceLost) = 0;
    virtual IParticleAffector* createRotationAffector(const core::vector3df& speed,
                                                      const core::vector3df& pivotPoint) = 0;
    virtual IParticleAffector* createSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime) = 0;
    virtual IParticleAffector* createSpinAffector(u32 spinTime, f32 variation) = 0;

    virtual u32 getNumberOfParticles() const = 0;
    virtual void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) = 0;
    //! 1 draws the particles' colours; below 1 moves them towards the fade-out affector's target colour.
    virtual void setTransparency(f32 transparency) = 0;
};

} // namespace scene
} // namespace irr
