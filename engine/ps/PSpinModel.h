// The spin model: its parameters are stored for the animator, but particles of scene files do not turn.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PSpinModel : public virtual IParticleContext
{
public:
    PSpinModel();

    void initPSpinModel() override {}
    void initPSpin(u32, u32) override {}
    void applyPSpin(u32, u32) override {}

    f32 SpinTime = 0.0f;
    f32 SpinVariation = 0.0f;
    f32 SpinPhase = 0.0f;
    f32 SpinPhaseVariation = 0.0f;
    core::vector3df SpinAxis;
};

} // namespace ps
} // namespace irr
