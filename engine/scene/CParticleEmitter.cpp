#include "engine/scene/CParticleEmitter.h"

#include "engine/core/CMatrix4.h"
#include "engine/os/Randomizer.h"

namespace irr
{
namespace scene
{

const c8* const ParticleEmitterTypeNames[] = {"Point", "AnimatedMesh", "Box",    "Cylinder",
                                              "Mesh",  "Ring",         "Sphere", nullptr};

namespace
{
// One call never gives more than the node can hold.
constexpr u32 MaxBirthsPerCall = 16250;
} // namespace

CParticleEmitter::CParticleEmitter(const core::vector3df& direction, u32 minParticlesPerSecond,
                                   u32 maxParticlesPerSecond, video::SColor minStartColor, video::SColor maxStartColor,
                                   u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
    : m_direction(direction), m_minParticlesPerSecond(minParticlesPerSecond),
      m_maxParticlesPerSecond(maxParticlesPerSecond), m_minStartColor(minStartColor), m_maxStartColor(maxStartColor),
      m_minLifeTime(lifeTimeMin), m_maxLifeTime(lifeTimeMax), m_maxAngleDegrees(maxAngleDegrees)
{
}

f32 CParticleEmitter::randomUnit()
{
    return static_cast<f32>(os::Randomizer::rand() % 10001) / 10000.0f;
}

s32 CParticleEmitter::emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray)
{
    outArray = nullptr;
    const u32 low =
        m_minParticlesPerSecond < m_maxParticlesPerSecond ? m_minParticlesPerSecond : m_maxParticlesPerSecond;
    const u32 high =
        m_minParticlesPerSecond < m_maxParticlesPerSecond ? m_maxParticlesPerSecond : m_minParticlesPerSecond;
    const u32 rate = high > low ? low + static_cast<u32>(os::Randomizer::rand()) % (high - low + 1) : low;
    if (rate == 0)
        return 0;

    m_pendingTime += static_cast<f32>(timeSinceLastCall);
    const f32 interval = 1000.0f / static_cast<f32>(rate);
    f32 births = m_pendingTime / interval;
    if (births < 1.0f)
        return 0;
    u32 count = births >= static_cast<f32>(MaxBirthsPerCall) ? MaxBirthsPerCall : static_cast<u32>(births);
    m_pendingTime -= static_cast<f32>(count) * interval;
    if (m_pendingTime > interval)
        m_pendingTime = 0.0f; // a long pause does not pile up births for later calls

    const u32 perBirth = birthsPerEmission();
    if (perBirth == 0)
        return 0;
    count = count > MaxBirthsPerCall / perBirth ? MaxBirthsPerCall : count * perBirth;

    m_particles.set_used(count);
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = m_particles[i];
        p = SParticle();
        p.startTime = now;
        p.vector = m_direction;
        placeParticle(p, i);
        if (m_maxAngleDegrees != 0)
        {
            const s32 span = 2 * (m_maxAngleDegrees < 0 ? -m_maxAngleDegrees : m_maxAngleDegrees) + 1;
            const s32 half = span / 2;
            core::CMatrix4 turn;
            turn.setRotationDegrees(core::vector3df(static_cast<f32>(os::Randomizer::rand() % span - half),
                                                    static_cast<f32>(os::Randomizer::rand() % span - half),
                                                    static_cast<f32>(os::Randomizer::rand() % span - half)));
            turn.rotateVect(p.vector);
        }
        u32 life = m_minLifeTime;
        if (m_maxLifeTime > m_minLifeTime)
            life += static_cast<u32>(os::Randomizer::rand()) % (m_maxLifeTime - m_minLifeTime + 1);
        p.endTime = now + life;
        p.color = m_minStartColor.getInterpolated(m_maxStartColor, randomUnit());
        p.startColor = p.color;
        p.startVector = p.vector;
    }
    outArray = m_particles.pointer();
    return static_cast<s32>(count);
}

void CParticleEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    serializeShape(out);
    out->addVector3d("Direction", m_direction);
    out->addInt("MinParticlesPerSecond", static_cast<s32>(m_minParticlesPerSecond));
    out->addInt("MaxParticlesPerSecond", static_cast<s32>(m_maxParticlesPerSecond));
    out->addColor("MinStartColor", m_minStartColor);
    out->addColor("MaxStartColor", m_maxStartColor);
    out->addInt("MinLifeTime", static_cast<s32>(m_minLifeTime));
    out->addInt("MaxLifeTime", static_cast<s32>(m_maxLifeTime));
    out->addInt("MaxAngleDegrees", m_maxAngleDegrees);
}

s32 CParticleEmitter::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                            io::SAttributeReadWriteOptions* options)
{
    (void)startIndex;
    (void)options;
    deserializeShape(in);
    auto readCount = [in](const c8* name, u32& value)
    {
        if (in->existsAttribute(name))
        {
            const s32 read = in->getAttributeAsInt(name);
            value = read < 0 ? 0u : static_cast<u32>(read);
        }
    };
    if (in->existsAttribute("Direction"))
        m_direction = in->getAttributeAsVector3d("Direction");
    readCount("MinParticlesPerSecond", m_minParticlesPerSecond);
    readCount("MaxParticlesPerSecond", m_maxParticlesPerSecond);
    if (in->existsAttribute("MinStartColor"))
        m_minStartColor = in->getAttributeAsColor("MinStartColor");
    if (in->existsAttribute("MaxStartColor"))
        m_maxStartColor = in->getAttributeAsColor("MaxStartColor");
    readCount("MinLifeTime", m_minLifeTime);
    readCount("MaxLifeTime", m_maxLifeTime);
    if (in->existsAttribute("MaxAngleDegrees"))
        m_maxAngleDegrees = in->getAttributeAsInt("MaxAngleDegrees");
    return in->findAttribute("MaxAngleDegrees");
}

} // namespace scene
} // namespace irr
