#include "engine/scene/CParticleAnimatedMeshSceneNodeEmitter.h"

#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IAnimatedMeshSceneNode.h"

namespace irr
{
namespace scene
{

CParticleAnimatedMeshSceneNodeEmitter::CParticleAnimatedMeshSceneNodeEmitter(
    IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3df& direction,
    f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond,
    u32 maxParticlesPerSecond, video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
    u32 lifeTimeMax, s32 maxAngleDegrees)
    : CParticleMeshEmitter(nullptr, useNormalDirection, direction, normalDirectionModifier, mbNumber,
                           everyMeshVertex, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
                           maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees),
      m_node(node)
{
}

IMesh* CParticleAnimatedMeshSceneNodeEmitter::sourceMesh()
{
    IAnimatedMesh* mesh = m_node ? m_node->getMesh() : nullptr;
    return mesh ? mesh->getMesh(static_cast<s32>(m_node->getFrameNr())) : nullptr;
}

} // namespace scene
} // namespace irr
