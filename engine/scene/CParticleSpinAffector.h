// Turns every particle's quad at a steady rate, one full turn a period, the period shortened by a percentage drawn
// at birth. The node rotates a particle's quad by the angle only while such an affector is attached.
#pragma once

#include "engine/scene/IParticleSpinAffector.h"

namespace irr
{
namespace scene
{

class CParticleSpinAffector : public IParticleSpinAffector
{
public:
    //! A spin time of 0 is taken as 1000 ms.
    CParticleSpinAffector(u32 spinTime, f32 variation);

    void affect(u32 now, SParticle* particles, u32 count) override;

    //! Stored truncated to whole milliseconds.
    void setSpinTime(f32 time) override;
    void setVariation(f32 variation) override { m_variation = variation; }
    f32 getSpinTime() const override { return static_cast<f32>(m_spinTime); }
    f32 getVariation() const override { return m_variation; }

    //! "SpinTime", "Variation".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_SPIN; }

private:
    u32 m_spinTime;
    f32 m_variation;
};

} // namespace scene
} // namespace irr
