// The stock emitter that starts particles on the vertices of the frame an animated mesh node shows now.
#pragma once

#include "engine/scene/CParticleMeshEmitter.h"

namespace irr
{
namespace scene
{

class IAnimatedMeshSceneNode;

class CParticleAnimatedMeshSceneNodeEmitter : public CParticleMeshEmitter
{
public:
    //! The node is not held: like a parent it must outlive the emitter (holding it would tie a particle node that
    //! is its child into a reference cycle). The other parameters are those of the mesh emitter.
    CParticleAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node, bool useNormalDirection,
                                          const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber,
                                          bool everyMeshVertex, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                          video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                          u32 lifeTimeMax, s32 maxAngleDegrees);

    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_ANIMATED_MESH; }

    IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const { return m_node; }
    void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) { m_node = node; }

protected:
    //! The node's mesh at the node's current frame.
    IMesh* sourceMesh() override;

private:
    IAnimatedMeshSceneNode* m_node;
};

} // namespace scene
} // namespace irr
