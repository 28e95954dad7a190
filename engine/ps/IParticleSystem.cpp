/*
 * Joins nine models, which share one virtual IParticleContext, into a single system and drives
 * them step by step. An update moves the clock, has new particles generated, lets the models
 * initialise just that new range and then applies them to the whole list. A reset starts both
 * random sequences over from the same seed before the models initialise themselves.
 */
#include "engine/ps/IParticleSystem.h"

#include "engine/core/irrAllocator.h"
#include "engine/ps/PColorModel.h"
#include "engine/ps/PEmitterModel.h"
#include "engine/ps/PForcesModel.h"
#include "engine/ps/PGenerationModel.h"
#include "engine/ps/PLifeModel.h"
#include "engine/ps/PMotionModel.h"
#include "engine/ps/PRenderDataBillboardModel.h"
#include "engine/ps/PSizeModel.h"
#include "engine/ps/PSpinModel.h"

namespace irr
{
namespace ps
{

namespace
{

// The composition of the nine models around one context.
class CComposedParticleSystem final : public IParticleSystem,
                                      public PGenerationModel,
                                      public PSizeModel,
                                      public PColorModel,
                                      public PEmitterModel,
                                      public PMotionModel,
                                      public PForcesModel,
                                      public PSpinModel,
                                      public PLifeModel,
                                      public PRenderDataBillboardModel
{
};

} // namespace

IParticleSystem* PSManager::createParticleSystem()
{
    return new (EMH_DEFAULT) CComposedParticleSystem();
}

void IParticleSystem::reset()
{
    Rand.setSeed(StartSeed);
    TurbulenceRand.setSeed(StartSeed);
    LastTime = 0.0f;
    Time = 0.0f;
    initGenerationModel();
    initPSizeModel();
    initPColorModel();
    initPEmitterModel();
    initPMotionModel();
    initPForcesModel();
    initPSpinModel();
    initPLifeModel();
    initPRenderDataModel();
}

void IParticleSystem::update(f32 time)
{
    // Going from 5 back to 2 first sets Time to 0, so DeltaTime becomes 2 and not -3.
    if (time - Time < 0.0f)
        reset();
    LastTime = Time;
    Time = time;
    // Must be set before the models run, because forces read it from the context.
    DeltaTime = Time - LastTime;

    const u32 first = generateParticles();
    const u32 end = Particles.size();
    initPColor(first, end);
    initPSize(first, end);
    initPPosition(first, end);
    initPForces(first, end);
    initPMotion(first, end);
    initPSpin(first, end);
    initPLife(first, end);
    initPRenderData(first, end);

    // Every live particle, the new ones included.
    applyPColor(0, end);
    applyPSize(0, end);
    applyPForces(0, end);
    applyPMotion(0, end);
    applyPSpin(0, end);
    applyPLife(0, end);
    // The count is taken again instead of reusing end, so the range still fits if an earlier step,
    // such as the life step, changed the list.
    applyPRenderData(0, Particles.size());
}

} // namespace ps
} // namespace irr
