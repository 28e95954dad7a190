// What the stock particle emitters share: rate, start colours, life times, the spread angle, and the emission step
// that turns elapsed time into new particles. Each kind only says where a new particle starts.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IParticleEmitter.h"

namespace irr
{
namespace scene
{

class CParticleEmitter : public IParticleEmitter
{
public:
    CParticleEmitter(const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                     video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                     s32 maxAngleDegrees);

    //! Births for the elapsed time at a rate drawn between the two rates; the fraction of a birth carries over.
    s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) override;

    void setDirection(const core::vector3df& direction) override { m_direction = direction; }
    void setMinParticlesPerSecond(u32 minPPS) override { m_minParticlesPerSecond = minPPS; }
    void setMaxParticlesPerSecond(u32 maxPPS) override { m_maxParticlesPerSecond = maxPPS; }
    void setMinStartColor(const video::SColor& color) override { m_minStartColor = color; }
    void setMaxStartColor(const video::SColor& color) override { m_maxStartColor = color; }
    void setMinLifeTime(u32 lifeTimeMin) override { m_minLifeTime = lifeTimeMin; }
    void setMaxLifeTime(u32 lifeTimeMax) override { m_maxLifeTime = lifeTimeMax; }
    void setMaxAngleDegrees(s32 maxAngleDegrees) override { m_maxAngleDegrees = maxAngleDegrees; }

    const core::vector3df& getDirection() const override { return m_direction; }
    u32 getMinParticlesPerSecond() const override { return m_minParticlesPerSecond; }
    u32 getMaxParticlesPerSecond() const override { return m_maxParticlesPerSecond; }
    const video::SColor& getMinStartColor() const override { return m_minStartColor; }
    const video::SColor& getMaxStartColor() const override { return m_maxStartColor; }
    u32 getMinLifeTime() const override { return m_minLifeTime; }
    u32 getMaxLifeTime() const override { return m_maxLifeTime; }
    s32 getMaxAngleDegrees() const override { return m_maxAngleDegrees; }

    //! The kind's own attributes, then "Direction", the two rates, "MinStartColor", "MaxStartColor", the two life
    //! times and "MaxAngleDegrees".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads the attributes by name (absent ones keep their values); answers the index of "MaxAngleDegrees".
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;

protected:
    //! Where a new particle starts, in the node's space.
    virtual core::vector3df pickPosition() { return core::vector3df(0.0f, 0.0f, 0.0f); }
    //! Places birth `index` of this call; on entry its vector holds the direction. Kinds that also choose the
    //! vector (from a mesh's normals) replace this.
    virtual void placeParticle(SParticle& particle, u32 index)
    {
        (void)index;
        particle.pos = pickPosition();
    }
    //! Particles for each birth the rate gives; 0 emits nothing (a mesh emitter without vertices).
    virtual u32 birthsPerEmission() { return 1; }
    virtual void serializeShape(io::IAttributes* out) const { (void)out; }
    virtual void deserializeShape(io::IAttributes* in) { (void)in; }

    //! A random value from 0 to 1.
    static f32 randomUnit();

private:
    core::vector3df m_direction;
    u32 m_minParticlesPerSecond;
    u32 m_maxParticlesPerSecond;
    video::SColor m_minStartColor;
    video::SColor m_maxStartColor;
    u32 m_minLifeTime;
    u32 m_maxLifeTime;
    s32 m_maxAngleDegrees;
    //! Milliseconds not yet turned into a birth.
    f32 m_pendingTime = 0.0f;
    core::array<SParticle> m_particles;
};

} // namespace scene
} // namespace irr
