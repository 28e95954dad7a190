// Gives every particle its own size: the target less a percentage drawn at birth, grown in after birth and shrunk
// before death. The node scales a particle's quad by it only while such an affector is attached.
#pragma once

#include "engine/scene/IParticleSizeAffector.h"

namespace irr
{
namespace scene
{

class CParticleSizeAffector : public IParticleSizeAffector
{
public:
    CParticleSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime);

    void affect(u32 now, SParticle* particles, u32 count) override;

    void setTargetSize(f32 size) override { m_targetSize = size; }
    void setVariation(f32 variation) override { m_variation = variation; }
    void setGrowForTime(f32 time) override { m_growForTime = time; }
    void setFadeForTime(f32 time) override { m_fadeForTime = time; }
    f32 getTargetSize() const override { return m_targetSize; }
    f32 getVariation() const override { return m_variation; }
    f32 getGrowForTime() const override { return m_growForTime; }
    f32 getFadeForTime() const override { return m_fadeForTime; }

    //! "TargetSize", "Variation", "GrowForTime", "FadeForTime".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_SIZE; }

    //! A percentage from 0 up to variation in steps of 0.01; 0 when variation has no whole hundredth.
    static f32 drawVariation(f32 variation);

private:
    f32 m_targetSize;
    f32 m_variation;
    f32 m_growForTime;
    f32 m_fadeForTime;
};

} // namespace scene
} // namespace irr
