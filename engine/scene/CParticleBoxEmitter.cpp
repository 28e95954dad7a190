#include "engine/scene/CParticleBoxEmitter.h"

namespace irr
{
namespace scene
{

CParticleBoxEmitter::CParticleBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
                                         u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                         video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                         u32 lifeTimeMax, s32 maxAngleDegrees)
    : CParticleEmitter(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                       lifeTimeMin, lifeTimeMax, maxAngleDegrees),
      m_box(box)
{
}

core::vector3df CParticleBoxEmitter::pickPosition()
{
    const core::vector3df extent = m_box.MaxEdge - m_box.MinEdge;
    const f32 x = randomUnit();
    const f32 y = randomUnit();
    const f32 z = randomUnit();
    return m_box.MinEdge + core::vector3df(extent.X * x, extent.Y * y, extent.Z * z);
}

void CParticleBoxEmitter::serializeShape(io::IAttributes* out) const
{
    out->addVector3d("BoxMin", m_box.MinEdge);
    out->addVector3d("BoxMax", m_box.MaxEdge);
}

void CParticleBoxEmitter::deserializeShape(io::IAttributes* in)
{
    if (in->existsAttribute("BoxMin"))
        m_box.MinEdge = in->getAttributeAsVector3d("BoxMin");
    if (in->existsAttribute("BoxMax"))
        m_box.MaxEdge = in->getAttributeAsVector3d("BoxMax");
}

} // namespace scene
} // namespace irr
