// What every particle model of a scene-file particle system shares: the live particles, the clock and the table of
// named parameters through which the scene node and the animator reach the models' settings. Each model implements
// its group of the operations; ranges are [first, last) indices into the particle list.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/irrArray.h"
#include "engine/ps/SParticle.h"

#include <map>
#include <string>

namespace irr
{
namespace ps
{

class PForce;
class PSRandom;

class IParticleContext
{
public:
    IParticleContext() { Particles.setAllocGranularity(64); }
    virtual ~IParticleContext() = default;
    IParticleContext(const IParticleContext&) = delete;
    IParticleContext& operator=(const IParticleContext&) = delete;

    // render data
    virtual void* getRenderData(s32 frameId) = 0;
    virtual u32 getRenderBufferSizeNeeded() = 0;
    virtual void setRenderBuffer(void* buffer, u32 size) = 0;
    virtual PSRandom& getPRand() = 0;
    //! Draws for the wind's turbulence, apart from getPRand so that both repeat after a reset.
    virtual PSRandom& getTurbulenceRand() = 0;
    virtual const core::CMatrix4* getWorldMatrixPtr() const = 0;
    // generation: answers the index of the first new particle (the count when none)
    virtual void initGenerationModel() = 0;
    virtual u32 generateParticles() = 0;
    virtual void initPSizeModel() = 0;
    virtual void initPSize(u32 first, u32 last) = 0;
    virtual void applyPSize(u32 first, u32 last) = 0;
    virtual void initPColorModel() = 0;
    virtual void initPColor(u32 first, u32 last) = 0;
    virtual void applyPColor(u32 first, u32 last) = 0;
    virtual void initPEmitterModel() = 0;
    virtual void initPPosition(u32 first, u32 last) = 0;
    virtual void initPMotionModel() = 0;
    virtual void initPMotion(u32 first, u32 last) = 0;
    virtual void applyPMotion(u32 first, u32 last) = 0;
    //! The force list owns what it is given; answers the count after adding.
    virtual u32 addPForce(PForce* force) = 0;
    //! Deletes the first listed force with force's key (force itself is not deleted).
    virtual void removePForce(const PForce* force) = 0;
    virtual void removePForce(s32 index) = 0;
    //! Deletes every listed force with the key.
    virtual void removePForcesByKey(const void* key) = 0;
    virtual void initPForcesModel() = 0;
    virtual void initPForces(u32 first, u32 last) = 0;
    virtual void applyPForces(u32 first, u32 last) = 0;
    virtual void initPSpinModel() = 0;
    virtual void initPSpin(u32 first, u32 last) = 0;
    virtual void applyPSpin(u32 first, u32 last) = 0;
    virtual void initPLifeModel() = 0;
    virtual void initPLife(u32 first, u32 last) = 0;
    virtual void applyPLife(u32 first, u32 last) = 0;
    virtual void initPRenderDataModel() = 0;
    virtual void initPRenderData(u32 first, u32 last) = 0;
    virtual void applyPRenderData(u32 first, u32 last) = 0;

    //! Maps name to storage; the first registration of a name stays.
    template <typename T> void registerPParameter(T& storage, const c8* name)
    {
        Parameters.emplace(name, static_cast<void*>(&storage));
    }
    //! Writes through the name's storage; an unknown name is added without storage and the write is lost.
    void setParameter(const c8* name, f32 value);
    //! The storage of name (null when no model registered it; the name is then added).
    void* getParameter(const c8* name);

    core::array<SParticle> Particles;
    std::map<std::string, void*> Parameters;
    f32 Time = 0.0f;
    f32 LastTime = 0.0f;
    f32 DeltaTime = 0.0f;
};

} // namespace ps
} // namespace irr
